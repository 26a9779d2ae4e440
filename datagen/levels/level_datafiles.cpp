/*
 * Packs each story level's sounds, pictures and maps into one datafile, and each user tile set's
 * sounds and pictures into another. numbered_entries lays out entries 0 to 55, where the position
 * in the list is the entry number; story levels then get their named map objects appended.
 * level_datafile_names goes through the same two tables in the same order as the writer, so the
 * names match the files made.
 */
#include "datagen/levels/level_datafiles.h"

#include <stdexcept>

#include "datagen/core/bitmap.h"
#include "datagen/core/datafile_writer.h"
#include "datagen/core/draw.h"
#include "datagen/core/palette_layout.h"
#include "datagen/levels/level_art.h"
#include "datagen/sound/level_sounds.h"
#include "game/world/shared_files.h"

namespace datagen {
namespace {

std::string entry_name(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "LVL_%02d", n);
    return buf;
}

DatafileObject sample_entry(int n, const StoredSample& s) { return sample_object(entry_name(n), s.pcm8, s.freq); }

// Entries no code reads (5, 6, 9, 42-54) hold a tiny bitmap, so the
// numbering holds.
DatafileObject picture_entry(int n, const TileSetArt& art) {
    if (const BITMAP* b = art.picture(n)) return bitmap_object(entry_name(n), b);
    const Bitmap spare = new_bitmap(1, 1);
    return bitmap_object(entry_name(n), spare.get());
}

std::vector<std::uint8_t> map_bytes(const MapRows& rows) {
    std::vector<std::uint8_t> bytes;
    // read_map in level_sheets.cpp drops the newlines and starts a new row after 150 characters,
    // so a row of another length would shift all that follow it.
    for (const std::string& row : rows) {
        bytes.insert(bytes.end(), row.begin(), row.end());
        bytes.push_back('\n');
    }
    return bytes;
}

std::vector<DatafileObject> numbered_entries(const LevelSoundSet& sounds, const TileSetArt& art) {
    std::vector<DatafileObject> objects;
    // Each pass adds exactly one object, which keeps list position and entry number equal; a case
    // that added none would move the later entries down by one.
    for (int n = 0; n < LEVEL_ENTRY_COUNT; ++n) {
        switch (n) {
            case 0: objects.push_back(sample_entry(n, sounds.one_shot)); break;
            case 4: objects.push_back(sample_entry(n, sounds.ambience)); break;
            case 7: objects.push_back(sample_entry(n, sounds.music)); break;
            case 8: objects.push_back(sample_entry(n, sounds.music_2)); break;
            case 55: objects.push_back(sample_entry(n, sounds.track_55)); break;
            default: objects.push_back(picture_entry(n, art)); break;
        }
    }
    return objects;
}

}  // namespace

std::vector<std::string> level_datafile_names() {
    std::vector<std::string> names;
    for (const datafile_passwords::LevelEntry& l : datafile_passwords::LEVELS) names.push_back(l.file);
    for (int t = 1; t <= USER_TILE_SET_COUNT; ++t) names.push_back(USER_TILE_SET_FILES[t]);
    return names;
}

void write_level_datafiles(const std::string& dir, const std::vector<StoryMap>& maps) {
    // Checked before the first write, so a wrong count produces no files at all.
    if (static_cast<int>(maps.size()) != LEVEL_DATAFILE_COUNT)
        throw std::invalid_argument("the maps of " + std::to_string(LEVEL_DATAFILE_COUNT) + " levels are needed");
    for (int i = 0; i < LEVEL_DATAFILE_COUNT; ++i) {
        std::vector<DatafileObject> objects = numbered_entries(level_sound_set(i), story_level_art(i));
        const StoryMap& map = maps[static_cast<size_t>(i)];
        objects.push_back(data_object(LEVEL_MAP_OBJECT, map_bytes(map.normal)));
        objects.push_back(data_object(LEVEL_MAP_INSANE_OBJECT, map_bytes(map.insane)));
        // Appended after the maps, so these stand at positions 56 and 57 in each story list and
        // this extra sample, for the first level only, at 58.
        if (i == 0) objects.push_back(sample_object("LEVEL_AMB", prologue_ambience().pcm8, prologue_ambience().freq));
        const datafile_passwords::LevelEntry& level = datafile_passwords::LEVELS[i];
        write_datafile(dir + "/" + level.file, objects, level.password);
    }
    // User sets count from 1 and get no map objects.
    for (int t = 1; t <= USER_TILE_SET_COUNT; ++t)
        write_datafile(dir + "/" + USER_TILE_SET_FILES[t],
                       numbered_entries(user_tile_set_sound_set(t), user_tile_set_art(t)),
                       datafile_passwords::COMMON);
}

}  // namespace datagen
