/*
 * Draws the status display of one-view play over the back buffer, sounds its health and breath
 * alarms and runs the Mars countdown. draw_status_bar drives it all once per frame: the countdown
 * first, then the column or the debug overlay, the warnings, the message line, the map and the
 * help texts on top. One table of positions per side lets the same drawing code serve the left and
 * the right column. The values shown are read from npc[0], player 1's record, and from the shared
 * game state. Besides pixels, it leaves behind the view origins that suit the chosen layout, the
 * restart reason and the lost state of the stage.
 */
#include "game/draw/hud.h"

#include <allegro.h>

#include <cstdint>

#include "game/draw/hud_parts.h"
#include "game/draw/map_overview.h"
#include "game/draw/message_line.h"
#include "game/draw/pixel_copies.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/tile_codes.h"
#include "game/world/world_data.h"
#include "platform/common/pad.h"

using namespace hud_parts;

namespace {

constexpr int NUMBER_COLOUR = colour::STATUS_NUMBER;
constexpr int SCANNER_MARK_COLOUR = 149;
constexpr int GREEN = 141;
constexpr int LIGHT_GREEN = 136;
constexpr int YELLOW_GREEN = 165;

constexpr int MARS_LOST_AT = -100;  // frames of count past 0 before the stage is lost

// The two breath limits are tested differently: up to and including 199 counts as out of breath,
// below 500 as short. A breath of 199 therefore meets both, 499 only the second and 500 neither.
constexpr int BREATH_SHORT = 199;
constexpr int BREATH_LOW = 500;
constexpr int ALARM_STROBE = 5;
constexpr int ALARM_SPEED = 950;
constexpr int FLASH_FIRST_STROBE = 6;
constexpr int FLASH_LAST_STROBE = 9;
constexpr int DROWNING_SPEED = 700;

// Graphics datafile pictures.

constexpr char BREATH_WARNING[] = "You're out of breath, get to surface!!";
// Used directly as a printf format, so it must keep exactly one %d for the distance.
constexpr char MARS_TEXT[] = "Distance to Mars: %d miles";

// Where the elements of the column stand: the left column (mode 3) from x 0,
// the right one (mode 2) from x 269; the word of a weapon sits on black on
// the left and clear on the right.
struct ColumnLayout {
    int picture_x;
    int flash_x0, flash_x1;
    int bar_x0, bar_x1;
    int score_x;
    int vehicle_word_x;  // "Tank"
    int heli_word_x;
    int icon_x;          // weapon pictures and "Hand", "XRckt"
    int xgun_word_x;
    int count_x;         // "x%d" under the weapon
    int number_x;        // stage, charges, grenades
    int scanner_x;
    int state_icon_x;
    int mars_x;
    int word_bg;
    int map_x;
};

// The values are matched to the fields by position, so a new field needs its value at the same
// place in both tables. The flash of the left column, 3 to 22, reaches one pixel past the bar, 4
// to 21, on either side.
constexpr ColumnLayout LEFT_COLUMN = {0, 3, 22, 4, 21, 5, 6, 6, 5, 6, 9, 31, 39, 24, 54, TEXT_BLACK, 53};
constexpr ColumnLayout RIGHT_COLUMN = {269, 272, 289, 273, 290, 274, 274, 275, 274, 275, 279, 300, 308, 293, 3,
                                       TEXT_CLEAR, 117};

// The view origins that go with a layout. The tile x is 92 without a column, 112 with the left one
// and 76 with the right one, while the y values stay the same.
struct Origins {
    int tile_x, tile_y, npc_x, npc_y;
};
constexpr Origins NO_COLUMN_ORIGINS = {92, 82, 94, 80};
constexpr Origins LEFT_COLUMN_ORIGINS = {112, 82, 112, 80};
constexpr Origins RIGHT_COLUMN_ORIGINS = {76, 82, 76, 80};

constexpr int MARS_NO_COLUMN_X = 3;
constexpr int TEXT_TOP_Y = 2;
constexpr int COLUMN_TOP_Y = 1;
constexpr int BAR_BOTTOM = 52;
constexpr int SCORE_Y = 67;
constexpr int HAND_ICON_Y = 90;
constexpr int WEAPON_ICON_Y = 91;
constexpr int WEAPON_WORD_Y = 100;
constexpr int WEAPON_COUNT_Y = 114;
constexpr int STAGE_Y = 132;
constexpr int CHARGES_Y = 155;
constexpr int GRENADES_Y = 166;
constexpr int SCANNER_MARK_Y0 = 178;
constexpr int SCANNER_MARK_Y1 = 182;
constexpr int SCANNER_MARK_W = 6;
constexpr int STATE_ICON_Y = 3;
constexpr int MAP_Y = 3;

constexpr int HELP_RIGHT_X = 310;
constexpr int HELP_LEFT_X = 10;
constexpr int BATTERY_LINE_Y = 179;

struct HelpLine {
    int y;
    const char* r_text;
    const char* l_text;
};
constexpr HelpLine HELP_LINES[] = {
    {10, "(R Menu)", "(L Menu)"},
    {30, "(UP) Status Bar Toggle", "(UP) Gamma Brightness Correction"},
    {40, "(<) Ammo Tracker, (>) View Map", "(<), (>) Game Speed Adjustment"},
    {50, "(DN) Infrared Tracker", "(DN) Jitter Effect Toggle"},
    {60, "(L) View Help Manual", "(R) View Help Manual"},
};

// Indexed by battery level plus one, so the order matters: level -1 gives the first text and level
// 3 the last.
constexpr const char* BATTERY_TEXTS[] = {"GP2X Battery Level = N/A", "GP2X Battery Level = FULL",
                                         "GP2X Battery Level = NORMAL", "GP2X Battery Level = LOW",
                                         "GP2X Battery Level = EMPTY"};

bool is_mars_countdown_stage() { return stage == 10 && plot_path == PLOT_PATH_A; }

// Takes one step per call, so its pace is that of draw_status_bar. Counting on below 0 gives a
// delay: from 0 it takes 100 more calls to reach -100, where the stage is lost. The lower limit
// stops the count there, so later calls find the same value and set the lost state again.
void run_mars_countdown() {
    if (mars_distance > MARS_LOST_AT) --mars_distance;
    // From the first step below 0 the restart reason is already mission failed, before the stage
    // itself is lost.
    if (mars_distance < 0) {
        restart_reason = REASON_MISSION_FAILED;
        if (mars_distance == MARS_LOST_AT) stage_state = STAGE_LOST;
    }
    // The ramp is gone: the countdown is over.
    if (stage_event == 1) {
        // Must come after the test above. With the distance held at 0, the next call first counts
        // down to -1 and sets the failed reason; this then puts back the plain reason and the 0,
        // so the delay cannot build up while stage_event stays 1.
        restart_reason = REASON_PLAIN;
        mars_distance = 0;
    }
}

// A picture that is not available is skipped, and the rest of the display is still drawn.
void draw_picture(int n, int x, int y) {
    if (BITMAP* picture = gfx_bitmap(n)) draw_masked(back_buffer, picture, x, y, false);
}

void print_number(int x, int y, int value) {
    textprintf_ex(back_buffer, font, x, y, NUMBER_COLOUR, TEXT_BLACK, "%d", value);
}

void print_count(int x, int value) {
    textprintf_ex(back_buffer, font, x, WEAPON_COUNT_Y, NUMBER_COLOUR, TEXT_BLACK, "x%d", value);
}

void print_word(int x, int colour, int bg, const char* word) {
    textout_ex(back_buffer, font, word, x, WEAPON_WORD_Y, colour, bg);
}

// Shows nothing from 0 down, so the delay before the loss is not printed as a negative distance.
void print_mars_distance(int x) {
    if (is_mars_countdown_stage() && mars_distance > 0)
        textprintf_ex(back_buffer, font, x, TEXT_TOP_Y, colour::WHITE, TEXT_BLACK, MARS_TEXT, mars_distance);
}

// The top of a bar that ends at `bottom` and is `height` high.
int bar_top(int bottom, int height) { return bottom - bar_reach(height); }

// All icons go to the same spot, so the list runs from lowest to highest precedence and a later
// one is drawn over an earlier one. With health 15 and breath 150 in water, the first five are
// drawn and the out-of-breath icon ends on top.
void draw_state_icons(const NPC& p, int x) {
    const bool short_of_breath = p.in_water && p.breath < BREATH_LOW;
    const bool out_of_breath = is_out_of_breath(p);
    const struct {
        bool shown;
        int picture;
    } icons[] = {
        {p.health <= 31, GFX_ICON_HURT},          {p.health <= 17, GFX_ICON_BADLY_HURT},
        {p.in_water != 0, GFX_ICON_IN_WATER},     {short_of_breath, GFX_ICON_SHORT_OF_BREATH},
        {out_of_breath, GFX_ICON_OUT_OF_BREATH},  {p.dying != 0, GFX_ICON_DYING},
        {p.dead != 0, GFX_ICON_DEAD},
    };
    for (const auto& icon : icons)
        if (icon.shown) draw_picture(icon.picture, x, STATE_ICON_Y);
}

void draw_weapon(const NPC& p, const ColumnLayout& c) {
    // A vehicle replaces the hand weapon: its word and ammunition stand on the same rows, so
    // drawing both would overprint them.
    const bool in_vehicle = p.tank != 0 || p.heli != 0;
    if (p.tank != 0) {
        print_word(c.vehicle_word_x, GREEN, c.word_bg, "Tank");
        print_count(c.count_x, p.tank_shells);
    }
    if (p.heli != 0) {
        print_word(c.heli_word_x, GREEN, c.word_bg, "Heli");
        print_count(c.count_x, p.heli_ammo);
    }
    if (in_vehicle) return;
    if (p.weapon == WEAPON_HAND) {
        draw_picture(GFX_HAND, c.icon_x, HAND_ICON_Y);
        print_word(c.icon_x, YELLOW_GREEN, c.word_bg, "Hand");
    } else if (p.has_xgun && p.weapon == WEAPON_XGUN) {
        draw_picture(GFX_XGUN, c.icon_x, WEAPON_ICON_Y);
        print_word(c.xgun_word_x, GREEN, c.word_bg, "XGun");
        print_count(c.count_x, p.ammo[1]);
    } else if (p.has_xgun && p.weapon == WEAPON_ROCKETS) {
        draw_picture(GFX_ROCKETS, c.icon_x, WEAPON_ICON_Y);
        print_word(c.icon_x, LIGHT_GREEN, c.word_bg, "XRckt");
        print_count(c.count_x, p.ammo[2]);
    }
}

void draw_column(const ColumnLayout& c) {
    const NPC& p = npc[0];
    draw_picture(GFX_COLUMN, c.picture_x, COLUMN_TOP_Y);
    // Drawn before the bar, which then covers its middle and leaves an edge showing. With health
    // 10 the flash spans rows 41 to 53 and the bar rows 42 to 52.
    if (p.low_health && low_health_flash_on())
        rectfill(back_buffer, c.flash_x0, bar_top(BAR_BOTTOM - 1, p.health), c.flash_x1, BAR_BOTTOM + 1, FLASH_COLOUR);
    // rectfill includes both end rows, so health 10 fills 11 rows and health 0 still leaves a line
    // on row 52.
    rectfill(back_buffer, c.bar_x0, bar_top(BAR_BOTTOM, p.health), c.bar_x1, BAR_BOTTOM, health_colour(p.health));
    print_number(c.score_x, SCORE_Y, score);
    draw_weapon(p, c);
    print_number(c.number_x, STAGE_Y, stage);
    print_number(c.number_x, CHARGES_Y, p.ammo[0]);
    print_number(c.number_x, GRENADES_Y, p.grenades);
    if (p.has_scanner)
        rectfill(back_buffer, c.scanner_x, SCANNER_MARK_Y0, c.scanner_x + SCANNER_MARK_W, SCANNER_MARK_Y1,
                 SCANNER_MARK_COLOUR);
    draw_state_icons(p, c.state_icon_x);
    print_mars_distance(c.mars_x);
}

void draw_debug_overlay() {
    draw_player1_debug_lines(TEXT_BLACK);
    textprintf_ex(back_buffer, font, 3, 58, colour::WHITE, TEXT_BLACK, "camera focused on npc # %d", camera_focus);
}

void set_origins(const Origins& o) {
    view_origins[VO_TILE_X] = o.tile_x;
    view_origins[VO_TILE_Y] = o.tile_y;
    view_origins[VO_NPC_X] = o.npc_x;
    view_origins[VO_NPC_Y] = o.npc_y;
}

// Null means that no column is on screen, either because player 1 is not the hero or because the
// mode has none.
const ColumnLayout* column_layout() {
    if (npc[0].type != NPC_HERO) return nullptr;
    if (status_bar_mode == STATUS_BAR_LEFT) return &LEFT_COLUMN;
    if (status_bar_mode == STATUS_BAR_RIGHT) return &RIGHT_COLUMN;
    return nullptr;
}

// The column, or the debug overlay, and the origins of the layout; only
// while player 1 is the hero.
void draw_layout() {
    if (npc[0].type != NPC_HERO) return;
    // Each mode sets its own origins, so a switch of mode takes effect on the next call. While
    // player 1 is not the hero, the earlier origins stay in view_origins.
    if (status_bar_mode == STATUS_BAR_LEFT) {
        draw_column(LEFT_COLUMN);
        set_origins(LEFT_COLUMN_ORIGINS);
    } else if (status_bar_mode == STATUS_BAR_RIGHT) {
        draw_column(RIGHT_COLUMN);
        set_origins(RIGHT_COLUMN_ORIGINS);
    } else if (status_bar_mode == STATUS_BAR_NONE) {
        if (debug_mode == 1) draw_debug_overlay();
        print_mars_distance(MARS_NO_COLUMN_X);
        set_origins(NO_COLUMN_ORIGINS);
    }
}

// Posts the breath warning on every call while it applies, but starts the sounds only at one value
// of strobe, so that they do not restart at each of its steps. Low health and lack of breath can
// both sound in the same frame.
void warn_and_alarm() {
    const NPC& p = npc[0];
    const bool out_of_breath = is_out_of_breath(p);
    if (out_of_breath) post_message(BREATH_WARNING);
    if (low_health_alarm_due(p)) sound_low_health_alarm();
    if (!p.dead && !p.dying && out_of_breath && strobe == ALARM_STROBE) play_sfx(SFX_PLAYER_HURT, DROWNING_SPEED);
}

// The map needs the scanner and a column; without a column none is drawn, even with map_view set.
void draw_map_overview_by_layout() {
    if (map_view == 0 || !npc[0].has_scanner) return;
    if (status_bar_mode == STATUS_BAR_LEFT) draw_map_overview(LEFT_COLUMN.map_x, MAP_Y);
    if (status_bar_mode == STATUS_BAR_RIGHT) draw_map_overview(RIGHT_COLUMN.map_x, MAP_Y);
}

// The battery line of the story; none for a reading without a text.
const char* battery_text() {
    // The range test guards the table index below: levels -1 to 3 become 0 to 4, and other
    // readings give null, which the caller takes as no line.
    if (game_mode != GAME_MODE_STORY || battery_level < -1 || battery_level > 3) return nullptr;
    return BATTERY_TEXTS[battery_level + 1];
}

// The two buttons are tested separately, so holding both shows both sets of texts, one aligned to
// the right edge and one to the left.
void draw_help_overlays() {
    const bool r_held = joy[0].button[PAD_BUTTON_R].b != 0;
    const bool l_held = joy[0].button[PAD_BUTTON_L].b != 0;
    const char* battery = battery_text();
    if (r_held) {
        for (const HelpLine& h : HELP_LINES)
            textout_right_ex(back_buffer, font, h.r_text, HELP_RIGHT_X, h.y, colour::WHITE, TEXT_BLACK);
        if (battery) textout_right_ex(back_buffer, font, battery, HELP_RIGHT_X, BATTERY_LINE_Y, colour::WHITE, TEXT_BLACK);
    }
    if (l_held) {
        for (const HelpLine& h : HELP_LINES)
            textout_ex(back_buffer, font, h.l_text, HELP_LEFT_X, h.y, colour::WHITE, TEXT_BLACK);
        if (battery) textout_ex(back_buffer, font, battery, HELP_LEFT_X, BATTERY_LINE_Y, colour::WHITE, TEXT_BLACK);
    }
}

}  // namespace

namespace hud_parts {

bool is_out_of_breath(const NPC& p) { return p.in_water != 0 && p.breath <= BREATH_SHORT; }

// On for strobe values 6 to 9, directly after the value 5 on which the alarm sounds, so the flash
// follows the sound.
bool low_health_flash_on() { return strobe >= FLASH_FIRST_STROBE && strobe <= FLASH_LAST_STROBE; }

bool low_health_alarm_due(const NPC& p) { return p.low_health != 0 && strobe == ALARM_STROBE; }

void sound_low_health_alarm() { play_sfx(SFX_ALARM, ALARM_SPEED); }

// Limits the height to between -1000 and 1000, so that an extreme health cannot overflow the
// subtraction in bar_top or give a far-off coordinate. A health of 5000 gives 1000, while 40
// passes unchanged.
int bar_reach(int health) {
    constexpr int REACH = 1000;
    return health < -REACH ? -REACH : health > REACH ? REACH : health;
}

// voice_check gives null for a voice that is not in use, so this counts the mixer voices currently
// taken.
int voices_allocated() {
    int n = 0;
    for (int voice = 0; voice < VOICE_COUNT; ++voice)
        if (voice_check(voice)) ++n;
    return n;
}

void draw_player1_debug_lines(int bg) {
    const NPC& p = npc[0];
    // The cell of the centre, wide enough for any position.
    const int64_t col = (int64_t{p.x} + p.width / 2) / TILE_SIZE;
    const int64_t row = (int64_t{p.y} + p.height / 2) / TILE_SIZE;
    textprintf_ex(back_buffer, font, 3, 10, colour::WHITE, bg, "player position -> x = %d, y = %d", p.x, p.y);
    // The casts match %lld, because int64_t is plain long on some platforms.
    textprintf_ex(back_buffer, font, 3, 18, colour::WHITE, bg, "slope values -> x = %lld, y = %lld",
                  static_cast<long long>(p.x - TILE_SIZE * col), static_cast<long long>(TILE_SIZE * row));
    textprintf_ex(back_buffer, font, 3, 34, colour::WHITE, bg, "fx_cycles = %d", fx_cycles);
    textprintf_ex(back_buffer, font, 3, 42, colour::WHITE, bg, "strobe = %d", strobe);
    textprintf_ex(back_buffer, font, 3, 50, colour::WHITE, bg, "voices allocated = %d", voices_allocated());
}

}  // namespace hud_parts

// The bands are tested from the top down, so each needs only its lower bound: 47 gives 141, 46
// gives 136, 33 gives 165 and 32 gives 166. Zero and below fall through to the frame colour.
int health_colour(int health) {
    if (health > 46) return 141;
    if (health >= 41) return 136;
    if (health >= 33) return 165;
    if (health >= 27) return 166;
    if (health >= 19) return 152;
    if (health >= 11) return 125;
    if (health >= 1) return 102;
    return FRAME_COLOUR;
}

// Call it once per frame: it also advances the Mars countdown, so a second call would make that
// run twice as fast.
void draw_status_bar() {
    // The loops shake the frame while the explosion sounds; the outline would show it.
    if (!is_sfx_playing(SFX_EXPLOSION))
        rect(back_buffer, 0, 0, BACK_BUFFER_W - 1, BACK_BUFFER_H - 1, FRAME_COLOUR);
    // Runs before the layout, so the distance printed is the one just counted down.
    if (is_mars_countdown_stage()) run_mars_countdown();
    draw_layout();
    // Comes before the message line is drawn, so a breath warning posted now is already there for
    // it.
    warn_and_alarm();
    draw_message_line();
    draw_map_overview_by_layout();
    draw_help_overlays();
}

// The columns of the screen that the status column covers, from the first up to but not including
// the second. Without a column or its picture the span is empty, {0, 0}.
ColumnSpan status_column_span() {
    const ColumnLayout* c = column_layout();
    const BITMAP* picture = c ? gfx_bitmap(GFX_COLUMN) : nullptr;
    if (!picture) return {0, 0};
    return {c->picture_x, c->picture_x + picture->w};
}
