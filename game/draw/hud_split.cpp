/*
 * Draws the status bars of two-player play from fixed layout tables. Small helpers each paint one
 * element of one player where a BarLayout puts it, so the shared bar and the players' own bars run
 * through the same code. `status_bar_mode` picks the elements, while the breath and low-health
 * tests run in every mode. Order counts on both paths: the flash must go down before the bar that
 * covers its middle, and a warning is posted ahead of the message line, where one is drawn, so
 * that the ticker already sees it.
 */
#include "game/draw/hud_split.h"

#include <allegro.h>

#include <cstdint>

#include "game/draw/hud.h"
#include "game/draw/hud_parts.h"
#include "game/draw/message_line.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/tile_codes.h"
#include "game/world/world_data.h"

using namespace hud_parts;

namespace {

constexpr int IN_HAND = colour::WHITE;
constexpr int NOT_IN_HAND = 1;
constexpr int FRAGS_COLOUR = colour::HIGHLIGHT;

constexpr char SPLIT_BREATH_WARNING[] = "You're out of breath, get to surface!";

// Where one player's elements stand. A bar runs right from bar_x over
// rows bar_y0 to bar_y1; its flash one pixel round it, one further right.
struct BarLayout {
    // The tables below fill these fields by position, so a field moved or added here shifts every
    // number after it without a compile error.
    int name_x, name_y;
    int bar_x, bar_y0, bar_y1;
    int grenades_x, grenades_y;
    int gun_x, gun_y;
    int rockets_x, rockets_y;
    int frags_x, frags_y;
};

// The shared bar: player 1 on the left half, player 2 on the right.
constexpr BarLayout SHARED_LEFT = {4, 6, 72, 5, 15, 4, 18, 4, 28, 4, 38, 4, 48};
// The left layout moved 160 pixels right on the same rows: x 4 becomes 164 and the bar's 72
// becomes 232. A change to one half belongs in the other too.
constexpr BarLayout SHARED_RIGHT = {164, 6, 232, 5, 15, 164, 18, 164, 28, 164, 38, 164, 48};
// Each player's own bar in the table-top layout.
constexpr BarLayout OWN_PLAYER1 = {4, 44, 79, 42, 52, 140, 180, 4, 170, 4, 180, 140, 170};
// Differs from player 1's only in the x of the name and the bar; the four counters share the same
// two columns and rows.
constexpr BarLayout OWN_PLAYER2 = {172, 44, 80, 42, 52, 140, 180, 4, 170, 4, 180, 140, 170};

constexpr const char* PLAYER_NAMES[] = {"Player 1", "Player 2"};
constexpr const char* OWN_BREATH_WARNINGS[] = {"Player 1 almost out of breath!", "Player 2 almost out of breath!"};

int line_colour(const NPC& p, int weapon) { return p.weapon == weapon ? IN_HAND : NOT_IN_HAND; }

// A label with its count: "Grenades:  " and the like.
void print_line(int x, int y, int colour, const char* label, int value) {
    textprintf_ex(back_buffer, font, x, y, colour, TEXT_CLEAR, "%s%d", label, value);
}

// Must run before draw_health_bar: it fills a solid box, and only the bar painted over it turns
// that box into a border.
void draw_flash(const NPC& p, const BarLayout& at) {
    if (p.low_health == 0 || !low_health_flash_on()) return;
    // With a reach of 50 on the shared left bar, the flash covers x 71 to 123 and rows 4 to 16,
    // and the bar then covers x 72 to 122 and rows 5 to 15.
    rectfill(back_buffer, at.bar_x - 1, at.bar_y0 - 1, at.bar_x + 1 + bar_reach(p.health), at.bar_y1 + 1,
             FLASH_COLOUR);
}

void draw_name(int player, const BarLayout& at) {
    textout_ex(back_buffer, font, PLAYER_NAMES[player], at.name_x, at.name_y, colour::WHITE, TEXT_CLEAR);
}

void draw_health_bar(const NPC& p, const BarLayout& at) {
    // The length uses the limited reach, but the colour is chosen from the health value itself.
    rectfill(back_buffer, at.bar_x, at.bar_y0, at.bar_x + bar_reach(p.health), at.bar_y1, health_colour(p.health));
}

// The grenades go with the hand.
void draw_ammunition(const NPC& p, const BarLayout& at) {
    // Weapon 0 is the empty hand, so this line lights up when neither the gun (1) nor the rockets
    // (2) are selected.
    print_line(at.grenades_x, at.grenades_y, line_colour(p, 0), "Grenades:  ", p.grenades);
    print_line(at.gun_x, at.gun_y, line_colour(p, 1), "Gun Ammo:  ", p.ammo[1]);
    print_line(at.rockets_x, at.rockets_y, line_colour(p, 2), "Rockets:   ", p.ammo[2]);
}

void draw_frags(const NPC& p, const BarLayout& at) {
    if (game_mode == GAME_MODE_DEATHMATCH) print_line(at.frags_x, at.frags_y, FRAGS_COLOUR, "Frags:     ", p.frags);
}

void draw_debug_overlay() {
    const NPC& p = npc[0];
    // The cell of the centre, wide enough for any position.
    const int col = static_cast<int>((int64_t{p.x} + p.width / 2) / TILE_SIZE);
    // Division truncates toward zero, so a centre just above the map's top edge still reads as row
    // 0.
    const int row = static_cast<int>((int64_t{p.y} + p.height / 2) / TILE_SIZE);
    textprintf_ex(back_buffer, font, 3, 2, colour::WHITE, TEXT_CLEAR, "current tile -> '%c' (x = %d, y = %d)",
                  tile_get(col, row), col, row);
    draw_player1_debug_lines(TEXT_CLEAR);
    textprintf_ex(back_buffer, font, 3, 26, colour::WHITE, TEXT_CLEAR, "cycles = %d", cycles);
    textprintf_ex(back_buffer, font, 3, 58, colour::WHITE, TEXT_CLEAR, "npc[0].hit = %d", npc[0].hit);
    textprintf_ex(back_buffer, font, 3, 66, colour::WHITE, TEXT_CLEAR, "npc[1].hit = %d", npc[1].hit);
    textprintf_ex(back_buffer, font, 3, 74, colour::WHITE, TEXT_CLEAR, "joysticks available = %d", num_joysticks);
}

// The bar of one player inside their own view, before it is turned.
void draw_own_status_bar(int player, const BarLayout& at) {
    const NPC& p = npc[player];
    rect(back_buffer, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H, FRAME_COLOUR);
    // The mode hides only the bar; the warning, the alarm and the message line below run even with
    // it off.
    if (status_bar_mode == SPLIT_BARS_ON || status_bar_mode == SPLIT_BARS_HEALTH) {
        draw_flash(p, at);
        draw_name(player, at);
        draw_health_bar(p, at);
        if (status_bar_mode == SPLIT_BARS_ON) {
            draw_ammunition(p, at);
            draw_frags(p, at);
        }
    }
    if (is_out_of_breath(p)) post_message(OWN_BREATH_WARNINGS[player]);
    if (low_health_alarm_due(p)) sound_low_health_alarm();
    draw_message_line_split();
}

}  // namespace

void draw_status_bar_split() {
    rect(back_buffer, 0, 0, BACK_BUFFER_W - 1, BACK_BUFFER_H - 1, FRAME_COLOUR);
    const NPC& p1 = npc[0];
    const NPC& p2 = npc[1];
    // The table-top layout is left out because each view there already carries its own bar.
    if (screen_type != LAYOUT_TABLE_TOP && (status_bar_mode == SPLIT_BARS_ON || status_bar_mode == SPLIT_BARS_HEALTH)) {
        draw_flash(p1, SHARED_LEFT);
        // Both flashes are drawn before either bar, so player 2's flash cannot cover a long bar of
        // player 1.
        draw_flash(p2, SHARED_RIGHT);
        // The names tell the pads apart; on the keyboard the full bar leaves them out.
        if (status_bar_mode == SPLIT_BARS_HEALTH || joystick_input == 1) draw_name(0, SHARED_LEFT);
        draw_health_bar(p1, SHARED_LEFT);
        if (status_bar_mode == SPLIT_BARS_ON) {
            draw_ammunition(p1, SHARED_LEFT);
            draw_frags(p1, SHARED_LEFT);
        }
        if (status_bar_mode == SPLIT_BARS_HEALTH || joystick_input == 1) draw_name(1, SHARED_RIGHT);
        draw_health_bar(p2, SHARED_RIGHT);
        if (status_bar_mode == SPLIT_BARS_ON) {
            draw_ammunition(p2, SHARED_RIGHT);
            draw_frags(p2, SHARED_RIGHT);
        }
    }
    if (debug_mode == 1) draw_debug_overlay();
    // Only player 1's breath is watched here.
    if (is_out_of_breath(p1)) post_message(SPLIT_BREATH_WARNING);
    // One call serves both players, so the alarm is not started twice in a frame when both are
    // low.
    if (low_health_alarm_due(p1) || low_health_alarm_due(p2)) sound_low_health_alarm();
    if (screen_type == LAYOUT_TWISTER) draw_message_line_split();
}

void draw_player1_status_bar() { draw_own_status_bar(0, OWN_PLAYER1); }

void draw_player2_status_bar() { draw_own_status_bar(1, OWN_PLAYER2); }
