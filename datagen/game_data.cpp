/*
 * Produces the game's data set by running one writer per group of files, all into the same folder.
 * Palettes, graphics and effects are gathered in memory first and handed to write_datafile in one
 * call each; music, levels, story videos and the demo are left to their own modules. The list from
 * game_data_files is kept apart from these writers, so a new output needs an entry there as well
 * as a call in write_game_data.
 */
#include "datagen/game_data.h"

#include "datagen/core/datafile_writer.h"
#include "datagen/core/palette.h"
#include "datagen/gfx/gfx_modules.h"
#include "datagen/levels/level_datafiles.h"
#include "datagen/maps/level_maps.h"
#include "datagen/media/demo_file.h"
#include "datagen/media/intro_video.h"
#include "datagen/media/story_videos.h"
#include "datagen/media/wav_writer.h"
#include "datagen/sound/music_tracks.h"
#include "datagen/sound/sound_modules.h"
#include "game/world/shared_files.h"

namespace datagen {
namespace {

// Always adds the slash, so an empty dir would give "/file", a path at the root.
std::string in(const std::string& dir, const char* file) { return dir + "/" + file; }

void write_palettes(const std::string& dir) {
    const Palette& normal = normal_palette();
    std::vector<DatafileObject> objects;
    // Both variants are computed from the normal palette, so a change to its ramps reaches all
    // three objects.
    objects.push_back(palette_object("PAL_0_GAMMA", gamma_palette(normal)));
    objects.push_back(palette_object("PAL_1_NORMAL", normal));
    objects.push_back(palette_object("PAL_2_INFRARED", infrared_palette(normal)));
    write_datafile(in(dir, PALETTE_DATAFILE), objects, datafile_passwords::PALETTE);
}

void write_graphics(const std::string& dir) {
    GfxTable table;
    add_all_art(table);
    write_datafile(in(dir, GRAPHICS_DATAFILE), table.objects(), datafile_passwords::COMMON);
}

void write_sound_effects(const std::string& dir) {
    SfxTable table;
    add_all_sounds(table);
    write_datafile(in(dir, SFX_DATAFILE), table.objects(), datafile_passwords::COMMON);
}

void write_media(const std::string& dir) {
    write_file(in(dir, LOGO_JINGLE_FILE), soundtrack_wav(logo_jingle()));
    write_file(in(dir, INTRO_VIDEO_FILE), intro_video_fli());
    write_file(in(dir, INTRO_SOUND_FILE), soundtrack_wav(intro_sound()));
}

}  // namespace

std::vector<std::string> game_data_files() {
    std::vector<std::string> files = {PALETTE_DATAFILE, GRAPHICS_DATAFILE, SFX_DATAFILE, MUSIC_DATAFILE,
                                      LOGO_JINGLE_FILE, INTRO_VIDEO_FILE,  INTRO_SOUND_FILE};
    // Level and video names come from the modules that own them, so additions there need no edit
    // here.
    for (const std::string& f : level_datafile_names()) files.push_back(f);
    for (const std::string& f : story_video_files()) files.push_back(f);
    files.push_back(DEMO_FILE_NAME);
    return files;
}

void write_game_data(const std::string& dir, const std::string& map_dir) {
    // A bad map throws here, while earlier output is still untouched; a failure in a later step
    // leaves the files before it already written.
    const std::vector<StoryMap> maps = read_story_maps(map_dir);
    write_palettes(dir);
    write_graphics(dir);
    write_sound_effects(dir);
    write_music_datafile(dir);
    write_level_datafiles(dir, maps);
    write_media(dir);
    write_story_videos(dir);
    write_demo_file(dir);
}

}  // namespace datagen
