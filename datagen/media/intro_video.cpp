// The intro video: a signal from Mars, a saucer that comes for us, a flash,
// and the title over the night city. 8 seconds at 14 frames a second, drawn
// in the game's palette (the file carries it), fading in from black.
#include "datagen/media/intro_video.h"

#include <cmath>
#include <string>

#include "datagen/core/draw.h"
#include "datagen/core/palette.h"
#include "datagen/gfx/scenery.h"
#include "datagen/media/fli_writer.h"
#include "datagen/sound/instruments.h"

namespace datagen {
namespace {

constexpr int FADE_IN_FRAMES = 8;
constexpr int SAUCER_FROM = 52, FLASH_AT = 80, CITY_FROM = 84;

double seconds_at(int frame) { return frame * INTRO_JIFFIES / 70.0; }

struct Star {
    int x, y, speed, colour;
};

std::vector<Star> make_stars() {
    Rng rng(9001);
    std::vector<Star> stars;
    for (int i = 0; i < 120; ++i) {
        const int speed = rng.range(1, 3) * (rng.range(0, 4) == 0 ? 2 : 1);
        const int c = speed >= 4 ? colour::WHITE : speed >= 2 ? shade(ramp::FROST, rng.range(0, 5)) : shade(ramp::NIGHT, rng.range(3, 6));
        stars.push_back({rng.range(0, 319), rng.range(0, 199), speed, c});
    }
    return stars;
}

// Text typed in up to `chars` letters, white with a dark shadow.
void caption(BITMAP* b, const std::string& s, int chars, int y) {
    const std::string shown = s.substr(0, static_cast<std::size_t>(std::max(0, std::min<int>(chars, int(s.size())))));
    const int x = 160 - text_width(s) / 2;
    text(b, x + 1, y + 1, shown, shade(ramp::NIGHT, 0));
    text(b, x, y, shown, colour::WHITE);
}

void space_frame(BITMAP* b, int f, const std::vector<Star>& stars) {
    ramp_gradient(b, 0, 0, 319, 199, ramp::SKY, 0.0, 2.2);
    for (const Star& s : stars) {
        const int x = ((s.x - s.speed * f) % 320 + 320) % 320;
        putpixel(b, x, s.y, s.colour);
        if (s.speed >= 4) putpixel(b, x + 1, s.y, shade(ramp::SKY, 9));
    }
    planet(b, 250 - f / 3, 96, 38 + f / 4);
    if (f < SAUCER_FROM) {
        caption(b, "2189. A SIGNAL FROM MARS...", (f - 6) * 2 / 3, 178);
        return;
    }
    // The saucer leaves the planet and comes straight at us.
    const double t = double(f - SAUCER_FROM) / (FLASH_AT - SAUCER_FROM);
    const Bitmap s = new_bitmap(52, 20);
    saucer(s.get(), 26, 12, false);
    const double scale = 0.25 + 5.5 * t * t;
    const int w = static_cast<int>(52 * scale), h = static_cast<int>(20 * scale);
    const int cx = static_cast<int>(225 - 65 * t), cy = static_cast<int>(92 + 10 * t);
    if (w > 0 && h > 0) stretch_sprite(b, s.get(), cx - w / 2, cy - h / 2, w, h);
    caption(b, "...AND IT IS NOT ALONE.", f - SAUCER_FROM, 178);
}

void city_frame(BITMAP* b, int f) {
    night_sky(b, 578);
    const int g = f - CITY_FROM;
    // Searchlights sweeping.
    const int a = static_cast<int>(40 * std::sin(g * 0.18));
    light_beam(b, 52, HORIZON, 110 + a, 0, 150 + a, 0, 0.5);
    light_beam(b, 262, HORIZON, 188 - a, 0, 218 - a, 0, 0.4);
    city(b, 5780);
    // The letters slide in from the sides and settle with a small bounce.
    const double t = std::min(1.0, g / 8.0);
    const double ease = 1.0 - (1.0 - t) * (1.0 - t);
    const int bounce = g >= 8 && g < 11 ? (11 - g) : 0;
    const Bitmap q = title_letter('Q'), x = title_letter('X');
    paste(b, q.get(), static_cast<int>(-90 + 104 * ease) - bounce, 40);
    paste(b, x.get(), static_cast<int>(330 - 80 * ease) + bounce, 40);
    if (g > 12) caption(b, "GET READY, CADET.", (g - 12) * 2, 176);
}

// The palette of a frame when it changes there: the fade in, the flash.
std::optional<Palette> palette_change(int f) {
    const Palette& normal = normal_palette();
    if (f < FADE_IN_FRAMES) return scaled_palette(normal, double(f + 1) / FADE_IN_FRAMES, 0.0);
    if (f >= FLASH_AT && f < CITY_FROM + 4) {
        const double white = f < CITY_FROM ? 1.0 - (f - FLASH_AT) * 0.15 : 0.55 - (f - CITY_FROM) * 0.18;
        return scaled_palette(normal, 1.0, std::max(0.0, white));
    }
    if (f == CITY_FROM + 4) return normal;
    return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> intro_video_fli() {
    FliWriter fli(INTRO_JIFFIES);
    const std::vector<Star> stars = make_stars();
    Bitmap frame = new_bitmap(FLI_W, FLI_H);
    std::vector<std::uint8_t> pixels(FLI_W * FLI_H);
    for (int f = 0; f < INTRO_FRAMES; ++f) {
        clear_bitmap(frame.get());
        if (f < FLASH_AT) space_frame(frame.get(), f, stars);
        else if (f < CITY_FROM) rectfill(frame.get(), 0, 0, FLI_W - 1, FLI_H - 1, colour::WHITE);
        else city_frame(frame.get(), f);
        for (int y = 0; y < FLI_H; ++y)
            std::copy(frame->line[y], frame->line[y] + FLI_W, pixels.begin() + y * FLI_W);
        fli.add_frame(pixels, palette_change(f));
    }
    return fli.bytes();
}

Wave intro_sound() {
    const double length = seconds_at(INTRO_FRAMES) - 0.1;
    Wave w = silence(length);
    // A slow space drone under the first scene.
    for (int tone : {33, 40, 45, 52}) mix(w, instrument::pad(midi_hz(tone), 3.6, 0.9), 0.0, 0.5);
    // A soft tick for every other letter typed.
    for (int f = 6; f < SAUCER_FROM - 8; f += 3) {
        Wave tick = tone(Shape::Square, 1800, 1700, 0.02, 0.3);
        decay_exp(tick, 0.006);
        mix(w, tick, seconds_at(f), 0.12);
    }
    // The saucer's approach: a rising whine and a roar of air.
    const double from = seconds_at(SAUCER_FROM), span = seconds_at(FLASH_AT) - from;
    Wave whine = tone(Shape::Saw, 180, 900, span);
    low_pass(whine, 1500);
    fade(whine, span * 0.8, 0.01);
    mix(w, whine, from, 0.35);
    Wave roar = noise(span, 4242);
    band_pass(roar, 700, 0.8);
    fade(roar, span * 0.9, 0.01);
    mix(w, roar, from, 0.6);
    // The flash: a deep hit.
    const double hit = seconds_at(FLASH_AT);
    mix(w, instrument::kick(0, 0, 1.0), hit, 1.0);
    Wave blast = stepped_noise(1.2, 2, 777);
    low_pass(blast, 1200);
    decay_exp(blast, 0.25);
    mix(w, blast, hit, 0.6);
    // The title: a brass chord as the letters land.
    const double title = seconds_at(CITY_FROM + 8);
    for (int tone : {60, 64, 67, 72}) mix(w, instrument::brass(midi_hz(tone), 1.4, 0.9), title, 0.5);
    mix(w, instrument::bass(midi_hz(36), 1.4, 1.0), title, 0.8);
    w.resize(static_cast<std::size_t>(frames_for(length)));
    fade(w, 0.01, 0.4);
    normalise(w, 0.85);
    return w;
}

}  // namespace datagen
