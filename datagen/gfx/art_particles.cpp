// Small flying things: debris, sparks and gore (12-15), the hand grenade
// (350-353), droplets of water, blood or acid (368-371) and the rocket or
// tank shell (473).
//
// The game draws them at (0, +18) from their record (the rocket at (0, -18)),
// as stored while they move right and mirrored while they move left. The
// settled pieces lie flat, so their last row is where they rest.
#include <utility>

#include "datagen/core/draw.h"
#include "datagen/gfx/figure_rig.h"
#include "datagen/gfx/npc_art.h"

namespace datagen {
namespace {

using namespace rig;
using namespace npc;

// A tumbling scrap: a dark chunk with a red wet side and a hot spark
// flying off behind it, so the one picture passes for gore, rubble and
// sparks alike. Three quarter-turns make the tumble.
void add_debris(GfxTable& t) {
    const Bitmap chunk = sprite_from_art(
        {
            "..gG..",
            ".gGGr.",
            "gGgrR.",
            ".grRR.",
            "..r...",
        },
        {{'g', shade(ramp::CONCRETE, 2)}, {'G', shade(ramp::CONCRETE, 4)}, {'r', shade(ramp::MAROON, 4)},
         {'R', shade(ramp::RED, 4)}});
    for (int f = 0; f < 3; ++f) {
        Bitmap b = new_bitmap(8, 6);
        const Bitmap turned = rotated(chunk.get(), 90.0 * f);
        const Box box = opaque_box(turned.get());
        draw_sprite(b.get(), turned.get(), 5 - box.x - box.w, 3 - box.y - box.h / 2);
        // The spark trails behind the chunk (it flies to the right).
        putpixel(b.get(), 0, 2 + (f % 2), shade(ramp::AMBER, 0));
        putpixel(b.get(), 1, 2 + (f % 2), colour::BULLET);
        if (f == 1) putpixel(b.get(), 7, 1, shade(ramp::AMBER, 2));
        put_sprite(t, GFX_DEBRIS + f, std::move(b));
    }
    // Settled: a little heap and a smear on the floor.
    put_sprite(t, GFX_DEBRIS_SETTLED, sprite_from_art(
                  {
                      "...gG...",
                      "..gGGr..",
                      ".rgrRRr.",
                      "rrRrrRrr",
                  },
                  {{'g', shade(ramp::CONCRETE, 2)}, {'G', shade(ramp::CONCRETE, 4)}, {'r', shade(ramp::MAROON, 3)},
                   {'R', shade(ramp::RED, 3)}}));
}

// The pineapple grenade: a ribbed olive body, a grey fuse head with its
// lever, turning a quarter each frame; the still one (353) lies on its side.
void add_grenade(GfxTable& t) {
    const Bitmap g = sprite_from_art(
        {
            "..ss..",
            ".sSsl.",
            ".oOo.l",
            "oOoOo.",
            "oOoOo.",
            ".oOo..",
        },
        {{'o', shade(ramp::OLIVE, 2)}, {'O', shade(ramp::OLIVE, 5)}, {'s', shade(ramp::GREY, 6)},
         {'S', shade(ramp::GREY, 10)}, {'l', shade(ramp::GREY, 8)}});
    for (int f = 0; f < 4; ++f) {
        Bitmap b = new_bitmap(8, 8);
        const Bitmap turned = rotated(g.get(), 90.0 * f);
        const Box box = opaque_box(turned.get());
        draw_sprite(b.get(), turned.get(), 4 - box.x - box.w / 2, 4 - box.y - box.h / 2);
        outline(b.get(), colour::NEAR_BLACK);
        if (f == 3) {
            // Lying still: put it on the last row.
            Bitmap rest = new_bitmap(8, 8);
            paste_on_floor(rest.get(), b.get(), 4, 7);
            put_sprite(t, GFX_GRENADE + f, std::move(rest));
        } else {
            put_sprite(t, GFX_GRENADE + f, std::move(b));
        }
    }
}

// A drop of water, most of all: splashes, drips, wet walkers and falls
// throw them; blood and acid drool share the picture, so it is a plain
// glossy drop. It stretches and rounds as it falls and flattens when it
// lands.
void add_droplets(GfxTable& t) {
    const int dark = shade(ramp::WATER, 2), mid = shade(ramp::WATER, 4), light = shade(ramp::ICE, 3);
    const std::initializer_list<ArtColour> legend = {{'d', dark}, {'m', mid}, {'l', light}, {'w', colour::WHITE}};
    put_sprite(t, GFX_DROPLET, sprite_from_art({".m..", ".m..", "mlm.", "mwmd", "mmmd", ".dd."}, legend));
    put_sprite(t, GFX_DROPLET + 1, sprite_from_art({"....", ".m..", "mlm.", "mwmd", "mmmd", ".dd."}, legend));
    put_sprite(t, GFX_DROPLET + 2, sprite_from_art({"....", "....", ".mm.", "mwlm", "mmmd", ".dd."}, legend));
    put_sprite(t, GFX_DROPLET_SETTLED, sprite_from_art({".mlm..", "dmmmmd"}, legend));
}

// The rocket: a grey body with a red nose, fins at the tail and a flame
// behind, flying right.
void add_rocket(GfxTable& t) {
    put_sprite(t, GFX_ROCKET, sprite_from_art(
                   {
                       "...ff...........",
                       "yYOFcCCCCCCCCrR.",
                       "YwOFgGGGGGGGGrRR",
                       "yYOFggggggggGrR.",
                       "...ff...........",
                       "................",
                   },
                   {{'y', shade(ramp::FLAME, 2)}, {'Y', shade(ramp::FLAME, 4)}, {'w', colour::WHITE},
                    {'O', shade(ramp::FLAME, 5)}, {'F', shade(ramp::GREY, 3)}, {'f', shade(ramp::GREY, 4)},
                    {'g', shade(ramp::GREY, 6)}, {'G', shade(ramp::GREY, 9)}, {'c', shade(ramp::GREY, 10)},
                    {'C', shade(ramp::GREY, 12)}, {'r', shade(ramp::RED, 4)}, {'R', shade(ramp::RED, 7)}}));
}

}  // namespace

void add_particle_art(GfxTable& t) {
    add_debris(t);
    add_grenade(t);
    add_droplets(t);
    add_rocket(t);
}

}  // namespace datagen
