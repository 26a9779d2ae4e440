// write_levels DIR [MAP_DIR]: writes the level datafiles alone (the maps, their
// tile sets and sounds) into DIR, faster than the whole generator; for trying
// a map change in the run tool before the data is generated again. The maps
// are read from MAP_DIR, by default the repository's datagen/maps.
#include <cstdio>
#include <exception>

#include "datagen/core/bitmap.h"
#include "datagen/levels/level_datafiles.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: write_levels DIR [MAP_DIR]\n");
        return 2;
    }
    try {
        const auto maps = datagen::read_story_maps(argc == 3 ? argv[2] : datagen::story_map_dir());
        datagen::start_allegro();
        datagen::write_level_datafiles(argv[1], maps);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_levels: %s\n", e.what());
        return 1;
    }
    return 0;
}
