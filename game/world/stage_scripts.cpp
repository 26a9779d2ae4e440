/*
 * Runs the scripted events of the story stages. The apply_ functions take a record's pass, mostly
 * the player's, and compare the code of its centre cell, the stage and the plot path to choose
 * what happens: map cells rewritten, messages posted, sounds and music changed, points added.
 * Levers and switches are driven by the script tables, while triggers, event doors and obstacles
 * are branches in the code. Events are linked through stage_event and the switch words, and many
 * run only once because they erase their own cell or set such a flag.
 */
#include "game/world/stage_scripts.h"

#include <cstring>

#include "game/world/game_state.h"
#include "game/world/projectiles.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_script_tables.h"
#include "game/world/world_data.h"

// Becomes 1 after any trigger, or after a switch whose script sets it; later triggers, switches,
// messages and the camera test it.
int stage_event = 0;
// The three switch words hold 0 until worked and 1 after; a toggling switch goes back to 0. The
// first two together form the combination that the '}' switch tests.
int switch_state_l = 0;
int switch_state_lbrace = 0;
int switch_state_rbrace = 0;
int firewood_count = 0;
// On stages 6 and 7 apply_stage_cells sets this to 1 or 0 from the cell the player is in.
int stage_overlay = 0;

namespace {

constexpr int ZOOM_IN = 3;

constexpr int LEVEL_STAGE_MUSIC = 7;
constexpr int LEVEL_TRACK_8 = 8;
constexpr int LEVEL_AMBIENCE = 4;

constexpr int CARRYING_FIREWOOD = 99;
constexpr int FIREWOOD_FOR_THE_FIRE = 3;
// The exact value of the player's punch at which an obstacle breaks; other values do nothing to
// it.
constexpr int PUNCH_REACH = 2;

// The first of the records that may hold the authorization pass of stage 9A.
constexpr int PASS_HOLDERS_FIRST = 20;

bool on_stage(int s, int path) { return stage == s && plot_path == path; }

// Writes the blocks in list order, both ends included, so a later block wins where two overlap.
// Code 0 is written like any other, so lists of cells that are only read must not be passed here.
void put_cells(CellList list) {
    for (std::size_t k = 0; k < list.count; ++k) {
        const CellBlock& b = list.blocks[k];
        for (int row = b.row0; row <= b.row1; ++row)
            for (int col = b.col0; col <= b.col1; ++col) tile_put(col, row, b.code);
    }
}

void loop_level_sample(int n, int volume) { start_sample(level_sample(n), volume, PAN_CENTRE, SPEED_AS_RECORDED, 1); }

// "Music to track 8".
void music_to_track_8() {
    halt_sample(level_sample(LEVEL_STAGE_MUSIC));
    loop_level_sample(LEVEL_TRACK_8, music_volume);
}

// The music of the stage's end: ambience and the second music loop.
void end_music() {
    halt_sample(level_sample(LEVEL_AMBIENCE));
    halt_sample(level_sample(LEVEL_STAGE_MUSIC));
    halt_sample(sfx_sample(SFX_MUSIC_LOOP));
    // The second loop is halted although it is started again below, so that two copies never sound
    // together.
    halt_sample(sfx_sample(SFX_MUSIC_LOOP_2));
    start_sample(sfx_sample(SFX_AMBIENCE_LOOP), ambience_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
    start_sample(sfx_sample(SFX_MUSIC_LOOP_2), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
}

// The boss music of the event doors.
void boss_music() {
    halt_sample(level_sample(LEVEL_STAGE_MUSIC));
    halt_sample(level_sample(LEVEL_TRACK_8));
    start_sample(sfx_sample(SFX_MUSIC_LOOP), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
}

// The order matters because play_sfx cuts off a sample that is still sounding: if two flags share
// sample 49, only the later speed is heard. Music changes come last.
void play_switch_sounds(unsigned sounds) {
    if (sounds & SWITCH_SOUND_PULL) {
        play_sfx(53, 1200);
        play_sfx(72, 1500);
    }
    if (sounds & SWITCH_SOUND_RUMBLE) play_sfx(83, 900);
    if (sounds & SWITCH_SOUND_BLAST) {
        play_sfx(83, 900);
        play_sfx(49, 850);
    }
    if (sounds & SWITCH_SOUND_CHIME) play_sfx(0, 1600);
    if (sounds & SWITCH_SOUND_BANG) play_sfx(49, 850);
    if (sounds & SWITCH_SOUND_BOOM) play_sfx(49, 1100);
    if (sounds & SWITCH_SOUND_TRACK_8) music_to_track_8();
    if (sounds & SWITCH_SOUND_END_MUSIC) end_music();
}

// ---- triggers ----

void heli_lands_at(int col, int row) {
    NPC& p = npc[0];
    // Clearing heli below makes the landing happen once; a player already on foot passes here
    // without a second helicopter being put on the map.
    if (p.heli == 0) return;
    tile_put(col, row, TILE_HELI);
    halt_sample(sfx_sample(SFX_HELI_ENGINE));
    play_sfx(83, 1100);
    p.heli = 0;
}

// Takes an array of exactly one block, so a parking table that grows no longer compiles instead of
// having its further blocks ignored.
void heli_lands_at(const CellBlock (&parking)[1]) { heli_lands_at(parking[0].col0, parking[0].row0); }

// Works in two visits. The first, with stage_event still 0, marks one record as the pass holder;
// run_trigger then sets stage_event. A later one opens the way if the player's own rescued flag is
// 1, which here stands for carrying the pass. The refusal message and the zoom come on every pass,
// and the confirmation is posted after the refusal.
void authorization_pass(const RecordPass& pass) {
    NPC& p = npc[0];
    post_message("Restricted. Need AUTHORIZATION PASS!");
    zoom_state = ZOOM_IN;
    if (stage_event == 0) {
        play_sfx(SFX_PROMPT_CHIME, 1200);
        stop_stage_music();
        loop_level_sample(LEVEL_TRACK_8, music_volume);
        // `strobe` counts 0 to 10, but a holder outside the table is never chosen.
        const int holder = PASS_HOLDERS_FIRST + strobe;
        if (holder >= 0 && holder < NPC_COUNT) npc[holder].rescued = 1;
    } else if (stage_event == 1 && p.rescued == 1) {
        stop_stage_music();
        play_sfx(83, 1100);
        loop_level_sample(LEVEL_STAGE_MUSIC, music_volume);
        post_message("AUTHORIZATION PASS confirmed! (15,000)");
        score += 15000;
        p.use_action = 1;
        p.vx = 0;
        // Taking the flag back keeps the 15,000 points from being paid again on the next pass.
        p.rescued = 0;
        p.frame_count = 0;
        // Opens the trigger's own cell, the one to its right and the one above that, and only
        // while the right-hand cell is still solid.
        if (is_solid_tile(pass.col + 1, pass.row) != 0) {
            tile_put(pass.col, pass.row, TILE_EMPTY);
            tile_put(pass.col + 1, pass.row, TILE_EMPTY);
            tile_put(pass.col + 1, pass.row - 1, TILE_EMPTY);
        }
    }
}

// Runs on each pass that finds the player on a trigger. The steps that must happen once test
// stage_event for 0, so it may be set to 1 only at the very end.
void run_trigger(const RecordPass& pass) {
    using namespace script_cells;
    if (stage == 2 && stage_event == 0) music_to_track_8();
    if (stage == 3 && stage_event == 0) post_message("Your path is now clear to escape!");
    if (on_stage(7, PLOT_PATH_A)) {
        post_message("Head for cover in sewer below!");
        heli_lands_at(HELI_PARKING_7A);
    }
    if (on_stage(7, PLOT_PATH_B)) {
        post_message("One down, but now you're surrounded!");
        heli_lands_at(HELI_PARKING_7B);
    }
    if (on_stage(9, PLOT_PATH_B) && stage_event == 0) {
        halt_sample(level_sample(LEVEL_STAGE_MUSIC));
        tile_put(pass.col - 1, pass.row, TILE_SPECIAL);
        tile_put(pass.col - 1, pass.row + 1, TILE_SPECIAL);
        post_message("SUB BAY hatch open. Time to leave!");
        play_sfx(83, 1000);
        loop_level_sample(LEVEL_TRACK_8, music_volume);
    }
    if (on_stage(9, PLOT_PATH_A)) authorization_pass(pass);
    stage_event = 1;
}

// ---- levers and switches ----

int* switch_state(unsigned char code) {
    // The null answer for other codes is what lets apply_trigger_tiles hand over whatever cell the
    // player is in.
    switch (code) {
        case TILE_LEVER: return &switch_state_l;
        case TILE_SWITCH_OPEN: return &switch_state_lbrace;
        case TILE_SWITCH_CLOSE: return &switch_state_rbrace;
        default: return nullptr;
    }
}

bool serves(const char* codes, unsigned char code) {
    // strchr also finds the terminating zero, so without the first test code 0 would match every
    // prompt.
    return code != 0 && std::strchr(codes, static_cast<char>(code)) != nullptr;
}

// Posts every prompt that fits, in table order, so specific prompts must follow general ones. For
// 'l' at state 0 on stage 8, path B, the general "activate lever" text is posted first and "combo
// switch #1" after it. While sample 83 sounds, as after a pull with a rumble, no prompt is posted
// over the result.
void post_switch_prompts(unsigned char code, int state) {
    if (is_sfx_playing(83) != 0) return;
    for (const SwitchPrompt& p : SWITCH_PROMPTS) {
        if (!serves(p.codes, code) || stage < p.first_stage || stage > p.last_stage) continue;
        if (p.path != ANY_PATH && p.path != plot_path) continue;
        if (p.needs_stage_event && stage_event != 1) continue;
        if (p.state == state) post_message(p.text);
    }
}

// The first row that fits wins. Whether its stage event has happened is left to run_switch to
// test.
const SwitchScript* find_switch_script(unsigned char code) {
    for (const SwitchScript& s : SWITCH_SCRIPTS) {
        if (s.code != code || s.stage != stage) continue;
        if (s.path != ANY_PATH && s.path != plot_path) continue;
        if (s.difficulty != ANY_DIFFICULTY && s.difficulty != difficulty) continue;
        return &s;
    }
    return nullptr;
}

// Expects run_switch to have decided that the switch may be worked. Cells, bonus and message are
// applied on each pull, in whichever direction a toggling switch moves.
void work_switch(const SwitchScript& s, int& state) {
    NPC& p = npc[0];
    play_switch_sounds(s.sounds);
    // Only the '}' of stage 8 has combination cells. They are written when both other words are 1,
    // whatever its own word holds, and its ordinary cells are written as well.
    const bool combination = s.combination_cells.count > 0 && switch_state_l == 1 && switch_state_lbrace == 1;
    if (combination) {
        put_cells(s.combination_cells);
        play_sfx(0, 1600);
    }
    put_cells(s.cells);
    score += s.bonus;
    if (s.sets_stage_event) stage_event = 1;
    post_message(combination ? COMBINATION_MESSAGE : s.done_message);
    cycles = 0;
    p.vx = 0;
    p.use_action = 1;
    // A toggling switch goes 0, 1, 0 and so on; any other stays at 1, which run_switch then
    // refuses.
    state = s.toggles && state != 0 ? 0 : 1;
}

void run_switch(unsigned char code) {
    const NPC& p = npc[0];
    int* state = switch_state(code);
    if (!state || p.weapon != 0 || is_in_vehicle(p)) return;
    post_switch_prompts(code, *state);
    // Prompts are posted on any strobe, but a pull counts only at strobe 0. Without that, holding
    // UP would flip a toggling switch on every pass.
    if (strobe != 0 || !is_up_held()) return;
    const SwitchScript* s = find_switch_script(code);
    if (!s || (s->needs_stage_event && stage_event != 1)) return;
    if (*state == 0 || s->toggles) work_switch(*s, *state);
}

// ---- event doors ----

void event_door_message() {
    if (stage == 1) post_message("Security doors triggered!");
    if (stage == 7) post_message("You hear a chopper approaching!");
    if (on_stage(8, PLOT_PATH_C)) {
        static const char* const by_loads[] = {"Good camp spot, now gather some wood!",
                                               "This fire will require TWO MORE loads!",
                                               "ONE MORE load and then you can rest!"};
        // The count is read before firewood_camp adds a load, so the text on the pass of a
        // delivery still belongs to the old count. From 3 on there is no text here, and the range
        // test keeps the index inside the array.
        if (firewood_count >= 0 && firewood_count < 3) post_message(by_loads[firewood_count]);
    }
    if (on_stage(10, PLOT_PATH_B)) post_message("You must be close to the POWER SOURCE!...");
    if (on_stage(10, PLOT_PATH_C)) post_message("This has to be cadet Skippy's cell!");
}

// The doors close on a side whose upper cell already holds '?'; `side` is
// -1 for the left, 1 for the right.
void close_security_doors(int col, int row, int side) {
    // With the door at column 10, the left side fills columns 9 and 8, with '%' under 8 and '5'
    // under 9; the right side fills 11 and 12, with '%' under 11 and '5' under 12.
    if (tile_get(col + side, row - 1) != TILE_SPECIAL) return;
    const int near = col + side;
    const int far = col + 2 * side;
    for (int r = row - 1; r <= row + 1; ++r) {
        tile_put(near, r, TILE_SPECIAL);
        tile_put(far, r, TILE_SPECIAL);
    }
    // The caps under the doors read left to right.
    tile_put(side < 0 ? far : near, row + 2, '%');
    tile_put(side < 0 ? near : far, row + 2, '5');
}

void firewood_camp(const RecordPass& pass) {
    NPC& p = npc[0];
    if (firewood_count == 0 && cycles == 0 && is_sfx_playing(0) == 0) play_sfx(0, 1600);
    // The door cell stays in place on stage 8, so this runs on every pass there; clearing
    // carry_state makes each load count once. The third load lays the level end in the same pass,
    // across three cells of the row above.
    if (p.carry_state == CARRYING_FIREWOOD) {
        p.use_action = 1;
        cycles = 0;
        firewood_count += 1;
        p.vx = 0;
        p.carry_state = 0;
    }
    if (firewood_count == FIREWOOD_FOR_THE_FIRE) {
        post_message("Finally! You get a well deserved rest!");
        for (int c = pass.col - 1; c <= pass.col + 1; ++c) tile_put(c, pass.row - 1, TILE_LEVEL_END);
    }
}

void run_event_door(const RecordPass& pass) {
    const int col = pass.col;
    const int row = pass.row;
    event_door_message();
    // Erasing the door's cell makes the event happen once on these stages. It comes before the
    // rebuilding below, so nothing built there is wiped out.
    if (stage == 1 || stage == 7 || stage == 10) tile_put(col, row, TILE_EMPTY);
    if (stage == 1) {
        play_sfx(SFX_PROMPT_CHIME, 1300);
        close_security_doors(col, row, -1);
        close_security_doors(col, row, 1);
    }
    if (on_stage(7, PLOT_PATH_A))
        for (int c = col - 3; c <= col - 1; ++c) tile_put(c, row, '0');
    if (on_stage(7, PLOT_PATH_B)) tile_put(col, row + 1, '1');
    if (on_stage(8, PLOT_PATH_C)) firewood_camp(pass);
    if (on_stage(10, PLOT_PATH_B)) put_cells(cell_list(script_cells::EVENT_DOOR_10B));
    if (stage == 1) play_sfx(SFX_EXPLOSION, 750);
    // On stage 1 only doors in row 24 or above start the boss music.
    if ((stage == 1 && row <= 24) || stage == 7 || stage == 10) boss_music();
}

bool in_block(const CellBlock& b, int col, int row) {
    return row >= b.row0 && row <= b.row1 && col >= b.col0 && col <= b.col1;
}

// ---- obstacles ----

// The side a player faces: -1 left, 1 right, 0 neither.
int facing_side(const NPC& n) {
    if (n.facing == FACING_LEFT) return -1;
    if (n.facing == FACING_RIGHT) return 1;
    return 0;
}

// The cell beside the obstacle holds something and the player has room behind.
bool obstacle_can_break(const RecordPass& pass, int side) {
    return side != 0 && tile_get(pass.col + side, pass.row) != TILE_EMPTY &&
           is_solid_tile(pass.col - side, pass.row) == 0;
}

void obstacle_messages(const RecordPass& pass) {
    if (stage == 1 && score == 0) post_message("Those bars shouldn't trouble you now...");
    if (on_stage(8, PLOT_PATH_C)) post_message("This tree can provide some firewood...");
    if (on_stage(10, PLOT_PATH_A) && in_block(script_cells::HATCH_10A[0], pass.col, pass.row))
        post_message("The escape hatch seems to be stuck!...");
    if (on_stage(10, PLOT_PATH_C) && in_block(script_cells::HATCH_10C[0], pass.col, pass.row))
        post_message("The escape hatch seems to be stuck!...");
    if (on_stage(10, PLOT_PATH_B)) {
        post_message("The strange device hums mysteriously...");
        if (strobe == 0) play_sfx(68, 850);
    }
}

// Replaces the obstacle with an empty cell, which also stops the next pass from breaking it again,
// and lays rubble over the next two cells on the side the player faces.
void basic_break(const RecordPass& pass, int side, int points = 5, bool both_sounds = true) {
    tile_put(pass.col, pass.row, TILE_EMPTY);
    tile_put(pass.col + side, pass.row, TILE_CRUMBLE);
    tile_put(pass.col + 2 * side, pass.row, TILE_CRUMBLE);
    score += points;
    play_sfx(64, 800);
    if (both_sounds) play_sfx(49, 2000);
}

void break_obstacle(const RecordPass& pass, int side) {
    if (stage == 1) {
        basic_break(pass, side);
        play_sfx(73, 1000);
        // A score of exactly 5 means this break's 5 points were the first ones scored, so the
        // stage music starts once. Changing the default points of basic_break would stop this from
        // matching.
        if (score == 5) {
            post_message(side < 0 ? "Good! Now, escape through the airducts!" : "Good! Now escape through the airducts!");
            fx_cycles = 0;
            stop_stage_music();
            loop_level_sample(LEVEL_STAGE_MUSIC, music_volume);
        }
    } else if (stage == 7) {
        // The second call writes the same cells again and restarts the sounds, so its lasting
        // effect is the points: 10 here, and 5 + 25 = 30 on stage 10, path A.
        basic_break(pass, side);
        basic_break(pass, side);
    } else if (on_stage(8, PLOT_PATH_B)) {
        basic_break(pass, side, 5, false);
    } else if (on_stage(8, PLOT_PATH_C)) {
        tile_put(pass.col, pass.row, TILE_EMPTY);
        tile_put(pass.col + side, pass.row, TILE_FIREWOOD);
        tile_put(pass.col + side, pass.row - 1, TILE_CRUMBLE);
        score += 500;
        post_message("Voila! Firewood pour vous!");
        play_sfx(64, 800);
        play_sfx(49, 2000);
    } else if (on_stage(10, PLOT_PATH_A)) {
        basic_break(pass, side);
        basic_break(pass, side, 25);
    } else if (on_stage(10, PLOT_PATH_B)) {
        basic_break(pass, side);
        put_cells(side < 0 ? cell_list(script_cells::DEVICE_FACING_LEFT_10B)
                           : cell_list(script_cells::DEVICE_FACING_RIGHT_10B));
        post_message("Unknown device destroyed!");
        score += 350;
        play_sfx(64, 800);
        play_sfx(49, 2000);
        play_sfx(83, 900);
    } else {
        basic_break(pass, side);
    }
}

// Touching edges do not count as an overlap: with p at x 100 and 30 wide, and k 10 wide, k
// overlaps from x 91 to 129. The sums are widened so that far positions cannot overflow.
bool overlaps(const NPC& k, const NPC& p) {
    const long long dx = static_cast<long long>(k.x) - p.x;
    const long long dy = static_cast<long long>(k.y) - p.y;
    return dx < p.width && dx > -static_cast<long long>(k.width) && dy < p.height && dy > -static_cast<long long>(k.height);
}

}  // namespace

// Gives the camera back to the player, record 0, at the hand-over cell or as soon as the record it
// follows is dead. The range test must come before the table is read.
void apply_camera_handover(RecordPass& pass) {
    if (!pass.player || !on_stage(8, PLOT_PATH_A)) return;
    const bool at_handover = in_block(script_cells::CAMERA_HANDOVER_8A[0], pass.col, pass.row);
    const bool focus_dead = camera_focus >= 0 && camera_focus < NPC_COUNT && npc[camera_focus].dead != 0;
    if (at_handover || focus_dead) camera_focus = 0;
}

void apply_trigger_tiles(RecordPass& pass) {
    if (!pass.player) return;
    const unsigned char here = centre_code(pass);
    if (here == TILE_TRIGGER_LEFT || here == TILE_TRIGGER_RIGHT)
        run_trigger(pass);
    else
        run_switch(here);
}

void apply_stage_cells(RecordPass& pass) {
    if (!pass.player) return;
    NPC& p = npc[0];
    const unsigned char here = centre_code(pass);
    if (stage == 6 && (here == TILE_FILL_3 || here == TILE_FILL_2)) {
        p.crouch = 1;
        for (NPC& c : npc) {
            // Clearing use_action means a cadet is brought to the player once, not dragged along
            // on every pass.
            if (c.type != NPC_CADET || c.use_action == 0) continue;
            c.use_action = 0;
            c.x = p.x;
            c.y = clamp_position(int64_t{p.y} + 20);
        }
        cycles = 0;
    }
    if (stage == 6) stage_overlay = here == '3' || here == TILE_FILL_1 || here == '#' ? 1 : 0;
    if (stage == 7) {
        if (here == TILE_LEVEL_END || here == TILE_FILL_1 || here == '7' || here == '8')
            stage_overlay = 1;
        else if (here != '#' && here != '3')
            stage_overlay = 0;
    }
}

void apply_stage_water_messages(RecordPass& pass) {
    if (!pass.player || !on_stage(10, PLOT_PATH_B) || centre_code(pass) != TILE_WATER_SWIM) return;
    post_message(stage_event == 1 ? "Seems your 'buds' have LOCKED YOU IN!" : "The suits will arrive soon with support!");
}

// Serves any record that is not a particle, not just the player, and only at two values of strobe,
// which limits how many splashes are spawned.
void apply_stage_falls(RecordPass& pass) {
    static constexpr Splash FALLS[] = {{-12, -2, 12, -16}, {-8, 0, -10, -14}, {6, 0, -10, -14}, {13, -2, 12, -16}};
    const NPC& n = npc[pass.index];
    if (!on_stage(9, PLOT_PATH_C) || is_particle(n) || centre_code(pass) != TILE_FILL_1) return;
    if (strobe == 0 || strobe == 6) spawn_splash(n, FALLS);
}

void apply_event_doors(RecordPass& pass) {
    if (!pass.player) return;
    if (centre_code(pass) == TILE_EVENT_DOOR) run_event_door(pass);
    const NPC& p = npc[0];
    if (on_stage(10, PLOT_PATH_B) && p.health == 0 && in_block(script_cells::DEVICE_CHARGE_10B[0], pass.col, pass.row))
        post_message("The device sends a deadly charge into you!");
}

// The camera choices below run from weakest to strongest: the scientist or the bars, then record 5
// while the boss loop plays, then the player once stage_event is set. Reordering them would change
// who is shown.
void apply_stage_opening(RecordPass& pass) {
    if (!pass.player || stage != 1) return;
    const NPC& p = npc[0];
    const unsigned char here = centre_code(pass);
    if (p.type != NPC_HERO) zoom_state = ZOOM_IN;
    if (p.type == NPC_CADET && here == TILE_OBSTACLE && score == 0) post_message("Solid IRON BARS. You're trapped!!");
    if (p.type != NPC_HERO) return;
    if (here == TILE_FILL_2 && score == 0) {
        post_message("A nervous SCIENTIST watches you above...");
        if (difficulty == DIFFICULTY_NORMAL) camera_focus = 30;
    } else if (here == TILE_OBSTACLE && score == 0) {
        camera_focus = 0;
    }
    // This loop is what boss_music starts when the player sets off an event door, so its sounding
    // serves as the sign that the fight has begun.
    if (is_sfx_playing(SFX_MUSIC_LOOP) != 0) {
        halt_sample(level_sample(LEVEL_STAGE_MUSIC));
        if (difficulty == DIFFICULTY_NORMAL) camera_focus = 5;
    }
    if (stage_event != 0) camera_focus = 0;
}

// Whether the obstacle can break is worked out before anything is rewritten. Messages and zoom are
// for the hero alone, but the punch is not tied to the player's type.
void apply_obstacle_cells(RecordPass& pass) {
    if (!pass.player || centre_code(pass) != TILE_OBSTACLE) return;
    const NPC& p = npc[0];
    const int side = facing_side(p);
    const bool breakable = obstacle_can_break(pass, side);
    if (p.type == NPC_HERO) {
        if (breakable) zoom_state = ZOOM_IN;
        obstacle_messages(pass);
    }
    if (p.punch == PUNCH_REACH && breakable) break_obstacle(pass, side);
}

void apply_acid_drool(RecordPass& pass) {
    if (!on_stage(10, PLOT_PATH_C) || pass.player) return;
    NPC& d = npc[pass.index];
    NPC& p = npc[0];
    // For a droplet, health holds a tag that tells acid drool from other droplets, not its
    // strength.
    if (d.type != NPC_DROPLET || d.health != ACID_DROOL_TAG || d.dead != 0 || d.dying != 0) return;
    if (p.dead != 0 || !overlaps(p, d)) return;
    p.health -= 2;
    // Ends the droplet, so that one drop costs the player 2 health once instead of on every pass
    // of the overlap.
    d.dead = 1;
    p.hit = 1;
    p.vx /= 2;
    play_sfx(29, 1200);
    post_message("Watch out! That drool is ACIDIC!!");
}
