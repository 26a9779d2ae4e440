#pragma once
// The state of the game that every subsystem reads and that world code
// writes: the kind of play, the stage, its result, the counters of a frame
// and the message line. It lives for the whole run; every session start
// clears what belongs to one session (reset_session_state).

inline constexpr int GAME_MODE_STORY = 0;
inline constexpr int GAME_MODE_USER_MAP = 1;
inline constexpr int GAME_MODE_DEATHMATCH = 2;
inline constexpr int GAME_MODE_COOPERATIVE = 3;

inline constexpr int STAGE_RUNNING = 0;
inline constexpr int STAGE_QUIT = 1;
inline constexpr int STAGE_COMPLETE = 2;
inline constexpr int STAGE_LOST = 3;

inline constexpr int DIFFICULTY_NORMAL = 1;
inline constexpr int DIFFICULTY_INSANE = 2;

inline constexpr int PLOT_PATH_A = 1;
inline constexpr int PLOT_PATH_B = 2;
inline constexpr int PLOT_PATH_C = 3;

// `cheat_mode`
inline constexpr int CHEAT_NONE = 0;
inline constexpr int CHEAT_GOD_MODE = 1;
inline constexpr int CHEAT_INFINITE_AMMO = 2;
inline constexpr int CHEAT_CLIPPING = 3;  // no wall stops anything
inline constexpr int CHEAT_LEVEL_SKIP = 4;

inline constexpr int MESSAGE_LENGTH = 59;

// Indices of `view_origins`.
inline constexpr int VO_NPC_Y = 0;
inline constexpr int VO_NPC_X = 1;
inline constexpr int VO_TILE_Y = 2;
inline constexpr int VO_TILE_X = 3;
// `view_origins` as a session starts: the player 92 pixels in from the left
// of the view and 80 down, the tile layer 2 pixels below that.
inline constexpr int VIEW_ORIGINS_START[4] = {80, 92, 82, 92};

// `wave_phase`: the way the water's waves and the wind lean.
inline constexpr int WAVE_PHASE_RIGHT = 2;
inline constexpr int WAVE_PHASE_LEFT = 3;

// `zoom_state`: the close view is shown normal, reached, opened out or closed in.
inline constexpr int ZOOM_NORMAL = 0;
inline constexpr int ZOOM_CLOSE = 1;
inline constexpr int ZOOM_OUT = 2;
inline constexpr int ZOOM_IN = 3;

inline constexpr int LAST_STAGE = 10;

// `restart_reason`: why a lost story stage was lost.
inline constexpr int REASON_PLAIN = 0;
inline constexpr int REASON_TOO_FEW_CADETS = 1;
inline constexpr int REASON_MISSION_FAILED = 2;
inline constexpr int REASON_KING_LOST = 3;

inline constexpr int SCORE_CAP = 99999;

// `bookmark_slot` is 1 to BOOKMARK_SLOT_COUNT.
inline constexpr int BOOKMARK_SLOT_COUNT = 3;

extern int stage;        // 0 user map, 1 to 10 story
extern int plot_path;    // 1 A, 2 B, 3 C
extern int difficulty;   // 1 NORMAL, 2 INSANE
extern int game_mode;
extern int stage_state;
extern int restart_reason;
extern int score;  // 0 to SCORE_CAP
extern int cadets_saved;
extern int civilians_lost;
extern int mars_distance;
extern int carried_items[8];

// Frame counters of play: `cycles` 0 to 301 (also the idle timer and the
// menu's attract timer), `fx_cycles` 0 to 201, `strobe` 0 to 10.
extern int cycles;
extern int fx_cycles;
extern int strobe;

extern int prompt_flag;
extern int camera_focus;
extern int scanner_view;
extern int view_origins[4];
extern int wave_phase;
extern int zoom_state;
extern int zoom_rect[4];
extern int cheat_mode;
extern int debug_mode;
extern int ammo_tracking;
extern int map_view;
extern int pixel_locate;

extern char message_line[MESSAGE_LENGTH + 1];

extern int demo_state;
extern int demo_input[8];
extern int bookmark_slot;
extern int bookmark_pending;
extern int battery_level;  // -1 until read and whenever the battery cannot be read
extern int speed_changed;

// Posts a text on the message line, cut to its 59 characters.
void post_message(const char* text);

// What every session start (a story stage's and a user map's) clears before
// its first frame: the frame counters, the waves' phase, the views and the
// zoom, the prompt counter, the sound attenuation, and the cheats and the
// debugging aids of the session before.
void reset_session_state();
