// Every text of the user-map sessions reads where the game prints it: the
// cards and questions of the session start, one player's status bar, the
// two players' status bars in each layout over each tile set with the map
// overview on and off, the two-player options menu and its question, the
// summaries and the refusal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/multiplayer_options.h"
#include "game/flow/startup.h"
#include "game/flow/two_player_frame.h"
#include "game/flow/user_map_session.h"
#include "game/flow/user_map_start.h"
#include "game/flow/user_map_summary.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "readable_play.h"

namespace {

using ReadableUserMap = ReadablePlay;

constexpr const char* TILE_SETS[] = {"", "City", "Cave", "Lab", "Beach"};

// Where the map overview lies over each layout's frame when it is on.
struct Area {
    int x, y, w, h;
    bool holds(int px, int py) const { return map_view == 1 && px >= x && py >= y && px < x + w && py < y + h; }
};
constexpr int OVERVIEW_W = 150, OVERVIEW_H = 75;
constexpr Area OVERVIEW_SIDE_BY_SIDE = {86, 32, OVERVIEW_W, OVERVIEW_H};
constexpr Area OVERVIEW_TWISTER = {86, 72, OVERVIEW_W, OVERVIEW_H};
constexpr Area OVERVIEW_TABLE_TOP = {86, 160, OVERVIEW_W, OVERVIEW_H};

// A view as it was drawn, read back from the frame a layout made of it:
// `where` gives the frame's pixel that the view's pixel (x, y) went to (off
// the frame where the layout left it out). `seen` is 0 where the view does
// not show: left out, or under the map overview, which the layouts place
// over the status bars' lines (the player turns it on and off).
struct View {
    BITMAP* picture;
    BITMAP* seen;
    ~View() {
        destroy_bitmap(picture);
        destroy_bitmap(seen);
    }
};

template <typename Where>
std::unique_ptr<View> view_of(BITMAP* frame, const Area& overview, Where where) {
    auto v = std::unique_ptr<View>(new View{create_bitmap_ex(8, 320, 200), create_bitmap_ex(8, 320, 200)});
    clear_bitmap(v->picture);
    clear_bitmap(v->seen);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            int fx = -1, fy = -1;
            where(x, y, fx, fy);
            if (fx < 0 || fy < 0 || fx >= frame->w || fy >= frame->h) continue;
            putpixel(v->picture, x, y, getpixel(frame, fx, fy));
            if (!overview.holds(fx, fy)) putpixel(v->seen, x, y, 1);
        }
    return v;
}

// The two players' views before the layout arranged them, read back from
// the frame it showed: each text is measured where its pixels went.
void measure_side_by_side(ReadableTexts& texts, int layout) {
    texts.take();
    draw_side_by_side_views();
    const std::vector<PrintedText> bars = texts.take();
    compose_side_by_side_layout(layout);
    const std::vector<PrintedText> line = texts.take();
    // The upside-down frame is turned whole after the halves swapped places
    // and the overview and the message line went on; the twister turns
    // only player 2's half, in place, before the overview.
    const bool upside_down = layout == LAYOUT_UPSIDE_DOWN;
    const auto composed = view_of(upside_down ? split_frame : back_buffer, Area{}, [&](int x, int y, int& fx, int& fy) {
        fx = upside_down ? 319 - x : x;
        fy = upside_down ? 199 - y : y;
    });
    const Area& overview = layout == LAYOUT_TWISTER ? OVERVIEW_TWISTER : OVERVIEW_SIDE_BY_SIDE;
    const auto views = view_of(composed->picture, overview, [layout](int x, int y, int& fx, int& fy) {
        fx = x;
        fy = y;
        if (layout == LAYOUT_UPSIDE_DOWN) fx = x < 160 ? x + 160 : x - 160;
        if (layout == LAYOUT_TWISTER && x >= 160) {
            fx = 479 - x;
            fy = 199 - y;
        }
    });
    texts.measure(bars, views->picture, views->seen);
    texts.measure(line, composed->picture);
}

// The table-top frame: each player's view read back from its quarter turn;
// only the columns of the view that the turn keeps on the frame show.
void measure_table_top(ReadableTexts& texts) {
    texts.take();
    draw_table_top_frame();
    std::vector<PrintedText> first = texts.take(), second;
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i].text == "Player 2") {
            second.assign(first.begin() + static_cast<long>(i), first.end());
            first.resize(i);
            break;
        }
    const auto p1 = view_of(split_frame, OVERVIEW_TABLE_TOP, [](int x, int y, int& fx, int& fy) {
        fx = 200 - y;
        fy = x;
        if (fx >= 160) fx = -1;
    });
    const auto p2 = view_of(split_frame, OVERVIEW_TABLE_TOP, [](int x, int y, int& fx, int& fy) {
        fx = 119 + y;
        fy = 239 - x;
        if (fx <= 160) fx = -1;
    });
    texts.measure(first, p1->picture, p1->seen);
    texts.measure(second, p2->picture, p2->seen);
}

// As the menu starts a session: no stage, no map view, no score.
void as_the_menu_starts_a_session() {
    stage = 0;
    map_view = 0;
    score = 0;
}

// A two-player session on tile set `set`, co-operative or a deathmatch.
void start_two_player_session(int set, bool deathmatch) {
    as_the_menu_starts_a_session();
    ReadablePlay::write_user_map(set, true);
    ReadablePlay::hold(deathmatch ? std::initializer_list<const char*>{"B", "Y"} : std::initializer_list<const char*>{"B"});
    start_user_map_session();
    ReadablePlay::release_all();
    set_palette(game_palette);
    zoom_state = 0;  // the opening zoom-out over: the views as play shows them
}

TEST_F(ReadableUserMap, TwoPlayersInEveryLayoutOverEveryTileSet) {
    for (int set = 1; set <= 4; ++set)
        for (bool deathmatch : {false, true}) {
            const std::string session = std::string(TILE_SETS[set]) + (deathmatch ? " deathmatch" : " co-op");
            texts->scene(session + " start");
            start_two_player_session(set, deathmatch);
            texts->measure_at_presents(false);
            for (int mode : {1, 2})
                for (int overview : {0, 1})
                    for (int layout = LAYOUT_STANDARD; layout <= LAYOUT_TABLE_TOP; ++layout) {
                        status_bar_mode = mode;
                        map_view = overview;
                        screen_type = layout;
                        texts->scene(session + ", bars " + std::to_string(mode) + ", layout " +
                                     std::to_string(layout) + (overview ? ", map overview" : ""));
                        post_message("Options Menu: Hold ARROWS+SEL+HOME+L+R");
                        for (int frame = 0; frame < 3; ++frame)
                            if (layout == LAYOUT_TABLE_TOP)
                                measure_table_top(*texts);
                            else
                                measure_side_by_side(*texts, layout);
                    }
            texts->measure_at_presents(true);
            end_user_map_session();
        }
    // Lines in near-black, white and the highlight over one background
    // cannot all stand apart from it once gamma correction lifts the middle
    // tones they need: the bars are held to the normal palette.
    texts->expect_every_text_reads(8 * 16, false);
}

TEST_F(ReadableUserMap, TheTwoPlayerOptionsMenuAndItsQuestion) {
    for (bool deathmatch : {false, true}) {
        start_two_player_session(1, deathmatch);
        screen_type = LAYOUT_STANDARD;
        draw_side_by_side_views();
        compose_side_by_side_layout(LAYOUT_STANDARD);
        texts->scene(deathmatch ? "options menu, deathmatch" : "options menu, co-op");
        // Every row selected in turn, then up to the last one, B, and Y: no.
        std::string script = "presents 1\n";
        for (int row = 0; row < 10; ++row) script += "press DOWN\npresents 1\nrelease DOWN\npresents 1\n";
        script += "press UP\npresents 1\nrelease UP\npresents 1\npress B\nvoices 2\nrelease B\nquiet\npress Y\n";
        ASSERT_TRUE(headless_run_script(script.c_str()));
        run_multiplayer_options_menu();
        release_all();
        end_user_map_session();
    }
    // The status bars under the menu's dark coats as in play: the normal palette.
    texts->expect_every_text_reads(2, false);
}

TEST_F(ReadableUserMap, OnePlayersSession) {
    as_the_menu_starts_a_session();
    write_user_map(1, false);
    texts->scene("one player start");
    hold({"Y"});
    start_user_map_session();
    release_all();
    set_palette(game_palette);
    npc[0].has_scanner = 1;
    for (int mode : {STATUS_BAR_RIGHT, STATUS_BAR_LEFT}) {
        status_bar_mode = mode;
        map_view = 1;
        texts->scene("one player, layout " + std::to_string(mode));
        for (int frame = 0; frame < 5; ++frame) run_one_player_frame();
    }
    end_user_map_session();
    texts->expect_every_text_reads(3);
}

TEST_F(ReadableUserMap, TheSummariesAndTheRefusal) {
    struct Summary {
        const char* name;
        int mode, result, cheat;
    };
    const Summary summaries[] = {{"one player completed", GAME_MODE_USER_MAP, STAGE_COMPLETE, 0},
                                 {"one player lost, cheated", GAME_MODE_USER_MAP, STAGE_LOST, 1},
                                 {"co-op aborted, cheated", GAME_MODE_COOPERATIVE, STAGE_QUIT, 1},
                                 {"deathmatch", GAME_MODE_DEATHMATCH, STAGE_COMPLETE, 0},
                                 {"deathmatch cheated", GAME_MODE_DEATHMATCH, STAGE_COMPLETE, 1}};
    for (const Summary& s : summaries) {
        game_mode = s.mode;
        stage_state = s.result;
        cheat_mode = s.cheat;
        npc[0].items_found = 4;
        npc[1].items_found = 2;
        npc[0].frags = 3;
        npc[1].frags = 1;
        npc[0].kills = 9;
        score = 700;
        texts->scene(std::string("summary: ") + s.name);
        answer({"B"});
        show_user_map_summary();
    }
    texts->scene("refusal");
    answer({"START"}, false);
    refuse_session("For now, you MUST include at", "least one Player NPC in your map.");
    texts->expect_every_text_reads(6);
}

}  // namespace
