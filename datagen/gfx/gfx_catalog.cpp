// Roles and stand-in sizes of every graphics entry, from the game's use of
// each one: where it is drawn, at which offset, over what. Sizes of sprites
// are what their draw offsets leave room for.
#include <stdexcept>

#include "datagen/gfx/gfx_table.h"
#include "game/world/shared_files.h"

namespace datagen {
namespace {

// One catalog row: neighbouring entries that share a size and a role. Where the size changes
// within a group, the group needs two rows, as GFX_DEBRIS (8 by 6) and GFX_DEBRIS_SETTLED (8 by 4)
// show.
struct Range {
    // Both ends belong to the range, so a single picture repeats its number, and GFX_CLOUD to
    // GFX_CLOUD + 3 covers four entries. A row with last below first matches nothing, and no error
    // reports it.
    int first, last;
    // Returned by value, but the role inside is a bare pointer, so it must point at text that
    // outlives the table, as string literals do.
    GfxSlot slot;
};

// The answer for a position that matches no row. Its 16 rows are below the 30 that
// stand_in_picture wants for a role, so the word "unused" does not appear on the picture.
constexpr GfxSlot UNUSED{16, 16, "unused"};
constexpr GfxSlot FULL(const char* role) { return {320, 200, role}; }
// Box of the figure on foot. A pose that needs another height writes its own numbers in the table,
// as GFX_HERO_PARACHUTE does with 56 by 95.
constexpr GfxSlot HERO(const char* role) { return {56, 61, role}; }
// Twelve pixels wider than HERO at the same height. The parked helicopter and parked car spell
// their sizes out because they have 60 and 62 rows, not 61.
constexpr GfxSlot VEHICLE(const char* role) { return {68, 61, role}; }
constexpr GfxSlot SMALL_NPC(const char* role) { return {21, 19, role}; }
// Four rows lower than SMALL_NPC at the same width. The number is placed at 15 / 2 - 4, which is
// row 3 because integer division drops the half.
constexpr GfxSlot SHORT_NPC(const char* role) { return {21, 15, role}; }
// High enough for a role at 55 rows, so the width decides: the role is written when its text width
// plus 4 fits into 38 pixels, otherwise the number stands alone.
constexpr GfxSlot TALL_NPC(const char* role) { return {38, 55, role}; }
// Shared by the generator, the robot and skippy. The enemy helicopter is also 65 wide but has 61
// rows, so it does not use this.
constexpr GfxSlot BOSS(const char* role) { return {65, 80, role}; }
// The number goes to row 12 / 2 - 4 = 2, and there is no height for a role. GFX_EXPLOSIVE is
// written out separately, being two rows lower.
constexpr GfxSlot ITEM(const char* role) { return {24, 12, role}; }
constexpr GfxSlot MENU_LABELS(const char* role) { return {140, 135, role}; }

// In entry order; positions no range covers are unused by the game.
constexpr Range RANGES[] = {
    {GFX_STATUS_STRIP, GFX_STATUS_STRIP, {320, 12, "status strip"}},
    {GFX_ITEM_XGUN_CLIPS, GFX_ITEM_XGUN_CLIPS, ITEM("clips")},
    {GFX_ITEM_GRENADES, GFX_ITEM_GRENADES, ITEM("grenades")},
    {GFX_ITEM_HELI_AMMO, GFX_ITEM_HELI_AMMO, ITEM("heli ammo")},
    {GFX_ITEM_PARACHUTES, GFX_ITEM_PARACHUTES, ITEM("parachute")},
    {GFX_ITEM_ROCKETS, GFX_ITEM_ROCKETS, ITEM("rockets")},
    {GFX_ITEM_TANK_SHELLS, GFX_ITEM_TANK_SHELLS, ITEM("tank shells")},
    {GFX_CLOUD, GFX_CLOUD + 3, {120, 44, "cloud"}},
    {GFX_DEBRIS, GFX_DEBRIS + 2, {8, 6, "debris"}},
    {GFX_DEBRIS_SETTLED, GFX_DEBRIS_SETTLED, {8, 4, "debris down"}},
    {GFX_EXPLOSIVE, GFX_EXPLOSIVE, {24, 10, "charge"}},
    {GFX_BOOKMARK_POINT, GFX_BOOKMARK_POINT, {24, 28, "bookmark"}},
    {GFX_EFFECT_BASE, GFX_EFFECT_BASE + 12, {222, 188, "explosion"}},
    {GFX_CADET_LIFTED, GFX_CADET_LIFTED + 2, SHORT_NPC("cadet lifted")},
    {GFX_CADET_WALK, GFX_CADET_WALK + 2, SHORT_NPC("cadet walk")},
    {GFX_CADET_DEAD, GFX_CADET_DEAD, SHORT_NPC("cadet dead")},
    {GFX_CADET_CRAWL, GFX_CADET_CRAWL + 1, SHORT_NPC("cadet crawl")},
    {GFX_CADET_HURT, GFX_CADET_HURT, SHORT_NPC("cadet hurt")},
    {GFX_CADET_DYING, GFX_CADET_DYING + 1, SHORT_NPC("cadet dying")},
    {GFX_CADET_FIRING, GFX_CADET_FIRING, SHORT_NPC("cadet fire")},
    {GFX_CADET_TALK, GFX_CADET_TALK + 1, SHORT_NPC("cadet talk")},
    {GFX_CADET_PARACHUTE, GFX_CADET_PARACHUTE, {40, 57, "cadet chute"}},
    {GFX_HERO_WALK_XGUN_OWNED, GFX_HERO_WALK_XGUN_OWNED + 6, HERO("walk")},
    {GFX_HERO_PLANT_XGUN_OWNED, GFX_HERO_PLANT + 1, HERO("plant")},
    {GFX_HERO_HELD, GFX_HERO_HELD_HURT, HERO("held")},
    {GFX_HERO_CROUCH_ARMED, GFX_HERO_CROUCH + 4, HERO("crouch")},
    {GFX_HERO_DEAD, GFX_HERO_DEAD, HERO("dead")},
    {GFX_HERO_DYING - 1, GFX_HERO_DYING + 7, HERO("dying")},
    {GFX_HERO_WALK_XGUN, GFX_HERO_WALK_XGUN + 6, HERO("gun walk")},
    {GFX_HERO_XGUN_FALLING, GFX_HERO_XGUN_RISING, HERO("gun air")},
    {GFX_HERO_XGUN_GESTURE_LATE, GFX_HERO_XGUN_GESTURE_LATE + 8, HERO("gun idle")},
    {GFX_HERO_SEARCH_XGUN_OWNED, GFX_HERO_SEARCH_XGUN_OWNED + 5, HERO("search")},
    {GFX_HERO_SEARCH, GFX_HERO_SEARCH + 5, HERO("search")},
    {GFX_HERO_XGUN_GESTURE, GFX_HERO_XGUN_GESTURE + 8, HERO("gun idle")},
    {GFX_HERO_HELI, GFX_HERO_HELI_FIRE + 2, VEHICLE("heli")},
    {GFX_HERO_WALK, GFX_HERO_WALK + 6, HERO("walk")},
    {GFX_HERO_FALLING, GFX_HERO_HAND_FALLING, HERO("fall")},
    {GFX_HERO_HAND_GESTURE_LATE, GFX_HERO_HAND_GESTURE + 8, HERO("idle")},
    {GFX_HERO_RISING, GFX_HERO_RISING, HERO("rise")},
    {GFX_HERO_GESTURE, GFX_HERO_GESTURE + 8, HERO("idle")},
    {GFX_HERO_HURT_HAND, GFX_HERO_HURT, HERO("hit")},
    {GFX_HERO_WEAPON_SWAP, GFX_HERO_WEAPON_SWAP + 4, HERO("draw gun")},
    {GFX_HERO_PARACHUTE, GFX_HERO_PARACHUTE, {56, 95, "parachute"}},
    {GFX_HERO_PUNCH_XGUN_OWNED, GFX_HERO_PUNCH_XGUN_OWNED + 3, HERO("punch")},
    {GFX_HERO_PUNCH, GFX_HERO_PUNCH + 3, HERO("punch")},
    {GFX_HERO_WALK_ROCKETS, GFX_HERO_ROCKETS_FIRE + 1, HERO("rockets")},
    {GFX_HERO_XGUN_FIRE, GFX_HERO_XGUN_FIRE + 1, HERO("fire")},
    {GFX_HERO_FLASH_DIAG, GFX_HERO_FLASH_DIAG, HERO("flash")},
    {GFX_HERO_FLASH_DOWN, GFX_HERO_AIM_DOWN, HERO("aim")},
    {GFX_HERO_XGUN_FIRE_RISING, GFX_HERO_XGUN_FIRE_RISING + 1, HERO("fire")},
    {GFX_HERO_FLASH_DIAG_RISING, GFX_HERO_FLASH_DIAG_RISING, HERO("flash")},
    {GFX_HERO_FLASH_DOWN_RISING, GFX_HERO_AIM_UP, HERO("aim")},
    {GFX_HERO_FLASH_UP, GFX_HERO_FLASH_UP, HERO("flash")},
    {GFX_HERO_ROLLER, GFX_HERO_ROLLER_LATCH + 2, VEHICLE("roller")},
    {GFX_HERO_SWIM_ARMED, GFX_HERO_SWIM + 3, HERO("swim")},
    {GFX_HERO_TANK, GFX_HERO_TANK_LATCH + 2, VEHICLE("tank")},
    {GFX_TRANSFORM, GFX_TRANSFORM + 9, {61, 50, "transform"}},
    {GFX_HERO_CAR, GFX_HERO_CAR_LATCH + 2, VEHICLE("car")},
    {GFX_DRIFTER, GFX_DRIFTER + 3, {64, 40, "drifter"}},
    {GFX_CIVILIAN_2_WALK, GFX_CIVILIAN_2_WALK + 3, SHORT_NPC("civilian 2")},
    {GFX_CIVILIAN_WALK, GFX_CIVILIAN_LIFTED + 2, SHORT_NPC("civilian")},
    {GFX_COLUMN, GFX_COLUMN, {51, 187, "status column"}},
    {GFX_ICON_DEAD, GFX_ICON_OUT_OF_BREATH, {24, 20, "state icon"}},
    {GFX_HAND, GFX_ROCKETS, {45, 10, "weapon icon"}},
    {GFX_XGUN, GFX_XGUN, {45, 10, "weapon icon"}},
    {GFX_POLICE_WALK, GFX_POLICE_DYING + 1, SMALL_NPC("police")},
    {GFX_POLICE_LIFTED, GFX_POLICE_FIRING + 1, SMALL_NPC("police")},
    {GFX_CRUMBLE_BASE, GFX_CRUMBLE_BASE + 3, {32, 32, "crumble"}},
    {GFX_CUSTODIAN_WALK, GFX_CUSTODIAN_WALK + 5, SMALL_NPC("custodian")},
    {GFX_CUSTODIAN_DEAD, GFX_CUSTODIAN_DYING + 1, SMALL_NPC("custodian")},
    {GFX_CUSTODIAN_LIFTED, GFX_CUSTODIAN_FIRING + 2, SMALL_NPC("custodian")},
    {GFX_DARKENING, GFX_DARKENING, FULL("darkening")},
    {GFX_STAGE_6B_TINT, GFX_STAGE_6B_TINT, FULL("overlay 6B")},
    {GFX_CREATURE_SWIM, GFX_CREATURE_DEAD, {20, 22, "creature"}},
    {GFX_GENERATOR_HUM, GFX_GENERATOR_HURT, BOSS("generator")},
    {GFX_GRENADE, GFX_GRENADE + 3, {8, 8, "grenade"}},
    {GFX_XGUN_ON_MAP, GFX_XGUN_ON_MAP, {52, 12, "X-gun"}},
    {GFX_HELI_FLIGHT, GFX_HELI_HURT, {65, 61, "enemy heli"}},
    {GFX_HELI_FIRING, GFX_HELI_FIRING, {65, 61, "enemy heli"}},
    {GFX_PARKED_HELI, GFX_PARKED_HELI, {68, 60, "parked heli"}},
    {GFX_DROPLET, GFX_DROPLET + 2, {4, 6, "droplet"}},
    {GFX_DROPLET_SETTLED, GFX_DROPLET_SETTLED, {6, 2, "droplet"}},
    {GFX_SWITCH_OFF, GFX_SWITCH_ON, {24, 28, "lever"}},
    {GFX_GENERATOR_CHARGE, GFX_GENERATOR_CHARGE + 2, {20, 20, "charge"}},
    {GFX_MARTIAN_WALK, GFX_MARTIAN_WALK + 8, TALL_NPC("martian")},
    {GFX_MARTIAN_SHOT, GFX_MARTIAN_DEAD, TALL_NPC("martian")},
    {GFX_MARTIAN_DYING, GFX_MARTIAN_CORPSE_HIT + 1, TALL_NPC("martian")},
    {GFX_MARTIAN_STOMPED, GFX_MARTIAN_GESTURE + 6, TALL_NPC("martian")},
    {GFX_MARTIAN_PANIC, GFX_MARTIAN_PANIC + 3, TALL_NPC("martian")},
    {GFX_KING_WALK, GFX_KING_DEAD, TALL_NPC("king")},
    {GFX_KING_DYING, GFX_KING_IDLE, TALL_NPC("king")},
    {GFX_TRAFFIC, GFX_TRAFFIC + 3, TALL_NPC("traffic")},
    {GFX_BURNING, GFX_BURNING + 4, SMALL_NPC("burning")},
    {GFX_ROBOT_WALK, GFX_ROBOT_WALK + 12, BOSS("robot")},
    {GFX_ROBOT_DEAD, GFX_ROBOT_DEAD, BOSS("robot")},
    {GFX_ROBOT_DYING, GFX_ROBOT_HURT, BOSS("robot")},
    {GFX_ROCKET, GFX_ROCKET, {16, 6, "rocket"}},
    {GFX_SCANNER, GFX_SCANNER, ITEM("scanner")},
    {GFX_SCIENTIST_WALK, GFX_SCIENTIST_LIFTED + 2, SMALL_NPC("scientist")},
    {GFX_SKIPPY_WALK, GFX_SKIPPY_DEAD, BOSS("skippy")},
    {GFX_SKIPPY_DYING, GFX_SKIPPY_HURT, BOSS("skippy")},
    {GFX_SOLDIER_WALK, GFX_SOLDIER_HIT + 1, SMALL_NPC("soldier")},
    {GFX_SOLDIER_LIFTED, GFX_SOLDIER_FIRING + 1, SMALL_NPC("soldier")},
    {GFX_PARKED_ROLLER, GFX_PARKED_ROLLER, VEHICLE("roller")},
    {GFX_PARKED_TANK, GFX_PARKED_TANK, VEHICLE("tank")},
    {GFX_ATTRACT_PICTURE, GFX_ATTRACT_PICTURE, FULL("attract")},
    {GFX_CLOSING_PAGE, GFX_CLOSING_PAGE, FULL("closing")},
    {GFX_SCENE_10A, GFX_SCENE_9C + 1, FULL("cut-scene")},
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
    {GFX_PARKED_CAR, GFX_PARKED_CAR, {68, 62, "car"}},
    {GFX_FIREWOOD, GFX_FIREWOOD, {52, 12, "firewood"}},
};

}  // namespace

// Walks the table from the top until a row contains n. fill_stand_ins asks for entries that have
// no picture yet, so a size changed in the table does not alter an entry that an art module has
// filled.
GfxSlot gfx_slot(int n) {
    // Without this check a wrong number would come back as UNUSED and pass for a valid position
    // that the game leaves alone.
    if (n < 0 || n >= GFX_COUNT) throw std::out_of_range("no graphics entry " + std::to_string(n));
    // Overlaps are not detected. If two rows contain n, the upper one wins, so a narrow exception
    // has to stand above the wider range it cuts into.
    for (const Range& r : RANGES)
        if (n >= r.first && n <= r.last) return r.slot;
    // Reached for a valid n that lies between the rows. The caller still gets a usable size, so
    // the entry can be filled and later numbers do not shift.
    return UNUSED;
}

}  // namespace datagen
