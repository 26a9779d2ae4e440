#pragma once
// The fixed cells of the story stages' scripts: which cells each lever,
// switch, trigger, event door and obstacle of a stage reads or rewrites, and
// what the stage's map must hold there before. The scripts take their cells
// from these tables only, so a check of the story maps against them checks
// exactly what the scripts touch.

#include <cstddef>

#include "game/world/game_state.h"

// What a map holds in a script's cell before the script has run.
enum class CellBefore {
    any,    // the script does not care (it writes the same code every time)
    empty,  // '.': a fire spreads from it, or a pile is built on open ground
    open,   // not solid: the script builds there
    solid,  // the script opens it
    floor,  // not solid, over a solid cell: the player stands there
    ledge,  // the obstacle cell (grave accent) over a solid cell
};

// Rows row0 to row1 and columns col0 to col1 (both ends included). `code` is
// what the script writes there, or 0 for a cell that it only reads.
struct CellBlock {
    int row0, row1, col0, col1;
    unsigned char code;
    CellBefore before;
};

struct CellList {
    const CellBlock* blocks;
    std::size_t count;
};

template <std::size_t N>
constexpr CellList cell_list(const CellBlock (&blocks)[N]) {
    return {blocks, N};
}

inline constexpr CellList NO_CELLS = {nullptr, 0};

inline constexpr int ANY_PATH = 0;
inline constexpr int ANY_DIFFICULTY = 0;

// ---- levers and switches ----

namespace script_cells {

using CB = CellBefore;

inline constexpr CellBlock LEVER_2_NORMAL[] = {
    {11, 11, 61, 61, '?', CB::empty}, {12, 12, 60, 61, '?', CB::empty}, {13, 13, 60, 62, '?', CB::empty},
    {14, 14, 59, 63, '?', CB::empty}, {15, 16, 55, 64, '?', CB::empty}};
inline constexpr CellBlock LEVER_2_INSANE[] = {
    {11, 11, 88, 88, '?', CB::empty}, {12, 12, 88, 89, '?', CB::empty}, {13, 13, 87, 89, '?', CB::empty},
    {14, 14, 85, 89, '?', CB::empty}, {15, 16, 85, 94, '?', CB::empty}};
inline constexpr CellBlock LEVER_7A[] = {{15, 16, 32, 33, '.', CB::solid}};
inline constexpr CellBlock LEVER_7B[] = {{0, 26, 135, 138, '.', CB::solid}};
inline constexpr CellBlock LEVER_8B[] = {{60, 61, 58, 73, 'W', CB::open}};
inline constexpr CellBlock LEVER_9A[] = {{37, 38, 61, 67, '.', CB::solid}, {39, 39, 61, 67, '!', CB::open}};
inline constexpr CellBlock LEVER_9C[] = {
    {12, 12, 44, 44, '4', CB::solid}, {12, 12, 45, 45, '$', CB::solid}, {0, 11, 44, 45, '.', CB::solid}};
inline constexpr CellBlock LEVER_10A[] = {{51, 51, 112, 112, '2', CB::open}, {51, 51, 113, 113, '@', CB::open},
                                           {54, 54, 69, 69, 'e', CB::empty},   {65, 65, 17, 17, 'e', CB::empty},
                                           {65, 65, 90, 90, 'e', CB::empty}};
inline constexpr CellBlock LEVER_10C[] = {{61, 61, 33, 33, 'e', CB::empty},
                                           {52, 52, 8, 8, 'e', CB::empty},
                                           {19, 19, 86, 86, '^', CB::solid},
                                           {18, 18, 86, 86, '$', CB::solid},
                                           {18, 19, 87, 87, '.', CB::solid}};

inline constexpr CellBlock LBRACE_3_NORMAL[] = {{19, 19, 38, 38, '.', CB::solid}, {20, 20, 38, 38, '<', CB::solid}};
inline constexpr CellBlock LBRACE_3_INSANE[] = {{19, 19, 111, 111, '.', CB::solid}, {20, 20, 111, 111, '<', CB::solid}};
inline constexpr CellBlock LBRACE_7A[] = {{10, 10, 118, 120, '.', CB::solid}, {11, 11, 117, 121, '1', CB::open}};
inline constexpr CellBlock LBRACE_7B[] = {{53, 54, 41, 42, '.', CB::solid}};
inline constexpr CellBlock LBRACE_8B[] = {{4, 7, 61, 62, '.', CB::solid}};
inline constexpr CellBlock LBRACE_9A[] = {{26, 27, 28, 28, '.', CB::solid}};
inline constexpr CellBlock LBRACE_9C[] = {{36, 36, 19, 19, '2', CB::solid},
                                          {37, 38, 19, 23, '.', CB::solid},
                                          {39, 39, 19, 22, '1', CB::solid},
                                          {39, 39, 23, 23, '$', CB::solid}};
inline constexpr CellBlock LBRACE_10A[] = {{17, 18, 81, 84, '.', CB::solid}};
inline constexpr CellBlock LBRACE_10C[] = {{16, 16, 39, 39, '.', CB::solid}, {16, 16, 38, 38, '$', CB::solid}};

// The '}' of stage 8 on plot path B: what every pull writes, and what the
// right combination writes first.
inline constexpr CellBlock RBRACE_8B[] = {{33, 33, 71, 71, '?', CB::open},
                                          {34, 34, 70, 72, '?', CB::open},
                                          {19, 19, 74, 74, '.', CB::solid},
                                          {20, 20, 73, 74, '.', CB::solid},
                                          {21, 21, 74, 74, '.', CB::solid}};
inline constexpr CellBlock RBRACE_8B_COMBINATION[] = {
    {47, 49, 138, 141, '.', CB::solid}, {29, 30, 43, 44, '?', CB::open},  {31, 32, 42, 45, '?', CB::open},
    {20, 20, 57, 57, '4', CB::open},    {21, 21, 56, 56, '4', CB::open},  {22, 22, 55, 55, '4', CB::open},
    {24, 24, 46, 46, '4', CB::open},    {20, 20, 58, 59, '0', CB::open},  {21, 21, 57, 58, '0', CB::open},
    {22, 22, 56, 58, '0', CB::open},    {24, 24, 47, 47, '0', CB::open}};
inline constexpr CellBlock RBRACE_9C[] = {{67, 67, 24, 28, 'W', CB::solid}, {68, 68, 24, 28, '!', CB::any}};
inline constexpr CellBlock RBRACE_10A[] = {{36, 36, 88, 88, '@', CB::solid}, {36, 36, 89, 90, '.', CB::solid}};
inline constexpr CellBlock RBRACE_10C[] = {
    {41, 41, 132, 132, '$', CB::solid}, {42, 42, 132, 132, '^', CB::solid}, {41, 42, 133, 134, '.', CB::solid}};

// ---- triggers, event doors, obstacles and stage events ----

// Where the helicopter is parked when the player flies into a trigger.
inline constexpr CellBlock HELI_PARKING_7A[] = {{69, 69, 122, 122, 'h', CB::floor}};
inline constexpr CellBlock HELI_PARKING_7B[] = {{33, 33, 23, 23, 'h', CB::floor}};

// What the event door of stage 10 on plot path B builds.
inline constexpr CellBlock EVENT_DOOR_10B[] = {
    {20, 20, 88, 92, 'j', CB::open},   {22, 22, 107, 107, 'j', CB::open}, {23, 23, 107, 108, 'j', CB::open},
    {26, 26, 47, 47, 'j', CB::open},   {32, 32, 125, 128, 'j', CB::open}, {54, 54, 111, 114, 'j', CB::open},
    {56, 56, 110, 114, 'j', CB::open}, {59, 59, 112, 112, 'j', CB::open}, {43, 43, 18, 21, '2', CB::open},
    {44, 44, 18, 22, '2', CB::open},   {45, 45, 18, 23, '2', CB::open},   {46, 46, 18, 24, '2', CB::open},
    {62, 62, 41, 42, 'O', CB::open},   {63, 63, 41, 42, 'O', CB::open},   {64, 64, 42, 42, 'O', CB::open},
    {59, 59, 102, 102, '0', CB::open}, {60, 60, 98, 98, '0', CB::open}};

// The devices of stage 10 on plot path B that a punch destroys, by the side
// the player faces.
inline constexpr CellBlock DEVICE_FACING_LEFT_10B[] = {{61, 62, 97, 97, '.', CB::solid},
                                                       {61, 62, 99, 99, '.', CB::any}};
inline constexpr CellBlock DEVICE_FACING_RIGHT_10B[] = {{35, 35, 126, 128, '.', CB::any},
                                                        {36, 36, 127, 128, '.', CB::solid}};

// The cell where the martian's camera goes back to the player.
inline constexpr CellBlock CAMERA_HANDOVER_8A[] = {{56, 56, 36, 36, 0, CB::floor}};
// The stuck escape hatches of stage 10 on plot paths A and C.
inline constexpr CellBlock HATCH_10A[] = {{17, 17, 141, 141, 0, CB::ledge}};
inline constexpr CellBlock HATCH_10C[] = {{21, 21, 135, 135, 0, CB::ledge}};
// Where the power generator's charge reaches a dead player.
inline constexpr CellBlock DEVICE_CHARGE_10B[] = {{59, 61, 23, 24, 0, CB::any}};

}  // namespace script_cells

// A lever or switch: what working it does in one stage.
struct SwitchScript {
    unsigned char code;  // 'l', '{' or '}'
    int stage;
    int path;            // ANY_PATH or one plot path
    int difficulty;      // ANY_DIFFICULTY or one difficulty
    bool needs_stage_event;
    bool toggles;        // works again and flips its state (the combination switches)
    unsigned sounds;     // SWITCH_SOUND_... bits
    CellList cells;
    int bonus;
    const char* done_message;  // posted when it is worked
    bool sets_stage_event;
    CellList combination_cells;  // written first when 'l' and '{' are both set
};

// Sounds of a switch, played in this order.
inline constexpr unsigned SWITCH_SOUND_PULL = 1u << 0;    // play_sfx(SFX_DOOR, 1200), play_sfx(SFX_PROMPT_CHIME, 1500)
inline constexpr unsigned SWITCH_SOUND_RUMBLE = 1u << 1;  // play_sfx(SFX_RUMBLE, 900)
inline constexpr unsigned SWITCH_SOUND_BLAST = 1u << 2;   // play_sfx(SFX_RUMBLE, 900), play_sfx(SFX_EXPLOSION, 850)
inline constexpr unsigned SWITCH_SOUND_CHIME = 1u << 3;   // play_sfx(SFX_BONUS_FANFARE, 1600)
inline constexpr unsigned SWITCH_SOUND_BANG = 1u << 4;    // play_sfx(SFX_EXPLOSION, 850)
inline constexpr unsigned SWITCH_SOUND_BOOM = 1u << 5;    // play_sfx(SFX_EXPLOSION, 1100)
inline constexpr unsigned SWITCH_SOUND_TRACK_8 = 1u << 6; // the stage music changes to level sample 8
inline constexpr unsigned SWITCH_SOUND_END_MUSIC = 1u << 7;

inline constexpr char LEVER_DONE_MESSAGE[] = "Pulling lever causes distant sounds...";
inline constexpr char COMBINATION_MESSAGE[] = "Combination set!  Docking area open...";

inline constexpr SwitchScript SWITCH_SCRIPTS[] = {
    // clang-format off
    {'l', 2, ANY_PATH, DIFFICULTY_NORMAL, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_BANG,
     cell_list(script_cells::LEVER_2_NORMAL), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'l', 2, ANY_PATH, DIFFICULTY_INSANE, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_BANG,
     cell_list(script_cells::LEVER_2_INSANE), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'l', 7, PLOT_PATH_A, ANY_DIFFICULTY, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_RUMBLE,
     cell_list(script_cells::LEVER_7A), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'l', 7, PLOT_PATH_B, ANY_DIFFICULTY, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_RUMBLE,
     cell_list(script_cells::LEVER_7B), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'l', 8, PLOT_PATH_B, ANY_DIFFICULTY, false, true, SWITCH_SOUND_PULL | SWITCH_SOUND_BLAST,
     cell_list(script_cells::LEVER_8B), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'l', 9, PLOT_PATH_A, ANY_DIFFICULTY, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_RUMBLE,
     cell_list(script_cells::LEVER_9A), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'l', 9, PLOT_PATH_C, ANY_DIFFICULTY, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_RUMBLE,
     cell_list(script_cells::LEVER_9C), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'l', 10, PLOT_PATH_A, ANY_DIFFICULTY, false, false,
     SWITCH_SOUND_PULL | SWITCH_SOUND_CHIME | SWITCH_SOUND_BOOM | SWITCH_SOUND_END_MUSIC,
     cell_list(script_cells::LEVER_10A), 20000, "Ramp destroyed! Force field engaged.", true, NO_CELLS},
    {'l', 10, PLOT_PATH_C, ANY_DIFFICULTY, true, false, SWITCH_SOUND_PULL | SWITCH_SOUND_END_MUSIC,
     cell_list(script_cells::LEVER_10C), 0, "This puppy's gonna blow! Get moving!!", false, NO_CELLS},

    {'{', 3, ANY_PATH, DIFFICULTY_NORMAL, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_BLAST | SWITCH_SOUND_TRACK_8,
     cell_list(script_cells::LBRACE_3_NORMAL), 5000, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'{', 3, ANY_PATH, DIFFICULTY_INSANE, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_BLAST | SWITCH_SOUND_TRACK_8,
     cell_list(script_cells::LBRACE_3_INSANE), 2500, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'{', 7, PLOT_PATH_A, ANY_DIFFICULTY, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_RUMBLE,
     cell_list(script_cells::LBRACE_7A), 500, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'{', 7, PLOT_PATH_B, ANY_DIFFICULTY, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_RUMBLE,
     cell_list(script_cells::LBRACE_7B), 250, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'{', 8, PLOT_PATH_B, ANY_DIFFICULTY, false, true, SWITCH_SOUND_PULL | SWITCH_SOUND_RUMBLE,
     cell_list(script_cells::LBRACE_8B), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'{', 9, PLOT_PATH_A, ANY_DIFFICULTY, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_RUMBLE,
     cell_list(script_cells::LBRACE_9A), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'{', 9, PLOT_PATH_C, ANY_DIFFICULTY, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_RUMBLE,
     cell_list(script_cells::LBRACE_9C), 350, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'{', 10, PLOT_PATH_A, ANY_DIFFICULTY, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_BLAST,
     cell_list(script_cells::LBRACE_10A), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'{', 10, PLOT_PATH_C, ANY_DIFFICULTY, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_BLAST,
     cell_list(script_cells::LBRACE_10C), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},

    {'}', 8, PLOT_PATH_B, ANY_DIFFICULTY, false, true, SWITCH_SOUND_PULL | SWITCH_SOUND_BLAST,
     cell_list(script_cells::RBRACE_8B), 0, LEVER_DONE_MESSAGE, false,
     cell_list(script_cells::RBRACE_8B_COMBINATION)},
    {'}', 9, PLOT_PATH_C, ANY_DIFFICULTY, false, false,
     SWITCH_SOUND_PULL | SWITCH_SOUND_RUMBLE | SWITCH_SOUND_CHIME | SWITCH_SOUND_TRACK_8,
     cell_list(script_cells::RBRACE_9C), 500, "Nearby SUB-BAY is now open. (Bonus)", true, NO_CELLS},
    {'}', 10, PLOT_PATH_A, ANY_DIFFICULTY, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_RUMBLE,
     cell_list(script_cells::RBRACE_10A), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},
    {'}', 10, PLOT_PATH_C, ANY_DIFFICULTY, false, false, SWITCH_SOUND_PULL | SWITCH_SOUND_RUMBLE,
     cell_list(script_cells::RBRACE_10C), 0, LEVER_DONE_MESSAGE, false, NO_CELLS},
    // clang-format on
};

// The prompt of a switch while the player stands on it; of the prompts that
// apply, the last one in this table is the one shown.
struct SwitchPrompt {
    const char* codes;  // the switch codes it serves
    int first_stage, last_stage;
    int path;
    bool needs_stage_event;
    int state;  // the switch word it is shown for
    const char* text;
};

inline constexpr SwitchPrompt SWITCH_PROMPTS[] = {
    {"l", 2, 2, ANY_PATH, false, 0, "Press (UP) to pull lever..."},
    {"l{}", 0, 9, ANY_PATH, false, 0, "Press (UP) to activate lever..."},
    {"l", 8, 8, PLOT_PATH_B, false, 0, "Press (UP) to set combo switch #1..."},
    {"l", 8, 8, PLOT_PATH_B, false, 1, "Press (UP) to reset the switch..."},
    {"l", 10, 10, PLOT_PATH_A, false, 0, "(UP) = DUMP MODE with bay doors closed."},
    {"l", 10, 10, PLOT_PATH_C, true, 0, "(UP) to activate ship's self-destruct..."},
    {"{", 8, 8, PLOT_PATH_B, false, 0, "Press (UP) to set combo switch #2..."},
    {"{", 8, 8, PLOT_PATH_B, false, 1, "Press (UP) to reset the switch..."},
    {"{", 10, 10, PLOT_PATH_A, false, 0, "Press (UP) for LEVEL 1 access..."},
    {"{", 10, 10, PLOT_PATH_C, false, 0, "(UP) to open BRIDGE LEVEL ENTRANCE..."},
    {"}", 8, 8, PLOT_PATH_B, false, 0, "Press (UP) to set combo switch #3..."},
    {"}", 8, 8, PLOT_PATH_B, false, 1, "Press (UP) to test switch combination..."},
    {"}", 9, 9, PLOT_PATH_C, false, 0, "(UP) to open SUBMARINE BAY below..."},
    {"}", 10, 10, PLOT_PATH_A, false, 0, "Press (UP) for LEVEL 2 access..."},
    {"}", 10, 10, PLOT_PATH_C, false, 0, "(UP) to open LOWER LAB ENTRANCE..."},
};

// The other fixed cells of a stage's scripts, for the checks of its maps.
struct StageCells {
    int stage;
    int path;
    const char* what;
    CellList cells;
};

inline constexpr StageCells STAGE_CELLS[] = {
    {7, PLOT_PATH_A, "helicopter parking at the trigger", cell_list(script_cells::HELI_PARKING_7A)},
    {7, PLOT_PATH_B, "helicopter parking at the trigger", cell_list(script_cells::HELI_PARKING_7B)},
    {8, PLOT_PATH_A, "camera hand-over", cell_list(script_cells::CAMERA_HANDOVER_8A)},
    {10, PLOT_PATH_A, "stuck escape hatch", cell_list(script_cells::HATCH_10A)},
    {10, PLOT_PATH_B, "event door", cell_list(script_cells::EVENT_DOOR_10B)},
    {10, PLOT_PATH_B, "device facing left", cell_list(script_cells::DEVICE_FACING_LEFT_10B)},
    {10, PLOT_PATH_B, "device facing right", cell_list(script_cells::DEVICE_FACING_RIGHT_10B)},
    {10, PLOT_PATH_B, "deadly charge", cell_list(script_cells::DEVICE_CHARGE_10B)},
    {10, PLOT_PATH_C, "stuck escape hatch", cell_list(script_cells::HATCH_10C)},
};
