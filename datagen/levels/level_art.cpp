/*
 * Turns two materials and their edge dressings into the 32 tiles of a set, and picks the art for a
 * story level or a user tile set by number. standard_tiles fills the whole tile array from a Kit;
 * a stage that afterwards replaces a left-hand picture has to run mirror_pairs again. The finished
 * set is read back by entry number through picture. User sets pass one more step, which recolours
 * their backgrounds for the texts printed over them.
 */
#include "datagen/levels/level_art.h"

#include <stdexcept>
#include <string>

#include "datagen/core/draw.h"
#include "datagen/levels/backdrop_kit.h"
#include "datagen/levels/stage_sets.h"

namespace datagen {

// The set keeps ownership of the bitmap returned. Entry 10 is index 0 and entry 41 index 31, so
// the range test has to come before the subtraction.
const BITMAP* TileSetArt::picture(int entry) const {
    if (entry == EVENT_LAYER) return event.get();
    if (entry == FAR_LAYER) return far.get();
    if (entry == NEAR_LAYER) return near.get();
    if (entry >= FIRST_TILE && entry <= LAST_TILE) return tiles[static_cast<std::size_t>(entry - FIRST_TILE)].get();
    return nullptr;
}

Bitmap wet_body(const BITMAP* body, Ramp weed, std::uint32_t seed) {
    Bitmap t = copy_of(body);
    BITMAP* b = t.get();
    Rng rng(seed);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // The dither chooses between one and two levels down, which gives the darkened body a
            // grain. Only the copy changes, not the caller's material.
            const int c = b->line[y][x];
            b->line[y][x] = static_cast<unsigned char>(shifted(c, dither_on(x, y, 0.5) ? -1 : -2));
        }
    // Weed in strands that wrap round the cell, and a few bright wet spots.
    for (int k = 0; k < 6; ++k) {
        int x = rng.range(0, TILE - 1);
        const int y0 = rng.range(0, TILE - 1), len = rng.range(4, 9);
        // A strand grows upwards from y0: with y0 = 2 its fourth pixel has y = -1 and relies on
        // wrap_pixel to land inside the cell. Every third pixel, from the first, is one level
        // brighter (3 instead of 2).
        for (int i = 0; i < len; ++i) {
            wrap_pixel(b, x, y0 - i, shade(weed, 2 + (i % 3 == 0)));
            if (rng.range(0, 2) == 0) x += rng.range(-1, 1);
        }
    }
    for (int k = 0; k < 8; ++k) wrap_pixel(b, rng.range(0, TILE - 1), rng.range(0, TILE - 1), shade(ramp::ICE, 2));
    return t;
}

void standard_tiles(TileSetArt& a, const Kit& k) {
    const BITMAP* m = k.main.get();
    const BITMAP* s = k.second.get();
    const std::uint32_t seed = k.seed;
    Dress drip_main = k.main_dress, drip_second = k.second_dress;
    drip_main.under = k.drip;
    drip_second.under = k.drip;

    a.tile(tile::WALL_0) = copy_of(m);
    a.tile(tile::FLOOR) = block(m, k.main_dress, EDGE_TOP, seed + 1);
    a.tile(tile::CEILING) = block(m, k.main_dress, EDGE_BOTTOM, seed + 2);
    a.tile(tile::WET) = wet_body(m, ramp::FOREST, seed + 3);
    a.tile(tile::FLOOR_LEFT) = block(m, k.main_dress, EDGE_TOP | EDGE_LEFT, seed + 4);
    a.tile(tile::CEILING_RIGHT) = block(m, k.main_dress, EDGE_BOTTOM | EDGE_RIGHT, seed + 5);
    a.tile(tile::FACE_LEFT) = block(m, k.main_dress, EDGE_LEFT, seed + 6);
    a.tile(tile::DRIP) = block(m, drip_main, EDGE_BOTTOM, seed + 7);
    a.tile(tile::SECOND) = copy_of(s);
    a.tile(tile::PILLAR) = block(s, k.second_dress, EDGE_LEFT | EDGE_RIGHT, seed + 9);
    a.tile(tile::SECOND_TOP) = block(s, k.second_dress, EDGE_TOP, seed + 10);
    a.tile(tile::SLAB) = block(s, k.second_dress, EDGE_TOP | EDGE_BOTTOM, seed + 11);
    a.tile(tile::SECOND_UNDER) = block(s, k.second_dress, EDGE_BOTTOM, seed + 12);
    a.tile(tile::SECOND_WET) = wet_body(s, ramp::FOREST, seed + 13);
    a.tile(tile::SECOND_DRIP) = block(s, drip_second, EDGE_BOTTOM, seed + 17);
    a.tile(tile::FITTING) = copy_of(s);
    a.tile(tile::LOOSE) = block(m, k.main_dress, EDGE_TOP | EDGE_BOTTOM | EDGE_LEFT | EDGE_RIGHT, seed + 19);
    a.tile(tile::SLOPE_UP) = slope(m, k.main_dress, true, seed + 20);
    a.tile(tile::DOOR_A) = door(DoorKind::SLIDING, ramp::STEEL, ramp::STEEL, shade(ramp::GREEN, 12), seed + 22);
    a.tile(tile::DOOR_B) = door(DoorKind::SLIDING, ramp::STEEL, ramp::STEEL, shade(ramp::RED, 9), seed + 23);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SIGN_DOOR, ramp::STEEL, seed + 24);
    a.tile(tile::FILL_1) = recessed(m, 1);
    a.tile(tile::FILL_2) = recessed(s, 1);
    a.tile(tile::FILL_3) = recessed(s, 2);
    a.tile(tile::FILL_4) = recessed(m, 3);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::CRACKED, k.main_dress.top_ramp, seed + 29);
    // Both water tiles take seed + 30, so they start from the same random sequence; changing one
    // offset alone would end that.
    a.tile(tile::DEEP_WATER) = deep_water(k.water, seed + 30);
    a.tile(tile::WADING_WATER) = wading_water(k.water, seed + 30);
    // Has to come last: entries 24, 25, 26 and 31 are not set above and are made here from 14, 15,
    // 16 and 30.
    mirror_pairs(a);
}

void story_ground(TileSetArt& a, const Kit& k, char mass, char floor) {
    // Both characters must be codes tile_entry knows, since the 0 it returns for others is no
    // valid index into tiles.
    a.code(mass) = copy_of(k.main.get());
    a.code(floor) = block(k.main.get(), k.main_dress, EDGE_TOP, k.seed + 1);
}

void mirror_pairs(TileSetArt& a) {
    for (auto [from, to] : MIRROR_PAIRS) a.tile(to) = mirrored(a.tile(from).get());
}

// The index must mean the same level here as in the sound sets, the maps and the password table,
// because write_level_datafiles uses one counter for all four.
TileSetArt story_level_art(int level_index) {
    switch (level_index) {
        case 0: return escape_lab_art();
        case 1: return desert_cavern_art();
        case 2: return canyon_chase_art();
        case 3: return rain_forest_art();
        case 4: return freeway_art();
        case 5: return highway_art();
        case 6: return city_block_art();
        case 7: return city_fever_art();
        case 8: return rooftops_art();
        case 9: return metro_art();
        case 10: return eden_art();
        case 11: return poaching_art();
        case 12: return sinking_lake_art();
        case 13: return dump_site_art();
        case 14: return armory_art();
        case 15: return rendezvous_art();
        case 16: return garbage_ship_art();
        case 17: return generator_ship_art();
        case 18: return royal_lab_art();
        default: throw std::out_of_range("no level " + std::to_string(level_index));
    }
}

namespace {

TileSetArt user_art(int tile_set) {
    switch (tile_set) {
        case 1: return user_city_art();
        case 2: return user_cave_art();
        case 3: return user_lab_art();
        case 4: return user_beach_art();
        default: throw std::out_of_range("no user tile set " + std::to_string(tile_set));
    }
}

}  // namespace

TileSetArt user_tile_set_art(int tile_set) {
    TileSetArt a = user_art(tile_set);
    // The loop takes pointers so that the three layers are recoloured in place; the tiles stay as
    // drawn.
    for (Bitmap* layer : {&a.far, &a.near, &a.event}) keep_printed_texts_readable(layer->get());
    return a;
}

}  // namespace datagen
