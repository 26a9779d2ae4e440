#pragma once
// The translucency tables of the game's drawing: what
// create_trans_table(table, palette, 128, 128, 128, NULL) makes, byte for
// byte, built by a nearest-colour search over the palette sorted by green in
// place of a full search for each of the 65536 pairs.

#include <allegro.h>

// False, with the table untouched, where the library would not use its own
// search (an `rgb_map` is set) or the palette holds a component above 63;
// the caller then calls create_trans_table itself.
bool make_half_trans_table(COLOR_MAP* table, const RGB* palette);

// The half-translucency table of a palette, by the search above where it
// serves, else by the library.
inline void make_trans_table(COLOR_MAP& table, const RGB* palette) {
    if (!make_half_trans_table(&table, palette)) create_trans_table(&table, palette, 128, 128, 128, nullptr);
}
