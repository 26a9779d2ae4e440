#include "datagen/maps/level_maps.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include "datagen/maps/map_sources.h"

namespace datagen {

namespace {

struct LevelMaps {
    const maps::MapRows* normal;
    const maps::MapRows* insane;
};

// In the order of the level table.
const std::array<LevelMaps, 19> LEVELS = {{
    {&maps::LEVEL_01_NORMAL, &maps::LEVEL_01_INSANE},
    {&maps::LEVEL_02_NORMAL, &maps::LEVEL_02_INSANE},
    {&maps::LEVEL_03_NORMAL, &maps::LEVEL_03_INSANE},
    {&maps::LEVEL_04_NORMAL, &maps::LEVEL_04_INSANE},
    {&maps::LEVEL_05A_NORMAL, &maps::LEVEL_05A_INSANE},
    {&maps::LEVEL_05B_NORMAL, &maps::LEVEL_05B_INSANE},
    {&maps::LEVEL_06A_NORMAL, &maps::LEVEL_06A_INSANE},
    {&maps::LEVEL_06B_NORMAL, &maps::LEVEL_06B_INSANE},
    {&maps::LEVEL_07A_NORMAL, &maps::LEVEL_07A_INSANE},
    {&maps::LEVEL_07B_NORMAL, &maps::LEVEL_07B_INSANE},
    {&maps::LEVEL_08A_NORMAL, &maps::LEVEL_08A_INSANE},
    {&maps::LEVEL_08B_NORMAL, &maps::LEVEL_08B_INSANE},
    {&maps::LEVEL_08C_NORMAL, &maps::LEVEL_08C_INSANE},
    {&maps::LEVEL_09A_NORMAL, &maps::LEVEL_09A_INSANE},
    {&maps::LEVEL_09B_NORMAL, &maps::LEVEL_09B_INSANE},
    {&maps::LEVEL_09C_NORMAL, &maps::LEVEL_09C_INSANE},
    {&maps::LEVEL_10A_NORMAL, &maps::LEVEL_10A_INSANE},
    {&maps::LEVEL_10B_NORMAL, &maps::LEVEL_10B_INSANE},
    {&maps::LEVEL_10C_NORMAL, &maps::LEVEL_10C_INSANE},
}};

}  // namespace

std::vector<std::string> level_map_rows(int level_index, int difficulty) {
    if (level_index < 0 || level_index >= static_cast<int>(LEVELS.size()) || (difficulty != 1 && difficulty != 2))
        throw std::out_of_range("no story map for level " + std::to_string(level_index) + " difficulty " +
                                std::to_string(difficulty));
    const LevelMaps& level = LEVELS[static_cast<size_t>(level_index)];
    const maps::MapRows& source = difficulty == 1 ? *level.normal : *level.insane;
    std::vector<std::string> rows;
    rows.reserve(source.size());
    for (const char* row : source) {
        // A mistyped source row would shift every cell after it in the game.
        if (std::strlen(row) != static_cast<size_t>(MAP_COL_COUNT))
            throw std::logic_error("story map " + std::to_string(level_index) + " has a row of " +
                                   std::to_string(std::strlen(row)) + " cells");
        rows.emplace_back(row);
    }
    return rows;
}

}  // namespace datagen
