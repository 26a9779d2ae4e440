#pragma once
// The 586 pictures of "qx_gfx.zor". Art modules put their pictures into the
// table by entry number; every entry that no module fills gets a labelled
// stand-in of the size the catalog gives, so the numbering always holds.

#include <array>
#include <string>
#include <vector>

#include "datagen/core/bitmap.h"
#include "datagen/core/datafile_writer.h"
#include "game/world/shared_files.h"

namespace datagen {

// What the game uses an entry for, and the size a stand-in gets.
struct GfxSlot {
    int w, h;
    const char* role;  // short, for stand-ins and the contact sheet
};
// Catalog entry of a position 0..GFX_COUNT-1.
GfxSlot gfx_slot(int n);

// Object name of entry n: "GFX_000" ... "GFX_585", in index order.
std::string gfx_name(int n);

class GfxTable {
public:
    // Takes the picture for entry n. Throws if n is out of range, if another
    // module already filled it or if the picture is not 8-bit.
    void put(int n, Bitmap picture);
    bool has(int n) const { return pictures_.at(static_cast<std::size_t>(n)) != nullptr; }
    const BITMAP* get(int n) const { return pictures_.at(static_cast<std::size_t>(n)).get(); }
    // Fills the empty entries with stand-ins.
    void fill_stand_ins();
    std::vector<DatafileObject> objects() const;

private:
    std::array<Bitmap, GFX_COUNT> pictures_;
};

// A stand-in: a box in the colour of its group with its number (and role,
// where there is room).
Bitmap stand_in_picture(int n, const GfxSlot& slot);

}  // namespace datagen
