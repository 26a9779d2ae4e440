#pragma once
// A recorded run of the game: where it starts, the inputs held frame by
// frame, and what a player sees along the way. The stage runs of the tests
// and the attract demo are written in it, one readable line per move:
//
//   # Stage 1 on NORMAL, from a new game
//   start new-game normal        or: start bookmark 2 A normal / start demo 1
//   carry gun 40 xgun 1          a bookmark's inventory (grenades rockets gun
//   cadets 3                     charges heli shells weapon xgun), its cadets
//   score 2815                   and its score
//   40 RIGHT                     40 frames holding right
//   12 RIGHT+JUMP                inputs: UP DOWN LEFT RIGHT FIRE JUMP SWITCH RUN
//   30 -                         nothing held
//   90 busy                      the player cannot act (a demo reads nothing)
//   expect message "Solid IRON BARS. You're trapped!!"    shown on this frame
//   end complete pages 2         the exit is reached on the last frame; two
//                                cut-scene pages follow the tally
//   expect tally "+ Cadets Saved: 3"
//   expect title "Stage 2: Desert Cavern"                  the next stage's card
//   expect ending "Cautious, Purist Strategy"   after stage 10: the closing
//                                page that names the plot path taken
//   world 3f6a09c2d41e7b85       the world after the last frame of play: a
//                                hash of the npc table, the player's stores
//                                and the stage's words, as the run tool
//                                found it when the run was recorded

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// The inputs of a frame as bits, in the order of a demo frame.
enum RunInput : unsigned {
    RUN_UP = 1u << 0,
    RUN_DOWN = 1u << 1,
    RUN_LEFT = 1u << 2,
    RUN_RIGHT = 1u << 3,
    RUN_FIRE = 1u << 4,
    RUN_JUMP = 1u << 5,
    RUN_SWITCH = 1u << 6,
    RUN_RUN = 1u << 7,
};
inline constexpr int RUN_INPUT_COUNT = 8;
extern const std::array<const char*, RUN_INPUT_COUNT> RUN_INPUT_NAMES;

enum class RunStart { NewGame, Bookmark, Demo };

struct RunMove {
    int frames = 0;
    unsigned inputs = 0;
    bool busy = false;  // frames in which the player cannot act
    int line = 0;
};

enum class RunCheckKind { Message, Tally, Title, Ending };

struct RunCheck {
    RunCheckKind kind = RunCheckKind::Message;
    int frame = 0;  // messages: the frame of play it is seen on
    std::string text;
    int line = 0;
};

// Player 1's stores that a bookmark start carries in, in the order of the
// stage-complete sequence's carried items.
enum CarriedItem { CARRY_GRENADES, CARRY_ROCKETS, CARRY_GUN, CARRY_CHARGES, CARRY_HELI, CARRY_SHELLS, CARRY_WEAPON, CARRY_XGUN };
inline constexpr int CARRIED_ITEM_COUNT = 8;

struct RecordedRun {
    RunStart start = RunStart::NewGame;
    int stage = 1;
    int plot_path = 1;
    int difficulty = 1;  // 1 NORMAL, 2 INSANE
    std::array<int, CARRIED_ITEM_COUNT> carried{};
    int cadets = 0;
    int score = 0;
    std::vector<RunMove> moves;
    std::vector<RunCheck> checks;
    bool ends_complete = false;  // the stage is complete on the last frame
    int pages = 0;               // cut-scene pages after the tally
    std::string world;           // 16 hex digits, empty until recorded

    int frames() const;       // of play, busy frames included
    int demo_frames() const;  // the frames a demo file holds
};

// False with a message naming the line when the text is not a run.
bool parse_recorded_run(const std::string& text, RecordedRun& run, std::string& error);

// The demo file of a run: its stage, then one frame of inputs for every
// frame the player can act, the last one ending the demo.
std::vector<std::uint8_t> demo_bytes(const RecordedRun& run);

}  // namespace datagen
