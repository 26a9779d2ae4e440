// The cadet (32-47): a small, young figure in the blue cadet overall and
// cap, stored facing left and drawn at (-8, +7) (mirrored at (+8, +7)), so
// its body stands at the right of a 21 x 15 picture with room ahead of it
// for a shot or a crawl, soles on the last row. Its parachute picture faces
// right, drawn at (-10, -42). And the change of stage 1 (241-250), drawn at
// (-20, -30) facing left: the cadet shakes, doubles up and grows into the
// hero of the next pictures.
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "datagen/core/draw.h"
#include "datagen/gfx/hero_art.h"
#include "datagen/gfx/hero_figure.h"

namespace datagen {
namespace {

constexpr int CADET_W = 21, CADET_H = 15;
constexpr int CHANGE_W = 60, CHANGE_H = 52;

// Cadet text art is 7 columns wide (the body and one column of outline each
// side) and 15 rows, placed at the right edge; wider poses give more columns
// and sit in the same way.
Bitmap cadet_art(std::initializer_list<std::string_view> rows) {
    const std::initializer_list<ArtColour> legend = {
        {'c', shade(ramp::BLUE, 2)},   {'C', shade(ramp::BLUE, 3)},  {'y', shade(ramp::YELLOW, 11)},
        {'h', shade(ramp::BROWN, 2)},  {'s', shade(ramp::SKIN, 5)},  {'S', shade(ramp::SKIN, 6)},
        {'d', shade(ramp::SKIN, 3)},   {'e', colour::NEAR_BLACK},    {'m', shade(ramp::MAROON, 1)},
        {'b', shade(ramp::BLUE, 4)},   {'B', shade(ramp::BLUE, 5)},  {'n', shade(ramp::BLUE, 2)},
        {'k', shade(ramp::BROWN, 1)},  {'o', shade(ramp::BROWN, 0)}, {'g', shade(ramp::GREY, 5)},
        {'G', shade(ramp::GREY, 9)},   {'f', shade(ramp::YELLOW, 13)}, {'F', colour::WHITE},
        {'r', shade(ramp::RED, 5)}};
    const Bitmap art = sprite_from_art(rows, legend);
    Bitmap b = new_bitmap(CADET_W, CADET_H, 0);
    // The art's right edge is the picture's right edge less the outline.
    const int x = CADET_W - 1 - art->w, y = CADET_H - 1 - art->h;
    paste(b.get(), art.get(), x, y);
    outline(b.get(), OUTLINE);
    rim_light(b.get(), OUTLINE, 2);
    return b;
}

// Rows are 13 high (the outline takes the top and bottom rows). The navy
// cap over the face, the red neckerchief and the belt over the trousers make
// a young soldier of so few pixels, not a small animal; the cap's edges stay
// light enough to show against dark caves.
Bitmap standing() {
    return cadet_art({"..ccc.", ".CcyCc", ".sesdh", ".sssdh", "..sd..", ".rrBbn", "sbBBbn", "sbBbbn", ".kGkkk",
                      ".bbnnn", ".bn.nn", ".oo.oo", ".oo.oo"});
}
Bitmap walk_a() {
    return cadet_art({"..ccc.", ".CcyCc", ".sesdh", ".sssdh", "..sd..", ".rrBbn", "sbBBbn", "..Bbbs", ".kGkkk",
                      ".bbnnn", "bb..nn", "oo...n", "o...oo"});
}
Bitmap walk_b() {
    return cadet_art({".ccc..", "CcyCc.", "sesdh.", "sssdh.", ".sd...", "rrBbn.", "bBBbns", "sBbbn.", "kGkkk.",
                      ".bbnn.", ".bnnb.", ".bn.bo", "oo..o."});
}
Bitmap dead() {
    return cadet_art({"............", "............", "............", "............", "............",
                      "............", "............", "............", "............", "....s.s.....",
                      "hcc.bBBbbnoo", "dsscbbbkbnoo", "hhsBnnnkbnn."});
}
Bitmap crawl(int k) {
    if (k == 0)
        return cadet_art({"..........", "..........", "..........", "..........", "..........", "..........",
                          "..........", ".cc.......", "yCCc.bBbn.", "seshbBbbnn", "ssd.Bbkbnn", "s.s..n..oo",
                          "s.s..n...o"});
    return cadet_art({"..........", "..........", "..........", "..........", "..........", "..........",
                      "..........", "..cc......", ".yCCcbBbn.", ".seshBbbnn", "sssd.bkbnn", ".s..nn.oo.",
                      "s...n..oo."});
}
Bitmap hurt() {
    return cadet_art({"s....c.", "s...cCC", ".s..ssy", ".Bsmesh", "..bsdhh", "...bBbn", "...bbbn", "...bbbn",
                      "..kkkkk", "...bbnn", "..bn.nn", ".oo..nn", "oo...oo"});
}
Bitmap dying(int d) {
    if (d == 0)
        return cadet_art({"........", "........", "....ccc.", "s..ccCCy", "s...smeh", ".s..sdhh", "..bBbbn.",
                          "...Bbbn.", "...kkkkn", "...bbnnn", "..bn.nnn", ".oo...oo", "oo.....o"});
    return cadet_art({"..........", "..........", "..........", "..........", "..........", "..........",
                      "......cc..", ".....ccCy.", "ss..bhdmhs", "..sbBbbdh.", ".kbBbbnn..", "oobnnnn...",
                      "oo.nn....."});
}
Bitmap firing() {
    return cadet_art({"........ccc.", ".......cyCCc", ".......sesdh", ".......ssdhh", "........sd..",
                      "..FfGgssBBbn", ".f.f.....bbn", "........Bbbn", "........kkkk", "........bbnn",
                      "........bn.n", ".......oo.oo", ".......oo.oo"});
}
Bitmap talking(int k) {
    if (k == 0)
        return cadet_art({"..ccc.", ".CcyCc", ".sesdh", ".smsdh", "..sd..", ".rrBbn", "sbBBbn", "sbBbbn", ".kGkkk",
                          ".bbnnn", ".bn.nn", ".oo.oo", ".oo.oo"});
    return cadet_art({"..ccc.", ".CcyCc", ".sesdh", ".sssdh", "..sd..", "s.rBbn", ".sBBbn", "..bbbn", ".kGkkk",
                      ".bbnnn", ".bn.nn", ".oo.oo", ".oo.oo"});
}
// Held up by a searching hero: limp, the arms and legs swinging.
Bitmap lifted(int k) {
    switch (k) {
        case 1:
            return cadet_art({"............", "............", "............", "............", "............",
                              "............", "............", "hcc.........", "dsscbBBbbnoo", "hhsBbbbkbnoo",
                              ".s.s....nn..", ".s..s....n..", "............"});
        case 2:
            return cadet_art({"............", "............", "............", "............", "............",
                              "............", "............", ".cc.........", "hsscbBBbbnoo", "dhsBbbbkbnoo",
                              "s..s....n.n.", "s...s....n.n", "............"});
        default: break;
    }
    return dead();
}

// The cadet under its open canopy, facing right, on a 48 x 64 picture whose
// last row is the floor.
Bitmap parachute() {
    constexpr int W = 48, H = 64;
    Bitmap b = new_bitmap(W, H, 0);
    // The body: arms up to the cords, drawn facing left and then turned.
    Bitmap body = cadet_art({"s...s", "s.ccs", ".yCCc", "sesdh", "ssdhh", "bsdbn", "bBBbn", "bBbbn", "kkkkk",
                             "bbnnn", "bn.nn", "oo.oo", "o..o."});
    Bitmap turned = new_bitmap(CADET_W, CADET_H, 0);
    draw_sprite_h_flip(turned.get(), body.get(), 0, 0);
    // Mirrored, the body's axis lands on x 20 of this picture: 21 - 18.5 + x.
    const int bx = 20 - (CADET_W - 18) - 1;
    paste(b.get(), turned.get(), bx, H - CADET_H);
    const int cx = 20, top = 22, bottom = 38, rx = 14;
    Bitmap canopy = new_bitmap(W, H, 0);
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < W; ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (bottom + 0.5 - (y + 0.5)) / (bottom - top + 1.0);
            if (u * u + v * v > 1.0) continue;
            const bool stripe = static_cast<int>(std::floor((u + 1.0) * 2.5)) % 2 == 1;
            const Ramp r = stripe ? ramp::BLUE : ramp::CLOUD;
            const double light = 0.55 + 0.45 * (-u * 0.6 + v * 0.8);
            const int level = light > 0.85 ? r.count - 1 : light > 0.5 ? r.count * 2 / 3 : r.count / 3;
            putpixel(canopy.get(), x, y, shade(r, level));
        }
    outline(canopy.get(), OUTLINE);
    paste(b.get(), canopy.get(), 0, 0);
    const int cord = shade(ramp::CLOUD, 0);
    line(b.get(), cx - rx + 1, bottom + 1, cx - 3, H - CADET_H + 1, cord);
    line(b.get(), cx - 4, bottom + 1, cx - 3, H - CADET_H + 1, cord);
    line(b.get(), cx + rx - 1, bottom + 1, cx + 2, H - CADET_H + 1, cord);
    line(b.get(), cx + 4, bottom + 1, cx + 2, H - CADET_H + 1, cord);
    return b;
}

// --- The change into the hero ------------------------------------------------

// A cadet picture where the change picture puts it: the cadet's offset is
// (-8, +7), the change's (-20, -30).
void paste_cadet(BITMAP* dst, const BITMAP* cadet) { paste(dst, cadet, 12, 37); }

// A hero picture (facing right, 48 x 61) turned to face left where the change
// picture puts it: the hero mirrored is drawn at (-18, -39).
void paste_hero_turned(BITMAP* dst, const BITMAP* hero) {
    for (int y = 0; y < hero->h; ++y)
        for (int x = 0; x < hero->w; ++x) {
            const int c = hero->line[y][x];
            if (c) putpixel(dst, 49 - x, y - 9, c);
        }
}

// Acid green light round everything drawn so far, and sparks.
void glow(BITMAP* b, double strength, std::uint32_t seed) {
    if (strength <= 0) return;
    const Bitmap src = copy_bitmap(b);
    const int halo = shade(ramp::ALIEN, 6), spark = shade(ramp::ALIEN, 7), hot = colour::WHITE;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            if (src->line[y][x]) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < b->w && ny < b->h && src->line[ny][nx] != 0;
                }
            if (near && dither_on(x, y, strength)) putpixel(b, x, y, halo);
        }
    Rng rng(seed);
    const int sparks = static_cast<int>(30 * strength);
    for (int i = 0; i < sparks; ++i) {
        const int x = rng.range(12, 48), y = rng.range(2, 50);
        putpixel(b, x, y, i % 4 == 0 ? hot : spark);
        if (i % 3 == 0) {
            putpixel(b, x + 1, y, spark);
            putpixel(b, x - 1, y, spark);
            putpixel(b, x, y + 1, spark);
            putpixel(b, x, y - 1, spark);
        }
    }
}

Pose grown(double scale, bool flexing) {
    Pose p;
    p.scale = scale;
    p.near_leg = {6, -2};
    p.far_leg = {-6, 0};
    p.near_arm = {4, 14};
    p.far_arm = {-6, 8};
    p.hip = {hero_canvas::AXIS, 38.0};
    if (flexing) {
        p.face = Face::Shout;
        const Joints j = pose_joints(p);
        p.near_arm = arm_to(p, true, j.near_shoulder + Vec{6.0, -8.0} * scale, +1);
        p.far_arm = arm_to(p, false, j.far_shoulder + Vec{-2.0, -8.0} * scale, +1);
    } else if (scale < 0.9) {
        // Doubled up while the body grows.
        p.face = Face::Hurt;
        p.lean = 25;
        p.near_arm = {40, 10};
        p.far_arm = {30, 0};
        p.near_leg = {20, -5};
        p.far_leg = {-5, -10};
    }
    return p;
}

Bitmap change_step(int t) {
    Bitmap b = new_bitmap(CHANGE_W, CHANGE_H, 0);
    switch (t) {
        case 0: paste_cadet(b.get(), standing().get()); break;
        case 1: paste_cadet(b.get(), standing().get()); glow(b.get(), 0.35, 241); break;
        case 2: paste_cadet(b.get(), hurt().get()); glow(b.get(), 0.6, 242); break;
        default: {
            // Steps 3 to 9 grow the body to the hero's size; the last stands.
            static constexpr double scale[] = {0.45, 0.55, 0.66, 0.77, 0.88, 1.0, 1.0};
            const bool last = t == 9;
            const Bitmap hero = hero_picture(hero_canvas::HAND_W, hero_canvas::HEIGHT,
                                             grown(scale[t - 3], t == 8));
            paste_hero_turned(b.get(), hero.get());
            if (!last) glow(b.get(), t == 8 ? 0.3 : 0.7, static_cast<std::uint32_t>(240 + t));
            break;
        }
    }
    return b;
}

}  // namespace

void add_cadet_art(GfxTable& t) {
    for (int k = 0; k < 3; ++k) t.put(GFX_CADET_LIFTED + k, lifted(k));
    t.put(GFX_CADET_WALK, standing());
    t.put(GFX_CADET_WALK + 1, walk_a());
    t.put(GFX_CADET_WALK + 2, walk_b());
    t.put(GFX_CADET_DEAD, dead());
    t.put(GFX_CADET_CRAWL, crawl(0));
    t.put(GFX_CADET_CRAWL + 1, crawl(1));
    t.put(GFX_CADET_HURT, hurt());
    t.put(GFX_CADET_DYING, dying(0));
    t.put(GFX_CADET_DYING + 1, dying(1));
    t.put(GFX_CADET_FIRING, firing());
    t.put(GFX_CADET_TALK, talking(0));
    t.put(GFX_CADET_TALK + 1, talking(1));
    t.put(GFX_CADET_PARACHUTE, parachute());
    for (int s = 0; s < 10; ++s) t.put(GFX_TRANSFORM + s, change_step(s));
}

}  // namespace datagen
