// The cut-scenes after a stage (522 to 550) and the picture of the closing
// pages (521). Each scene tells the story's next step in one picture with a
// caption at the top; the bottom right stays free for the button prompt at
// (295, 177). Scenes that end with a question on the message line (523,
// 525, 527 and 537) keep their bottom 12 rows plain for the strip.
//
// 528 is also the editor's title: it prints its tile-set question centred
// on black between y 52 and 118 and two lines at 160 and 168, so the
// scene's figures stand at the sides.
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"
#include "datagen/gfx/scenery.h"
#include "datagen/gfx/story_cast.h"
#include "datagen/gfx/story_scenes.h"
#include "game/world/shared_files.h"

namespace datagen {
namespace {

constexpr int STRIP_Y = 188;

Bitmap page() { return new_bitmap(PAGE_W, PAGE_H, colour::NEAR_BLACK); }

void strip_band(BITMAP* b) { rectfill(b, 0, STRIP_Y - 2, PAGE_W - 1, PAGE_H - 1, shade(ramp::NIGHT, 0)); }

// Every page covers the screen: what was index 0 becomes near-black.
Bitmap done(Bitmap b) {
    replace_colour(b.get(), 0, colour::NEAR_BLACK);
    return b;
}

// An open parachute over a figure hanging at (x, y).
void parachute(BITMAP* b, int x, int y, int span) {
    const int top = y - span;
    for (int i = 0; i < 5; ++i) {
        const int x0 = x - span / 2 + i * span / 5, x1 = x0 + span / 5;
        const int pts[] = {x0, top + 8, x1, top + 8, (x0 + x1) / 2 + 1, top - 2};
        polygon(b, 3, pts, i & 1 ? shade(ramp::SKY, 11) : colour::WHITE);
    }
    arc(b, x, top + 8, itofix(0), itofix(128), span / 2, shade(ramp::SKY, 8));
    ellipsefill(b, x, top + 2, span / 2, 8, shade(ramp::SKY, 10));
    ellipsefill(b, x - span / 6, top, span / 5, 4, colour::WHITE);
    for (int i = -2; i <= 2; ++i) line(b, x + i * span / 5, top + 8, x, y, shade(ramp::CHROME, 5));
}

// 521: deep space with the two worlds, calm and dark where the texts go.
Bitmap closing_pages() {
    Bitmap b = page();
    BITMAP* p = b.get();
    space(p, 521);
    // Keep the text band quiet: only faint stars there.
    ramp_gradient(p, 0, 78, PAGE_W - 1, PAGE_H - 1, ramp::SKY, 0.6, 0.0);
    star_field(p, 0, 80, PAGE_W - 1, PAGE_H - 1, 40, 5211);
    planet(p, 290, 34, 44);
    earth(p, 34, 40, 16);
    saucer(p, 170, 44, false);
    return done(std::move(b));
}

// 522: the freighter blows apart in orbit; an escape pod streaks away.
Bitmap freighter_destroyed() {
    Bitmap b = page();
    BITMAP* p = b.get();
    space(p, 522);
    earth(p, 70, 230, 120);
    freighter(p, 120, 110, 130);
    explosion(p, 200, 106, 44, 5221);
    explosion(p, 150, 118, 26, 5222);
    line(p, 250, 150, 300, 172, shade(ramp::FLAME, 2));
    circlefill(p, 252, 150, 3, shade(ramp::CHROME, 6));
    caption(p, 8, "THE GARBAGE WILL NEVER REACH MARS!");
    return done(std::move(b));
}

// 523: Mars cheers its hero.
Bitmap mars_welcome() {
    Bitmap b = page();
    BITMAP* p = b.get();
    ramp_gradient(p, 0, 0, PAGE_W - 1, 130, ramp::ORANGE, 4.0, 9.5);
    earth(p, 260, 36, 10);
    mars_ground(p, 140, 5230);
    const Bitmap hero = figure(Who::Hero, pose::wave(), 66), king = figure(Who::MartianKing, pose::wave(), 58);
    const Bitmap m1 = figure(Who::Martian, pose::cheer(), 48), m2 = figure(Who::Martian, pose::wave(), 46);
    place(p, m1.get(), 40, 176);
    place(p, m2.get(), 80, 172);
    place(p, hero.get(), 140, 180);
    place(p, king.get(), 196, 180, true);
    place(p, m1.get(), 250, 174, true);
    place(p, m2.get(), 290, 172, true);
    caption(p, 8, "MARS IS SAFE, AND ITS PEOPLE CHEER.");
    strip_band(p);
    return done(std::move(b));
}

// 524: the mothership goes down in flames over the night sea.
Bitmap mothership_down() {
    Bitmap b = page();
    BITMAP* p = b.get();
    night_sky(p, 524);
    sea(p, 130, true);
    mothership(p, 180, 80, 170);
    explosion(p, 150, 78, 36, 5241);
    explosion(p, 222, 86, 24, 5242);
    explosion(p, 190, 66, 18, 5243);
    // Its glow on the water: broken streaks of fire light.
    Rng rng(5244);
    for (int y = 134; y < 196; y += 2) {
        const int spread = (y - 130) * 3 / 2;
        for (int k = 0; k < 3; ++k) {
            const int x = 180 + rng.range(-spread, spread), len = rng.range(3, 10);
            hline(p, x, y, x + len, shade(ramp::FLAME, rng.range(1, 4)));
        }
    }
    gsub(p, 30, 162, 60, false);
    caption(p, 8, "THE MOTHERSHIP GOES DOWN IN FLAMES!");
    return done(std::move(b));
}

// 525: dawn on the beach: the invasion is over.
Bitmap beach_dawn() {
    Bitmap b = page();
    BITMAP* p = b.get();
    sunset_sky(p, 120);
    circlefill(p, 230, 120, 22, shade(ramp::YELLOW, 12));
    sea(p, 120, false);
    ridge(p, 160, 6, 300, 5250, shade(ramp::SAND, 5));
    const Bitmap hero = figure(Who::Hero, pose::point(), 64), soldier = figure(Who::Soldier, pose::stand(), 58);
    const Bitmap cadet = figure(Who::Cadet, pose::cheer(), 44), agent = figure(Who::Agent, pose::stand(), 58);
    place(p, soldier.get(), 40, 180);
    place(p, agent.get(), 76, 180);
    place(p, cadet.get(), 110, 182);
    place(p, hero.get(), 160, 182);
    place(p, cadet.get(), 200, 182, true);
    caption(p, 8, "THE INVASION IS OVER.");
    strip_band(p);
    return done(std::move(b));
}

// 526: the sea lab bursts; the G-SUB carries the King away.
Bitmap sea_lab_gone() {
    Bitmap b = page();
    BITMAP* p = b.get();
    underwater(p, 526);
    // The lab: domes on the sea floor, breaking apart.
    ellipsefill(p, 210, 168, 80, 34, shade(ramp::STEEL, 2));
    ellipsefill(p, 210, 164, 74, 28, shade(ramp::STEEL, 3));
    ellipsefill(p, 150, 176, 36, 20, shade(ramp::STEEL, 2));
    explosion(p, 200, 150, 40, 5261);
    explosion(p, 250, 166, 22, 5262);
    gsub(p, 30, 80, 80, true);
    const Bitmap king = figure(Who::MartianKing, pose::wave(), 22);
    place(p, king.get(), 70, 76);
    caption(p, 8, "THE LAB IS GONE. THE KING IS FREE!");
    return done(std::move(b));
}

// 527: the King names the hero one of his own.
Bitmap royal_honour() {
    Bitmap b = page();
    BITMAP* p = b.get();
    ship_hall(p, 170);
    light_beam(p, 160, 0, 110, 175, 210, 175, 0.45);
    const Bitmap king = figure(Who::MartianKing, pose::point(), 64), hero = figure(Who::Hero, pose::stand(), 72);
    const Bitmap m = figure(Who::Martian, pose::cheer(), 46);
    place(p, hero.get(), 130, 180);
    place(p, king.get(), 186, 180, true);
    place(p, m.get(), 40, 178);
    place(p, m.get(), 80, 176);
    place(p, m.get(), 244, 176, true);
    place(p, m.get(), 278, 176, true);
    caption(p, 8, "THE KING CALLS YOU ONE OF HIS OWN.");
    strip_band(p);
    return done(std::move(b));
}

// 528: out of the lab, the hero leads the cadets away from the burning
// compound.
Bitmap breakout() {
    Bitmap b = page();
    BITMAP* p = b.get();
    night_sky(p, 528);
    ridge(p, 150, 8, 220, 5280, shade(ramp::NIGHT, 2));
    lab_compound(p, 156, true);
    ridge(p, 168, 5, 200, 5281, shade(ramp::BROWN, 2));
    ridge(p, 182, 4, 140, 5282, shade(ramp::BROWN, 1));
    const Bitmap hero = figure(Who::Hero, pose::run(1), 70), c1 = figure(Who::Cadet, pose::run(3), 44),
                 c2 = figure(Who::Cadet, pose::run(0), 42);
    place(p, hero.get(), 34, 192, true);
    place(p, c1.get(), 76, 190, true);
    place(p, c2.get(), 108, 188, true);
    caption(p, 8, "YOU BROKE OUT OF THE LAB!");
    return done(std::move(b));
}

// 529: dawn over the desert; a cave in the cliffs offers a hiding place.
Bitmap desert_dawn() {
    Bitmap b = page();
    BITMAP* p = b.get();
    sunset_sky(p, 130);
    // Cliffs on the right with a dark cave mouth.
    const int cliff[] = {180, 200, 190, 90, 230, 70, 280, 78, 320, 60, 320, 200};
    polygon(p, 6, cliff, shade(ramp::BROWN, 3));
    for (int y = 80; y < 200; y += 9) hline(p, 196 + (200 - y) / 8, y, 319, shade(ramp::BROWN, 2));
    ellipsefill(p, 262, 150, 24, 26, colour::NEAR_BLACK);
    rectfill(p, 238, 150, 286, 176, colour::NEAR_BLACK);
    dunes(p, 160, 5290);
    const Bitmap hero = figure(Who::Hero, pose::point(), 60), c = figure(Who::Cadet, pose::stand(), 40);
    place(p, hero.get(), 90, 184);
    place(p, c.get(), 56, 186);
    place(p, c.get(), 34, 184);
    caption_lines(p, 8, {"SOLDIERS WILL COME. THE DESERT", "HAS ONE PLACE TO HIDE..."});
    return done(std::move(b));
}

// 530: on a hilltop at dusk, a strange light in the clouds.
Bitmap strange_light() {
    Bitmap b = page();
    BITMAP* p = b.get();
    sunset_sky(p, 140);
    saucer(p, 230, 52, false);
    light_beam(p, 230, 58, 200, 140, 260, 140, 0.3);
    ridge(p, 128, 10, 240, 5300, shade(ramp::PURPLE, 2));
    ridge(p, 150, 20, 400, 5301, shade(ramp::FOREST, 1));
    const Bitmap hero = figure(Who::Hero, pose::point(), 60), c = figure(Who::Cadet, pose::stand(), 40);
    place(p, hero.get(), 110, 176);
    place(p, c.get(), 78, 176);
    place(p, c.get(), 56, 178);
    caption_lines(p, 8, {"THE CHASE IS OVER, FOR NOW...", "BUT WHAT IS THAT LIGHT?"});
    return done(std::move(b));
}

// 531: first contact in the rain: Martians by their landed saucer.
Bitmap first_contact() {
    Bitmap b = page();
    BITMAP* p = b.get();
    storm_sky(p, 120, 531);
    jungle(p, 160, 5310, true);
    saucer(p, 236, 128, false);
    light_beam(p, 236, 134, 200, 170, 272, 170, 0.5);
    const Bitmap hero = figure(Who::Hero, pose::stand(), 76), c = figure(Who::Cadet, pose::stand(), 50);
    const Bitmap m1 = figure(Who::Martian, pose::wave(), 60), m2 = figure(Who::Martian, pose::stand(), 56);
    place(p, c.get(), 44, 186);
    place(p, hero.get(), 90, 188);
    place(p, m1.get(), 200, 186, true);
    place(p, m2.get(), 244, 184, true);
    rain(p, 260, 5311);
    caption_lines(p, 8, {"FIRST CONTACT.", "THEY ARE NOT FROM AROUND HERE."});
    return done(std::move(b));
}

// 532: the cadets are home at last.
Bitmap cadets_home() {
    Bitmap b = page();
    BITMAP* p = b.get();
    sunset_sky(p, 150);
    city(p, 5320);
    // The home: a brick house with a lit door.
    rectfill(p, 110, 90, 250, 168, shade(ramp::MAROON, 3));
    for (int y = 94; y < 168; y += 6) hline(p, 110, y, 250, shade(ramp::MAROON, 2));
    triangle(p, 100, 92, 260, 92, 180, 56, shade(ramp::NIGHT, 2));
    rectfill(p, 166, 122, 194, 168, shade(ramp::AMBER, 2));
    for (int x : {126, 214}) {
        rectfill(p, x, 106, x + 20, 124, shade(ramp::AMBER, 1));
        rect(p, x, 106, x + 20, 124, shade(ramp::BROWN, 1));
    }
    text_centre(p, 180, 80, "HOME", shade(ramp::YELLOW, 10));
    rectfill(p, 0, 169, PAGE_W - 1, PAGE_H - 1, shade(ramp::CONCRETE, 2));
    const Bitmap hero = figure(Who::Hero, pose::wave(), 64), c1 = figure(Who::Cadet, pose::cheer(), 42),
                 c2 = figure(Who::Cadet, pose::wave(), 40);
    place(p, hero.get(), 60, 186);
    place(p, c1.get(), 150, 184, true);
    place(p, c2.get(), 206, 184, true);
    place(p, c1.get(), 236, 186, true);
    caption(p, 8, "YOUR BROTHERS ARE HOME AT LAST.");
    return done(std::move(b));
}

// 533: the news: the city has seen the hero's face.
Bitmap on_the_news() {
    Bitmap b = page();
    BITMAP* p = b.get();
    rectfill(p, 0, 0, PAGE_W - 1, PAGE_H - 1, shade(ramp::NIGHT, 1));
    // A shop window full of television sets, each with the hero's face.
    const Bitmap face = figure(Who::Hero, pose::stand(), 150);
    const int face_top = face->h - 150;
    for (int i = 0; i < 3; ++i) {
        const int x = 30 + i * 92;
        bevel_box(p, x, 40, x + 80, 104, ramp::STEEL, 1);
        ramp_gradient(p, x + 5, 45, x + 75, 99, ramp::SKY, 6.0, 9.0);
        masked_blit(face.get(), p, face->w / 2 - 30, face_top - 2, x + 8, 45, 62, 43);
        rectfill(p, x + 5, 88, x + 75, 99, shade(ramp::RED, 5));
        text(p, x + 16, 90, "WANTED", colour::WHITE);
        for (int y = 46; y < 88; y += 3) hline(p, x + 5, y, x + 75, shade(ramp::SKY, 5));
    }
    rectfill(p, 0, 110, PAGE_W - 1, 116, shade(ramp::STEEL, 2));
    rectfill(p, 0, 117, PAGE_W - 1, PAGE_H - 1, shade(ramp::CONCRETE, 1));
    const Bitmap hero = figure(Who::Hero, pose::stand(), 70);
    place(p, hero.get(), 240, 190, true);
    const Bitmap cop = figure(Who::Police, pose::point(), 60);
    place(p, cop.get(), 40, 188);
    caption_lines(p, 8, {"NEWS FLASH: GENETIC FREAK LOOSE!", "THE CITY HAS SEEN YOUR FACE."});
    return done(std::move(b));
}

// 534: the sewer opens out of the city into the wild.
Bitmap sewer_exit() {
    Bitmap b = page();
    BITMAP* p = b.get();
    day_sky(p, 120);
    jungle(p, 150, 5340, false);
    // The end of a concrete pipe frames the view.
    rectfill(p, 0, 0, 60, PAGE_H - 1, shade(ramp::CONCRETE, 1));
    rectfill(p, 260, 0, PAGE_W - 1, PAGE_H - 1, shade(ramp::CONCRETE, 1));
    ellipse(p, 160, 110, 112, 100, shade(ramp::CONCRETE, 3));
    for (int y = 0; y < PAGE_H; ++y)
        for (int x = 0; x < PAGE_W; ++x) {
            const double dx = (x - 160) / 110.0, dy = (y - 110) / 98.0;
            if (dx * dx + dy * dy > 1.0) putpixel(p, x, y, dither_on(x, y, 0.2) ? shade(ramp::CONCRETE, 2) : shade(ramp::CONCRETE, 1));
        }
    // Sewer water running out.
    rectfill(p, 60, 176, 260, 199, shade(ramp::OLIVE, 1));
    for (int x = 70; x < 250; x += 14) hline(p, x, 180 + (x / 14) % 3 * 5, x + 6, shade(ramp::OLIVE, 3));
    const Bitmap hero = figure(Who::Hero, pose::stand(), 80);
    place(p, hero.get(), 110, 184);
    caption_lines(p, 8, {"THE SEWER LEADS OUT OF THE CITY...", "INTO THE WILD."});
    return done(std::move(b));
}

// 535: tranquilized and captured by the suits.
Bitmap captured() {
    Bitmap b = page();
    BITMAP* p = b.get();
    rectfill(p, 0, 0, PAGE_W - 1, PAGE_H - 1, shade(ramp::NIGHT, 0));
    city(p, 5350);
    light_beam(p, 160, 40, 90, 190, 240, 190, 0.6);
    helicopter(p, 160, 36, 80);
    rectfill(p, 0, 170, PAGE_W - 1, PAGE_H - 1, shade(ramp::CONCRETE, 1));
    const Bitmap hero = figure(Who::Hero, pose::stand(), 70);
    place_lying(p, hero.get(), 160, 182, true);
    // The dart.
    line(p, 176, 168, 184, 162, shade(ramp::CHROME, 6));
    putpixel(p, 185, 161, colour::FLASH_RED);
    const Bitmap agent = figure(Who::Agent, pose::point(), 66), agent2 = figure(Who::Agent, pose::aim(), 64);
    place(p, agent.get(), 70, 186);
    place(p, agent2.get(), 262, 186, true);
    caption(p, 8, "TRANQUILIZED AND CAPTURED!");
    return done(std::move(b));
}

// 536: the interrogation room.
Bitmap interrogation() {
    Bitmap b = page();
    BITMAP* p = b.get();
    interrogation_room(p, 150);
    const Bitmap hero = figure(Who::Hero, pose::arms_tied(), 72), boss = figure(Who::Agent, pose::point(), 74);
    place(p, hero.get(), 100, 170);
    place(p, boss.get(), 226, 170, true);
    // The table between them.
    rectfill(p, 120, 140, 206, 146, shade(ramp::STEEL, 3));
    hline(p, 120, 140, 206, shade(ramp::CHROME, 5));
    rectfill(p, 126, 147, 130, 180, shade(ramp::STEEL, 1));
    rectfill(p, 196, 147, 200, 180, shade(ramp::STEEL, 1));
    caption_lines(p, 8, {"THE SUITS HAVE AN OFFER.", "\"WE KNOW WHAT YOU ARE, CADET.\""});
    return done(std::move(b));
}

// 537: the briefing: the mission question follows on the message line.
Bitmap briefing() {
    Bitmap b = page();
    BITMAP* p = b.get();
    interrogation_room(p, 150);
    // A big screen with the Martian mothership on a map of the coast.
    bevel_box(p, 60, 34, 260, 124, ramp::STEEL, 2);
    rectfill(p, 66, 40, 254, 118, shade(ramp::TEAL, 0));
    for (int x = 66; x < 254; x += 12) vline(p, x, 40, 118, shade(ramp::TEAL, 1));
    for (int y = 40; y < 118; y += 12) hline(p, 66, y, 254, shade(ramp::TEAL, 1));
    const int coast[] = {66, 118, 66, 60, 100, 70, 120, 96, 150, 104, 170, 118};
    polygon(p, 6, coast, shade(ramp::TEAL, 2));
    mothership(p, 200, 74, 70);
    circle(p, 200, 74, 30, shade(ramp::RED, 7));
    text(p, 176, 102, "TARGET", shade(ramp::RED, 8));
    const Bitmap boss = figure(Who::Agent, pose::point(), 72), hero = figure(Who::Hero, pose::stand(), 70);
    place(p, hero.get(), 40, 184);
    place(p, boss.get(), 266, 184, true);
    caption(p, 8, "HUNT THE MARTIANS FOR US, AND GO FREE.");
    strip_band(p);
    return done(std::move(b));
}

// 538: declined: thrown bound into the lake.
Bitmap thrown_in() {
    Bitmap b = page();
    BITMAP* p = b.get();
    night_sky(p, 538);
    ridge(p, 120, 12, 200, 5380, shade(ramp::NIGHT, 1));
    sea(p, 130, true);
    // A motor boat.
    const int hull[] = {150, 140, 290, 140, 276, 156, 164, 156};
    polygon(p, 4, hull, shade(ramp::STEEL, 2));
    hline(p, 150, 140, 290, shade(ramp::CHROME, 5));
    const Bitmap a = figure(Who::Agent, pose::point(), 56), a2 = figure(Who::Agent, pose::stand(), 56);
    place(p, a.get(), 186, 140, true);
    place(p, a2.get(), 240, 140, true);
    const Bitmap hero = figure(Who::Hero, pose::arms_tied(), 56);
    place_lying(p, hero.get(), 110, 150, true);
    for (int i = 0; i < 6; ++i) circle(p, 96 + i * 7, 158 + (i % 2) * 3, 2, shade(ramp::FROST, 4));
    caption_lines(p, 8, {"WRONG ANSWER, CADET.", "YOU ARE BEING DISPOSED OF..."});
    return done(std::move(b));
}

// 539: accepted: a night drop into the storm.
Bitmap drop_zone() {
    Bitmap b = page();
    BITMAP* p = b.get();
    storm_sky(p, 150, 539);
    sea(p, 150, true);
    aircraft(p, 90, 50, 110);
    const Bitmap hero = figure(Who::Hero, pose::cheer(), 40);
    place(p, hero.get(), 200, 150);
    parachute(p, 200, 118, 64);
    rain(p, 220, 5391);
    caption_lines(p, 8, {"MISSION ACCEPTED.", "DROP ZONE: THE MARTIAN NEST."});
    return done(std::move(b));
}

// 540: the Martian King receives the hero in the jungle.
Bitmap kings_camp() {
    Bitmap b = page();
    BITMAP* p = b.get();
    rectfill(p, 0, 0, PAGE_W - 1, PAGE_H - 1, shade(ramp::NIGHT, 1));
    stars(p, 60, 60, 540);
    jungle(p, 160, 5400, true);
    // A throne of stone.
    rectfill(p, 200, 130, 250, 170, shade(ramp::CONCRETE, 2));
    rectfill(p, 196, 110, 254, 130, shade(ramp::CONCRETE, 3));
    hline(p, 196, 110, 254, shade(ramp::CONCRETE, 5));
    const Bitmap king = figure(Who::MartianKing, pose::wave(), 60), hero = figure(Who::Hero, pose::stand(), 66);
    const Bitmap m = figure(Who::Martian, pose::stand(), 44);
    place(p, king.get(), 226, 160, true);
    place(p, hero.get(), 96, 184);
    place(p, m.get(), 140, 182);
    place(p, m.get(), 274, 176, true);
    campfire(p, 166, 186);
    caption(p, 8, "THE MARTIAN KING RECEIVES YOU.");
    return done(std::move(b));
}

// 541: the King's vision: Earth's waste loaded for Mars.
Bitmap dump_site_vision() {
    Bitmap b = page();
    BITMAP* p = b.get();
    day_sky(p, 140);
    // Heaps of waste and barrels.
    ridge(p, 150, 22, 120, 5410, shade(ramp::OLIVE, 1));
    Rng rng(5411);
    for (int i = 0; i < 40; ++i) {
        const int x = rng.range(0, PAGE_W - 1), y = rng.range(150, 196);
        rectfill(p, x, y, x + 6, y + 8, shade(ramp::LIME, rng.range(1, 3)));
        hline(p, x, y + 3, x + 6, shade(ramp::YELLOW, 8));
    }
    // The freighter on its launch tower, containers going up.
    rectfill(p, 236, 40, 244, 150, shade(ramp::STEEL, 2));
    for (int y = 44; y < 150; y += 10) line(p, 236, y, 244, y + 10, shade(ramp::STEEL, 4));
    freighter(p, 60, 96, 170);
    line(p, 120, 150, 120, 88, shade(ramp::STEEL, 3));
    rectfill(p, 114, 110, 126, 118, shade(ramp::LIME, 2));
    // A ring of Martian light frames the vision.
    for (int r = 0; r < 3; ++r) ellipse(p, 160, 104, 156 - r, 94 - r, shade(ramp::ALIEN, 5 + r));
    caption_lines(p, 8, {"\"YOUR PEOPLE WANT TO DUMP", "THEIR POISON ON OUR WORLD.\""});
    return done(std::move(b));
}

// 542: a promise between two worlds.
Bitmap handshake() {
    Bitmap b = page();
    BITMAP* p = b.get();
    sunset_sky(p, 150);
    jungle(p, 170, 5420, false);
    const Bitmap hero = figure(Who::Hero, pose::point(), 90), king = figure(Who::MartianKing, pose::point(), 80);
    place(p, hero.get(), 110, 196);
    place(p, king.get(), 214, 196, true);
    caption(p, 8, "YOU PROMISE TO STOP THE FREIGHTER.");
    return done(std::move(b));
}

// 543: a fire by the lake at last.
Bitmap camp_rest() {
    Bitmap b = page();
    BITMAP* p = b.get();
    night_sky(p, 543);
    ridge(p, 118, 14, 260, 5430, shade(ramp::NIGHT, 1));
    sea(p, 124, true);
    rectfill(p, 0, 160, PAGE_W - 1, PAGE_H - 1, shade(ramp::FOREST, 0));
    ridge(p, 160, 4, 200, 5431, shade(ramp::FOREST, 1));
    campfire(p, 170, 178);
    const Bitmap hero = figure(Who::Hero, pose::sit(), 66);
    place(p, hero.get(), 120, 180);
    caption(p, 8, "A FIRE, A REST... YOU ARE ALIVE.");
    return done(std::move(b));
}

// 544: a Martian steps out of the dark.
Bitmap visitor() {
    Bitmap b = page();
    BITMAP* p = b.get();
    night_sky(p, 544);
    ridge(p, 118, 14, 260, 5430, shade(ramp::NIGHT, 1));
    sea(p, 124, true);
    rectfill(p, 0, 160, PAGE_W - 1, PAGE_H - 1, shade(ramp::FOREST, 0));
    ridge(p, 160, 4, 200, 5431, shade(ramp::FOREST, 1));
    campfire(p, 150, 178);
    const Bitmap hero = figure(Who::Hero, pose::stand(), 66), m = figure(Who::Martian, pose::wave(), 50);
    place(p, hero.get(), 96, 182);
    place(p, m.get(), 230, 182, true);
    caption(p, 8, "A MARTIAN STEPS OUT OF THE DARK...");
    return done(std::move(b));
}

// 545: the Martian's plea: the King is held in the sea lab.
Bitmap plea() {
    Bitmap b = page();
    BITMAP* p = b.get();
    underwater(p, 545);
    ellipsefill(p, 200, 176, 90, 30, shade(ramp::STEEL, 2));
    ellipsefill(p, 200, 170, 60, 24, shade(ramp::STEEL, 4));
    stasis_tube(p, 186, 170, 28, 60, nullptr);
    const Bitmap king = figure(Who::MartianKing, pose::arms_tied(), 40);
    place(p, king.get(), 200, 160);
    gsub(p, 20, 70, 70, true);
    caption_lines(p, 8, {"\"THEY HOLD OUR KING IN THE SEA LAB.", "FIND THE G-SUB, AND SAVE HIM!\""});
    return done(std::move(b));
}

// 546: aboard the freighter as it lifts off.
Bitmap lift_off() {
    Bitmap b = page();
    BITMAP* p = b.get();
    day_sky(p, 160);
    ridge(p, 170, 14, 120, 5460, shade(ramp::OLIVE, 1));
    // The freighter rises nose up on a column of fire.
    Bitmap ship = new_bitmap(160, 60);
    freighter(ship.get(), 10, 30, 140);
    rotate_sprite(p, ship.get(), 196, 34, itofix(192));
    explosion(p, 276, 186, 30, 5461);
    const Bitmap hero = figure(Who::Hero, pose::wave(), 22);
    place(p, hero.get(), 288, 106);
    // The dump site left behind.
    Rng rng(5462);
    for (int i = 0; i < 30; ++i) {
        const int x = rng.range(0, 180), y = rng.range(166, 196);
        rectfill(p, x, y, x + 5, y + 7, shade(ramp::LIME, rng.range(1, 3)));
        hline(p, x, y + 3, x + 5, shade(ramp::YELLOW, 8));
    }
    caption_lines(p, 8, {"YOU'RE ON BOARD.", "NEXT STOP: MARS!"});
    return done(std::move(b));
}

// 547: the G-SUB dives.
Bitmap sub_dives() {
    Bitmap b = page();
    BITMAP* p = b.get();
    underwater(p, 547);
    gsub(p, 80, 100, 120, true);
    caption(p, 8, "THE G-SUB DIVES INTO THE DEEP.");
    return done(std::move(b));
}

// 548: the mothership on the sea floor.
Bitmap target_found() {
    Bitmap b = page();
    BITMAP* p = b.get();
    underwater(p, 548);
    mothership(p, 200, 150, 220);
    gsub(p, 20, 70, 60, true);
    caption_lines(p, 8, {"TARGET: THE MOTHERSHIP'S", "POWER GENERATOR."});
    return done(std::move(b));
}

// 549: the G-SUB in its hidden bay.
Bitmap sub_bay() {
    Bitmap b = page();
    BITMAP* p = b.get();
    rectfill(p, 0, 0, PAGE_W - 1, PAGE_H - 1, shade(ramp::NIGHT, 1));
    // Cave walls and a concrete dock over dark water.
    ridge(p, 40, 30, 90, 5490, shade(ramp::NIGHT, 2));
    rectfill(p, 0, 0, PAGE_W - 1, 30, shade(ramp::NIGHT, 0));
    for (int x = 0; x < PAGE_W; x += 26) triangle(p, x, 30, x + 20, 30, x + 10, 50 + (x % 3) * 6, shade(ramp::NIGHT, 0));
    sea(p, 140, true);
    rectfill(p, 0, 128, 110, 140, shade(ramp::CONCRETE, 3));
    hline(p, 0, 128, 110, shade(ramp::CONCRETE, 5));
    for (int x = 10; x < 110; x += 24) rectfill(p, x, 141, x + 4, 170, shade(ramp::CONCRETE, 1));
    for (int x = 20; x < PAGE_W; x += 60) {
        circlefill(p, x, 60, 3, shade(ramp::AMBER, 2));
        light_beam(p, x, 62, x - 20, 140, x + 20, 140, 0.2);
    }
    gsub(p, 130, 142, 130, false);
    // The water laps over the lower hull.
    for (int y = 146; y < 168; ++y)
        for (int x = 128; x < 264; ++x)
            if (in_ramp(ramp::YELLOW, getpixel(p, x, y)) || getpixel(p, x, y) == colour::NEAR_BLACK)
                putpixel(p, x, y, dither_on(x, y, 0.35 + (y - 146) * 0.03) ? shade(ramp::WATER, 1) : shade(ramp::YELLOW, 4));
    const Bitmap hero = figure(Who::Hero, pose::point(), 60);
    place(p, hero.get(), 70, 128);
    caption(p, 8, "THE G-SUB! NOW TO FIND THE SEA LAB...");
    return done(std::move(b));
}

// 550, drawn over 549: a sonar screen slides over the bay. Only the frame
// and its readings are opaque; the window shows 549 through index 0.
Bitmap sonar_overlay() {
    Bitmap b = new_bitmap(PAGE_W, PAGE_H, colour::TRANSPARENT);
    BITMAP* p = b.get();
    constexpr int CX = 160, CY = 96, R = 78;
    for (int y = 0; y < PAGE_H; ++y)
        for (int x = 0; x < PAGE_W; ++x) {
            const int dx = x - CX, dy = y - CY;
            if (dx * dx + dy * dy > R * R) putpixel(p, x, y, dither_on(x, y, 0.3) ? shade(ramp::STEEL, 1) : shade(ramp::NIGHT, 1));
        }
    circle(p, CX, CY, R, shade(ramp::ALIEN, 5));
    circle(p, CX, CY, R + 1, shade(ramp::STEEL, 4));
    circle(p, CX, CY, R + 2, colour::NEAR_BLACK);
    // Range rings and the cross hair: thin opaque lines over the window.
    for (int r : {26, 52}) circle(p, CX, CY, r, shade(ramp::ALIEN, 3));
    hline(p, CX - R, CY, CX + R, shade(ramp::ALIEN, 3));
    vline(p, CX, CY - R, CY + R, shade(ramp::ALIEN, 3));
    // The contact: the sea lab, far ahead.
    circlefill(p, CX + 36, CY - 30, 8, shade(ramp::ALIEN, 1));
    circlefill(p, CX + 36, CY - 30, 4, shade(ramp::ALIEN, 7));
    circle(p, CX + 36, CY - 30, 8, shade(ramp::ALIEN, 6));
    text(p, CX + 48, CY - 34, "LAB", shade(ramp::ALIEN, 7));
    caption_lines(p, 178, {"SONAR CONTACT: THE SEA LAB."});
    return b;
}

}  // namespace

void add_cutscene_art(GfxTable& t) {
    t.put(GFX_CLOSING_PAGE, closing_pages());
    t.put(GFX_SCENE_10A, freighter_destroyed());
    t.put(GFX_SCENE_10A + 1, mars_welcome());
    t.put(GFX_SCENE_10B, mothership_down());
    t.put(GFX_SCENE_10B + 1, beach_dawn());
    t.put(GFX_SCENE_10C, sea_lab_gone());
    t.put(GFX_SCENE_10C + 1, royal_honour());
    t.put(GFX_SCENE_1, breakout());
    t.put(GFX_SCENE_1 + 1, desert_dawn());
    t.put(GFX_SCENE_3, strange_light());
    t.put(GFX_SCENE_4, first_contact());
    t.put(GFX_SCENE_6, cadets_home());
    t.put(GFX_SCENE_6 + 1, on_the_news());
    t.put(GFX_SCENE_7A, sewer_exit());
    t.put(GFX_SCENE_7B, captured());
    t.put(GFX_SCENE_7B + 1, interrogation());
    t.put(GFX_SCENE_7B + 2, briefing());
    t.put(GFX_MISSION_DECLINED, thrown_in());
    t.put(GFX_MISSION_ACCEPTED, drop_zone());
    t.put(GFX_SCENE_8A, kings_camp());
    t.put(GFX_SCENE_8A + 1, dump_site_vision());
    t.put(GFX_SCENE_8A + 2, handshake());
    t.put(GFX_SCENE_8C, camp_rest());
    t.put(GFX_SCENE_8C + 1, visitor());
    t.put(GFX_SCENE_8C + 2, plea());
    t.put(GFX_SCENE_9A, lift_off());
    t.put(GFX_SCENE_9B, sub_dives());
    t.put(GFX_SCENE_9B + 1, target_found());
    t.put(GFX_SCENE_9C, sub_bay());
    t.put(GFX_SCENE_9C + 1, sonar_overlay());
}

}  // namespace datagen
