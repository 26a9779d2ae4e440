// The prologue and the outro: 14 seconds each at 10 frames a second, in four
// scenes with fades between them, drawn in the game's palette (the files
// carry it) from the same cast and settings as the full-screen pages.
//
// Prologue: something falls from the sky into the desert, the lab takes
// what it finds, mixes it into its cadets, and one of them opens his eyes.
// Outro: a saucer leaves Earth, Mars comes near, the ship lands among the
// Martians and the hero finds a new home.
#include "datagen/media/story_videos.h"

#include <cmath>
#include <functional>
#include <optional>

#include "datagen/core/datafile_writer.h"
#include "datagen/core/draw.h"
#include "datagen/core/palette.h"
#include "datagen/gfx/scenery.h"
#include "datagen/gfx/story_cast.h"
#include "datagen/gfx/story_scenes.h"
#include "datagen/media/fli_writer.h"
#include "datagen/media/wav_writer.h"
#include "datagen/sound/instruments.h"
#include "game/world/shared_files.h"

namespace datagen {
namespace {

// The frame functions divide by this and the soundtracks place their cues at multiples of it, so
// changing it moves picture and sound together. Cues given as plain frame numbers within a scene
// do not scale with it.
constexpr int SCENE = 35;  // frames per scene
constexpr int FADE = 4;    // frames of each fade

// Rounds to the nearest pixel; a plain cast would cut toward zero and make slow movements lag.
int ri(double v) { return static_cast<int>(std::lround(v)); }

// Start time of a frame, a jiffy being 1/70 s. The sound functions take their cue times from here
// to stay in step with the drawing.
double seconds_at(int frame) { return frame * STORY_JIFFIES / 70.0; }

// Every scene fades in from black and out to black again; `flash_at` (or -1)
// is a frame that bursts white and fades back over three frames.
std::optional<Palette> scene_palette(int f, int frames, int flash_at) {
    const Palette& normal = normal_palette();
    // Tested before the fades, so a flash wins over them. With flash_at 26, frames 26 to 29 get
    // 0.9, 0.6, 0.3 and about 0 of white; the fourth is needed to put the normal colours back.
    if (flash_at >= 0 && f >= flash_at && f < flash_at + 4)
        return scaled_palette(normal, 1.0, 0.9 - (f - flash_at) * 0.3);
    const int in = f % SCENE;
    // Frames 0 to 3 of a scene get 1/5 to 4/5 of full brightness.
    if (in < FADE) return scaled_palette(normal, double(in + 1) / (FADE + 1), 0.0);
    // Sends the full palette once. It then stays in force until a later frame brings another, so
    // the frames between the fades carry none.
    if (in == FADE) return normal;
    // Lets the video end in black even if its length is not a multiple of SCENE.
    const bool last_of_video = f >= frames - FADE;
    if (in >= SCENE - FADE || last_of_video) {
        // Counts down to 0 on the final frame: 3/5, 2/5, 1/5, black. The cut to the next scene
        // thus happens unseen.
        const int left = last_of_video ? frames - 1 - f : SCENE - 1 - in;
        return scaled_palette(normal, double(left) / (FADE + 1), 0.0);
    }
    return std::nullopt;
}

// A caption typed letter by letter at the bottom, white on a dark shadow.
void typed(BITMAP* b, const std::string& s, int chars, int y) {
    // Callers pass counts such as (g - 2) * 2, negative at first. Returning here also keeps a
    // negative count from turning into a huge size_t below.
    if (chars <= 0) return;
    const std::string shown = s.substr(0, static_cast<std::size_t>(std::min<int>(chars, int(s.size()))));
    // Centred by the width of the full text, as is the box below, so the line does not shift while
    // letters arrive.
    const int x = 160 - text_width(s) / 2;
    rectfill(b, x - 4, y - 3, x + text_width(s) + 3, y + 10, colour::NEAR_BLACK);
    text(b, x + 1, y + 1, shown, shade(ramp::NIGHT, 0));
    text(b, x, y, shown, colour::WHITE);
}

// Runs `draw` for the frames in order on one reused bitmap and hands each result to the writer
// with its palette. Order matters, as the writer stores a frame as its difference from the one
// before.
std::vector<std::uint8_t> encode(int frames, int flash_at, const std::function<void(BITMAP*, int)>& draw) {
    FliWriter fli(STORY_JIFFIES);
    Bitmap frame = new_bitmap(FLI_W, FLI_H);
    std::vector<std::uint8_t> pixels(FLI_W * FLI_H);
    for (int f = 0; f < frames; ++f) {
        clear_to_color(frame.get(), colour::NEAR_BLACK);
        draw(frame.get(), f);
        // Allegro bitmaps are reached through row pointers, while the writer wants one packed
        // block, hence the copy row by row.
        for (int y = 0; y < FLI_H; ++y) std::copy(frame->line[y], frame->line[y] + FLI_W, pixels.begin() + y * FLI_W);
        std::optional<Palette> pal = scene_palette(f, frames, flash_at);
        // The writer requires a palette on the first frame, whatever scene_palette answers.
        if (f == 0 && !pal) pal = normal_palette();
        fli.add_frame(pixels, pal);
    }
    return fli.bytes();
}

// What stays the same from frame to frame is drawn once: the still
// backgrounds and the figures.
struct Backdrops {
    // Owned by this struct: the pointers got from these bitmaps are good only while it lives, so
    // the video functions keep it until encoding is done.
    Bitmap desert, crash_site, tube_hall, mars_dusk;
    Bitmap sleeper, hero, king, cheering, standing;
};

Backdrops make_backdrops() {
    // Filled by position: four canvases, then five figures. All members have the same type, so a
    // changed order in Backdrops would compile and swap pictures silently.
    Backdrops d{new_bitmap(FLI_W, FLI_H), new_bitmap(FLI_W, FLI_H), new_bitmap(FLI_W, FLI_H),
                new_bitmap(FLI_W, FLI_H), figure(Who::Cadet, pose::stand(), 40),
                figure(Who::Hero, pose::wave(), 56), figure(Who::MartianKing, pose::wave(), 50),
                figure(Who::Martian, pose::cheer(), 40), figure(Who::Martian, pose::stand(), 40)};
    // Painted from back to front: the sky first, then each ridge over what lies behind it.
    night_sky(d.desert.get(), 9100);
    ridge(d.desert.get(), 150, 8, 220, 9101, shade(ramp::NIGHT, 2));
    ridge(d.desert.get(), 164, 6, 200, 9102, shade(ramp::BROWN, 2));
    ridge(d.desert.get(), 180, 4, 140, 9103, shade(ramp::BROWN, 1));

    night_sky(d.crash_site.get(), 9110);
    ridge(d.crash_site.get(), 150, 8, 220, 9111, shade(ramp::NIGHT, 2));
    ridge(d.crash_site.get(), 160, 5, 200, 9112, shade(ramp::BROWN, 2));

    lab_room(d.tube_hall.get(), 150);
    monitor(d.tube_hall.get(), 236, 40, 306, 100, ramp::ALIEN);
    bevel_box(d.tube_hall.get(), 230, 104, 312, 150, ramp::STEEL, 3);

    ramp_gradient(d.mars_dusk.get(), 0, 0, FLI_W - 1, 130, ramp::PURPLE, 0.5, 5.0);
    stars(d.mars_dusk.get(), 70, 50, 9130);
    earth(d.mars_dusk.get(), 262, 30, 6);
    mars_ground(d.mars_dusk.get(), 140, 9131);
    for (int i = 0; i < 4; ++i) {
        // Domes at x = 30, 110, 190 and 270 with radii 18 and 26 in turn. The lighter spot sits up
        // and to the left, a third of the radius away.
        const int x = 30 + i * 80, r = 18 + (i % 2) * 8;
        ellipsefill(d.mars_dusk.get(), x, 142, r, r * 3 / 4, shade(ramp::CHROME, 2 + i % 2));
        ellipsefill(d.mars_dusk.get(), x - r / 3, 142 - r / 3, r / 3, r / 5, shade(ramp::CHROME, 6));
        rectfill(d.mars_dusk.get(), x - 3, 146, x + 3, 154, shade(ramp::ALIEN, 5));
    }
    return d;
}

// Covers the full frame, so it must come before anything else in a scene.
void blit_whole(const Bitmap& from, BITMAP* to) { blit(from.get(), to, 0, 0, 0, 0, FLI_W, FLI_H); }

// Prologue scenes.

void prologue_frame(const Backdrops& d, BITMAP* b, int f) {
    // g restarts at 0 in each scene: frame 40 is scene 1, g 5. Scene 3 and beyond fall to the
    // default case.
    const int scene = f / SCENE, g = f % SCENE;
    switch (scene) {
        case 0: {
            // A burning ship falls across the sky and hits the desert.
            blit_whole(d.desert, b);
            // The same 26 is passed to encode as the flash frame and used in prologue_sound for
            // the hit; change all three together.
            constexpr int IMPACT = 26;
            if (g < IMPACT) {
                const double t = double(g) / IMPACT;
                // x moves evenly while y grows with the square of t, so the fall speeds up. At g =
                // 13, t is 0.5 and the ship is at (205, 49); the path ends near (110, 158), where
                // the explosion is drawn.
                const int x = ri(300 - 190 * t), y = ri(12 + 146 * t * t);
                // The trail runs back up to the right, with smaller puffs further out, and rises
                // more steeply as the fall does. It is drawn before the ship so that the white
                // core stays on top.
                for (int k = 1; k < 10; ++k) {
                    const int tx = x + k * 6, ty = y - ri(k * 4.0 * (0.3 + t));
                    circlefill(b, tx, ty, std::max(1, 6 - k / 2), shade(ramp::FLAME, std::min(6, k / 2 + 1)));
                }
                circlefill(b, x, y, 4, colour::WHITE);
                circle(b, x, y, 5, shade(ramp::FLAME, 1));
            } else {
                // Starts at 10 and gains 5 a frame, reaching 50 on the last frame of the scene.
                explosion(b, 110, 156, 10 + (g - IMPACT) * 5, 9105);
            }
            // Two letters a frame from g = 3, so these 39 letters are complete at g = 22, before
            // the fade-out.
            typed(b, "YEARS AGO, SOMETHING FELL FROM THE SKY.", (g - 2) * 2, 182);
            break;
        }
        case 1: {
            // The crash site: the lab's people carry off what they found.
            blit_whole(d.crash_site, b);
            // The far end of the beam swings by up to 30 pixels to either side, a little over one
            // full swing in the scene.
            const int a = ri(30 * std::sin(g * 0.2));
            light_beam(b, 40, 160, 120 + a, 0, 150 + a, 0, 0.5);
            saucer(b, 190, 150, false);
            // Drawn over the saucer to hide its lower part, so the wreck looks half buried.
            rectfill(b, 150, 154, 240, 170, shade(ramp::BROWN, 2));
            ridge(b, 168, 3, 90, 9113, shade(ramp::BROWN, 1));
            explosion(b, 214, 146, 5 + (g % 3), 9114);
            const Bitmap soldier = figure(Who::Soldier, pose::stand(), 40);
            place(b, soldier.get(), 260, 176, true);
            place(b, soldier.get(), 286, 178, true);
            const Bitmap doc = figure(Who::Scientist, pose::run(g % 4), 44);
            // Three pixels a frame to the left, from 170 to 68. The glowing find is placed
            // relative to x and travels with him.
            const int x = 170 - g * 3;
            place(b, doc.get(), x, 180, true);
            circlefill(b, x - 12, 156, 4, shade(ramp::ALIEN, 7));
            circle(b, x - 12, 156, 6, shade(ramp::ALIEN, 4));
            typed(b, "THE LAB TOOK WHAT IT FOUND...", (g - 2) * 2, 10);
            break;
        }
        case 2: {
            // The tube hall: green light pumped into the sleeping cadets.
            blit_whole(d.tube_hall, b);
            for (int i = 0; i < 5; ++i) {
                stasis_tube(b, 14 + i * 44, 160, 30, 84, d.sleeper.get());
                for (int k = 0; k < 4; ++k) {
                    // Each bubble climbs 4 pixels a frame between rows 150 and 85, then starts
                    // again at the bottom. The k and i terms keep the bubbles and tubes out of
                    // step: with k = 1, i = 0 it is at 131 when g = 0 and back at 149 when g = 12.
                    const int y = 150 - ((g * 4 + k * 19 + i * 7) % 66);
                    circle(b, 22 + i * 44 + (k * 5) % 14, y, 1, shade(ramp::ALIEN, 7));
                }
            }
            // A turning double helix on the monitor.
            rectfill(b, 240, 44, 302, 96, shade(ramp::ALIEN, 0));
            for (int x = 242; x < 300; ++x) {
                // Two sine curves mirrored about row 70; moving the phase with g makes them seem
                // to turn. Their height of 18 keeps them in rows 52 to 88, inside the screen.
                const double ph = x * 0.22 + g * 0.35;
                putpixel(b, x, 70 + ri(std::sin(ph) * 18), shade(ramp::ALIEN, 7));
                putpixel(b, x, 70 - ri(std::sin(ph) * 18), shade(ramp::ALIEN, 5));
                // A rung on every sixth column. The absolute value keeps its upper end above the
                // lower one when the strands cross.
                if (x % 6 == 0) vline(b, x, 70 - ri(std::fabs(std::sin(ph)) * 18), 70 + ri(std::fabs(std::sin(ph)) * 18), shade(ramp::ALIEN, 2));
            }
            typed(b, "...AND MIXED IT INTO ITS CADETS.", (g - 2) * 2, 10);
            break;
        }
        default: {
            // Close on one tube: the cadet's eyes open, glowing green.
            ramp_gradient_h(b, 0, 0, FLI_W - 1, FLI_H - 1, ramp::TEAL, 0.5, 3.0);
            for (int k = 0; k < 14; ++k) {
                // The range of 220 is larger than the screen height, so bubbles leave at the top
                // before they start again below.
                const int y = 200 - ((g * 6 + k * 29) % 220);
                circle(b, 30 + (k * 53) % 260, y, 1 + k % 3, shade(ramp::ICE, 3));
            }
            // The face is laid out around this centre and radius. Shoulders, neck and ears come
            // before the head, which covers their inner edges.
            const int cx = 160, cy = 96, r = 56;
            circlefill(b, cx, cy + 70, 70, shade(ramp::BLUE, 3));  // shoulders of the uniform
            rectfill(b, cx - 22, cy + 30, cx + 22, cy + 64, shade(ramp::SKIN, 3));  // neck
            hline(b, cx - 70, cy + 64, cx + 70, shade(ramp::BLUE, 5));  // the collar's trim
            for (int side : {-1, 1}) ellipsefill(b, cx + side * (r - 2), cy + 8, 9, 14, shade(ramp::SKIN, 3));
            circlefill(b, cx, cy, r, shade(ramp::SKIN, 4));
            ellipsefill(b, cx - 10, cy - 14, r - 20, r - 24, shade(ramp::SKIN, 5));
            // Short hair over the brow.
            for (int y = cy - r - 2; y < cy - r / 3; ++y)
                for (int x = cx - r - 2; x <= cx + r + 2; ++x) {
                    const int dx = x - cx, dy = y - cy;
                    // The fringe alternates every 6 columns: hair ends at row 73, or at row 77
                    // where the loop's bound stops it. The circle test, 2 pixels wider than the
                    // head, gives the hair its outline.
                    const int fringe = cy - r / 3 - 4 + ((x / 6) % 2) * 5;
                    if (dx * dx + dy * dy <= (r + 2) * (r + 2) && y < fringe) putpixel(b, x, y, shade(ramp::BROWN, 3));
                }
            // Brows, nose and mouth.
            for (int side : {-1, 1}) hline(b, cx + side * 22 - 9, cy - 10, cx + side * 22 + 9, shade(ramp::BROWN, 2));
            line(b, cx + 1, cy, cx + 5, cy + 18, shade(ramp::SKIN, 2));
            hline(b, cx - 3, cy + 19, cx + 5, shade(ramp::SKIN, 2));
            // prologue_sound starts its chord at 3 * SCENE + 16 for this moment, so the two
            // numbers belong together.
            const bool open = g >= 16;
            for (int side : {-1, 1}) {
                const int ex = cx + side * 22, ey = cy + 4;
                if (open) {
                    ellipsefill(b, ex, ey, 10, 6, colour::WHITE);
                    // The iris changes between two shades on alternate frames, which makes it
                    // shimmer.
                    circlefill(b, ex, ey, 5, shade(ramp::ALIEN, 6 + (g % 2)));
                    circlefill(b, ex, ey, 2, colour::NEAR_BLACK);
                    putpixel(b, ex - 2, ey - 2, colour::WHITE);
                    if (g >= 18) light_beam(b, ex, ey, ex - 14, ey - 30, ex + 14, ey - 30, 0.5);
                } else {
                    hline(b, ex - 9, ey, ex + 9, shade(ramp::SKIN, 1));
                    hline(b, ex - 8, ey + 1, ex + 8, shade(ramp::SKIN, 2));
                }
            }
            hline(b, cx - 12, cy + 32, cx + 12, shade(ramp::SKIN, 1));
            hline(b, cx - 9, cy + 33, cx + 9, shade(ramp::SKIN, 3));
            // Glass shine.
            vline(b, 40, 0, FLI_H - 1, shade(ramp::ICE, 4));
            vline(b, 42, 0, FLI_H - 1, shade(ramp::ICE, 2));
            // Starts after the eyes have opened, which leaves little time: the 29 letters are
            // complete at g = 33, the last frame but one. A longer text would not finish.
            typed(b, "NOW ONE OF THEM IS WAKING UP.", (g - 18) * 2, 182);
            break;
        }
    }
}

// Outro scenes.

void outro_frame(const Backdrops& d, BITMAP* b, int f) {
    const int scene = f / SCENE, g = f % SCENE;
    switch (scene) {
        case 0: {
            space(b, 9200);
            earth(b, 40, 120, 90);
            const double t = double(g) / SCENE;
            // The saucer shrinks from 60 x 24 to 13 x 5 as it moves up and right, so it seems to
            // fly away. The position is that of its centre, hence the halves taken off below.
            const int w = std::max(6, ri(60 - 48 * t)), h = std::max(3, w * 2 / 5);
            Bitmap s = new_bitmap(52, 20);
            saucer(s.get(), 26, 12, false);
            stretch_sprite(b, s.get(), ri(120 + 150 * t) - w / 2, ri(120 - 70 * t) - h / 2, w, h);
            typed(b, "AND SO, A NEW JOURNEY BEGINS...", (g - 2) * 2, 182);
            break;
        }
        case 1: {
            space(b, 9210);
            // Grows from 20 to 88 over the scene, which reads as the approach.
            planet(b, 200, 100, 20 + g * 2);
            Bitmap s = new_bitmap(52, 20);
            saucer(s.get(), 26, 12, false);
            place(b, s.get(), 90 + g, 150, false);
            typed(b, "FAR FROM THE WORLD YOU KNEW.", (g - 2) * 2, 182);
            break;
        }
        case 2: {
            blit_whole(d.mars_dusk, b);
            // Sinks 6 pixels a frame and stops at 150 from g = 22 on. The next scene draws the
            // saucer at the same spot, so it does not jump across the cut.
            const int y = std::min(150, 20 + g * 6);
            saucer(b, 160, y, false);
            if (y > 60) light_beam(b, 160, y + 5, 140, 176, 180, 176, 0.4);
            const Bitmap m = figure(Who::Martian, pose::run(g % 4), 40);
            // The two walk in from opposite edges at the same speed and are still apart, at 92 and
            // 228, when the scene ends.
            place(b, m.get(), -10 + g * 3, 182);
            place(b, m.get(), 330 - g * 3, 184, true);
            typed(b, "A NEW HOME...", (g - 2) * 2, 10);
            break;
        }
        default: {
            blit_whole(d.mars_dusk, b);
            saucer(b, 160, 150, false);
            const BITMAP *m1 = d.cheering.get(), *m2 = d.standing.get();
            place(b, m2, 70, 186);
            // Changes pose every 4 frames. The Martian at 230 uses the opposite choice, so one
            // cheers while the other stands.
            place(b, (g / 4) % 2 ? m1 : m2, 100, 184);
            place(b, d.hero.get(), 150, 190);
            place(b, d.king.get(), 190, 190, true);
            place(b, (g / 4) % 2 ? m2 : m1, 230, 184, true);
            place(b, m1, 260, 186, true);
            typed(b, "...AND A NEW FAMILY.", (g - 2) * 2, 10);
            // outro_sound brings in the brass at 3 * SCENE + 20, this same frame.
            if (g >= 20) headline(b, 60, "THE END", ramp::AMBER);
            break;
        }
    }
}

}  // namespace

std::vector<std::uint8_t> prologue_video_fli() {
    const Backdrops d = make_backdrops();
    // The flash frame equals IMPACT in the first scene. Capturing d by reference is sound because
    // encode finishes before d goes away.
    return encode(PROLOGUE_FRAMES, 26, [&](BITMAP* b, int f) { prologue_frame(d, b, f); });
}

std::vector<std::uint8_t> outro_video_fli() {
    const Backdrops d = make_backdrops();
    return encode(OUTRO_FRAMES, -1, [&](BITMAP* b, int f) { outro_frame(d, b, f); });
}

Wave prologue_sound() {
    // A tenth of a second shorter than the video, so the sound does not outlast the picture.
    const double length = seconds_at(PROLOGUE_FRAMES) - 0.1;
    Wave w = silence(length);
    // A low, uneasy drone under it all, and the desert wind.
    for (int n : {33, 40, 44}) mix(w, instrument::pad(midi_hz(n), length - 1.0, 0.7), 0.0, 0.5);
    Wave wind = noise(seconds_at(2 * SCENE), 9300);
    band_pass(wind, 400, 0.6);
    low_pass(wind, 1200);
    fade(wind, 1.0, 1.2);
    mix(w, wind, 0.0, 0.5);
    // The fall: a rising roar, then the impact.
    const double fall = seconds_at(2), hit = seconds_at(26);
    Wave roar = noise(hit - fall, 9301);
    band_pass(roar, 900, 0.7);
    // The fade-in takes nearly the whole fall, so the roar swells until 0.2 s before the impact.
    fade(roar, hit - fall - 0.2, 0.05);
    mix(w, roar, fall, 0.5);
    Wave whistle = tone(Shape::Saw, 1400, 300, hit - fall);
    low_pass(whistle, 2000);
    mix(w, whistle, fall, 0.15);
    mix(w, instrument::kick(0, 0, 1.0), hit, 0.6);
    Wave blast = stepped_noise(1.6, 2, 9302);
    low_pass(blast, 900);
    decay_exp(blast, 0.35);
    mix(w, blast, hit, 0.5);
    // The crash site: the wreck still crackles and hisses.
    const double site = seconds_at(SCENE);
    // A fixed seed gives the same soundtrack on each build. The lab's bubbles draw from this
    // generator too, so one more draw in the crackle loop would change all of them.
    Rng rng(9304);
    for (int i = 0; i < 14; ++i) {
        // A different seed for each crackle, or all 14 would be the same sound.
        Wave crackle = noise(0.05, 9310 + static_cast<std::uint32_t>(i));
        high_pass(crackle, 2500);
        decay_exp(crackle, 0.012);
        mix(w, crackle, site + 0.3 + i * 0.22 + rng.unit() * 0.1, 0.5);
    }
    // The lab: bubbling tubes and a beeping monitor.
    const double lab = seconds_at(2 * SCENE);
    for (int i = 0; i < 40; ++i) {
        const double f0 = 250 + rng.unit() * 300;
        Wave blip = tone(Shape::Sine, f0, f0 * 2.5, 0.05);
        fade(blip, 0.004, 0.02);
        // Random start within the scene; the 0.2 s taken off leaves room for the 0.05 s blip to
        // end before the cut.
        mix(w, blip, lab + rng.unit() * (seconds_at(SCENE) - 0.2), 0.3);
    }
    for (int i = 0; i < 6; ++i) {
        Wave beep = tone(Shape::Sine, 1760, 1760, 0.08);
        fade(beep, 0.005, 0.03);
        mix(w, beep, lab + 0.4 + i * 0.55, 0.25);
    }
    // The waking: a heartbeat that quickens, then a chord as the eyes open.
    const double wake = seconds_at(3 * SCENE);
    double beat = wake;
    for (int i = 0; i < 8; ++i) {
        mix(w, instrument::kick(0, 0, 0.8), beat, 0.7);
        mix(w, instrument::kick(0, 0, 0.5), beat + 0.18, 0.5);
        // The gap shrinks by 0.06 s each time: 0.8, 0.74, 0.68 and so on. Each beat is a pair of
        // kicks 0.18 s apart, the second softer.
        beat += 0.8 - i * 0.06;
    }
    const double eyes = seconds_at(3 * SCENE + 16);
    for (int n : {57, 64, 69, 76}) mix(w, instrument::pad(midi_hz(n), 2.0, 0.9), eyes, 0.35);
    mix(w, instrument::bell(midi_hz(81), 1.5, 0.8), eyes, 0.4);
    // Sets the exact length first, whatever the mixing left, so that the fade-out falls on the
    // real end. Normalising comes last, to set the level of the finished sound.
    w.resize(static_cast<std::size_t>(frames_for(length)));
    fade(w, 0.3, 0.6);
    normalise(w, 0.85);
    return w;
}

Wave outro_sound() {
    const double length = seconds_at(OUTRO_FRAMES) - 0.1;
    constexpr double BPM = 84.0;
    // The music is written in beats, so the video's length is converted once: 13.9 s would be
    // about 19.5 beats.
    const double beats = length * BPM / 60.0;
    // A slow, warm tune in C over four chords, ending on a held chord.
    struct Chord {
        int root, third, fifth;
    };
    // MIDI note numbers: C, A minor, F, G and C again. The pad plays them an octave up and the
    // bass takes the root an octave down, so the first chord gives 60, 64, 67 over 36.
    constexpr Chord CHORDS[] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}, {48, 52, 55}};
    std::vector<Note> pad, bass;
    for (int c = 0; c < 5; ++c) {
        const double at = c * 4.0;
        // The last chord starts at beat 16 and takes what is left, so the outro must last longer
        // than 16 beats, about 11.4 s.
        const double len = c == 4 ? beats - at : 4.0;
        for (int n : {CHORDS[c].root + 12, CHORDS[c].third + 12, CHORDS[c].fifth + 12}) pad.push_back({at, len, double(n), 0.7});
        bass.push_back({at, len, double(CHORDS[c].root - 12), 0.8});
    }
    // Start beat, length in beats and MIDI note. The phrases follow the four-beat chords above, so
    // a change of chord there needs a look here.
    const std::vector<Note> tune = {{0, 1, 72},  {1, 1, 76},  {2, 2, 79},  {4, 1, 81},  {5, 1, 79}, {6, 2, 76},
                                    {8, 1, 77},  {9, 1, 76},  {10, 2, 72}, {12, 1, 74}, {13, 1, 71}, {14, 2, 67},
                                    {16, 2, 72}, {18, 2, 76}};
    Wave w = silence(length);
    mix(w, sequence(pad, BPM, instrument::pad, beats), 0, 0.5);
    mix(w, sequence(bass, BPM, instrument::bass, beats), 0, 0.6);
    mix(w, sequence(tune, BPM, instrument::bell, beats), 0, 0.55);
    // The saucer's hum as it flies, and the brass when THE END appears.
    Wave hum = tone(Shape::Triangle, 110, 160, seconds_at(2 * SCENE));
    fade(hum, 0.5, 1.0);
    mix(w, hum, 0.2, 0.15);
    const double end = seconds_at(3 * SCENE + 20);
    // The chord's length is worked out from its start so that it stops 0.2 s before the sound
    // does.
    for (int n : {60, 64, 67, 72}) mix(w, instrument::brass(midi_hz(n), length - end - 0.2, 0.8), end, 0.3);
    w.resize(static_cast<std::size_t>(frames_for(length)));
    fade(w, 0.2, 0.8);
    normalise(w, 0.85);
    return w;
}

// The same four names that write_story_videos writes; a file added there must be listed here as
// well.
std::vector<std::string> story_video_files() {
    return {PROLOGUE_VIDEO_FILE, PROLOGUE_SOUND_FILE, OUTRO_VIDEO_FILE, OUTRO_SOUND_FILE};
}

void write_story_videos(const std::string& dir) {
    write_file(dir + "/" + PROLOGUE_VIDEO_FILE, prologue_video_fli());
    write_file(dir + "/" + PROLOGUE_SOUND_FILE, soundtrack_wav(prologue_sound()));
    write_file(dir + "/" + OUTRO_VIDEO_FILE, outro_video_fli());
    write_file(dir + "/" + OUTRO_SOUND_FILE, soundtrack_wav(outro_sound()));
}

}  // namespace datagen
