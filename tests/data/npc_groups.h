#pragma once
// The characters, bosses, projectiles and particles as the npc renderer
// draws them: each group's entries, where they are drawn from a record's
// 20 x 20 box (the stored facing with draw_sprite, the other mirrored) and
// which frames are off the floor. The art tests check the pictures against
// these places; the contact sheets draw them there.

#include <algorithm>
#include <ostream>
#include <vector>

namespace npc_groups {

inline constexpr int FLOOR = 22;

struct Placement {
    const char* name;
    int stored_x, mirrored_x, y;
    bool on_floor;  // stands on the floor: its height reaches it exactly
};

inline constexpr Placement SOLDIER{"soldier", -8, 8, 3, true};  // also police, custodian, scientist, burning
inline constexpr Placement CIVILIAN{"civilian", -8, 8, 7, true};
inline constexpr Placement MARTIAN{"martian", -12, -5, -33, true};  // also the King and traffic
inline constexpr Placement BOSS{"boss", -22, -22, -58, true};
inline constexpr Placement HELI{"heli", -22, -22, -39, true};
inline constexpr Placement CREATURE{"creature", 0, 0, 0, false};
inline constexpr Placement PARTICLE{"particle", 0, 0, 18, false};
inline constexpr Placement ROCKET{"rocket", 0, 0, -18, false};

// Every entry of these groups that a rule of the renderer reaches, with the
// frames that are off the floor (held up, thrown, jumping, flying).
struct Group {
    const char* name;
    const Placement* at;
    std::vector<int> entries;
    std::vector<int> airborne;
    int standing;  // the frame that shows it at rest, -1 for none
    std::vector<int> lifted = {};  // frames drawn while searched, `lift` pixels up
    int lift = 0;
};

inline std::vector<int> span(int first, int last, std::vector<int> skip = {}) {
    std::vector<int> v;
    for (int n = first; n <= last; ++n)
        if (std::find(skip.begin(), skip.end(), n) == skip.end()) v.push_back(n);
    return v;
}

inline const std::vector<Group>& groups() {
    static const std::vector<Group> g = {
        {"soldier", &SOLDIER, span(502, 517, {512}), span(513, 515), 502, span(513, 515), 40},
        {"police", &SOLDIER, span(291, 306, {301}), span(302, 304), 291, span(302, 304), 40},
        {"custodian", &SOLDIER, span(311, 328, {317, 322}), span(323, 325), 311, span(323, 325), 40},
        {"scientist", &SOLDIER, span(475, 486), span(484, 486), 475, span(484, 486), 40},
        {"burning", &SOLDIER, span(445, 449), {}, -1},
        {"civilian", &CIVILIAN, span(266, 277), span(275, 277), 266, span(275, 277), 44},
        {"civilian_2", &CIVILIAN, span(262, 265), {}, 262},
        {"martian", &MARTIAN, span(377, 426, {386, 387, 397, 412, 421, 422}), {392, 393, 406, 407, 408, 410}, 377},
        {"king", &MARTIAN, span(427, 439, {434}), {437, 438}, 427},
        {"traffic", &MARTIAN, span(440, 443), {}, 440},
        {"robot", &BOSS, span(450, 472, {463, 464, 466}), {}, 450},
        {"skippy", &BOSS, span(487, 501, {495}), {}, 487},
        {"generator", &BOSS, span(336, 349), {}, 336},
        {"heli", &HELI, span(356, 366, {365}), span(356, 366, {359, 365}), -1},
        {"creature", &CREATURE, span(331, 335), {}, -1},
        {"debris", &PARTICLE, span(12, 15), {}, -1},
        {"grenade", &PARTICLE, span(350, 353), {}, -1},
        {"droplet", &PARTICLE, span(368, 371), {}, -1},
        {"charge", &CREATURE, span(374, 376), {}, -1},
        {"rocket", &ROCKET, {473}, {}, -1},
    };
    return g;
}

inline void PrintTo(const Group& g, std::ostream* os) { *os << g.name; }

}  // namespace npc_groups
