// The vehicles standing empty on the map, facing right as stored. The object
// layer draws them from (x - 18) and (y - 28 to y - 30) of their cell, the
// editor from (x - 20, y - 30): each canvas ends on the cell's floor row and
// the vehicle stands centred over the cell. They are the same tank, steam
// roller, helicopter and sports car the hero drives, without the hero.
#include "datagen/gfx/object_art.h"

namespace datagen {
namespace {

using object_art::INK;
using object_art::shaded_circle;
using object_art::shaded_ellipse;
using object_art::shaded_polygon;

// 'T': an olive tank: tracks with five road wheels, a sloped hull, a turret
// with a closed hatch, a white star and a long gun.
Bitmap tank() {
    Bitmap b = new_bitmap(68, 61);
    BITMAP* g = b.get();
    // Track belt and wheels.
    const int belt = shade(ramp::NIGHT, 2);
    rectfill(g, 9, 46, 58, 59, belt);
    circlefill(g, 9, 52, 7, belt);
    circlefill(g, 58, 52, 7, belt);
    for (int x = 4; x <= 63; x += 3) {
        putpixel(g, x, 45 + (x > 8 && x < 59 ? 1 : 2), shade(ramp::NIGHT, 4));
        putpixel(g, x, 59, shade(ramp::NIGHT, 4));
    }
    shaded_circle(g, 9, 52, 5, ramp::GREY, 6.0, 2.0);
    shaded_circle(g, 58, 52, 5, ramp::GREY, 6.0, 2.0);
    for (int x = 19; x <= 49; x += 10) {
        shaded_circle(g, x, 53, 4, ramp::GREY, 7.0, 3.0);
        putpixel(g, x, 53, shade(ramp::GREY, 1));
    }
    // Hull with a mudguard lip and the turret on it.
    shaded_polygon(g, {3, 45, 7, 37, 54, 37, 65, 43, 63, 46, 3, 46}, ramp::FOREST, 5.5, 2.5);
    hline(g, 3, 45, 63, shade(ramp::FOREST, 1));
    for (int x = 12; x <= 52; x += 8) putpixel(g, x, 41, shade(ramp::FOREST, 6));
    rectfill(g, 9, 39, 15, 42, shade(ramp::FOREST, 2));
    shaded_polygon(g, {17, 37, 22, 28, 44, 28, 51, 32, 51, 37}, ramp::FOREST, 6.5, 3.5);
    rectfill(g, 26, 25, 35, 27, shade(ramp::FOREST, 4));
    hline(g, 26, 25, 35, shade(ramp::FOREST, 7));
    hline(g, 29, 24, 32, shade(ramp::FOREST, 3));
    // Star on the turret.
    const int star = shade(ramp::CHROME, 7);
    hline(g, 30, 32, 36, star);
    vline(g, 33, 30, 35, star);
    hline(g, 32, 33, 34, star);
    putpixel(g, 31, 35, star);
    putpixel(g, 35, 35, star);
    // Gun with its muzzle brake, and the antenna.
    rectfill(g, 51, 31, 63, 33, shade(ramp::FOREST, 3));
    hline(g, 51, 31, 63, shade(ramp::FOREST, 6));
    rectfill(g, 63, 30, 66, 34, shade(ramp::NIGHT, 3));
    line(g, 22, 28, 19, 10, shade(ramp::NIGHT, 4));
    putpixel(g, 19, 9, shade(ramp::RED, 8));
    outline(g, INK);
    return b;
}

// 's': a steam roller: a green boiler with brass bands and a tall chimney,
// the cab with its maroon canopy at the back on a big red wheel, and the
// iron roller drum at the front in a red fork.
Bitmap steam_roller() {
    Bitmap b = new_bitmap(68, 61);
    BITMAP* g = b.get();
    // Chassis and the cab's body.
    rectfill(g, 14, 36, 46, 40, shade(ramp::NIGHT, 2));
    shaded_polygon(g, {3, 30, 29, 30, 29, 40, 5, 40}, ramp::GREEN, 6.0, 2.0);
    // Canopy on two posts, and the seat.
    rectfill(g, 6, 12, 8, 30, shade(ramp::GREY, 5));
    rectfill(g, 25, 12, 27, 30, shade(ramp::GREY, 5));
    rectfill(g, 2, 9, 31, 12, shade(ramp::MAROON, 4));
    hline(g, 2, 9, 31, shade(ramp::MAROON, 6));
    hline(g, 2, 12, 31, shade(ramp::MAROON, 1));
    rectfill(g, 12, 24, 17, 29, shade(ramp::BROWN, 3));
    rectfill(g, 12, 20, 14, 29, shade(ramp::BROWN, 2));
    // Boiler with brass bands, and the chimney.
    shaded_polygon(g, {24, 24, 50, 24, 52, 27, 52, 35, 50, 37, 24, 37}, ramp::GREEN, 6.5, 1.5);
    for (int x : {30, 40, 49}) vline(g, x, 24, 37, shade(ramp::YELLOW, 7));
    rectfill(g, 44, 9, 48, 24, shade(ramp::NIGHT, 2));
    vline(g, 44, 9, 24, shade(ramp::NIGHT, 4));
    rectfill(g, 43, 6, 49, 8, shade(ramp::YELLOW, 8));
    hline(g, 43, 6, 49, shade(ramp::YELLOW, 12));
    // Steering column to the fork, then the fork and the roller drum.
    line(g, 21, 24, 26, 19, shade(ramp::NIGHT, 4));
    rectfill(g, 50, 28, 56, 37, shade(ramp::RED, 5));
    shaded_circle(g, 53, 27, 3, ramp::RED, 8.0, 4.0);
    shaded_circle(g, 54, 48, 11, ramp::GREY, 9.0, 3.0);
    circle(g, 54, 48, 5, shade(ramp::GREY, 4));
    shaded_circle(g, 54, 48, 3, ramp::RED, 8.0, 4.0);
    // The big rear wheel.
    object_art::wheel(g, 16, 47, 12, ramp::RED);
    for (int a = 0; a < 8; ++a) {
        const fixed ang = itofix(a * 32);
        line(g, 16, 47, 16 + fixtoi(fixmul(itofix(7), fixcos(ang))), 47 + fixtoi(fixmul(itofix(7), fixsin(ang))),
             shade(ramp::RED, 3));
    }
    shaded_circle(g, 16, 47, 2, ramp::YELLOW, 10.0, 6.0);
    outline(g, INK);
    return b;
}

// 'h': a pale blue-grey helicopter on its skids, canopy to the right, tail boom
// and fin to the left, main rotor standing still.
Bitmap helicopter() {
    Bitmap b = new_bitmap(68, 60);
    BITMAP* g = b.get();
    const int strut = shade(ramp::NIGHT, 3);
    // Skids and struts.
    line(g, 22, 50, 20, 57, strut);
    line(g, 44, 50, 46, 57, strut);
    hline(g, 13, 58, 50, strut);
    hline(g, 13, 57, 50, shade(ramp::NIGHT, 4));
    line(g, 50, 57, 54, 54, strut);
    line(g, 51, 58, 55, 55, strut);
    // Tail boom and fin, with the tail rotor.
    shaded_polygon(g, {22, 36, 3, 37, 3, 41, 22, 45}, ramp::STEEL, 5.0, 1.0);
    shaded_polygon(g, {2, 26, 7, 27, 10, 38, 2, 41}, ramp::STEEL, 5.0, 1.0);
    line(g, 2, 28, 9, 35, shade(ramp::NIGHT, 4));
    line(g, 9, 28, 2, 35, shade(ramp::NIGHT, 4));
    // Fuselage and engine housing.
    shaded_ellipse(g, 36, 41, 18, 10, ramp::STEEL, 6.0, 1.0);
    hline(g, 20, 46, 52, shade(ramp::STEEL, 1));
    rectfill(g, 27, 28, 44, 32, shade(ramp::STEEL, 3));
    hline(g, 27, 28, 44, shade(ramp::STEEL, 6));
    for (int x = 29; x <= 35; x += 2) putpixel(g, x, 30, shade(ramp::NIGHT, 2));
    // Canopy glass over the front of the fuselage.
    Bitmap glass = new_bitmap(68, 60);
    ellipsefill(glass.get(), 45, 40, 10, 8, 1);
    rectfill(glass.get(), 0, 43, 67, 59, 0);
    rectfill(glass.get(), 0, 0, 36, 59, 0);
    object_art::shaded_part(g, glass.get(), 0, 0, ramp::SKY, 14.0, 9.0);
    line(g, 44, 34, 49, 39, shade(ramp::ICE, 5));
    vline(g, 41, 33, 42, shade(ramp::STEEL, 2));
    // Mast, hub and the rotor blade.
    rectfill(g, 35, 23, 37, 27, shade(ramp::NIGHT, 3));
    hline(g, 2, 21, 65, shade(ramp::NIGHT, 4));
    hline(g, 2, 22, 65, shade(ramp::NIGHT, 2));
    rectfill(g, 33, 20, 39, 23, shade(ramp::STEEL, 2));
    hline(g, 33, 20, 39, shade(ramp::STEEL, 5));
    outline(g, INK);
    return b;
}

// 'v': the red open-top sports car, nose to the right, with its seat,
// windscreen, head and tail lights.
Bitmap sports_car() {
    Bitmap b = new_bitmap(68, 62);
    BITMAP* g = b.get();
    // Body as one shape with the wheel arches cut out of it.
    Bitmap body = new_bitmap(68, 62);
    int outline_pts[] = {2, 41, 8, 38, 24, 38, 26, 41, 38, 41, 46, 39, 60, 41, 65, 44, 65, 51, 62, 54, 2, 54};
    polygon(body.get(), 11, outline_pts, 1);
    circlefill(body.get(), 15, 54, 9, 0);
    circlefill(body.get(), 52, 54, 9, 0);
    object_art::shaded_part(g, body.get(), 0, 0, ramp::RED, 9.5, 3.0);
    // Shoulder line, door seam and sill.
    hline(g, 26, 44, 60, shade(ramp::RED, 10));
    vline(g, 36, 43, 51, shade(ramp::RED, 3));
    hline(g, 29, 46, 32, shade(ramp::CHROME, 5));
    hline(g, 25, 52, 42, shade(ramp::MAROON, 2));
    // The seat in the open cockpit, the steering wheel and the windscreen.
    rectfill(g, 22, 33, 25, 40, shade(ramp::BROWN, 2));
    hline(g, 22, 33, 25, shade(ramp::BROWN, 4));
    rectfill(g, 26, 39, 37, 40, shade(ramp::NIGHT, 1));
    line(g, 37, 39, 39, 35, shade(ramp::NIGHT, 3));
    line(g, 40, 40, 44, 32, shade(ramp::CHROME, 6));
    line(g, 41, 40, 45, 32, shade(ramp::SKY, 12));
    line(g, 42, 40, 45, 34, shade(ramp::SKY, 10));
    // Lights and bumpers.
    rectfill(g, 62, 44, 64, 46, shade(ramp::YELLOW, 14));
    rectfill(g, 2, 42, 4, 44, shade(ramp::RED, 11));
    hline(g, 58, 51, 65, shade(ramp::CHROME, 6));
    hline(g, 2, 51, 7, shade(ramp::CHROME, 6));
    // Wheels with chrome rims.
    object_art::wheel(g, 15, 54, 6, ramp::CHROME);
    object_art::wheel(g, 52, 54, 6, ramp::CHROME);
    outline(g, INK);
    return b;
}

}  // namespace

void add_parked_vehicle_art(GfxTable& t) {
    t.put(GFX_PARKED_HELI, helicopter());
    t.put(GFX_PARKED_ROLLER, steam_roller());
    t.put(GFX_PARKED_TANK, tank());
    t.put(GFX_PARKED_CAR, sports_car());
}

}  // namespace datagen
