// The menu screen around the title: the label pages drawn at (90, 24) (main,
// options, controls for the gamepad and the keys, bookmarks, quit), the strip
// at the bottom, the badge and the B button prompt. The game frames the
// selected row with a white rectangle and prints the values beside the
// labels, so each label stays inside its row's rectangle and the places
// where values go stay dark.
#include <stdexcept>
#include <string>
#include <vector>

#include "datagen/core/draw.h"
#include "datagen/core/pixel_font.h"
#include "datagen/gfx/gfx_modules.h"

namespace datagen {
namespace {

constexpr int PAGE_X = 90, PAGE_Y = 24;  // where the game draws a page
// The page holds every text the game prints on it, with a pixel to spare
// inside its frame: the screen mode between its arrows (x 100 to 227 at
// y 140), the longest key names (from x 171 to 242) and the notices centred
// on (167, 161) ("Press B to Re-map", "Start A New Game?", x 99 to 234).
constexpr int PAGE_W = 158, PAGE_H = 149;

// A row rectangle in screen coordinates, as the menu frames it.
struct Rect {
    int x1, y1, x2, y2;
};

enum class Style { Big, Medium, Small };
enum class Align { Centre, Right };

// The panel is dark enough for every value printed on it, in both palettes.
constexpr int PANEL = shade(ramp::NIGHT, 0);
constexpr int ROW_BAR = colour::NEAR_BLACK;
constexpr int LABEL_SHADOW = colour::NEAR_BLACK;

std::pair<int, int> label_size(Style s, const std::string& text) {
    switch (s) {
        case Style::Big: return {text_width(text) + 2, 16};
        case Style::Medium: return {text_width(text) + 2, 9};
        case Style::Small: return {small_text_width(text) + 1, SMALL_FONT_HEIGHT + 1};
    }
    return {0, 0};
}

// Draws a label inside the rectangle's interior (the frame line itself stays
// free), or stops the generator if it does not fit.
void label_in(BITMAP* page, Rect r, const std::string& text, Style s, Align a = Align::Centre) {
    const auto [w, h] = label_size(s, text);
    const int ix1 = r.x1 + 1 - PAGE_X, iy1 = r.y1 + 1 - PAGE_Y;
    const int iw = r.x2 - r.x1 - 1, ih = r.y2 - r.y1 - 1;
    if (w > iw || h > ih) throw std::logic_error("menu label \"" + text + "\" does not fit its row");
    const int x = a == Align::Centre ? ix1 + (iw - w) / 2 : ix1 + iw - w;
    const int y = iy1 + (ih - h) / 2;
    switch (s) {
        case Style::Big:
            text_shaded(page, x + 1, y + 1, text, 1, 2, ramp::YELLOW, 14.5, 8.0, colour::NEAR_BLACK);
            break;
        case Style::Medium:
            text_shaded(page, x + 1, y + 1, text, 1, 1, ramp::CHROME, 7.0, 3.0, colour::NEAR_BLACK);
            break;
        case Style::Small:
            small_text_shadowed(page, x, y, text, shade(ramp::CHROME, 6), LABEL_SHADOW);
            break;
    }
}

// The page background: a dark panel with a bevelled metal frame and the
// page's name on a band at the top.
Bitmap menu_page(const char* heading) {
    Bitmap b = new_bitmap(PAGE_W, PAGE_H, 0);
    BITMAP* p = b.get();
    rectfill(p, 1, 0, PAGE_W - 2, PAGE_H - 1, colour::NEAR_BLACK);
    rectfill(p, 0, 1, PAGE_W - 1, PAGE_H - 2, colour::NEAR_BLACK);
    rect(p, 1, 1, PAGE_W - 2, PAGE_H - 2, shade(ramp::STEEL, 3));
    hline(p, 2, 1, PAGE_W - 3, shade(ramp::STEEL, 6));
    vline(p, 1, 2, PAGE_H - 3, shade(ramp::STEEL, 5));
    rect(p, 2, 2, PAGE_W - 3, PAGE_H - 3, shade(ramp::NIGHT, 3));
    rectfill(p, 3, 3, PAGE_W - 4, PAGE_H - 4, PANEL);
    // Heading band.
    ramp_gradient(p, 3, 3, PAGE_W - 4, 15, ramp::NIGHT, 3.5, 1.5);
    hline(p, 3, 16, PAGE_W - 4, shade(ramp::STEEL, 2));
    const int tw = text_width(heading);
    text_shaded(p, PAGE_W / 2 - tw / 2, 5, heading, 1, 1, ramp::AMBER, 3.0, 0.0, shade(ramp::NIGHT, 0));
    // Corner rivets.
    for (auto [x, y] : {std::pair{5, 19}, {PAGE_W - 6, 19}, {5, PAGE_H - 6}, {PAGE_W - 6, PAGE_H - 6}}) {
        putpixel(p, x, y, shade(ramp::STEEL, 4));
        putpixel(p, x + 1, y + 1, colour::NEAR_BLACK);
    }
    return b;
}

// A dark bar under a row, inside its rectangle.
void row_bar(BITMAP* page, Rect r) {
    rectfill(page, r.x1 + 2 - PAGE_X, r.y1 + 2 - PAGE_Y, r.x2 - 2 - PAGE_X, r.y2 - 2 - PAGE_Y, ROW_BAR);
    hline(page, r.x1 + 2 - PAGE_X, r.y2 - 2 - PAGE_Y, r.x2 - 2 - PAGE_X, shade(ramp::NIGHT, 2));
}

Bitmap main_page() {
    Bitmap b = menu_page("MAIN MENU");
    const Rect rows[] = {{107, 47, 222, 65}, {107, 69, 222, 88}, {107, 92, 222, 110}, {107, 113, 222, 132},
                         {107, 134, 222, 152}};
    const char* labels[] = {"NEW GAME", "BOOKMARKS", "USER MAP", "OPTIONS", "QUIT"};
    for (int i = 0; i < 5; ++i) {
        row_bar(b.get(), rows[i]);
        label_in(b.get(), rows[i], labels[i], Style::Big);
    }
    return b;
}

Bitmap options_page() {
    Bitmap b = menu_page("OPTIONS");
    BITMAP* p = b.get();
    // Volumes: labels end where the values (x 172) begin.
    label_in(p, {132, 76, 168, 84}, "EFFECTS", Style::Small, Align::Right);
    label_in(p, {127, 86, 168, 94}, "AMBIENCE", Style::Small, Align::Right);
    label_in(p, {135, 96, 168, 104}, "MUSIC", Style::Small, Align::Right);
    // Input device: the device's name goes under the label, at y 121.
    label_in(p, {136, 111, 198, 119}, "INPUT DEVICE", Style::Small);
    // The screen: the resolution stands right of the label at y 130, the
    // mode between the arrows at y 140.
    label_in(p, {112, 129, 160, 137}, "APPLY", Style::Small);
    label_in(p, {112, 147, 173, 156}, "DIFFICULTY", Style::Small);
    small_text(p, 112 - PAGE_X, 63 - PAGE_Y, "VOLUME", shade(ramp::STEEL, 3));
    hline(p, 146 - PAGE_X, 66 - PAGE_Y, 216 - PAGE_X, shade(ramp::STEEL, 1));
    return b;
}

Bitmap gamepad_page() {
    Bitmap b = menu_page("GAMEPAD");
    BITMAP* p = b.get();
    label_in(p, {125, 57, 153, 66}, "FIRE", Style::Small, Align::Right);
    label_in(p, {130, 69, 153, 78}, "JUMP", Style::Small, Align::Right);
    label_in(p, {120, 80, 153, 90}, "WEAPON", Style::Small, Align::Right);
    label_in(p, {135, 93, 153, 104}, "RUN", Style::Small, Align::Right);
    small_text(p, 171 - PAGE_X, 47 - PAGE_Y, "BUTTON", shade(ramp::STEEL, 3));
    // A divider above the game's flipped-controls texts (y 112 to 148).
    hline(p, 112 - PAGE_X, 108 - PAGE_Y, 222 - PAGE_X, shade(ramp::STEEL, 1));
    return b;
}

Bitmap keyboard_page() {
    Bitmap b = menu_page("KEYBOARD");
    BITMAP* p = b.get();
    // The game frames and prints the key names at (171, 58 + 12 i); the
    // actions stand left of them.
    const char* actions[] = {"UP", "DOWN", "LEFT", "RIGHT", "FIRE", "JUMP", "WEAPON", "RUN"};
    for (int i = 0; i < 8; ++i) {
        const std::string s = actions[i];
        const int y = 59 + 12 * i - PAGE_Y;
        small_text_shadowed(p, 165 - PAGE_X - small_text_width(s), y, s, shade(ramp::CHROME, 6), LABEL_SHADOW);
    }
    small_text(p, 171 - PAGE_X, 47 - PAGE_Y, "KEY", shade(ramp::STEEL, 3));
    return b;
}

Bitmap bookmarks_page() {
    Bitmap b = menu_page("BOOKMARKS");
    // The game prints each slot's state just under its row.
    const Rect rows[] = {{107, 67, 222, 82}, {107, 96, 222, 111}, {107, 125, 222, 140}};
    for (int i = 0; i < 3; ++i) {
        row_bar(b.get(), rows[i]);
        label_in(b.get(), rows[i], "BOOKMARK " + std::to_string(i + 1), Style::Medium);
    }
    small_text(b.get(), 112 - PAGE_X, 50 - PAGE_Y, "X DELETES   A COPIES", shade(ramp::STEEL, 3));
    return b;
}

// A round gamepad button with its letter, raised or pressed.
Bitmap pad_button(char letter, Ramp r, bool pressed) {
    constexpr int W = 24, H = 23;
    Bitmap b = new_bitmap(W, H, 0);
    BITMAP* p = b.get();
    const int cx = 11, cy = pressed ? 11 : 10, rad = 9;
    circlefill(p, 11, 12, rad + 1, colour::NEAR_BLACK);  // shadow and rim
    if (!pressed) circlefill(p, 11, 12, rad, shade(r, 1));
    for (int y = -rad; y <= rad; ++y)
        for (int x = -rad; x <= rad; ++x) {
            if (x * x + y * y > rad * rad) continue;
            const double light = (-x - y) / (2.0 * rad) + 0.5;
            const double level = (pressed ? 2.0 : 4.0) + light * (pressed ? 4.0 : 6.0);
            putpixel(p, cx + x, cy + y, shade(r, static_cast<int>(level) + (dither_on(x, y, level - int(level)) ? 1 : 0)));
        }
    circle(p, cx, cy, rad, shade(r, pressed ? 1 : 2));
    if (!pressed) arc(p, cx, cy, itofix(70), itofix(150), rad - 2, colour::WHITE);
    const std::string s(1, letter);
    text(p, cx - 3, cy - 3, s, colour::NEAR_BLACK);
    text(p, cx - 4, cy - 4, s, pressed ? shade(ramp::CHROME, 5) : colour::WHITE);
    if (pressed) {
        // A ring of light: the answer was taken.
        circle(p, cx, cy, rad + 2, shade(ramp::ALIEN, 7));
        circle(p, cx, cy, rad + 1, shade(ramp::ALIEN, 5));
    }
    return b;
}

Bitmap quit_page() {
    Bitmap b = menu_page("QUIT");
    BITMAP* p = b.get();
    text_shaded(p, PAGE_W / 2 - text_width("QUIT THE GAME?") / 2, 44, "QUIT THE GAME?", 1, 2, ramp::YELLOW, 14.5, 8.0,
                colour::NEAR_BLACK);
    const Bitmap yes = pad_button('B', ramp::RED, false), no = pad_button('Y', ramp::GREEN, false);
    paste(p, yes.get(), 26, 80);
    small_text_shadowed(p, 54, 89, "QUIT", shade(ramp::CHROME, 6), LABEL_SHADOW);
    paste(p, no.get(), 76, 80);
    small_text_shadowed(p, 104, 89, "STAY", shade(ramp::CHROME, 6), LABEL_SHADOW);
    return b;
}

// The strip under the menu at (0, 175): brushed metal with a dark window
// behind the version line (white on black at y 176, centred on x 160).
Bitmap menu_strip() {
    constexpr int W = 320, H = 25;
    Bitmap b = new_bitmap(W, H, colour::NEAR_BLACK);
    BITMAP* p = b.get();
    ramp_gradient(p, 0, 1, W - 1, H - 2, ramp::STEEL, 3.2, 0.2);
    hline(p, 0, 0, W - 1, shade(ramp::CHROME, 6));
    hline(p, 0, H - 1, W - 1, colour::NEAR_BLACK);
    // The window.
    rectfill(p, 74, 0, 245, 11, colour::NEAR_BLACK);
    hline(p, 74, 12, 245, shade(ramp::CHROME, 4));
    vline(p, 246, 0, 12, shade(ramp::CHROME, 4));
    // Vents on the left, rivets along the edge.
    for (int x = 8; x < 64; x += 6) {
        vline(p, x, 6, 18, colour::NEAR_BLACK);
        vline(p, x + 1, 6, 18, shade(ramp::STEEL, 5));
    }
    for (int x = 4; x < W; x += 24) {
        if (x > 70 && x < 250) {
            putpixel(p, x, 20, shade(ramp::CHROME, 7));
            putpixel(p, x + 1, 21, shade(ramp::NIGHT, 1));
        }
    }
    replace_colour(p, 0, colour::NEAR_BLACK);
    return b;
}

// The badge at (251, 167), bottom right, over the strip.
Bitmap badge() {
    constexpr int W = 66, H = 30;
    Bitmap b = new_bitmap(W, H, 0);
    BITMAP* p = b.get();
    rectfill(p, 2, 0, W - 3, H - 1, colour::NEAR_BLACK);
    rectfill(p, 0, 2, W - 1, H - 3, colour::NEAR_BLACK);
    rectfill(p, 2, 1, W - 3, H - 2, shade(ramp::BLUE, 1));
    rectfill(p, 1, 2, W - 2, H - 3, shade(ramp::BLUE, 1));
    ramp_gradient(p, 3, 2, W - 4, H - 3, ramp::BLUE, 3.0, 0.5);
    hline(p, 3, 1, W - 4, shade(ramp::CHROME, 7));
    hline(p, 3, H - 2, W - 4, shade(ramp::NIGHT, 0));
    text_shaded(p, W / 2 - text_width("GP2X") / 2 - 4, 5, "GP2X", 1, 2, ramp::AMBER, 3.0, 0.0, colour::NEAR_BLACK);
    // A small star beside the name.
    const int sx = W - 10, sy = 10;
    putpixel(p, sx, sy, colour::WHITE);
    for (int d = 1; d <= 3; ++d) {
        const int c = d == 3 ? shade(ramp::AMBER, 1) : shade(ramp::AMBER, 3);
        putpixel(p, sx + d, sy, c);
        putpixel(p, sx - d, sy, c);
        putpixel(p, sx, sy + d, c);
        putpixel(p, sx, sy - d, c);
    }
    small_text(p, W / 2 - small_text_width("EDITION") / 2, 22, "EDITION", shade(ramp::CHROME, 6));
    return b;
}

}  // namespace

void add_menu_art(GfxTable& t) {
    t.put(573, main_page());
    t.put(577, options_page());
    t.put(570, gamepad_page());
    t.put(571, keyboard_page());
    t.put(572, bookmarks_page());
    t.put(579, quit_page());
    t.put(555, menu_strip());
    t.put(580, badge());
    t.put(575, pad_button('B', ramp::RED, false));
    t.put(576, pad_button('B', ramp::RED, true));
}

}  // namespace datagen
