/*
 * Applies the map cell at a record's centre to that record: exits, bookmark points, items,
 * charges, fire, the force field, firewood, the transform tile and doors. The apply_ functions are
 * the entry points, each taking one record's pass; most rules are for the player, npc[0], while
 * charges, fire and the force field also reach other records. The tile map is itself the shared
 * state, as a rule often rewrites the cell it matched and the next rule reads the result, so the
 * order of calls matters. Exits, bookmark questions and doors block while they show messages, play
 * sounds or fade.
 */
#include "game/world/tile_triggers.h"

#include <allegro.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/ui_hooks.h"
#include "game/world/world_data.h"
#include "platform/common/pad.h"

// One flag for the whole game, not a count: while it is set, further parachute packs stay on the
// map.
int has_parachute = 0;

namespace {

constexpr int EXIT_FADE_SPEED = 3;
constexpr int DOOR_FADE_SPEED = 2;
// Counts passes with the stick held at a door, not time. After a trip, five held passes are
// swallowed and the sixth goes through, so a held stick does not bounce the player between both
// ends on successive passes.
constexpr int DOOR_COOLDOWN_FRAMES = 6;
constexpr int DOOR_ARRIVAL_OFFSET = 16;
constexpr int DOOR_CAMERA_LIFT = 40;
// The field hurts only above this value: at strobe 6 it is harmless, at 7 it bites.
constexpr int FORCE_FIELD_STROBE = 6;
constexpr int CHARGE_DAMAGE = 38;
constexpr int CHARGE_THROW = 16;
constexpr int FIRE_THROW = 10;
constexpr int XGUN_DROP_HEALTH = 31;  // hit at this health or less, the drawn X-gun falls
constexpr int XGUN_KNOCKBACK = 20;

constexpr const char* BOOKMARK_FILES[BOOKMARK_SLOT_COUNT] = {"qx_001.bmk", "qx_002.bmk", "qx_003.bmk"};
constexpr const char* BOOKMARK_SAVED[BOOKMARK_SLOT_COUNT] = {
    "Bookmark saved in slot # 1.", "Bookmark saved in slot # 2.", "Bookmark saved in slot # 3."};
constexpr const char* BOOKMARK_NOT_SAVED[BOOKMARK_SLOT_COUNT] = {
    "Bookmark NOT saved! (slot # 1)", "Bookmark NOT saved! (slot # 2)", "Bookmark NOT saved! (slot # 3)"};

// The message line as it stands, drawn and shown at once.
void show_message_line_at_once() {
    char text[MESSAGE_LENGTH + 1];
    std::memcpy(text, message_line, sizeof text);
    show_message_at_once(text);
}

// Any facing other than right yields +speed, so a record without a left or right facing is thrown
// to the right.
int32_t away_from_facing(const NPC& n, int32_t speed) { return n.facing == FACING_RIGHT ? -speed : speed; }

// ---- exits and the bookmark point ----

void approach_exit(const RecordPass& pass) {
    if (stage != 2 && stage != 3) return;
    if (tile_get(pass.col - 1, pass.row) != TILE_LEVEL_END && tile_get(pass.col + 1, pass.row) != TILE_LEVEL_END) return;
    NPC& p = npc[0];
    p.crouch = 1;
    p.action_request = 0;
    put_down_carried_cadets(p);
    cycles = 0;
}

// The letter Y means opposite things on the two devices: the pad's Y button is No, the keyboard's
// Y key is Yes.
bool no_pressed() {
    return key[KEY_SPACE] != 0 || key[KEY_N] != 0 || joy[0].button[PAD_BUTTON_Y].b != 0;
}
bool yes_pressed() { return key[KEY_Y] != 0 || joy[0].button[PAD_BUTTON_B].b != 0; }

// Slots count from 1, the file and message tables from 0: slot 1 writes qx_001.bmk. With a slot
// out of range nothing is written, and the message line is shown as it already stands.
void save_in_bookmark_slot() {
    if (bookmark_slot >= 1 && bookmark_slot <= BOOKMARK_SLOT_COUNT) {
        // The save replaces the old file only once the new one is whole, so
        // there is nothing to delete first; a failed save says so.
        const int k = bookmark_slot - 1;
        const bool saved = ui_hooks.save_bookmark(BOOKMARK_FILES[k]) != 0;
        post_message(saved ? BOOKMARK_SAVED[k] : BOOKMARK_NOT_SAVED[k]);
    }
    show_message_line_at_once();
    play_sfx(SFX_JINGLE, 1400);
    wait_while_sfx_playing(SFX_JINGLE);
}

// Asks until answered; nothing else of the game moves meanwhile.
void ask_to_save_bookmark() {
    NPC& p = npc[0];
    show_message_at_once("Save Bookmark?");
    play_sfx(SFX_BONUS_FANFARE, 1000);
    // The fanfare is played out before the answers are named and polled, so a button held only
    // during it does not answer the question.
    wait_while_sfx_playing(SFX_BONUS_FANFARE);
    show_message_at_once("Save Bookmark? (B) Yes or (Y) No?");
    play_sfx(SFX_THUMP, 1000);
    cycles = 0;
    prompt_flag = 1;
    while (prompt_flag == 1) {
        // In keyboard mode too, as the other questions that wait without a
        // pause: the pad's answer is seen, and the wait looks at the outside
        // world (a stop signal ends the game there).
        poll_joystick();
        if (no_pressed()) {
            p.vx = 0;
            post_message("You're THAT Good, Are You?!");
            prompt_flag = 0;
        }
        if (yes_pressed()) {
            save_in_bookmark_slot();
            prompt_flag = 0;
            p.vx = 0;
        }
    }
}

void offer_bookmark(const RecordPass& pass) {
    // No offer is made in a demo or a helicopter. Testing strobe for 0 also limits the hint and
    // the up key to those passes.
    if (centre_code(pass) != TILE_BOOKMARK || demo_state != 0 || npc[0].heli != 0 || strobe != 0) return;
    post_message("= Bookmark Point = Press (UP) to save...");
    if (is_up_held()) ask_to_save_bookmark();
}

// ---- items ----

struct Item {
    unsigned char code;
    int first_sound_speed;  // of the pick-up sound, 51
    int second_sound;       // -1 for none
    int second_sound_speed;
    int score;
    const char* message;
};

// In the order the rules test them, each on the cell as the one before left it.
constexpr Item ITEMS[] = {
    {TILE_XGUN_CLIPS, 2000, SFX_PICK_UP, 1000, 5, "You pick up a box of ammunition CLIPS!"},
    {TILE_TANK_SHELLS, 2000, SFX_PICK_UP, 1000, 5, "You pick up Stalwark TANK SHELLS!"},
    {TILE_HELI_AMMO, 2000, SFX_PICK_UP, 1000, 5, "You pick up a box of HELI ammo!"},
    {TILE_ROCKETS, 2500, SFX_PICK_UP, 1000, 5, "You pick up some ROCKETS!"},
    {TILE_GRENADES, 2500, SFX_PICK_UP, 1000, 5, "You pick up some HAND GRENADES!"},
    {TILE_SCANNER, 3000, -1, 0, 5, "You pick up an IMAGE SCANNER!"},
    {TILE_PARACHUTES, 1800, SFX_BONUS_FANFARE, 1200, 12, "PARACHUTE packs! (UP)+ JUMP to deploy."},
    {TILE_CHARGE, 3000, SFX_PICK_UP, 1000, 0, "You pick up a PLASTIC EXPLOSIVE charge!"},
};

// Whether the item can be taken now, and what it gives.
bool can_take(unsigned char code) {
    const NPC& p = npc[0];
    if (code == TILE_SCANNER) return p.has_scanner == 0;
    if (code == TILE_PARACHUTES) return has_parachute == 0;
    return true;
}

// Shared by the player's pick-ups and take_ammunition, so it only changes holdings; score,
// messages and the map are left to the callers. In ammo, index 0 holds charges, 1 X-gun clips and
// 2 rockets.
void take(NPC& p, unsigned char code) {
    switch (code) {
        case TILE_XGUN_CLIPS: p.ammo[1] += 10; break;
        case TILE_TANK_SHELLS: p.tank_shells += 5; break;
        case TILE_HELI_AMMO: p.heli_ammo += 5; break;
        case TILE_ROCKETS: p.ammo[2] += 5; break;
        case TILE_GRENADES: p.grenades += 4; break;
        case TILE_SCANNER: p.has_scanner = 1; break;
        case TILE_PARACHUTES:
            has_parachute = 1;
            for (NPC& c : npc)
                if (c.type == NPC_CADET) c.has_xgun = 1;  // a cadet's parachute pack
            break;
        case TILE_CHARGE: p.ammo[0] += 1; break;
        default: break;
    }
}

const Item* item_of(unsigned char code) {
    for (const Item& item : ITEMS)
        if (item.code == code) return &item;
    return nullptr;
}

void sound_pick_up(const Item& item) {
    play_sfx(SFX_CLICK, item.first_sound_speed);
    if (item.second_sound >= 0) play_sfx(item.second_sound, item.second_sound_speed);
}

// Taking an item empties the cell, so later table entries and the X-gun test no longer match in
// the same pass.
void pick_up_items(const RecordPass& pass) {
    NPC& p = npc[0];
    for (const Item& item : ITEMS) {
        if (centre_code(pass) != item.code || !can_take(item.code)) continue;
        sound_pick_up(item);
        take(p, item.code);
        score += item.score;
        p.items_found += 1;
        tile_put(pass.col, pass.row, TILE_EMPTY);
        post_message(item.message);
    }
    pick_up_xgun(pass, "You pick up the X-GUN!");
}

}  // namespace

// A cadet counts as carried while its use_action is not 0; clearing it releases the cadet. The
// addition is done in 64 bits, so it cannot overflow before clamp_position brings it into range.
void put_down_carried_cadets(const NPC& p) {
    constexpr int CARRIED_CADET_DROP = 20;
    for (NPC& c : npc) {
        if (c.type != NPC_CADET || c.use_action == 0) continue;
        c.use_action = 0;
        c.x = p.x;
        c.y = clamp_position(int64_t{p.y} + CARRIED_CADET_DROP);
    }
}

// The drawn X-gun falls from a player hit low on health, or from one that dies.
void drop_xgun(const RecordPass& pass) {
    NPC& p = npc[pass.index];
    if (centre_code(pass) != TILE_EMPTY || p.has_xgun == 0) return;
    // Health 31 loses the gun, 32 keeps it, and 0 or less is left to the dying case. A gun being
    // drawn or stowed does not fall.
    const bool hit_low = p.hit != 0 && p.health >= 1 && p.health <= XGUN_DROP_HEALTH && p.weapon_stow == 0 &&
                         p.weapon_draw == 0 && p.weapon != WEAPON_HAND;
    const bool dying = p.dying == 1 && p.death_phase == 0;
    if (!hit_low && !dying) return;
    tile_put(pass.col, pass.row, TILE_XGUN);
    p.has_xgun = 0;
    p.weapon = WEAPON_HAND;
    // A dying player just leaves the gun in the cell; only a living one is thrown up and to the
    // left.
    if (p.dying != 0 || p.dead != 0) return;
    play_sfx(SFX_DEATH_SPLAT, 1000);
    p.vy = -12;
    p.airborne = 1;
    p.x = clamp_position(int64_t{p.x} - XGUN_KNOCKBACK);
}

namespace {

// The free cell beside the player on the side it faces, if there is one.
bool free_cell_faced(const RecordPass& pass, int& col) {
    const NPC& p = npc[pass.index];
    if (p.facing == FACING_LEFT)
        col = pass.col - 1;
    else if (p.facing == FACING_RIGHT)
        col = pass.col + 1;
    else
        return false;
    return tile_get(col, pass.row) == TILE_EMPTY;
}

}  // namespace

void put_down_xgun(const RecordPass& pass) {
    NPC& p = npc[pass.index];
    // Only an owner puts one down: the same start of a use also pulls
    // levers and lifts firewood, which must not make an X-gun out of nothing.
    if (p.use_action != 1 || p.step_timer != 0 || p.crouch == 0 || p.has_xgun == 0) return;
    int col = 0;
    if (!free_cell_faced(pass, col)) return;
    tile_put(col, pass.row, TILE_XGUN);
    p.has_xgun = 0;
    p.vx = 0;
    play_sfx(SFX_CONFIRMATION, 2500);
}

namespace {

// The charge goes into the cell faced, not the player's own, where pick_up_items would take it
// straight back on the next pass.
void set_charge(const RecordPass& pass) {
    NPC& p = npc[0];
    if (p.plant_action != 1 || p.step_timer != 0 || p.crouch == 0) return;
    p.items_found -= 1;  // picking the charge up again is no new find
    int col = 0;
    if (!free_cell_faced(pass, col)) return;
    post_message("PLASTIC EXPLOSIVE charge set!");
    play_sfx(SFX_CONFIRMATION, 2500);
    play_sfx(SFX_PROMPT_CHIME, 1000);
    tile_put(col, pass.row, TILE_CHARGE);
    p.ammo[0] -= 1;
    p.vx = 0;
}

bool sets_off_charges(int type) {
    return type != NPC_CADET && type != NPC_CIVILIAN_2 && type != NPC_DEBRIS && type != NPC_DROPLET;
}

// Charges never go off under the player, who picks them up instead. The record is thrown up and
// against its facing: facing right, it gets vx -16 and vy -16. Martians are hit but lose no health
// here, and traffic loses health without being marked as hit.
void trigger_charge(const RecordPass& pass) {
    NPC& n = npc[pass.index];
    if (pass.player || centre_code(pass) != TILE_CHARGE || !sets_off_charges(n.type)) return;
    post_message("PLASTIC EXPLOSIVE charge triggered!");
    n.vx = away_from_facing(n, CHARGE_THROW);
    if (n.type != NPC_TRAFFIC) n.hit = 1;
    n.vy = -CHARGE_THROW;
    if (n.type != NPC_MARTIAN) n.health -= CHARGE_DAMAGE;
    n.airborne = 1;
    tile_put(pass.col, pass.row, TILE_FIRE);
    play_sfx(SFX_EXPLOSION, 800);
    play_sfx(SFX_EXPLOSION, 1200);
    // Fire spreads left, right and up, not down. Walls stop it, but the special tile, though
    // solid, turns to fire and so opens. A neighbouring charge is replaced by fire without a blast
    // of its own.
    const int cells[][2] = {{pass.col + 1, pass.row}, {pass.col - 1, pass.row}, {pass.col, pass.row - 1}};
    for (const auto& c : cells) {
        const unsigned char code = tile_get(c[0], c[1]);
        if (code == TILE_SPECIAL || code == TILE_EMPTY || code == TILE_CHARGE) tile_put(c[0], c[1], TILE_FIRE);
    }
}

}  // namespace

void step_into_fire(const RecordPass& pass) {
    NPC& p = npc[pass.index];
    if (!pass.player || p.dead != 0 || centre_code(pass) != TILE_FIRE) return;
    p.vx = away_from_facing(p, FIRE_THROW);
    play_sfx(SFX_PLAYER_HURT, 1000);
    p.hit = 1;
    // The fire goes out as it burns the player, so one fire cell costs 2 health once, not on every
    // pass.
    tile_put(pass.col, pass.row, TILE_EMPTY);
    p.health -= 2;
}

namespace {

bool can_burn(int type) {
    return type == NPC_SOLDIER || type == NPC_POLICE || type == NPC_CUSTODIAN || type == NPC_CIVILIAN ||
           type == NPC_SCIENTIST;
}

}  // namespace

// Touching a fire in the own cell or the four beside it is enough, while a hazard counts only in
// the own cell. The burned flag makes this happen once per record.
void catch_fire(const RecordPass& pass) {
    NPC& n = npc[pass.index];
    if (!can_burn(n.type) || n.dead != 0 || n.dying != 0 || n.burned != 0) return;
    const unsigned char here = centre_code(pass);
    const bool near_fire = here == TILE_FIRE || here == TILE_HAZARD || tile_get(pass.col - 1, pass.row) == TILE_FIRE ||
                           tile_get(pass.col + 1, pass.row) == TILE_FIRE ||
                           tile_get(pass.col, pass.row - 1) == TILE_FIRE || tile_get(pass.col, pass.row + 1) == TILE_FIRE;
    if (!near_fire) return;
    play_sfx(SFX_BURNING, 1000);
    n.hit = 1;
    n.burned = 1;
    post_message("That's gotta hurt.");
}

namespace {

// ---- force field and firewood ----

void touch_force_field(const RecordPass& pass) {
    NPC& n = npc[pass.index];
    if (centre_code(pass) != TILE_HAZARD || strobe <= FORCE_FIELD_STROBE || n.dead != 0 || n.dying != 0) return;
    if (pass.player) {
        cycles = 0;
        n.health -= 1;
        n.hit = 1;
        play_sfx(SFX_PLAYER_HURT, 1100);
    } else {
        n.health -= 2;
    }
}

void handle_firewood(const RecordPass& pass) {
    NPC& p = npc[0];
    // A player already carrying a pile, or putting one down, cannot lift another, so the tile
    // stays where it is.
    if (centre_code(pass) == TILE_FIREWOOD && p.carry_state != DROPPING_FIREWOOD && p.carry_state != CARRYING_FIREWOOD) {
        p.vx = 0;
        p.carry_state = CARRYING_FIREWOOD;
        p.use_action = 1;
        play_sfx(SFX_CONFIRMATION, 2500);
        post_message("You pick up a pile of FIREWOOD!");
        tile_put(pass.col, pass.row, TILE_EMPTY);
    }
    if (p.carry_state != DROPPING_FIREWOOD) return;
    int col = 0;
    // A pile is put down only with something under the player's cell and the faced cell empty.
    // Failing either, the state returns to carrying, so the firewood is never lost.
    if (tile_get(pass.col, pass.row + 1) != TILE_EMPTY && free_cell_faced(pass, col)) {
        p.carry_state = 0;
        play_sfx(SFX_CONFIRMATION, 1800);
        tile_put(col, pass.row, TILE_FIREWOOD);
    } else {
        p.carry_state = CARRYING_FIREWOOD;
    }
}

}  // namespace

// Blocks until the skip button is polled, with the music and the samples listed in stopped already
// silenced. The stage state changes last, once the screen is black.
void complete_stage_at_exit(const char* prompt, std::initializer_list<int> stopped) {
    stop_stage_music();
    for (int n : stopped) halt_sample(sfx_sample(n));
    play_sfx(SFX_JINGLE, 1000);
    show_message_at_once("= Stage Complete! =");
    wait_while_sfx_playing(SFX_JINGLE);
    show_message_at_once(prompt);
    play_sfx(SFX_THUMP, 1300);
    while (!ui_hooks.poll_skip_button()) {
    }
    fade_out(EXIT_FADE_SPEED);
    set_palette(black_palette);
    stage_state = STAGE_COMPLETE;
}

// The gun comes with the hand as weapon and weapon_stow set, so drop_xgun cannot knock it away
// again in the same pass. The result tells the caller whether a gun was taken.
bool pick_up_xgun(const RecordPass& pass, const char* message) {
    NPC& p = npc[pass.index];
    if (centre_code(pass) != TILE_XGUN || p.dying != 0 || p.dead != 0 || p.has_xgun != 0) return false;
    play_sfx(SFX_CLICK, 1000);
    p.has_xgun = 1;
    p.weapon = WEAPON_HAND;
    p.weapon_stow = 1;
    tile_put(pass.col, pass.row, TILE_EMPTY);
    post_message(message);
    return true;
}

// Gives ammunition to any record, with the pick-up sound but no score, message or change to the
// map. Scanner, parachutes, charges and unknown codes return false and change nothing.
bool take_ammunition(NPC& p, unsigned char code) {
    const bool ammunition = code == TILE_XGUN_CLIPS || code == TILE_TANK_SHELLS || code == TILE_HELI_AMMO ||
                            code == TILE_ROCKETS || code == TILE_GRENADES;
    const Item* item = item_of(code);
    if (!ammunition || item == nullptr) return false;
    sound_pick_up(*item);
    take(p, code);
    return true;
}

void apply_exit_tiles(RecordPass& pass) {
    if (!pass.player) return;
    approach_exit(pass);
    if (centre_code(pass) == TILE_LEVEL_END) {
        // The reason is set first because the next call waits for the player and then marks the
        // stage complete.
        if (stage == 10 && plot_path == PLOT_PATH_A) restart_reason = REASON_PLAIN;
        complete_stage_at_exit("= Stage Complete! = (B) to continue...", {SFX_ALARM});
    }
    offer_bookmark(pass);
}

void apply_force_field_and_firewood(RecordPass& pass) {
    touch_force_field(pass);
    if (pass.player) handle_firewood(pass);
}

// Works only on a player who is still a cadet, standing, and not yet transforming. The tile is
// used up, and transform_step 1 keeps a second one from restarting the change.
void apply_transform_tile(RecordPass& pass) {
    NPC& p = npc[0];
    if (!pass.player || centre_code(pass) != TILE_TRANSFORM || p.type != NPC_CADET || p.transform_step != 0 ||
        p.crouch != 0)
        return;
    p.vx = 0;
    p.vy = 6;
    halt_sample(sfx_sample(SFX_CADET_GREETING));
    play_sfx(SFX_PLAYER_HURT, 1250);
    play_sfx(SFX_DEATH_SPLAT, 1100);
    p.transform_step = 1;
    tile_put(pass.col, pass.row, TILE_EMPTY);
}

// The order counts. Picking up comes before dropping, or a gun just knocked loose would be taken
// back at once. A charge comes before catch_fire, so whoever sets one off and can burn catches
// fire from its own cell in the same pass.
void apply_item_tiles(RecordPass& pass) {
    if (pass.player) {
        pick_up_items(pass);
        drop_xgun(pass);
        put_down_xgun(pass);
        set_charge(pass);
    }
    trigger_charge(pass);
    step_into_fire(pass);
    catch_fire(pass);
}

void apply_door_tiles(RecordPass& pass) {
    NPC& p = npc[0];
    if (!pass.player || p.dead != 0 || stage == 9) return;
    const unsigned char here = centre_code(pass);
    if (here != TILE_DOOR_OPEN && here != TILE_DOOR_CLOSE) return;
    if (stage == 7 && plot_path == PLOT_PATH_B && here == TILE_DOOR_OPEN) post_message("Press (UP) to enter building...");
    // Only the stick opens doors, not the keyboard's up key.
    if (joy[0].stick[0].axis[1].d1 == 0) return;
    // A door whose other end this map did not record leads nowhere.
    const int far_x = here == TILE_DOOR_OPEN ? DOOR_CLOSE_X : DOOR_OPEN_X;
    const int far_y = here == TILE_DOOR_OPEN ? DOOR_CLOSE_Y : DOOR_OPEN_Y;
    if (!is_door_end_recorded(far_x)) return;
    // The counter runs only while the stick is held at a usable door, and both doors share it. Set
    // to 6, it lets the player through when it reaches 0.
    door_pair[DOOR_COOLDOWN] -= 1;
    if (door_pair[DOOR_COOLDOWN] > 0) return;
    // With a far end recorded at y 640, the player lands at 656 and the camera goes to 616, if
    // clamping changes nothing.
    p.x = clamp_position(int64_t{door_pair[far_x]} + DOOR_ARRIVAL_OFFSET);
    p.y = clamp_position(int64_t{door_pair[far_y]} + DOOR_ARRIVAL_OFFSET);
    play_sfx(SFX_DOOR, here == TILE_DOOR_OPEN ? 800 : 1100);
    fade_out(DOOR_FADE_SPEED);
    door_pair[DOOR_FADE_PENDING] = 1;
    door_pair[DOOR_COOLDOWN] = DOOR_COOLDOWN_FRAMES;
    p.cam_y = clamp_position(int64_t{p.y} - DOOR_CAMERA_LIFT);
}
