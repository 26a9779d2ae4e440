#pragma once
// The tile sets of each setting, one function per level datafile or user
// tile set; level_art.cpp picks them by number.

#include <cstdint>

#include "datagen/levels/level_art.h"

namespace datagen {

// Scenes more than one setting uses.
Bitmap lab_hall(Ramp wall, Ramp window_sky, bool night, std::uint32_t seed);
Bitmap lab_machines(Ramp body, Ramp fluid, std::uint32_t seed);
// Drifting haze in one colour, for the stages that draw the event layer as
// translucent mist.
Bitmap mist(int colour, std::uint32_t seed);

TileSetArt escape_lab_art();      // stage 1
TileSetArt user_lab_art();        // user set 3
TileSetArt desert_cavern_art();   // stage 2
TileSetArt user_cave_art();       // user set 2
TileSetArt canyon_chase_art();    // stage 3
TileSetArt rain_forest_art();     // stage 4
TileSetArt freeway_art();         // stage 5A
TileSetArt highway_art();         // stage 5B
TileSetArt city_block_art();      // stage 6A
TileSetArt city_fever_art();      // stage 6B
TileSetArt rooftops_art();        // stage 7A
TileSetArt metro_art();           // stage 7B
TileSetArt user_city_art();       // user set 1
TileSetArt eden_art();            // stage 8A
TileSetArt poaching_art();        // stage 8B
TileSetArt sinking_lake_art();    // stage 8C
TileSetArt dump_site_art();       // stage 9A
TileSetArt armory_art();          // stage 9B
TileSetArt rendezvous_art();      // stage 9C
TileSetArt user_beach_art();      // user set 4
TileSetArt garbage_ship_art();    // stage 10A
TileSetArt generator_ship_art();  // stage 10B
TileSetArt royal_lab_art();       // stage 10C

}  // namespace datagen
