// The story's pages outside the cut-scenes: the stage-1 prologue (565, 567,
// 568, 569), the restart prompts by reason (551 to 554), and the attract
// picture 520 that the menu draws over the title.
//
// Pages under a message line (567 and the restart prompts) keep their
// bottom 12 rows plain: the strip of entry 0 covers them and the question
// is printed there. 565 to 569 also get the button prompt at (295, 177).
#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"
#include "datagen/gfx/scenery.h"
#include "datagen/gfx/story_cast.h"
#include "datagen/gfx/story_scenes.h"
#include "game/world/shared_files.h"

namespace datagen {
namespace {

constexpr int STRIP_Y = 188;  // where the message strip begins

Bitmap page() { return new_bitmap(PAGE_W, PAGE_H, colour::NEAR_BLACK); }

// Under the message strip: a plain dark band, so nothing shows half cut.
void strip_band(BITMAP* b) { rectfill(b, 0, STRIP_Y - 2, PAGE_W - 1, PAGE_H - 1, shade(ramp::NIGHT, 0)); }

// The lab by night: the compound under a starry sky and the red planet.
Bitmap secret_lab() {
    Bitmap b = page();
    BITMAP* p = b.get();
    night_sky(p, 565);
    planet(p, 60, 46, 20);
    ridge(p, 150, 8, 220, 5650, shade(ramp::NIGHT, 2));
    light_beam(p, 180, 126, 120, 0, 150, 0, 0.45);
    lab_compound(p, 156, false);
    ridge(p, 170, 6, 200, 5651, shade(ramp::BROWN, 2));
    ridge(p, 182, 5, 140, 5652, shade(ramp::BROWN, 1));
    rectfill(p, 0, 157, PAGE_W - 1, 160, shade(ramp::BROWN, 3));
    caption_lines(p, 8, {"SOMEWHERE IN THE DESERT...", "A LAB THAT IS ON NO MAP."});
    return b;
}

// Rows of cadets asleep in tubes, a scientist at the monitors.
Bitmap tube_hall() {
    Bitmap b = page();
    BITMAP* p = b.get();
    lab_room(p, 150);
    const Bitmap sleeper = figure(Who::Cadet, pose::stand(), 40);
    for (int i = 0; i < 5; ++i) stasis_tube(p, 14 + i * 44, 160, 30, 84, sleeper.get());
    monitor(p, 236, 60, 306, 110, ramp::ALIEN);
    text(p, 244, 66, "DNA", shade(ramp::ALIEN, 7));
    bevel_box(p, 230, 112, 312, 150, ramp::STEEL, 3);
    const Bitmap doc = figure(Who::Scientist, pose::point(), 52);
    place(p, doc.get(), 262, 166, true);
    caption(p, 8, "THEY CALL YOU A CADET.");
    strip_band(p);
    return b;
}

// The scientist over the sleeping cadet: the last treatment is ready.
Bitmap treatment() {
    Bitmap b = page();
    BITMAP* p = b.get();
    lab_room(p, 140);
    // An operating table with the cadet on it, a lamp above.
    light_beam(p, 150, 20, 70, 150, 230, 150, 0.6);
    rectfill(p, 150, 14, 152, 20, shade(ramp::STEEL, 2));
    rectfill(p, 80, 140, 220, 146, shade(ramp::CHROME, 5));
    hline(p, 80, 140, 220, shade(ramp::CHROME, 7));
    rectfill(p, 90, 147, 96, 176, shade(ramp::STEEL, 1));
    rectfill(p, 204, 147, 210, 176, shade(ramp::STEEL, 1));
    const Bitmap cadet = figure(Who::Cadet, pose::stand(), 56);
    place_lying(p, cadet.get(), 150, 140, true);
    const Bitmap doc = figure(Who::Scientist, pose::point(), 84);
    place(p, doc.get(), 262, 186, true);
    // A syringe of glowing green in the scientist's hand.
    rectfill(p, 198, 118, 214, 121, shade(ramp::ALIEN, 5));
    hline(p, 192, 119, 197, shade(ramp::CHROME, 6));
    monitor(p, 16, 40, 72, 84, ramp::ALIEN);
    caption_lines(p, 8, {"SUBJECT 7 IS READY.", "BEGIN THE LAST TREATMENT."});
    return b;
}

// The cadet wakes up behind iron bars.
Bitmap lab_cell() {
    Bitmap b = page();
    BITMAP* p = b.get();
    lab_room(p, 150);
    // The cell: a dark niche with a bunk, a barred front.
    rectfill(p, 60, 40, 260, 150, shade(ramp::STEEL, 0));
    ramp_gradient(p, 62, 42, 258, 150, ramp::STEEL, 0.0, 1.5);
    rectfill(p, 70, 126, 140, 134, shade(ramp::CONCRETE, 3));
    hline(p, 70, 126, 140, shade(ramp::CONCRETE, 5));
    rectfill(p, 74, 135, 78, 150, shade(ramp::CONCRETE, 1));
    rectfill(p, 132, 135, 136, 150, shade(ramp::CONCRETE, 1));
    const Bitmap cadet = figure(Who::Cadet, pose::stand(), 70);
    place(p, cadet.get(), 186, 150);
    cell_bars(p, 60, 40, 258, 150);
    // A warning light over the cell.
    circlefill(p, 160, 30, 5, colour::FLASH_RED);
    circle(p, 160, 30, 6, shade(ramp::STEEL, 3));
    caption_lines(p, 8, {"THE BARS ARE IRON. THE DOOR IS SHUT.", "FIND A WAY OUT, CADET."});
    return b;
}

// Restart prompts.

// The hero fallen in the dust under a blood-red sky.
Bitmap fallen() {
    Bitmap b = page();
    BITMAP* p = b.get();
    ramp_gradient(p, 0, 0, PAGE_W - 1, 130, ramp::MAROON, 0.5, 5.0);
    ridge(p, 134, 10, 200, 5510, shade(ramp::MAROON, 1));
    ramp_gradient(p, 0, 140, PAGE_W - 1, STRIP_Y, ramp::BROWN, 2.0, 0.5);
    const Bitmap hero = figure(Who::Hero, pose::stand(), 84);
    place_lying(p, hero.get(), 160, 166, false);
    headline(p, 40, "YOU HAVE FALLEN", ramp::RED);
    text_centre(p, 160, 66, "BUT A HERO GETS UP AGAIN.", shade(ramp::SAND, 7));
    vignette(p, 1.0);
    strip_band(p);
    return b;
}

// The cadets still behind bars.
Bitmap brothers_left() {
    Bitmap b = page();
    BITMAP* p = b.get();
    lab_room(p, 160);
    rectfill(p, 20, 60, 300, 160, shade(ramp::STEEL, 0));
    ramp_gradient(p, 20, 60, 300, 160, ramp::NIGHT, 0.0, 2.0);
    const Bitmap c1 = figure(Who::Cadet, pose::wave(), 70), c2 = figure(Who::Cadet, pose::cheer(), 64),
                 c3 = figure(Who::Cadet, pose::stand(), 68);
    place(p, c1.get(), 70, 160);
    place(p, c2.get(), 130, 160, true);
    place(p, c3.get(), 190, 160);
    place(p, c1.get(), 250, 160, true);
    cell_bars(p, 20, 60, 298, 160);
    headline(p, 16, "RESCUE MORE CADETS!", ramp::YELLOW);
    text_centre(p, 160, 40, "YOUR BROTHERS ARE STILL LOCKED UP.", colour::WHITE);
    strip_band(p);
    return b;
}

// The freighter has reached Mars and spills its waste.
Bitmap mission_failed() {
    Bitmap b = page();
    BITMAP* p = b.get();
    space(p, 5530);
    planet(p, 160, 240, 150);
    freighter(p, 150, 70, 110);
    Rng rng(5531);
    for (int i = 0; i < 26; ++i) {
        const int x = 170 + rng.range(-40, 40), y = 84 + i * 3 + rng.range(0, 4);
        rectfill(p, x, y, x + 3, y + 4, shade(ramp::LIME, 3));
    }
    for (int i = 0; i < 160; ++i)
        circlefill(p, rng.range(50, 270), rng.range(156, 186), rng.range(1, 4), shade(ramp::ALIEN, rng.range(0, 3)));
    headline(p, 14, "MISSION FAILED", ramp::RED);
    text_centre(p, 160, 38, "THE GARBAGE HAS REACHED MARS.", colour::WHITE);
    strip_band(p);
    return b;
}

// The King's crown in the dust, his people mourning.
Bitmap king_lost() {
    Bitmap b = page();
    BITMAP* p = b.get();
    ship_hall(p, 150);
    const Bitmap m = figure(Who::Martian, pose::stand(), 46);
    place(p, m.get(), 60, 150);
    place(p, m.get(), 100, 150);
    place(p, m.get(), 220, 150, true);
    place(p, m.get(), 260, 150, true);
    // The crown lies where the King fell.
    const int cx = 160, cy = 146;
    rectfill(p, cx - 10, cy, cx + 10, cy + 4, shade(ramp::YELLOW, 9));
    for (int i = -1; i <= 1; ++i) triangle(p, cx + i * 8 - 3, cy, cx + i * 8 + 3, cy, cx + i * 8, cy - 8, shade(ramp::YELLOW, 11));
    putpixel(p, cx, cy + 2, colour::FLASH_RED);
    light_beam(p, cx, 10, cx - 30, 160, cx + 30, 160, 0.5);
    headline(p, 20, "THE KING IS LOST", ramp::ALIEN);
    text_centre(p, 160, 44, "PROTECT THE KING!", colour::WHITE);
    strip_band(p);
    return b;
}

// Attract: a poster panel over the middle of the title. Everything outside
// the panel stays transparent, so the title's letters, city and strip show.
Bitmap attract() {
    Bitmap b = new_bitmap(PAGE_W, PAGE_H, colour::TRANSPARENT);
    BITMAP* p = b.get();
    constexpr int X0 = 92, Y0 = 22, X1 = 227, Y1 = 168;
    Bitmap panel = new_bitmap(X1 - X0 + 1, Y1 - Y0 + 1, colour::NEAR_BLACK);
    BITMAP* q = panel.get();
    const int w = q->w, h = q->h;
    sunset_sky(q, 100);
    planet(q, 100, 30, 18);
    ridge(q, 96, 6, 90, 5201, shade(ramp::PURPLE, 1));
    rectfill(q, 0, 100, w - 1, h - 1, shade(ramp::PURPLE, 0));
    // The hero holds the X-gun low: friend or foe is still the player's call.
    Pose wary = pose::stand();
    wary.front_arm = 0.7;
    wary.front_elbow = 0.5;
    wary.holds_gun = true;
    const Bitmap hero = figure(Who::Hero, wary, 56), martian = figure(Who::Martian, pose::wave(), 44),
                 cadet = figure(Who::Cadet, pose::wave(), 34);
    place(q, cadet.get(), 22, 110);
    place(q, hero.get(), 54, 108);
    place(q, martian.get(), 108, 108, true);
    const char* lines[] = {"ONE CADET.", "TWO WORLDS.", "THREE PATHS."};
    for (int i = 0; i < 3; ++i)
        text_shaded(q, w / 2 - text_width(lines[i]) / 2, 114 + i * 10, lines[i], 1, 1, ramp::AMBER, 3.0, 0.0,
                    colour::NEAR_BLACK);
    // The menu pages' frame: near-black edge, steel bevel.
    rect(q, 0, 0, w - 1, h - 1, colour::NEAR_BLACK);
    rect(q, 1, 1, w - 2, h - 2, shade(ramp::STEEL, 3));
    hline(q, 2, 1, w - 3, shade(ramp::STEEL, 6));
    replace_colour(q, 0, colour::NEAR_BLACK);
    blit(q, p, 0, 0, X0, Y0, w, h);
    return b;
}

}  // namespace

void add_story_page_art(GfxTable& t) {
    t.put(GFX_PROLOGUE_OPENING, secret_lab());
    t.put(GFX_PROLOGUE_QUESTION, tube_hall());
    t.put(GFX_PROLOGUE_AFTER_VIDEO, treatment());
    t.put(GFX_PROLOGUE_LAST, lab_cell());
    t.put(GFX_RESTART_PICTURE, fallen());
    t.put(GFX_RESTART_PICTURE + 1, brothers_left());
    t.put(GFX_RESTART_PICTURE + 2, mission_failed());
    t.put(GFX_RESTART_PICTURE + 3, king_lost());
    t.put(GFX_ATTRACT_PICTURE, attract());
}

}  // namespace datagen
