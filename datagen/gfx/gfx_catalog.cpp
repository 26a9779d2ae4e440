// Roles and stand-in sizes of every graphics entry, from the game's use of
// each one: where it is drawn, at which offset, over what. Sizes of sprites
// are what their draw offsets leave room for.
#include <stdexcept>

#include "datagen/gfx/gfx_table.h"
#include "game/world/shared_files.h"

namespace datagen {
namespace {

struct Range {
    int first, last;
    GfxSlot slot;
};

constexpr GfxSlot UNUSED{16, 16, "unused"};
constexpr GfxSlot FULL(const char* role) { return {320, 200, role}; }
constexpr GfxSlot HERO(const char* role) { return {56, 61, role}; }
constexpr GfxSlot VEHICLE(const char* role) { return {68, 61, role}; }
constexpr GfxSlot SMALL_NPC(const char* role) { return {21, 19, role}; }
constexpr GfxSlot SHORT_NPC(const char* role) { return {21, 15, role}; }
constexpr GfxSlot TALL_NPC(const char* role) { return {38, 55, role}; }
constexpr GfxSlot BOSS(const char* role) { return {65, 80, role}; }
constexpr GfxSlot ITEM(const char* role) { return {24, 12, role}; }
constexpr GfxSlot MENU_LABELS(const char* role) { return {140, 135, role}; }

// In entry order; positions no range covers are unused by the game.
constexpr Range RANGES[] = {
    {GFX_STATUS_STRIP, GFX_STATUS_STRIP, {320, 12, "status strip"}},
    {1, 1, ITEM("clips")},
    {2, 2, ITEM("grenades")},
    {3, 3, ITEM("heli ammo")},
    {4, 4, ITEM("parachute")},
    {5, 5, ITEM("rockets")},
    {6, 6, ITEM("tank shells")},
    {GFX_CLOUD, GFX_CLOUD + 3, {120, 44, "cloud"}},
    {12, 14, {8, 6, "debris"}},
    {15, 15, {8, 4, "debris down"}},
    {16, 16, {24, 10, "charge"}},
    {17, 17, {24, 28, "bookmark"}},
    {GFX_EFFECT_BASE, GFX_EFFECT_BASE + 12, {222, 188, "explosion"}},
    {32, 34, SHORT_NPC("cadet lifted")},
    {35, 37, SHORT_NPC("cadet walk")},
    {38, 38, SHORT_NPC("cadet dead")},
    {39, 40, SHORT_NPC("cadet crawl")},
    {41, 41, SHORT_NPC("cadet hurt")},
    {42, 43, SHORT_NPC("cadet dying")},
    {44, 44, SHORT_NPC("cadet fire")},
    {45, 46, SHORT_NPC("cadet talk")},
    {47, 47, {40, 57, "cadet chute"}},
    {48, 54, HERO("walk")},
    {55, 58, HERO("plant")},
    {59, 60, HERO("held")},
    {61, 70, HERO("crouch")},
    {71, 71, HERO("dead")},
    {72, 80, HERO("dying")},
    {81, 87, HERO("gun walk")},
    {88, 89, HERO("gun air")},
    {90, 98, HERO("gun idle")},
    {99, 104, HERO("search")},
    {106, 111, HERO("search")},
    {112, 120, HERO("gun idle")},
    {121, 126, VEHICLE("heli")},
    {127, 133, HERO("walk")},
    {134, 135, HERO("fall")},
    {136, 152, HERO("idle")},
    {154, 154, HERO("rise")},
    {155, 163, HERO("idle")},
    {165, 167, HERO("hit")},
    {169, 173, HERO("draw gun")},
    {175, 175, {56, 95, "parachute"}},
    {178, 181, HERO("punch")},
    {184, 187, HERO("punch")},
    {188, 194, HERO("rockets")},
    {197, 198, HERO("fire")},
    {200, 200, HERO("flash")},
    {202, 204, HERO("aim")},
    {207, 208, HERO("fire")},
    {210, 210, HERO("flash")},
    {212, 215, HERO("aim")},
    {217, 217, HERO("flash")},
    {218, 224, VEHICLE("roller")},
    {225, 232, HERO("swim")},
    {233, 240, VEHICLE("tank")},
    {241, 250, {61, 50, "transform"}},
    {251, 257, VEHICLE("car")},
    {GFX_DRIFTER, GFX_DRIFTER + 3, {64, 40, "drifter"}},
    {262, 265, SHORT_NPC("civilian 2")},
    {266, 277, SHORT_NPC("civilian")},
    {GFX_COLUMN, GFX_COLUMN, {51, 187, "status column"}},
    {GFX_ICON_DEAD, GFX_ICON_OUT_OF_BREATH, {24, 20, "state icon"}},
    {GFX_HAND, GFX_ROCKETS, {45, 10, "weapon icon"}},
    {GFX_XGUN, GFX_XGUN, {45, 10, "weapon icon"}},
    {291, 300, SMALL_NPC("police")},
    {302, 306, SMALL_NPC("police")},
    {GFX_CRUMBLE_BASE, GFX_CRUMBLE_BASE + 3, {32, 32, "crumble"}},
    {311, 316, SMALL_NPC("custodian")},
    {318, 321, SMALL_NPC("custodian")},
    {323, 328, SMALL_NPC("custodian")},
    {GFX_DARKENING, GFX_DARKENING, FULL("darkening")},
    {GFX_STAGE_6B_TINT, GFX_STAGE_6B_TINT, FULL("overlay 6B")},
    {331, 335, {20, 22, "creature"}},
    {336, 349, BOSS("generator")},
    {350, 353, {8, 8, "grenade"}},
    {355, 355, {52, 12, "X-gun"}},
    {356, 364, {65, 61, "enemy heli"}},
    {366, 366, {65, 61, "enemy heli"}},
    {367, 367, {68, 60, "parked heli"}},
    {368, 370, {4, 6, "droplet"}},
    {371, 371, {6, 2, "droplet"}},
    {GFX_SWITCH_OFF, GFX_SWITCH_ON, {24, 28, "lever"}},
    {374, 376, {20, 20, "charge"}},
    {377, 385, TALL_NPC("martian")},
    {388, 396, TALL_NPC("martian")},
    {398, 411, TALL_NPC("martian")},
    {413, 420, TALL_NPC("martian")},
    {423, 426, TALL_NPC("martian")},
    {427, 433, TALL_NPC("king")},
    {435, 439, TALL_NPC("king")},
    {440, 443, TALL_NPC("traffic")},
    {445, 449, SMALL_NPC("burning")},
    {450, 462, BOSS("robot")},
    {465, 465, BOSS("robot")},
    {467, 472, BOSS("robot")},
    {473, 473, {16, 6, "rocket"}},
    {474, 474, ITEM("scanner")},
    {475, 486, SMALL_NPC("scientist")},
    {487, 494, BOSS("skippy")},
    {496, 501, BOSS("skippy")},
    {502, 511, SMALL_NPC("soldier")},
    {513, 517, SMALL_NPC("soldier")},
    {518, 518, VEHICLE("roller")},
    {519, 519, VEHICLE("tank")},
    {GFX_ATTRACT_PICTURE, GFX_ATTRACT_PICTURE, FULL("attract")},
    {GFX_CLOSING_PAGE, GFX_CLOSING_PAGE, FULL("closing")},
    {522, 550, FULL("cut-scene")},
    {GFX_RESTART_PICTURE, GFX_RESTART_PICTURE + 3, FULL("restart")},
    {GFX_MENU_STRIP, GFX_MENU_STRIP, {320, 25, "menu strip"}},
    {GFX_HELP_FIRST_PAGE, GFX_HELP_FIRST_PAGE + 8, FULL("help page")},
    {GFX_PROLOGUE_OPENING, GFX_PROLOGUE_OPENING, FULL("prologue")},
    {GFX_PROLOGUE_QUESTION, GFX_PROLOGUE_LAST, FULL("prologue")},
    {GFX_CONTROLS_GAMEPAD, GFX_CONTROLS_GAMEPAD, MENU_LABELS("controls pad")},
    {GFX_CONTROLS_KEYS, GFX_CONTROLS_KEYS, MENU_LABELS("controls keys")},
    {GFX_BOOKMARK_LABELS, GFX_BOOKMARK_LABELS, MENU_LABELS("bookmarks")},
    {GFX_MAIN_MENU_LABELS, GFX_MAIN_MENU_LABELS, MENU_LABELS("main menu")},
    {GFX_LOGO, GFX_LOGO, FULL("logo")},
    {GFX_BUTTON_PROMPT, GFX_BUTTON_PRESSED, {25, 23, "B button"}},
    {GFX_OPTIONS_LABELS, GFX_OPTIONS_LABELS, MENU_LABELS("options")},
    {GFX_TITLE, GFX_TITLE, FULL("title")},
    {GFX_QUIT_LABELS, GFX_QUIT_LABELS, MENU_LABELS("quit")},
    {GFX_BADGE, GFX_BADGE, {69, 33, "badge"}},
    {GFX_TALLY, GFX_TALLY, FULL("tally")},
    {584, 584, {68, 62, "car"}},
    {585, 585, {52, 12, "firewood"}},
};

}  // namespace

GfxSlot gfx_slot(int n) {
    if (n < 0 || n >= GFX_COUNT) throw std::out_of_range("no graphics entry " + std::to_string(n));
    for (const Range& r : RANGES)
        if (n >= r.first && n <= r.last) return r.slot;
    return UNUSED;
}

}  // namespace datagen
