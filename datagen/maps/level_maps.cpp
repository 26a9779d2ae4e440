#include "datagen/maps/level_maps.h"

namespace datagen {

// A plain walk from a start to an exit, until the designed maps arrive.
std::vector<std::string> level_map_rows(int /*level_index*/, int /*difficulty*/) {
    std::vector<std::string> rows(MAP_ROW_COUNT, std::string(MAP_COL_COUNT, '.'));
    for (int r = 0; r < MAP_ROW_COUNT; ++r)
        for (int c = 0; c < MAP_COL_COUNT; ++c)
            if (r < 4 || r > 72 || c < 5 || c > 144 || r >= 61) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '1';
    rows[60][10] = 'P';
    rows[60][140] = 'Z';
    return rows;
}

}  // namespace datagen
