// The real game on the headless platform, driven from its title menu by a
// script of buttons and keys: what it shows and what it leaves on disk.
#include <gtest/gtest.h>

#include <allegro.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/world/file_words.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "support/frame_overlays.h"
#include "support/game_sounds.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"
#include "support/script_steps.h"
#include "support/temp_folder.h"

using namespace frame_overlays;

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int RUN_TIMEOUT_S = 150;

// Every press below is held until the game answers it with a sound, so the
// script keeps the game's own pace.
using script_steps::tap;

// The logo and the intro skipped with B held until the menu music starts
// (the title jingle cannot be skipped; the menu waits a moment for its first choice).
const std::string TO_THE_MENU = "voices 1\n" + tap("B", 3);
const std::string QUIT = tap("UP") + tap("B") + tap("B");

struct MenuRun {
    ProgramResult result;
    HeadlessLog log;
    std::string dir, out;
};

const MenuRun& run_menu(const std::string& kind, const std::string& script) {
    static std::map<std::string, MenuRun> runs;
    if (auto found = runs.find(kind); found != runs.end()) return found->second;
    const SharedRun shared =
        shared_game_run("menu-" + kind, script, RUN_TIMEOUT_S, [](const std::string& dir) { link_game_data(dir); });
    MenuRun r;
    r.result = shared.result;
    r.dir = shared.dir;
    r.out = shared.out;
    r.log = read_headless_log(r.out);
    return runs.emplace(kind, r).first->second;
}

// The first segment from `from` on whose picture shows the overlay, or -1.
int find_shown(const MenuRun& r, const Overlay& draw, int from = 0) { return find_shown_in(r.log, r.out, draw, from); }

// The title band of a labels page drawn at (90, 24): the rest of the page is
// where the menu prints its values.
constexpr int LABELS_TITLE_ROWS = 18;
Overlay page(int labels) {
    return [labels](BITMAP* b) {
        BITMAP* whole = gfx_entry(labels);
        BITMAP* band = create_sub_bitmap(whole, 0, 0, whole->w, LABELS_TITLE_ROWS);
        draw_sprite(b, band, 90, 24);
        destroy_bitmap(band);
    };
}

// The main page whole, with its first row framed.
Overlay main_page() {
    return [](BITMAP* b) {
        draw_sprite(b, gfx_entry(GFX_MAIN_MENU_LABELS), 90, 24);
        rect(b, 107, 47, 222, 65, 255);
    };
}

// Each overlay shown, in this order; the index of the first one missing, or -1.
int first_missing(const MenuRun& r, const std::vector<Overlay>& story) {
    int at = 0;
    for (size_t k = 0; k < story.size(); ++k) {
        at = find_shown(r, story[k], at);
        if (at < 0) return static_cast<int>(k);
    }
    return -1;
}

const MenuRun& options_run() {
    const std::string script = TO_THE_MENU +
                               // Options, the effects volume up one step, then the controls page.
                               tap("DOWN") + tap("DOWN") + tap("DOWN") + tap("B") + tap("RIGHT") + tap("DOWN") +
                               tap("DOWN") + tap("DOWN") + tap("B") +
                               // Back to the options, back again: save them.
                               tap("Y") + tap("Y", 2) + "quiet\n" + tap("A") +
                               // The bookmarks page and back, then quit.
                               tap("UP") + tap("UP") + tap("B") + tap("KEY_ESC") + tap("DOWN") + tap("DOWN") +
                               tap("DOWN") + tap("B") + tap("B");
    return run_menu("options", script);
}

TEST(MenuRun, EveryPageOfTheMenuShowsAndTheOptionsAreSaved) {
    const MenuRun& r = options_run();
    ASSERT_FALSE(r.result.timed_out) << r.result.output;
    EXPECT_EQ(r.result.exit_code, 0) << r.result.output;
    ASSERT_NE(graphics(), nullptr);
    const std::vector<Overlay> story = {
        both({main_page(), centred("Press UP, DOWN and B to select", 164, 14, 255)}),
        both({page(577), text("165", 172, 77, 50), text("160", 172, 87, 50)}),
        both({page(570), text("(A)", 171, 59, 50), centred("B to change / Y to go back", 164, 14, 255)}),
        centred("Save This As Default? (A) to confirm", 165, 161, 108),
        centred("Default Settings Saved.", 160, 120, 255),
        both({page(572), centred("- Free -", 165, 84, 145)}),
        both({page(579), centred("B to quit / Y to cancel", 164, 14, 255)}),
    };
    EXPECT_EQ(first_missing(r, story), -1) << "main, options, controls, the save question, bookmarks, quit";
    const std::vector<unsigned char> saved = read_bytes(r.dir + "/qx.opt");
    ASSERT_EQ(saved.size(), 72u);
    EXPECT_EQ(decode_file_word(saved.data() + 12 * 4), 165) << "the effects volume";
    EXPECT_EQ(decode_file_word(saved.data() + 13 * 4), 160) << "the ambience volume";
    EXPECT_TRUE(r.log.exited);
}

TEST(MenuRun, ANewGameRunsThePrologueAndStageOneAndQuitsBackToTheMenu) {
    const std::string script = TO_THE_MENU +
                               // New game: the question's chime, then no to the full intro.
                               tap("B", 2) + tap("KEY_N") +
                               // The ambience and the last page's chime, then B.
                               "voices 2\n" + tap("B") +
                               // The stage's ambience and music: a while of play. The
                               // quit question's chime, its question, then yes.
                               "voices 2\npresents 20\n" + tap("SELECT") + "voices 1\nquiet\n" +
                               // Yes: the title's jingle and the menu music.
                               tap("B", 2) + QUIT;
    const MenuRun& r = run_menu("new-game", script);
    ASSERT_FALSE(r.result.timed_out) << r.result.output;
    EXPECT_EQ(r.result.exit_code, 0) << r.result.output;
    const Overlay strip = picture(GFX_STATUS_STRIP, 0, 188);
    const std::vector<Overlay> story = {
        picture(GFX_PROLOGUE_OPENING, 0, 0),
        both({picture(GFX_PROLOGUE_QUESTION, 0, 0), strip, text("View Full Intro Sequence: (B)Yes,(Y)No?", 5, 191, 149)}),
        text("View Full Intro Sequence:  No", 5, 191, 149),
        both({picture(GFX_PROLOGUE_LAST, 0, 0), picture(GFX_BUTTON_PROMPT, 295, 177)}),
        both({centred("Stage 1: Escape From The Lab", 160, 98, 255), centred("Using Bookmark Slot 1...", 160, 110, 221)}),
        both({strip, text("You wake up in a LAB CELL! Good luck.", 5, 191, 149)}),
        text("Quit current game?  (B) Yes or (Y) No?", 5, 191, 149),
        picture(GFX_TITLE, 0, 0),
        both({main_page(), centred("Press UP, DOWN and B to select", 164, 14, 255)}),
    };
    EXPECT_EQ(first_missing(r, story), -1)
        << "prologue pages, the question and its answer, the last page, the title card, play, the quit question, "
           "the title and the menu";
    EXPECT_EQ(find_shown(r, picture(GFX_PROLOGUE_AFTER_VIDEO, 0, 0)), -1) << "no page after a video that was not played";
}

TEST(MenuRun, TheAttractModePlaysOurDemoUntilBIsPressed) {
    // The demo's own sounds would answer a wait for voices at once, so B is
    // pressed after a while of play and held until the menu music starts
    // (the menu waits a moment before it takes a choice; each press of the
    // quit is held until it is taken).
    const std::string script = TO_THE_MENU + "press R\npress DOWN\nvoices 2\nrelease DOWN\nrelease R\npresents 40\n" +
                               "press B\n" + await_sound(SFX_MENU_MUSIC) + "release B\n" +
                               QUIT;
    const MenuRun& r = run_menu("demo", script);
    ASSERT_FALSE(r.result.timed_out) << r.result.output;
    EXPECT_EQ(r.result.exit_code, 0) << r.result.output;
    const std::vector<Overlay> story = {
        both({centred("Stage 1: Escape From The Lab", 160, 98, 255), centred("Loading Demonstration...", 160, 110, 221)}),
        text("Demo Mode. Press (B) for Main Menu...", 5, 191, 149),
        picture(GFX_TITLE, 0, 0),
        main_page(),
    };
    EXPECT_EQ(first_missing(r, story), -1) << "the demo's card, play with the demo notice, the title, the menu";
}

}  // namespace
