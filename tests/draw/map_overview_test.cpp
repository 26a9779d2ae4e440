// The scanner's map: one translucent pixel a cell, then solid marks for the
// live records, in the one-view and the two-player forms.
#include <allegro.h>
#include <gtest/gtest.h>


#include "game/draw/map_overview.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/tile_codes.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int GROUND = 7;  // what the view left under the map
constexpr int AT_X = 20;
constexpr int AT_Y = 10;

// Blends that tell the two tables apart and keep the colour of the cell readable.
int normal_blend(int cell, int under) { return (cell + under) & 255; }
// Over GROUND, a cell of colour 1 gives 8 by the sum and 6 by the exclusive or; a cell of 255
// gives 6 and 248. The two tables can therefore not be confused in the checks.
int gamma_blend(int cell, int under) { return (cell ^ under) & 255; }

// Fills both blend tables with formulas the tests can recompute, and gives them two bitmaps:
// back_buffer for the one-view form, and other for the two-player form, which is told where to
// draw.
class MapOverview : public ::testing::Test {
protected:
    void SetUp() override {
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) {
                trans_map_normal.data[a][b] = static_cast<unsigned char>(normal_blend(a, b));
                trans_map_gamma.data[a][b] = static_cast<unsigned char>(gamma_blend(a, b));
            }
        // One test calls SetUp() again for each of its cases, so bitmaps from an earlier call are
        // released here before new ones replace the pointers.
        TearDown();
        back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        other = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        clear_to_color(back_buffer, GROUND);
        clear_to_color(other, GROUND);
        reset_world();
        gamma_on = 0;
    }
    // May run twice in a row, once from a test and once from GoogleTest. Setting the pointers to
    // null makes the second run harmless.
    void TearDown() override {
        if (back_buffer) destroy_bitmap(back_buffer);
        if (other) destroy_bitmap(other);
        back_buffer = other = nullptr;
        gamma_on = 0;
    }
    BITMAP* other = nullptr;
};

// The codes are laid side by side in row 3, one column each, so the pixel at AT_X + col answers
// for the code in that column.
TEST_F(MapOverview, EveryCellIsOnePixelInTheColourOfItsKindBlendedOverTheView) {
    struct Case {
        unsigned char code;
        int colour;
    };
    // Digits and the listed signs come out as 1, W as 100 and e as 227. The codes of the last
    // group, with w, all give 255, the colour of whatever has no kind of its own.
    const Case cases[] = {{'0', 1}, {'9', 1}, {'!', 1}, {'#', 1}, {'$', 1}, {'%', 1}, {'&', 1}, {'(', 1},
                          {')', 1}, {'*', 1}, {'@', 1}, {'^', 1}, {'W', 100}, {'e', 227}, {'w', 255},
                          {'?', 255}, {'O', 255}, {'=', 255}, {'.', 255}, {'Z', 255}, {'U', 255}, {'/', 255}};
    int col = 0;
    for (const Case& c : cases) tile_map[3][col++] = c.code;
    // The far corner, cell (149, 74), proves that the last row and column are drawn; the pixels
    // just past them are checked to be still GROUND.
    tile_map[MAP_ROWS - 1][MAP_COLS - 1] = 'W';
    draw_map_overview(AT_X, AT_Y);
    col = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(getpixel(back_buffer, AT_X + col, AT_Y + 3), normal_blend(c.colour, GROUND)) << c.code;
        ++col;
    }
    EXPECT_EQ(getpixel(back_buffer, AT_X + MAP_COLS - 1, AT_Y + MAP_ROWS - 1), normal_blend(100, GROUND));
    EXPECT_EQ(getpixel(back_buffer, AT_X + MAP_COLS, AT_Y), GROUND) << "150 columns";
    EXPECT_EQ(getpixel(back_buffer, AT_X, AT_Y + MAP_ROWS), GROUND) << "75 rows";
    EXPECT_EQ(getpixel(back_buffer, AT_X - 1, AT_Y), GROUND);

    // The view has to be wiped first, otherwise the map would blend with the map drawn before it
    // and not with GROUND.
    gamma_on = 1;
    clear_to_color(back_buffer, GROUND);
    draw_map_overview(AT_X, AT_Y);
    EXPECT_EQ(getpixel(back_buffer, AT_X, AT_Y + 3), gamma_blend(1, GROUND)) << "the gamma table follows at once";
    // Cell (5, 5) was not set in this test, so it shows what reset_world() leaves there, which has
    // to count as 255.
    EXPECT_EQ(getpixel(back_buffer, AT_X + 5, AT_Y + 5), gamma_blend(255, GROUND));
}

// Where a record is marked and how, in each form: the record's top left
// corner's cell, rounded toward zero.
TEST_F(MapOverview, LiveRecordsAreMarkedByKindInEachForm) {
    // A dot is one pixel. A cross is that pixel with its four diagonal neighbours, five in all.
    enum Mark { NONE, DOT, CROSS };
    struct Case {
        const char* what;
        int record, type, active;
        Mark one_view_mark;
        int one_view_colour;
        Mark split_mark;
        int split_colour;
    };
    const Case cases[] = {
        {"player 1", 0, NPC_HERO, 1, CROSS, 143, CROSS, 143},
        {"player 1 of any type", 0, NPC_CADET, 1, CROSS, 143, CROSS, 143},
        {"record 1 by its type in one view", 1, NPC_SOLDIER, 1, DOT, 108, CROSS, 166},
        {"security robot", 5, NPC_SECURITY_ROBOT, 1, CROSS, 108, DOT, 108},
        {"power generator", 5, NPC_POWER_GENERATOR, 1, CROSS, 108, DOT, 108},
        {"soldier", 5, NPC_SOLDIER, 1, DOT, 108, DOT, 108},
        {"police", 5, NPC_POLICE, 1, DOT, 108, DOT, 108},
        {"custodian", 5, NPC_CUSTODIAN, 1, DOT, 108, DOT, 108},
        {"water creature", 5, NPC_WATER_CREATURE, 1, DOT, 108, DOT, 108},
        {"cadet", 5, NPC_CADET, 1, DOT, 152, DOT, 152},
        {"civilian", 5, NPC_CIVILIAN, 1, DOT, 152, DOT, 152},
        {"second civilian", 5, NPC_CIVILIAN_2, 1, DOT, 152, DOT, 108},
        {"martian king", 5, NPC_MARTIAN_KING, 1, DOT, 152, DOT, 108},
        {"martian", 5, NPC_MARTIAN, 1, DOT, 150, DOT, 150},
        {"shot", 5, NPC_BULLET, 1, NONE, 0, DOT, 108},
        {"droplet", 5, NPC_DROPLET, 1, NONE, 0, DOT, 108},
        {"hero past record 1", 5, NPC_HERO, 1, NONE, 0, DOT, 108},
        {"free record", 5, NPC_SOLDIER, 0, NONE, 0, NONE, 0},
        {"free player", 0, NPC_HERO, 0, NONE, 0, NONE, 0},
    };
    // Cell (40, 30) and a little more, so that the division must round down.
    const int x = 40 * TILE_SIZE + 31, y = 30 * TILE_SIZE + 5;
    // The offsets 31 and 5 inside the tile must vanish, so the mark belongs at cell (40, 30),
    // pixel (60, 40) of the bitmap.
    const int px = AT_X + 40, py = AT_Y + 30;
    // Takes what a mark should look like and compares the centre, the four diagonals and the pixel
    // above it, so a dot, a cross and no mark at all go through the same checks.
    const auto check = [&](BITMAP* b, Mark mark, int colour, const char* what, const char* form) {
        // The left neighbour is touched by neither a dot nor a diagonal cross, so it gives the
        // plain map colour without computing the blend.
        const int under = getpixel(b, px - 1, py);  // beside the mark: the map's own blend
        const int centre = mark == NONE ? under : colour;
        const int corner = mark == CROSS ? colour : under;
        EXPECT_EQ(getpixel(b, px, py), centre) << what << " " << form;
        for (int dx : {-1, 1})
            for (int dy : {-1, 1}) EXPECT_EQ(getpixel(b, px + dx, py + dy), corner) << what << " " << form;
        EXPECT_EQ(getpixel(b, px, py - 1), under) << what << " " << form << ": a cross has no arms";
    };
    for (const Case& c : cases) {
        // Each case needs a world without the previous record and two unmarked bitmaps.
        SetUp();
        // The flag is set after placing, so that a case with 0 describes a record that is filled
        // in but free.
        place(c.record, c.type, x, y).active = c.active;
        draw_map_overview(AT_X, AT_Y);
        check(back_buffer, c.one_view_mark, c.one_view_colour, c.what, "one view");
        draw_map_overview_split(AT_X, AT_Y, other);
        check(other, c.split_mark, c.split_colour, c.what, "two players");
        TearDown();
    }
}

// The mark is not clipped to the map: at cell (0, 0) its upper and left arms fall at AT_X - 1 and
// AT_Y - 1. Whoever places the map has to allow for one pixel around it.
TEST_F(MapOverview, APlayerInTheTopLeftCellReachesOutsideTheMap) {
    place(0, NPC_HERO, 0, 0);
    draw_map_overview(AT_X, AT_Y);
    EXPECT_EQ(getpixel(back_buffer, AT_X, AT_Y), 143);
    EXPECT_EQ(getpixel(back_buffer, AT_X - 1, AT_Y - 1), 143);
    EXPECT_EQ(getpixel(back_buffer, AT_X + 1, AT_Y - 1), 143);
    EXPECT_EQ(getpixel(back_buffer, AT_X - 1, AT_Y + 1), 143);
}

// Two heroes in different cells tell the players' colours apart, 143 for record 0 and 166 for
// record 1.
TEST_F(MapOverview, TheTwoPlayerFormDrawsIntoItsOwnBitmapOnly) {
    place(0, NPC_HERO, 10 * TILE_SIZE, 10 * TILE_SIZE);
    place(1, NPC_HERO, 20 * TILE_SIZE, 12 * TILE_SIZE);
    draw_map_overview_split(86, 32, other);
    EXPECT_EQ(getpixel(other, 86 + 10, 32 + 10), 143);
    EXPECT_EQ(getpixel(other, 86 + 20, 32 + 12), 166);
    // Cell (5, 5) is clear of both crosses, so it shows the blended map itself in the given
    // bitmap.
    EXPECT_EQ(getpixel(other, 86 + 5, 32 + 5), normal_blend(255, GROUND));
    // Every pixel of the back buffer must be as it was cleared. The assertion ends the test at the
    // first wrong one instead of reporting thousands.
    for (int yy = 0; yy < BACK_BUFFER_H; ++yy)
        for (int xx = 0; xx < BACK_BUFFER_W; ++xx) ASSERT_EQ(getpixel(back_buffer, xx, yy), GROUND);
}

}  // namespace
