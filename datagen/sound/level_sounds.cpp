// The samples of every stage and user tile set: a one-shot accent of the
// setting (entry 0), the setting's ambience loop (4), the stage music (7)
// and its second track (8), and a silent entry 55. The loops are stored at
// 11025 Hz: the game plays them at speed 1000, as recorded, and half the
// rate keeps nineteen stages of music within the card's budget.
#include "datagen/sound/level_sounds.h"

#include <stdexcept>

#include "datagen/sound/ambience.h"
#include "datagen/sound/instruments.h"
#include "datagen/sound/loudness.h"
#include "datagen/sound/song_styles.h"
#include "datagen/sound/sound_tools.h"
#include "datagen/sound/voice.h"

namespace datagen {
namespace {

// Ambience beds are steady textures with a few events: a short loop does.
constexpr double AIR_SECONDS = 4.5;

// The accents play at the ambience volume, over the setting's bed.
StoredSample stored_one_shot(Wave w, std::uint32_t seed) {
    fade(w, 0.002, 0.05);
    Wave half = half_rate(w);
    level_to_role(half, HALF_SAMPLE_RATE, LoudnessRole::Accent);
    return {to_pcm8(half, seed), HALF_SAMPLE_RATE};
}

StoredSample stored_loop(const Wave& loop, LoudnessRole role, std::uint32_t seed) {
    Wave half = half_rate_loop(loop);
    level_to_role(half, HALF_SAMPLE_RATE, role);
    return {to_pcm8(half, seed), HALF_SAMPLE_RATE};
}

StoredSample silent_entry() { return {std::vector<std::uint8_t>(1102, 128), HALF_SAMPLE_RATE}; }

using ambience::Bed;
using style::Basics;

// --- ambience beds of the settings ---

Wave lab_air() {
    return Bed(AIR_SECONDS).hum(60, 0.25).wind(900, 0.7, 0.25, 1, 11).beeps(5, 0.12, 12).drips(2, 1800, 2600, 0.1, 13).done();
}
Wave cave_air() { return Bed(AIR_SECONDS).wind(300, 1.0, 0.5, 1, 21).drips(7, 900, 1900, 0.45, 22).rumble(120, 0.3, 23).done(); }
Wave canyon_wind() { return Bed(AIR_SECONDS).wind(700, 1.2, 0.7, 2, 31).wind(1900, 2.5, 0.2, 3, 32).done(); }
Wave rain_forest() { return Bed(AIR_SECONDS).rain(0.6, 41).rumble(90, 0.25, 42).drips(12, 700, 1400, 0.2, 43).done(); }
Wave freeway_air() {
    Bed b(AIR_SECONDS);
    b.rumble(250, 0.45, 51).wind(600, 0.8, 0.2, 2, 52);
    b.event(ambience::car_pass(53), 0.5, 0.45).event(ambience::car_pass(54), 3.4, 0.35);
    return b.done();
}
Wave city_air() {
    Bed b(AIR_SECONDS);
    b.rumble(200, 0.4, 61).wind(1000, 0.8, 0.15, 1, 62);
    b.event(ambience::car_pass(63), 1.5, 0.3).event(ambience::bird_call(2600, 3, 64), 4.2, 0.12);
    return b.done();
}
Wave rooftop_wind() {
    Bed b(AIR_SECONDS);
    b.wind(500, 1.0, 0.6, 2, 71).rumble(180, 0.25, 72);
    b.event(ambience::bird_call(2200, 2, 73), 2.6, 0.1);
    return b.done();
}
Wave metro_air() {
    Bed b(AIR_SECONDS);
    b.rumble(160, 0.6, 81).hum(50, 0.15).wind(400, 1.0, 0.2, 1, 82).drips(3, 1200, 1800, 0.15, 83);
    return b.done();
}
Wave night_jungle() {
    Bed b(AIR_SECONDS);
    b.crickets(4300, 0.25, 91).crickets(5200, 0.15, 92).wind(600, 0.8, 0.15, 1, 93);
    b.event(ambience::frog(140), 1.1, 0.3).event(ambience::frog(180), 3.3, 0.25).event(ambience::bird_call(1700, 4, 94), 2.2, 0.12);
    return b.done();
}
Wave storm_sea() {
    Bed b(AIR_SECONDS);
    b.surf(0.7, 2, 101).wind(1200, 1.8, 0.35, 3, 102).rain(0.25, 103);
    return b.done();
}
Wave lake_forest() {
    Bed b(AIR_SECONDS);
    b.surf(0.25, 3, 111).wind(800, 1.0, 0.2, 1, 112);
    b.event(ambience::bird_call(3200, 3, 113), 0.8, 0.15).event(ambience::bird_call(2700, 2, 114), 3.9, 0.12);
    return b.done();
}
Wave harbour() {
    Bed b(AIR_SECONDS);
    b.surf(0.45, 2, 121).wind(700, 1.0, 0.2, 1, 122).rumble(120, 0.2, 123);
    b.event(ambience::gull(124), 2.0, 0.2).event(ambience::metal_groan(125), 4.2, 0.15);
    return b.done();
}
Wave sub_base() {
    Bed b(AIR_SECONDS);
    b.hum(55, 0.25).rumble(150, 0.25, 131).wind(1200, 1.5, 0.15, 1, 133).drips(4, 1500, 2200, 0.12, 132);
    b.event(ambience::sonar_ping(), 1.0, 0.2);
    return b.done();
}
Wave waterfall() {
    Bed b(AIR_SECONDS);
    b.torrent(0.7, 141).surf(0.2, 2, 142);
    b.event(ambience::bird_call(3000, 3, 143), 2.5, 0.1);
    return b.done();
}
Wave freighter_hold() {
    Bed b(AIR_SECONDS);
    b.hum(45, 0.3).rumble(110, 0.4, 151).wind(300, 1.0, 0.15, 1, 152).wind(1500, 2.0, 0.1, 1, 154);
    b.event(ambience::metal_groan(153), 1.5, 0.2);
    return b.done();
}
Wave alien_ship() {
    Bed b(AIR_SECONDS);
    b.drone(110, 0.35).hum(40, 0.15).rumble(140, 0.2, 161).wind(2600, 3.0, 0.12, 2, 163).beeps(4, 0.08, 162);
    return b.done();
}
Wave alien_lab() {
    Bed b(AIR_SECONDS);
    b.drone(98, 0.25).hum(60, 0.15).bubbles(40, 0.3, 171).beeps(6, 0.1, 172);
    return b.done();
}
Wave beach_air() {
    Bed b(AIR_SECONDS);
    b.surf(0.6, 2, 181).wind(900, 0.9, 0.2, 1, 182);
    b.event(ambience::gull(183), 3.0, 0.2);
    return b.done();
}

// --- the one-shot accents ---

// Stage 1: scientists muttering to each other (played every 202 frames;
// the scientists "talk" while it plays).
Wave scientists_talk() {
    using namespace vowel;
    const VoiceTraits a{1.06, 0.02, 0.0, 0.015, 7.0}, b{1.12, 0.015};
    Wave w = voice({{0.12, 150, 165, UH, EH}, {0.05, 160, 160, EH, EH, 0.0}, {0.1, 170, 150, EH, UH}, {0.05, 150, 150, UH, UH, 0.0},
                    {0.18, 160, 140, OH, UH}},
                   a, 1001);
    mix(w, voice({{0.15, 190, 220, MM, UH}, {0.06, 200, 200, UH, UH, 0.0}, {0.2, 210, 180, AH, EH}}, b, 1002), 0.65, 0.9);
    mix(w, voice({{0.1, 155, 150, EH, EH}, {0.2, 150, 130, MM, MM}}, a, 1003), 1.3, 0.8);
    return w;
}

struct Stage {
    Wave (*air)();
    Wave (*accent)();
    Song music;
    Song second;
};

Wave accent_alien_lab() { return ambience::energy_pulse(); }
Wave accent_cave() { return ambience::pebbles(2001); }
Wave accent_canyon() { return ambience::hawk(); }
Wave accent_thunder() { return ambience::thunder(2003); }
Wave accent_freeway() { return ambience::car_pass(2004); }
Wave accent_city() { return ambience::siren(); }
Wave accent_rooftop() { return ambience::bird_call(2400, 4, 2006); }
Wave accent_metro() { return ambience::train(2007); }
Wave accent_jungle() { return ambience::frog(120); }
Wave accent_storm() { return ambience::thunder(2009); }
Wave accent_lake() { return ambience::owl(); }
Wave accent_harbour() { return ambience::ship_horn(); }
Wave accent_sub() { return ambience::sonar_ping(); }
Wave accent_waterfall() { return ambience::bird_call(3300, 5, 2013); }
Wave accent_freighter() { return ambience::metal_groan(2014); }
Wave accent_ship() { return ambience::energy_pulse(); }
Wave accent_cave_drip() { return ambience::drip_echo(2016); }
Wave accent_lab_beeps() { return ambience::computer_beeps(2017); }
Wave accent_gull() { return ambience::gull(2018); }

const std::vector<int>& MIN = scale::MINOR;
const std::vector<int>& MAJ = scale::MAJOR;

Song tweak(Song s, Voice lead, double density) {
    s.lead = lead;
    s.density = density;
    return s;
}

Stage stage(int level_index) {
    using namespace style;
    switch (level_index) {
        case 0:  // 1: Escape From The Lab. Track 8 while a cadet and after the robot.
            return {lab_air, scientists_talk, electro({124, 8, 57, MIN, {0, 5, 3, 4}, 11}),
                    ambient({84, 4, 57, scale::HARMONIC, {0, 5, 0, 4}, 12})};
        case 1:  // 2: Desert Cavern. Track 8 after the trigger: pressing on.
            return {cave_air, accent_cave, tribal({96, 4, 52, scale::PHRYGIAN, {0, 1, 0, 6}, 21}),
                    tribal({112, 4, 52, scale::PHRYGIAN, {0, 1, 5, 6}, 22})};
        case 2:  // 3: The Big Chase. Track 8 after the switch: the way is clear.
            return {canyon_wind, accent_canyon, chase({152, 8, 55, MIN, {0, 5, 6, 4}, 31}), rock({140, 8, 60, MAJ, {0, 4, 5, 3}, 32})};
        case 3:  // 4: First Contact, in the rain. Track 8: war on the aliens.
            return {rain_forest, accent_thunder, ambient({90, 4, 62, scale::DORIAN, {0, 3, 0, 4}, 41}),
                    march({132, 8, 50, scale::HARMONIC, {0, 0, 5, 4}, 42})};
        case 4:  // 5A: Freeway Frisking.
            return {freeway_air, accent_freeway, rock({144, 8, 57, scale::MIXOLYDIAN, {0, 6, 3, 0}, 51}),
                    calm(rock({144, 2, 57, scale::MIXOLYDIAN, {0, 6, 3, 0}, 52}))};
        case 5:  // 5B: Highway Hell.
            return {freeway_air, accent_freeway, rock({150, 8, 52, MIN, {0, 5, 6, 0}, 53}), calm(rock({150, 2, 52, MIN, {0, 5, 6, 0}, 54}))};
        case 6:  // 6A: New Kid On The Block.
            return {city_air, accent_city, funk({120, 8, 60, scale::DORIAN, {0, 3, 0, 4}, 61}), calm(funk({120, 2, 60, scale::DORIAN, {0, 3}, 62}))};
        case 7:  // 6B: City Fever.
            return {city_air, accent_city, funk({122, 8, 55, MIN, {0, 3, 5, 4}, 63}), calm(funk({122, 2, 55, MIN, {0, 3, 5, 4}, 64}))};
        case 8:  // 7A: The Rooftop Blues.
            return {rooftop_wind, accent_rooftop, shuffle({104, 8, 57, scale::MIXOLYDIAN, {0, 0, 3, 0, 4, 3, 0, 4}, 71}),
                    calm(shuffle({104, 2, 57, scale::MIXOLYDIAN, {0, 3}, 72}))};
        case 9:  // 7B: Metro Mamba.
            return {metro_air, accent_metro, mambo({128, 8, 62, MIN, {0, 3, 4, 0}, 81}), calm(mambo({128, 2, 62, MIN, {0, 3, 4, 0}, 82}))};
        case 10:  // 8A: Exiled In Eden, a night jungle.
            return {night_jungle, accent_jungle, tribal({100, 4, 59, scale::DORIAN, {0, 6, 3, 0}, 91}),
                    calm(tribal({100, 2, 59, scale::DORIAN, {0, 6}, 92}))};
        case 11:  // 8B: Martian Poaching, a storm at sea.
            return {storm_sea, accent_storm, orchestral({120, 8, 53, scale::HARMONIC, {0, 5, 3, 4}, 101}),
                    calm(orchestral({120, 2, 53, scale::HARMONIC, {0, 5, 3, 4}, 102}))};
        case 12:  // 8C: Forsaken To Sink, alone without the X-gun.
            return {lake_forest, accent_lake, tweak(ambient({80, 4, 60, MIN, {0, 5, 3, 4}, 111}), {instrument::strings, 0.45}, 0.35),
                    calm(ambient({80, 2, 60, MIN, {0, 5}, 112}))};
        case 13:  // 9A: Freighter Dump Site. Track 8: hunting for the pass.
            return {harbour, accent_harbour, electro({118, 8, 50, scale::DORIAN, {0, 6, 0, 3}, 121}),
                    tweak(electro({132, 8, 50, scale::HARMONIC, {0, 0, 5, 4}, 122}), {instrument::lead, 0.5}, 0.45)};
        case 14:  // 9B: Lock And Load. Track 8: the hatch is open, time to leave.
            return {sub_base, accent_sub, march({116, 8, 55, MIN, {0, 3, 4, 0}, 131}), chase({150, 8, 55, MIN, {0, 6, 5, 4}, 132})};
        case 15:  // 9C: Regrettable Rendezvous. Track 8: the sub bay is open.
            return {waterfall, accent_waterfall, orchestral({96, 4, 57, MIN, {0, 5, 2, 6}, 141}),
                    orchestral({108, 4, 60, MAJ, {0, 5, 3, 4}, 142})};
        case 16:  // 10A: Taking Out The Garbage, against the clock.
            return {freighter_hold, accent_freighter, chase({160, 8, 57, scale::HARMONIC, {0, 5, 4, 0}, 151}),
                    calm(chase({160, 2, 57, scale::HARMONIC, {0, 5, 4, 0}, 152}))};
        case 17:  // 10B: The Kiss Goodbye, in the alien ship.
            return {alien_ship, accent_ship, electro({136, 8, 52, scale::PHRYGIAN, {0, 1, 0, 6}, 161}),
                    calm(electro({136, 2, 52, scale::PHRYGIAN, {0, 1}, 162}))};
        case 18:  // 10C: A Royal Emergency, the ship's lab.
            return {alien_lab, accent_alien_lab, orchestral({138, 8, 62, scale::HARMONIC, {0, 5, 3, 4}, 171}),
                    calm(orchestral({138, 2, 62, scale::HARMONIC, {0, 5, 3, 4}, 172}))};
        default: throw std::out_of_range("no level " + std::to_string(level_index));
    }
}

}  // namespace

LevelSoundSet level_sound_set(int level_index) {
    const Stage s = stage(level_index);
    const auto seed = static_cast<std::uint32_t>(level_index) * 10u + 5000u;
    return {stored_one_shot(s.accent(), seed), stored_loop(s.air(), LoudnessRole::Ambience, seed + 1),
            stored_loop(render_song(s.music), LoudnessRole::Music, seed + 2), stored_loop(render_song(s.second), LoudnessRole::Music, seed + 3),
            silent_entry()};
}

// User maps play entry 0 every 202 frames and loop entry 4; 7 and 8 are only
// ever stopped, so they hold a short silence.
LevelSoundSet user_tile_set_sound_set(int tile_set) {
    const auto seed = static_cast<std::uint32_t>(tile_set) * 10u + 6000u;
    Wave (*air)() = nullptr;
    Wave (*accent)() = nullptr;
    switch (tile_set) {
        case 1: air = city_air, accent = accent_city; break;
        case 2: air = cave_air, accent = accent_cave_drip; break;
        case 3: air = lab_air, accent = accent_lab_beeps; break;
        case 4: air = beach_air, accent = accent_gull; break;
        default: throw std::out_of_range("no user tile set " + std::to_string(tile_set));
    }
    return {stored_one_shot(accent(), seed), stored_loop(air(), LoudnessRole::Ambience, seed + 1), silent_entry(), silent_entry(),
            silent_entry()};
}

// Under the prologue picture: a slow, uneasy pad with a faint heartbeat,
// looped at the music volume after the prologue's video.
StoredSample prologue_ambience() {
    Song s = style::ambient({66, 2, 57, scale::MINOR, {0, 5}, 9001});
    s.density = 0.0;
    s.drums.gain = 0.5;
    s.kick = "x..x............";
    return stored_loop(render_song(s), LoudnessRole::Music, 9002);
}

}  // namespace datagen
