#pragma once
// The maps of the 19 story levels: "LEVEL_MAP" (NORMAL) and "LEVEL_MAPI"
// (INSANE) of each level datafile, as 75 rows of 150 tile codes.

#include <string>
#include <vector>

namespace datagen {

inline constexpr int MAP_ROW_COUNT = 75;
inline constexpr int MAP_COL_COUNT = 150;

// level_index 0..18 in the order of the level table (stage 1 to 4, then 5A,
// 5B, 6A, 6B, 7A, 7B, 8A, 8B, 8C, 9A, 9B, 9C, 10A, 10B, 10C); difficulty 1
// NORMAL or 2 INSANE.
std::vector<std::string> level_map_rows(int level_index, int difficulty);

}  // namespace datagen
