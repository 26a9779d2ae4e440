#pragma once
// The datafiles that the game, the editor and the data generator share: their
// names, the palette entries and the password each one is opened under.

#include <allegro.h>

#include "datafile_passwords.h"  // generated from config/datafile_passwords.cfg

inline constexpr char PALETTE_DATAFILE[] = "pal_data.zor";
inline constexpr char GRAPHICS_DATAFILE[] = "qx_gfx.zor";
inline constexpr char SFX_DATAFILE[] = "qx_sfx.zor";
inline constexpr char MUSIC_DATAFILE[] = "qx_mus.zor";

// The plain media files, read without a password.
inline constexpr char LOGO_JINGLE_FILE[] = "zor_logo.wav";
inline constexpr char INTRO_VIDEO_FILE[] = "intro_vid.fli";
inline constexpr char INTRO_SOUND_FILE[] = "intro_snd.wav";
inline constexpr char PROLOGUE_VIDEO_FILE[] = "prologue_vid.fli";
inline constexpr char PROLOGUE_SOUND_FILE[] = "prologue_snd.wav";
inline constexpr char OUTRO_VIDEO_FILE[] = "outro_vid.fli";
inline constexpr char OUTRO_SOUND_FILE[] = "outro_snd.wav";

// Entries of the palette datafile.
inline constexpr int PAL_GAMMA = 0;
inline constexpr int PAL_NORMAL = 1;
inline constexpr int PAL_INFRARED = 2;

// User-map tile sets, numbered as "user.map" stores them.
inline constexpr int USER_TILE_SET_COUNT = 4;
inline constexpr const char* USER_TILE_SET_FILES[USER_TILE_SET_COUNT + 1] = {
    nullptr, "qx_user1.zor", "qx_user2.zor", "qx_user3.zor", "qx_user4.zor"};

constexpr bool is_user_tile_set(int n) { return n >= 1 && n <= USER_TILE_SET_COUNT; }

// Story stages 1 to 4 have one level datafile for every plot path, stages 5
// to 7 one for paths A and B, stages 8 to 10 one for each of A, B and C. No
// stage has a path outside A to C: such a pair comes only from a damaged file.
constexpr bool stage_path_valid(int stage_number, int path) {
    if (stage_number >= 1 && stage_number <= 4) return path >= 1 && path <= 3;
    if (stage_number >= 5 && stage_number <= 7) return path == 1 || path == 2;
    if (stage_number >= 8 && stage_number <= 10) return path >= 1 && path <= 3;
    return false;
}

// Index into datafile_passwords::LEVELS, or -1 for a pair without a level.
// Stages 1 to 4 name their datafile whatever the path; a file that stores a
// pair is checked with stage_path_valid instead.
constexpr int level_index(int stage_number, int path) {
    if (stage_number >= 1 && stage_number <= 4) return stage_number - 1;
    if (!stage_path_valid(stage_number, path)) return -1;
    if (stage_number <= 7) return 4 + (stage_number - 5) * 2 + (path - 1);
    return 10 + (stage_number - 8) * 3 + (path - 1);
}

// The map objects of a level datafile: the NORMAL map and the INSANE one.
inline constexpr char LEVEL_MAP_OBJECT[] = "LEVEL_MAP";
inline constexpr char LEVEL_MAP_INSANE_OBJECT[] = "LEVEL_MAPI";

inline constexpr int LEVEL_DATAFILE_COUNT = 19;
static_assert(sizeof datafile_passwords::LEVELS / sizeof datafile_passwords::LEVELS[0] ==
              LEVEL_DATAFILE_COUNT);

// nullptr when the pair has no level.
constexpr const char* level_datafile_name(int stage_number, int path) {
    const int i = level_index(stage_number, path);
    return i < 0 ? nullptr : datafile_passwords::LEVELS[i].file;
}

constexpr const char* level_datafile_password(int stage_number, int path) {
    const int i = level_index(stage_number, path);
    return i < 0 ? nullptr : datafile_passwords::LEVELS[i].password;
}

// Sets the library's packfile password for one scope and clears it again on
// every way out, so a password never outlives the load it was set for.
class PackfilePasswordScope {
public:
    explicit PackfilePasswordScope(const char* password) { packfile_password(password); }
    ~PackfilePasswordScope() { packfile_password(nullptr); }
    PackfilePasswordScope(const PackfilePasswordScope&) = delete;
    PackfilePasswordScope& operator=(const PackfilePasswordScope&) = delete;
};

inline DATAFILE* load_datafile_with_password(const char* file, const char* password) {
    PackfilePasswordScope scope(password);
    return load_datafile(file);
}
