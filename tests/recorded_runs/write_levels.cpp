// write_levels DIR: writes the level datafiles alone (the maps, their tile
// sets and sounds) into DIR, faster than the whole generator; for trying a
// map change in the run tool before the data is generated again.
#include <cstdio>
#include <exception>

#include "datagen/core/bitmap.h"
#include "datagen/levels/level_datafiles.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_levels DIR\n");
        return 2;
    }
    try {
        datagen::start_allegro();
        datagen::write_level_datafiles(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_levels: %s\n", e.what());
        return 1;
    }
    return 0;
}
