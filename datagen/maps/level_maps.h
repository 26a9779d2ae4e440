#pragma once
// The maps of the 19 story levels, read from their text files in this folder
// (one file a level datafile, holding its "LEVEL_MAP", the NORMAL map, and its
// "LEVEL_MAPI", the INSANE one: 75 rows of 150 tile codes each). The format
// is described in README.md beside them.

#include <string>
#include <vector>

namespace datagen {

using MapRows = std::vector<std::string>;

struct StoryMap {
    std::string path;      // the file it was read from
    std::string datafile;  // its "datafile" line: the level datafile it builds
    int datafile_line = 0;
    MapRows normal;  // LEVEL_MAP_OBJECT
    MapRows insane;  // LEVEL_MAP_INSANE_OBJECT

    const MapRows& rows(int difficulty) const { return difficulty == 2 ? insane : normal; }
};

// The repository's map folder, where the build reads them from.
const char* story_map_dir();

// The map file of level_index 0..18 (in the order of the level table: stage 1
// to 4, then 5A, 5B, 6A, 6B, 7A, 7B, 8A, 8B, 8C, 9A, 9B, 9C, 10A, 10B, 10C).
std::string story_map_path(const std::string& dir, int level_index);

// Parses the text of one map file; `path` names it in the errors. Throws
// std::runtime_error "path:line: what" for text that breaks the format.
StoryMap parse_story_map(const std::string& text, const std::string& path);

// Reads and parses the map file of level_index in dir, and checks that it
// builds that level's datafile. Throws std::runtime_error naming the file.
StoryMap read_story_map(const std::string& dir, int level_index);

// Every level's maps, in the order of the level table.
std::vector<StoryMap> read_story_maps(const std::string& dir);

// One map of the repository's files: difficulty 1 NORMAL or 2 INSANE.
MapRows level_map_rows(int level_index, int difficulty);

}  // namespace datagen
