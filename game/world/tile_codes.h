#pragma once
// The tile map's shape and its one-byte tile codes. Shared by the game and the
// editor: each program defines its own `tile_map`.

inline constexpr int MAP_COLS = 150;
inline constexpr int MAP_ROWS = 75;
inline constexpr int TILE_SIZE = 32;
inline constexpr int MAP_CELLS = MAP_COLS * MAP_ROWS;

// Cells outside these columns and rows form the border, which counts as solid.
inline constexpr int FIRST_INNER_COL = 5;
inline constexpr int LAST_INNER_COL = 144;
inline constexpr int FIRST_INNER_ROW = 4;
inline constexpr int LAST_INNER_ROW = 72;

extern unsigned char tile_map[MAP_ROWS][MAP_COLS];

// "user.map": the 32-bit tile-set number, then the grid row by row.
inline constexpr char USER_MAP_FILE[] = "user.map";
inline constexpr long USER_MAP_FILE_SIZE = 4 + MAP_CELLS;

// Tile codes by class. Every byte not named here behaves as an empty cell.
inline constexpr unsigned char TILE_EMPTY = '.';
inline constexpr unsigned char TILE_WALL_GENERATOR = 'O';  // drawn as '0', burns on the stage event
inline constexpr unsigned char TILE_DUCT = '=';
inline constexpr unsigned char TILE_SLOPE = '/';
inline constexpr unsigned char TILE_SLOPE_REVERSE = '|';
inline constexpr unsigned char TILE_WATER_SWIM = 'W';
inline constexpr unsigned char TILE_WATER_WADE = 'w';
inline constexpr unsigned char TILE_FILL_1 = 'F';
inline constexpr unsigned char TILE_FILL_2 = 'f';
inline constexpr unsigned char TILE_FILL_3 = '-';
inline constexpr unsigned char TILE_FILL_4 = '_';
inline constexpr unsigned char TILE_LEVEL_END = 'Z';
inline constexpr unsigned char TILE_SPECIAL = '?';
inline constexpr unsigned char TILE_SPRINGBOARD = 'j';
inline constexpr unsigned char TILE_TANK = 'T';
inline constexpr unsigned char TILE_CAR = 'v';
inline constexpr unsigned char TILE_HELI = 'h';
inline constexpr unsigned char TILE_ROLLER = 's';
inline constexpr unsigned char TILE_XGUN_CLIPS = 'U';
inline constexpr unsigned char TILE_ROCKETS = 'I';
inline constexpr unsigned char TILE_GRENADES = 'g';
inline constexpr unsigned char TILE_TANK_SHELLS = 'Y';
inline constexpr unsigned char TILE_HELI_AMMO = 'y';
inline constexpr unsigned char TILE_CHARGE = 'X';
inline constexpr unsigned char TILE_XGUN = 'G';
inline constexpr unsigned char TILE_SCANNER = 'L';
inline constexpr unsigned char TILE_PARACHUTES = 'p';
inline constexpr unsigned char TILE_DOOR_OPEN = '[';
inline constexpr unsigned char TILE_DOOR_CLOSE = ']';
inline constexpr unsigned char TILE_EVENT_DOOR = 'D';
inline constexpr unsigned char TILE_BOOKMARK = 'b';
inline constexpr unsigned char TILE_LEVER = 'l';
inline constexpr unsigned char TILE_SWITCH_OPEN = '{';
inline constexpr unsigned char TILE_SWITCH_CLOSE = '}';
inline constexpr unsigned char TILE_TRIGGER_LEFT = '<';
inline constexpr unsigned char TILE_TRIGGER_RIGHT = '>';
inline constexpr unsigned char TILE_TRANSFORM = '~';
inline constexpr unsigned char TILE_OBSTACLE = 96;  // the grave accent
inline constexpr unsigned char TILE_FIREWOOD = 'o';
inline constexpr unsigned char TILE_HAZARD = 'e';
inline constexpr unsigned char TILE_HAZARD_SOON = ':';
inline constexpr unsigned char TILE_FIRE = 'E';
inline constexpr unsigned char TILE_CRUMBLE = 'K';
inline constexpr unsigned char TILE_FIRST_START = 'i';
inline constexpr unsigned char TILE_LATER_START = 't';

// Map codes of npc start cells.
inline constexpr unsigned char TILE_START_HERO = 'P';
inline constexpr unsigned char TILE_START_CADET = 'V';
inline constexpr unsigned char TILE_START_SOLDIER = 'A';
inline constexpr unsigned char TILE_START_POLICE = 'Q';
inline constexpr unsigned char TILE_START_CUSTODIAN = 'c';
inline constexpr unsigned char TILE_START_MARTIAN = 'M';
inline constexpr unsigned char TILE_START_CIVILIAN = 'C';
inline constexpr unsigned char TILE_START_CIVILIAN_2 = 'R';
inline constexpr unsigned char TILE_START_TRAFFIC = 'm';
inline constexpr unsigned char TILE_START_SCIENTIST = 'S';
inline constexpr unsigned char TILE_START_MARTIAN_KING = 'k';
inline constexpr unsigned char TILE_START_WATER_CREATURE = 'J';
inline constexpr unsigned char TILE_START_SECURITY_ROBOT = 'r';
inline constexpr unsigned char TILE_START_ENEMY_HELI = 'H';
inline constexpr unsigned char TILE_START_SKIPPY = 'd';
inline constexpr unsigned char TILE_START_POWER_GENERATOR = 'B';

// Walls: '0' to '9' and their second set, ")!@#$%^&*(" in the order of their
// pictures A0 to A9.
inline constexpr char WALL_CODES_A[] = ")!@#$%^&*(";

constexpr bool is_wall_digit(unsigned char c) { return c >= '0' && c <= '9'; }

constexpr bool is_wall_a(unsigned char c) {
    for (const char* p = WALL_CODES_A; *p; ++p)
        if (static_cast<unsigned char>(*p) == c) return true;
    return false;
}

// The codes that stop movement inside the border.
constexpr bool is_solid_code(unsigned char c) {
    return is_wall_digit(c) || is_wall_a(c) || c == TILE_SPECIAL || c == TILE_WALL_GENERATOR;
}

// Every code named above: the walls and the codes of every class. Any other
// byte behaves as an empty cell but is no tile code (a map source refuses it).
constexpr bool is_tile_code(unsigned char c) {
    constexpr unsigned char NAMED[] = {
        TILE_EMPTY, TILE_WALL_GENERATOR, TILE_DUCT, TILE_SLOPE, TILE_SLOPE_REVERSE, TILE_WATER_SWIM,
        TILE_WATER_WADE, TILE_FILL_1, TILE_FILL_2, TILE_FILL_3, TILE_FILL_4, TILE_LEVEL_END, TILE_SPECIAL,
        TILE_SPRINGBOARD, TILE_TANK, TILE_CAR, TILE_HELI, TILE_ROLLER, TILE_XGUN_CLIPS, TILE_ROCKETS,
        TILE_GRENADES, TILE_TANK_SHELLS, TILE_HELI_AMMO, TILE_CHARGE, TILE_XGUN, TILE_SCANNER,
        TILE_PARACHUTES, TILE_DOOR_OPEN, TILE_DOOR_CLOSE, TILE_EVENT_DOOR, TILE_BOOKMARK, TILE_LEVER,
        TILE_SWITCH_OPEN, TILE_SWITCH_CLOSE, TILE_TRIGGER_LEFT, TILE_TRIGGER_RIGHT, TILE_TRANSFORM,
        TILE_OBSTACLE, TILE_FIREWOOD, TILE_HAZARD, TILE_HAZARD_SOON, TILE_FIRE, TILE_CRUMBLE,
        TILE_FIRST_START, TILE_LATER_START, TILE_START_HERO, TILE_START_CADET, TILE_START_SOLDIER,
        TILE_START_POLICE, TILE_START_CUSTODIAN, TILE_START_MARTIAN, TILE_START_CIVILIAN,
        TILE_START_CIVILIAN_2, TILE_START_TRAFFIC, TILE_START_SCIENTIST, TILE_START_MARTIAN_KING,
        TILE_START_WATER_CREATURE, TILE_START_SECURITY_ROBOT, TILE_START_ENEMY_HELI, TILE_START_SKIPPY,
        TILE_START_POWER_GENERATOR,
    };
    if (is_wall_digit(c) || is_wall_a(c)) return true;
    for (unsigned char n : NAMED)
        if (n == c) return true;
    return false;
}
