#pragma once
// The 19 story level datafiles "qx_l01.zor" .. "qx_l10c.zor", each under its
// own password, and the four user tile sets "qx_user1.zor" .. "qx_user4.zor"
// under the common one. Entries 0 to 55 by number (samples 0, 4, 7, 8, 55;
// backgrounds 1 to 3; tiles 10 to 41), then the named map objects.

#include <string>
#include <vector>

#include "datagen/maps/level_maps.h"

namespace datagen {

inline constexpr int LEVEL_ENTRY_COUNT = 56;

// The file names write_level_datafiles makes.
std::vector<std::string> level_datafile_names();

// `maps`: every level's, in the order of the level table (read_story_maps).
void write_level_datafiles(const std::string& dir, const std::vector<StoryMap>& maps);

}  // namespace datagen
