// Entries 556 to 564: the nine pages of the help manual, opened with L and R
// together in play and on the title screen. Button B turns the page, Y
// leaves. The game draws the button prompt at (295, 177) over each page, so
// that corner is an empty well.
//
// Each page is a list of rows: a button badge (with the handheld's colours
// for B, X, Y and A) and what it does. Texts that would not fit their
// column or the page stop the generator.
#include <stdexcept>
#include <string>
#include <vector>

#include "datagen/core/draw.h"
#include "datagen/core/pixel_font.h"
#include "datagen/gfx/gfx_modules.h"

namespace datagen {
namespace {

// Lays out and paints the manual from a table of texts and stores the finished bitmaps in the
// graphics table. add_help_art walks MANUAL in order, and help_page paints an entry from back to
// front: frame, panel, heading, rows, then footer and well. The rows share one y cursor that moves
// down the page, and the limits are tested while drawing, so a text that does not fit throws
// before its page is stored. The first page also gets the picture from handheld, which takes its
// button colours from the same function as the badges.
constexpr int W = 320, H = 200;
constexpr int PAGES = 9;
// Rows start at BODY_TOP, and the 8 pixels counted for a text line must end by BODY_BOTTOM, which
// keeps them above the footer rule at y 184.
constexpr int BODY_TOP = 30, BODY_BOTTOM = 180;
// Badges must end before TEXT_X. Text beside a badge has 312 - 84 = 228 pixels, while a paragraph
// starts at BADGE_X and has 302.
constexpr int BADGE_X = 10, TEXT_X = 84, TEXT_RIGHT = 312;
constexpr int LINE = 10;
// The well under the button prompt (the prompt is 24 x 23 at (295, 177)).
constexpr int WELL_X = 290, WELL_Y = 172;

struct Row {
    std::string key;   // "" for a plain paragraph line
    std::string text;  // '\n' breaks lines
};

struct HelpPage {
    const char* title;
    std::vector<Row> rows;
};

// The list starts with one empty string, so out.back() is valid from the first character and even
// an empty text gives one line. A trailing '\n' adds an empty line, which still takes up height on
// the page.
std::vector<std::string> split_lines(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == '\n') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// Returns the level and sets r through the comma operator: the assignment runs first, then the
// number becomes the result. Only an exact one-letter key gets a button colour; combinations such
// as "UP + A" or "Y  N" fall through to chrome. Levels must stay at 3 or more, because badge
// subtracts 3 for the lower edge.
int badge_ramp_level(const std::string& key, Ramp& r) {
    if (key == "B") return r = ramp::RED, 6;
    if (key == "X") return r = ramp::BLUE, 4;
    if (key == "Y") return r = ramp::GREEN, 8;
    if (key == "A") return r = ramp::YELLOW, 9;
    return r = ramp::CHROME, 4;
}

void badge(BITMAP* p, int x, int y, const std::string& key) {
    Ramp r = ramp::CHROME;
    const int level = badge_ramp_level(key, r);
    // Three pixels of padding on either side of the key, matching the x + 3 where its text is
    // drawn.
    const int w = text_width(key) + 6;
    // With x at 10 the badge may be at most 71 pixels wide, so the key text at most 65. This
    // leaves a gap before the text column.
    if (x + w > TEXT_X - 3) throw std::logic_error("help badge \"" + key + "\" is too wide");
    // Two overlapping fills, one taller and one wider, leave out the four corner pixels and so
    // round the badge. It covers y - 1 to y + 8, ten rows in all.
    rectfill(p, x + 1, y - 1, x + w - 2, y + 8, shade(r, level));
    rectfill(p, x, y, x + w - 1, y + 7, shade(r, level));
    hline(p, x + 1, y - 1, x + w - 2, shade(r, level + 2));
    hline(p, x + 1, y + 8, x + w - 2, shade(r, level - 3));
    text(p, x + 3, y, key, colour::NEAR_BLACK);
}

// Paints one page and returns it to the caller. The number is only printed in the heading as
// "number/9"; it does not select the content. Throws std::logic_error when a badge, a line or the
// whole page breaks its limit.
Bitmap help_page(int number, const HelpPage& page) {
    Bitmap b = new_bitmap(W, H, colour::NEAR_BLACK);
    BITMAP* p = b.get();
    // The menu pages' look: a bevelled steel frame around a dark panel.
    rect(p, 1, 1, W - 2, H - 2, shade(ramp::STEEL, 3));
    // The lighter top and left edges go over the plain frame just drawn, so they must come after
    // it to give the bevel.
    hline(p, 2, 1, W - 3, shade(ramp::STEEL, 6));
    vline(p, 1, 2, H - 3, shade(ramp::STEEL, 5));
    rect(p, 2, 2, W - 3, H - 3, shade(ramp::NIGHT, 3));
    rectfill(p, 3, 3, W - 4, H - 4, shade(ramp::NIGHT, 1));
    // Faint ruled lines, like a page of a field manual.
    for (int y = BODY_TOP + 9; y < BODY_BOTTOM; y += LINE) hline(p, 6, y, W - 7, shade(ramp::NIGHT, 2));
    // The heading band.
    ramp_gradient(p, 3, 3, W - 4, 22, ramp::NIGHT, 3.5, 1.5);
    hline(p, 3, 23, W - 4, shade(ramp::STEEL, 2));
    text_shaded(p, W / 2 - text_width(page.title) / 2, 5, page.title, 1, 2, ramp::AMBER, 3.0, 0.0,
                shade(ramp::NIGHT, 0));
    small_text(p, 8, 9, "HELP", shade(ramp::STEEL, 4));
    const std::string count = std::to_string(number) + "/" + std::to_string(PAGES);
    // Subtracting the text's width keeps the counter's right end in place whatever its digits.
    small_text(p, W - 9 - small_text_width(count), 9, count, shade(ramp::STEEL, 4));

    int y = BODY_TOP;
    for (const Row& row : page.rows) {
        const std::vector<std::string> lines = split_lines(row.text);
        const bool paragraph = row.key.empty();
        const int x = paragraph ? BADGE_X : TEXT_X;
        if (!paragraph) badge(p, BADGE_X, y, row.key);
        for (const std::string& l : lines) {
            // Tested before the line is drawn, and only for the text itself: the shadow lies one
            // pixel further right and down.
            if (x + text_width(l) > TEXT_RIGHT) throw std::logic_error("help line \"" + l + "\" is too long");
            // The last line may start at y 172. VEHICLES, with 13 lines in 8 rows, starts its last
            // one at 30 + 12 * 10 + 7 * 2 = 164.
            if (y + 8 > BODY_BOTTOM) throw std::logic_error(std::string("help page \"") + page.title + "\" is too long");
            // The dark copy goes first, one pixel down and right, so that the bright text lies
            // over its own shadow.
            text(p, x + 1, y + 1, l, colour::NEAR_BLACK);
            text(p, x, y, l, paragraph ? shade(ramp::CHROME, 7) : colour::WHITE);
            y += LINE;
        }
        // Extra space between rows. Without it the ten-pixel badges of two one-line rows would
        // touch. In MOVING, the two-line DOWN row starts at y 66 and the next row at 66 + 20 + 2 =
        // 88.
        y += 2;
    }
    // The footer and the prompt's well.
    hline(p, 6, 184, WELL_X - 4, shade(ramp::STEEL, 1));
    small_text(p, 10, 189, "B  NEXT PAGE      Y  LEAVE", shade(ramp::STEEL, 5));
    // Filled after the body, so it wipes out the end of the ruled line at y 179. Text would be
    // covered in the same way, so a line that sits this low on the page has to end left of the
    // well.
    rectfill(p, WELL_X, WELL_Y, W - 4, H - 4, shade(ramp::NIGHT, 0));
    hline(p, WELL_X, WELL_Y - 1, W - 4, shade(ramp::STEEL, 2));
    vline(p, WELL_X - 1, WELL_Y - 1, H - 4, shade(ramp::STEEL, 2));
    return b;
}

// The position in this table gives the page number and the graphics entry, so moving a page
// renumbers it. PAGES must match the number of entries: more do not compile, and fewer would leave
// pages with a null title. The welcome text ends just above the picture: its fifth line starts at
// y 70, and a sixth at y 80 would run level with the L and R labels.
const HelpPage MANUAL[PAGES] = {
    {"WELCOME, CADET",
     {{"", "You wake up in a secret lab, a cadet\nchanged by Martian genes. Escape,\nbring your brothers home and meet the\nMartians: what you do to them sets\nyour plot path, A, B or C."}}},
    {"MOVING",
     {{"STICK", "Walk left and right"},
      {"B", "Hold to run"},
      {"X", "Jump; in water, swim up"},
      {"DOWN", "Duck; walk ducked to crawl\nthrough air ducts"},
      {"UP + X", "At the top of a jump: open\nyour parachute, if you have\none"},
      {"DOWN+X", "Close the parachute"},
      {"UP", "Open doors, pull levers and\nsave at bookmark points"},
      {"", "In water, mind your breath!"}}},
    {"FIGHTING",
     {{"A", "Punch, or fire the weapon\nyou hold"},
      {"Y", "Switch: hand, X-GUN, rockets"},
      {"UP + A", "With bare hands: throw a\nhand grenade"},
      {"DOWN+A", "With bare hands: set a\nplastic explosive charge"},
      {"UP", "Aim the X-GUN up; with LEFT\nor RIGHT, aim at an angle"},
      {"DOWN", "Aim the X-GUN down"},
      {"A", "On a fallen enemy: search it"}}},
    {"VEHICLES",
     {{"", "Walk into a parked tank, steam\nroller, car or helicopter to\nget in."},
      {"X", "Get out (car and helicopter\nonly over solid ground)"},
      {"A", "Fire the tank or helicopter\ngun; in the car, brake"},
      {"B", "In the car: speed up"},
      {"UP", "Helicopter: climb"},
      {"DOWN", "Helicopter: go down"},
      {"Y", "Sound the horn"},
      {"", "Hit a wall too fast and the\ncar is wrecked!"}}},
    {"PICK-UPS",
     {{"", "Walk over an item to take it.\nEvery find counts on the tally."},
      {"CLIPS", "X-GUN ammunition, 10 a box"},
      {"ROCKET", "Rockets for the launcher"},
      {"GRENADE", "Hand grenades, 4 a pack"},
      {"CHARGE", "Plastic explosive"},
      {"SHELLS", "Tank shells; HELI AMMO too"},
      {"SCANNER", "Image scanner: map display\nand ammo tracking"},
      {"PACK", "Parachute packs"},
      {"X-GUN", "The weapon they fear most"}}},
    {"YOUR MISSION",
     {{"CADETS", "Touch a cadet to rescue him;\nhe follows you and fights.\nLose them all and you lose\nthe stage"},
      {"EXIT", "Reach the exit to finish a\nstage; levers open the way"},
      {"SAVE", "Press UP at a bookmark point\nto save in your slot"},
      {"MARS", "Martians: friends or foes?\nYou decide, they remember"},
      {"TALLY", "Items, kills and cadets\nsaved earn a bonus after\neach stage"}}},
    {"SYSTEM KEYS",
     {{"SELECT", "Quit the game (B yes, Y no)"},
      {"START", "(HOME) Pause; START resumes"},
      {"L + R", "This help manual"},
      {"R+RIGHT", "Scanner map display on/off"},
      {"R + UP", "Status bar left, right, off"},
      {"R+LEFT", "Ammo tracking camera on/off"},
      {"L + UP", "Gamma correction on/off"},
      {"L+DOWN", "Explosion screen jitter"},
      {"L + < >", "Game speed slower or faster"},
      {"VOLUME", "Sound volume up and down"}}},
    {"TITLE MENU",
     {{"UP/DN", "Choose a row"},
      {"B", "Select"},
      {"Y", "Go back"},
      {"< >", "Change an option's value"},
      {"X", "Bookmarks: delete the slot"},
      {"A", "Bookmarks: copy it to every\nfree slot"},
      {"R + UP", "Watch the introduction"},
      {"R+DOWN", "Watch a demonstration"},
      {"", "OPTIONS > INPUT DEVICE lets you\nchoose your own buttons."}}},
    {"KEYBOARD",
     {{"ARROWS", "Move (keys can be changed\nin the OPTIONS menu)"},
      {"A  Z", "Fire, jump"},
      {"S  X", "Switch weapon, run"},
      {"Y  N", "Answer yes or no"},
      {"ESC", "Back; leave the manual"},
      {"SPACE", "Next page"},
      {"J  K", "Title menu: gamepad or\nkeyboard mode"},
      {"[ \\ ]", "Status bar left, off, right"},
      {"", "Good luck, cadet!"}}},
};

// The handheld with its buttons named, under the welcome text.
void handheld(BITMAP* p, int cx, int cy) {
    // Half the width and height from which the parts are placed. The end ellipses reach 56 + 24 =
    // 80 pixels from the centre, two more than HW, and the side labels keep clear of that.
    constexpr int HW = 78, HH = 30;
    // Shoulder buttons, then the body with a bevel and the screen.
    rectfill(p, cx - HW + 6, cy - HH - 4, cx - HW + 30, cy - HH + 2, shade(ramp::CHROME, 3));
    rectfill(p, cx + HW - 30, cy - HH - 4, cx + HW - 6, cy - HH + 2, shade(ramp::CHROME, 3));
    // The body is painted after the shoulder buttons and covers their lower rows, so they seem to
    // stick out from behind it.
    ellipsefill(p, cx - HW + 22, cy, 24, HH, shade(ramp::CHROME, 5));
    ellipsefill(p, cx + HW - 22, cy, 24, HH, shade(ramp::CHROME, 5));
    rectfill(p, cx - HW + 22, cy - HH, cx + HW - 22, cy + HH, shade(ramp::CHROME, 5));
    hline(p, cx - HW + 22, cy - HH, cx + HW - 22, colour::WHITE);
    hline(p, cx - HW + 22, cy + HH, cx + HW - 22, shade(ramp::CHROME, 2));
    rectfill(p, cx - 30, cy - 22, cx + 30, cy + 18, colour::NEAR_BLACK);
    ramp_gradient(p, cx - 27, cy - 19, cx + 27, cy + 15, ramp::SKY, 3.0, 7.0);
    small_text(p, cx - small_text_width("QX") / 2, cy - 5, "QX", shade(ramp::AMBER, 3));
    // The stick.
    circlefill(p, cx - HW + 20, cy - 4, 9, shade(ramp::CHROME, 2));
    circlefill(p, cx - HW + 20, cy - 5, 6, shade(ramp::STEEL, 1));
    circlefill(p, cx - HW + 19, cy - 6, 2, shade(ramp::STEEL, 3));
    // Y on top, X below, A left, B right.
    struct Face {
        const char* key;
        int dx, dy;
    };
    // Offsets from the centre of the button cross. Neighbours are about 15.6 pixels apart (11
    // across and 11 down), so discs of radius 5 stay separate.
    const Face faces[] = {{"Y", 0, -11}, {"X", 0, 11}, {"A", -11, 0}, {"B", 11, 0}};
    const int bx = cx + HW - 22, by = cy - 4;
    for (const Face& f : faces) {
        Ramp r = ramp::CHROME;
        const int level = badge_ramp_level(f.key, r);
        // A black disc one pixel lower shows as a thin shadow under the coloured one.
        circlefill(p, bx + f.dx, by + f.dy + 1, 5, colour::NEAR_BLACK);
        circlefill(p, bx + f.dx, by + f.dy, 5, shade(r, level));
        text(p, bx + f.dx - 3, by + f.dy - 3, f.key, colour::NEAR_BLACK);
    }
    // START and SELECT under the buttons, the volume keys on the left.
    for (int i = 0; i < 2; ++i) rectfill(p, bx - 12 + i * 16, cy + 18, bx - 4 + i * 16, cy + 21, shade(ramp::STEEL, 1));
    rectfill(p, cx - HW + 12, cy + 16, cx - HW + 28, cy + 19, shade(ramp::STEEL, 1));
    // Everything drawn so far gets the outline; the labels follow afterwards so that their small
    // letters stay without one.
    outline(p, colour::NEAR_BLACK);
    // Labels around it.
    const int label = shade(ramp::STEEL, 6);
    small_text(p, cx - HW + 10, cy - HH - 12, "L", label);
    small_text(p, cx + HW - 14, cy - HH - 12, "R", label);
    small_text(p, cx - HW - 34, cy - 7, "STICK", label);
    small_text(p, cx - HW - 34, cy + 14, "VOLUME", label);
    small_text(p, cx + HW + 6, cy + 14, "START", label);
    small_text(p, cx + HW + 6, cy + 22, "SELECT", label);
    small_text(p, cx + HW + 6, cy - 7, "B X Y A", label);
}

}  // namespace

void add_help_art(GfxTable& t) {
    for (int i = 0; i < PAGES; ++i) {
        Bitmap page = help_page(i + 1, MANUAL[i]);
        if (i == 0) {
            // Drawn on a layer so its outline stays its own.
            Bitmap layer = new_bitmap(W, H);
            // The layer has the size of the page, so these are page coordinates and the paste
            // needs no offset. Centred at y 122, the body ends at y 152, above the line of text at
            // 164.
            handheld(layer.get(), 160, 122);
            paste(page.get(), layer.get(), 0, 0);
            text_centre(page.get(), 160, 164, "L + R opens this manual any time.", shade(ramp::CHROME, 7));
        }
        // The table takes over the bitmap here, so all drawing on the page has to be done before
        // this call.
        t.put(GFX_HELP_FIRST_PAGE + i, std::move(page));
    }
}

}  // namespace datagen
