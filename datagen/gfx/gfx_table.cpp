/*
 * Collects one picture per entry number and hands them over as named datafile objects. Art modules
 * call put first, then fill_stand_ins closes the gaps, and objects runs last because it throws on
 * an empty entry.
 */
#include "datagen/gfx/gfx_table.h"

#include <cstdio>
#include <stdexcept>

#include "datagen/core/draw.h"

namespace datagen {

std::string gfx_name(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "GFX_%03d", n);
    return buf;
}

void GfxTable::put(int n, Bitmap picture) {
    if (n < 0 || n >= GFX_COUNT) throw std::out_of_range("graphics entry " + std::to_string(n) + " does not exist");
    if (!picture || bitmap_color_depth(picture.get()) != 8)
        throw std::invalid_argument("graphics entry " + std::to_string(n) + " must be an 8-bit picture");
    // The checks come before the move, so a rejected picture leaves the slot as it was.
    Bitmap& slot = pictures_[static_cast<std::size_t>(n)];
    if (slot) throw std::logic_error("graphics entry " + std::to_string(n) + " is filled twice");
    slot = std::move(picture);
}

void GfxTable::fill_stand_ins() {
    for (int n = 0; n < GFX_COUNT; ++n)
        if (!has(n)) put(n, stand_in_picture(n, gfx_slot(n)));
}

std::vector<DatafileObject> GfxTable::objects() const {
    std::vector<DatafileObject> out;
    out.reserve(GFX_COUNT);
    for (int n = 0; n < GFX_COUNT; ++n) {
        if (!has(n)) throw std::logic_error("graphics entry " + std::to_string(n) + " is empty");
        out.push_back(bitmap_object(gfx_name(n), get(n)));
    }
    return out;
}

Bitmap stand_in_picture(int n, const GfxSlot& slot) {
    // One hue per hundred entries, so neighbouring groups tell apart.
    static constexpr Ramp hues[] = {ramp::STEEL, ramp::TEAL, ramp::OLIVE, ramp::PURPLE, ramp::BROWN, ramp::PINK};
    // Entries 0 to 585 give 0 to 5, one for each of the six hues. Numbers from 600 on would need a
    // seventh, as the index is not checked.
    const Ramp r = hues[static_cast<std::size_t>(n / 100)];
    Bitmap b = new_bitmap(slot.w, slot.h, shade(r, 1));
    rect(b.get(), 0, 0, slot.w - 1, slot.h - 1, lightest(r));
    const std::string num = std::to_string(n);
    const int cx = slot.w / 2;
    // Picks the largest label that fits: number with role, number alone, tiny digits, or just the
    // frame.
    if (slot.w >= text_width(num) + 2 && slot.h >= 10) {
        text_centre(b.get(), cx, slot.h / 2 - 4, num, colour::WHITE);
        if (slot.h >= 30 && slot.w >= text_width(slot.role) + 4)
            text_centre(b.get(), cx, slot.h / 2 + 8, slot.role, lightest(r));
    } else if (slot.w >= tiny_number_width(n) + 2 && slot.h >= 7) {
        tiny_number(b.get(), cx - tiny_number_width(n) / 2, slot.h / 2 - 2, n, colour::WHITE);
    }
    return b;
}

}  // namespace datagen
