// datagen OUTPUT_DIR [MAP_DIR]: writes every data file of the game into
// OUTPUT_DIR, with the story maps of MAP_DIR (by default the repository's).
#include <cstdio>
#include <exception>
#include <filesystem>

#include "datagen/core/bitmap.h"
#include "datagen/game_data.h"
#include "datagen/maps/level_maps.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: datagen OUTPUT_DIR [MAP_DIR]\n");
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[1]);
        datagen::start_allegro();
        datagen::write_game_data(argv[1], argc == 3 ? argv[2] : datagen::story_map_dir());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
