// A user-map session: its start and questions, the checks that refuse a map,
// the one-player frame beside the story frame, and the end steps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "game/flow/restart_prompt.h"
#include "game/flow/story_loop.h"
#include "game/flow/user_map_session.h"
#include "game/flow/user_map_start.h"
#include "game/flow/zoom_present.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "support/game_screen.h"
#include "user_map_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Fixture for whole sessions driven through the headless pad. Each test begins with a playable map
// in the working folder and replaces it where it needs another. The tests that loop over cases
// call SetUp and TearDown themselves inside gtest's own pair, so both run twice in a row there and
// must bear it.
class UserMapSession : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        recorder.instant_fades = true;
        stage = 0;
        // Tile set 1 with the player at column 10, row 20. A test that needs another map must
        // write it after SetUp, because this call overwrites the file.
        write_playable_map();
    }
    void TearDown() override {
        // A session leaves its game mode set for the summary, so it is put back here before the
        // next test can inherit it.
        game_mode = GAME_MODE_STORY;
        StoryTest::TearDown();
    }
    // Two frames of a loop with the world's part `world`: the second frame's calls.
    static std::vector<std::string> second_frame_of(void (*loop)(), std::function<void(int)> world = nullptr) {
        // The camera is placed before `world` runs, and again on every frame, so the draw calls
        // carry the fixed numbers 1234 and 567 whatever the map would give. Quitting in frame 2
        // ends the loop once that frame is through.
        on_world_update([world](int frame) {
            npc[0].cam_x = 1234;
            npc[0].cam_y = 567;
            if (world) world(frame);
            if (frame == 2) stage_state = STAGE_QUIT;
        });
        loop();
        // The system controls are the first call of a frame in both loops, so their second
        // occurrence marks where the second frame begins.
        return calls_from("handle_system_controls", 2);
    }
};

// Looks through the mixer's voices for the one that holds the level's sample.
bool level_sample_playing() {
    const SAMPLE* s = level_sample(LVL_SOUND);
    // An idle voice gives null from voice_check, so a missing sample would otherwise match the
    // first idle voice and count as playing.
    if (!s) return false;
    for (int v = 0; v < 256; ++v)
        if (voice_check(v) == s) return true;
    return false;
}

// ---- the start

TEST_F(UserMapSession, TheQuestionsChooseTheGameMode) {
    struct Case {
        const char* what;
        SessionAnswers answers;
        int mode, status_bar;
        const char* greeting;
    };
    // Pressing both answers at once shows which is preferred: B beats Y at the first question, but
    // Y beats B at the second, and D beats C. The two-player rows answer B first, and that B is
    // let go before the second question is read.
    const Case cases[] = {
        {"one player", {{"Y"}, {}, {}}, GAME_MODE_USER_MAP, STATUS_BAR_RIGHT, "Enjoy your custom level!"},
        {"two, co-operative by B", {{"B"}, {"B"}, {}}, GAME_MODE_COOPERATIVE, 1, "Remember, you're a team!"},
        {"two, co-operative by C", {{"B"}, {"KEY_C"}, {}}, GAME_MODE_COOPERATIVE, 1, "Remember, you're a team!"},
        {"two, deathmatch by Y", {{"B"}, {"Y"}, {}}, GAME_MODE_DEATHMATCH, 1, "Let's get rreaddy to rumble!"},
        {"two, deathmatch by D", {{"B"}, {"KEY_D"}, {}}, GAME_MODE_DEATHMATCH, 1, "Let's get rreaddy to rumble!"},
        {"B and Y at once: two players", {{"B", "Y"}, {"B"}, {}}, GAME_MODE_COOPERATIVE, 1,
         "Remember, you're a team!"},
        {"both answers at once: deathmatch", {{"B"}, {"B", "Y"}, {}}, GAME_MODE_DEATHMATCH, 1,
         "Let's get rreaddy to rumble!"},
        {"C and D at once: deathmatch", {{"B"}, {"KEY_C", "KEY_D"}, {}}, GAME_MODE_DEATHMATCH, 1,
         "Let's get rreaddy to rumble!"},
    };
    for (const Case& c : cases) {
        SetUp();
        // Set to the left so that the one-player case passes only if the start itself moves the
        // bar to the right.
        status_bar_mode = STATUS_BAR_LEFT;
        answer_questions(c.answers);
        start_user_map_session();
        EXPECT_EQ(game_mode, c.mode) << c.what;
        EXPECT_EQ(status_bar_mode, c.status_bar) << c.what;
        EXPECT_STREQ(message_line, c.greeting) << c.what;
        // Only the two-player modes are checked for both players starting at 80 health.
        if (c.mode != GAME_MODE_USER_MAP) {
            EXPECT_EQ(npc[0].health, 80) << c.what;
            EXPECT_EQ(npc[1].health, 80) << c.what;
        }
        TearDown();
    }
}

// Holds the Y and N keys for polls 1 to 19 and presses the pad's Y from poll 20 on. Had a key been
// taken as an answer, the start would have returned with fewer than 20 polls counted.
TEST_F(UserMapSession, TheFirstQuestionTakesNoKeys) {
    int polls = 0;
    recorder.before_poll = [&polls] {
        ++polls;
        headless_set_input("KEY_Y", polls < 20);
        headless_set_input("KEY_N", polls < 20);
        headless_set_input("Y", polls >= 20);
    };
    start_user_map_session();
    EXPECT_GE(polls, 20) << "the question waited through the keys";
    EXPECT_EQ(game_mode, GAME_MODE_USER_MAP);
}

// Dirties the state an earlier session or story stage could leave, starts each of the three modes
// and checks what was reset. Only a deathmatch also empties carried items.
TEST_F(UserMapSession, TheStartResetsTheSessionAndDropsAPendingStoryRestartOrBookmark) {
    struct Case {
        SessionAnswers answers;
        bool items_cleared;
    };
    const Case cases[] = {{{{"Y"}, {}, {}}, false}, {{{"B"}, {"B"}, {}}, false}, {{{"B"}, {"Y"}, {}}, true}};
    for (const Case& c : cases) {
        SetUp();
        restart_stage = 4;
        bookmark_pending = 1;
        cheat_mode = debug_mode = map_view = scanner_view = ammo_tracking = 1;
        camera_focus = 3;
        cycles = fx_cycles = strobe = 7;
        wave_phase = 0;
        // The view is left fully open, the opposite of what a start must give, so the zero
        // rectangle below can only come from the start.
        zoom_state = ZOOM_NORMAL;
        for (int k = 0; k < 4; ++k) zoom_rect[k] = ZOOM_INSET_LIMITS[k];
        for (int k = 0; k < 8; ++k) carried_items[k] = 9;
        answer_questions(c.answers);
        start_user_map_session();
        EXPECT_EQ(restart_stage, 0);
        EXPECT_EQ(bookmark_pending, 0);
        EXPECT_EQ(cheat_mode + debug_mode + map_view + scanner_view + ammo_tracking + camera_focus, 0);
        EXPECT_EQ(cycles + fx_cycles + strobe + prompt_flag + sfx_attenuation, 0);
        EXPECT_EQ(wave_phase, 2);
        EXPECT_EQ(zoom_state, ZOOM_OUT) << "every session opens zooming out";
        for (int r : zoom_rect) EXPECT_EQ(r, 0);
        EXPECT_EQ(view_origins[VO_NPC_X], 92);
        EXPECT_EQ(view_origins[VO_NPC_Y], 80);
        EXPECT_EQ(view_origins[VO_TILE_X], 92);
        EXPECT_EQ(view_origins[VO_TILE_Y], 82);
        // Slots 0, 1, 2, 3 and 5 go to 0 in a deathmatch and keep their 9 in the other two modes.
        // Slot 4 keeps its 9 in all three.
        for (int k : {0, 1, 2, 3, 5}) EXPECT_EQ(carried_items[k], c.items_cleared ? 0 : 9) << game_mode << " " << k;
        EXPECT_EQ(carried_items[4], 9);
        EXPECT_EQ(npc[0].type, NPC_HERO);
        // The P stands at column 10 of the written map, so the hero's x is ten tiles in.
        EXPECT_EQ(npc[0].x, 10 * TILE_SIZE);
        // The file name follows from the tile set number at the head of the map: set 1 gives
        // qx_user1.zor.
        EXPECT_STREQ(level_file_name, "qx_user1.zor");
        EXPECT_NE(level_data, nullptr);
        EXPECT_EQ(user_map_load_fault(), nullptr);
        TearDown();
    }
}

// Runs two sessions in one test, the first with the ambience on and the second with its volume at
// -1, which means off.
TEST_F(UserMapSession, TheAmbienceLoopsUnlessItIsOff) {
    answer_questions({{"Y"}, {}, {}});
    start_user_map_session();
    const SAMPLE* ambience = level_sample(LVL_AMBIENCE);
    ASSERT_NE(ambience, nullptr);
    bool looping = false;
    for (int v = 0; v < 256; ++v) looping = looping || voice_check(v) == ambience;
    EXPECT_TRUE(looping);

    // The first session ran on gtest's own SetUp, so it is closed and a fresh one opened by hand.
    // The volume has to be set after that SetUp and before the start.
    TearDown();
    SetUp();
    ambience_volume = -1;
    answer_questions({{"Y"}, {}, {}});
    start_user_map_session();
    for (int v = 0; v < 256; ++v) EXPECT_NE(voice_check(v), ambience);
}

// ---- refusals

TEST_F(UserMapSession, AMapThatCannotBePlayedIsRefusedWithItsReasonUntilHome) {
    // `make` spoils the playable map that SetUp wrote. A null `line_2` means the reason takes a
    // single line and the second is not checked.
    struct Case {
        const char* what;
        std::function<void()> make;
        SessionAnswers answers;
        const char* line_1;
        const char* line_2;
    };
    // START is the pad's HOME and is held throughout, so each refusal is dismissed as soon as it
    // waits. Sets 0 and 5 are unknown numbers, while set 2 is a known one whose file has been
    // removed, and the two get different messages.
    const Case cases[] = {
        {"no player", [] { write_user_map(1, {{8, 21, "00000"}, {9, 20, "A"}}); }, {{"Y"}, {}, {"START"}},
         "For now, you MUST include at", "least one Player NPC in your map."},
        {"no npc at all, two players", [] { write_user_map(1, {{8, 21, "00000"}}); }, {{"B"}, {"B"}, {"START"}},
         "For now, you MUST include at", "least one Player NPC in your map."},
        {"tile set 0", [] { write_playable_map(0); }, {{"Y"}, {}, {"START"}}, "Unknown tile set in 'USER.MAP'.",
         nullptr},
        {"tile set 5", [] { write_playable_map(5); }, {{"Y"}, {}, {"START"}}, "Unknown tile set in 'USER.MAP'.",
         nullptr},
        {"tile set missing", [] {
             write_playable_map(2);
             // The map itself stays valid here; only the tile file it asks for is gone.
             unlink("qx_user2.zor");
         },
         {{"Y"}, {}, {"START"}}, "Tile set qx_user2.zor is missing.", nullptr},
        {"map gone", [] { unlink(USER_MAP_FILE); }, {{"Y"}, {}, {"START"}}, "Cannot read 'USER.MAP'.", nullptr},
    };
    for (const Case& c : cases) {
        SetUp();
        // An earlier stage's name must not open in place of the map's own.
        std::snprintf(level_file_name, sizeof level_file_name, "%s", "qx_user3.zor");
        c.make();
        // Both start at the value the session must change, so the checks for 1 and for the
        // right-hand bar cannot pass by chance.
        joystick_input = 0;
        status_bar_mode = STATUS_BAR_LEFT;
        answer_questions(c.answers);
        run_user_map_session();
        EXPECT_EQ(stage_state, STAGE_QUIT) << c.what;
        EXPECT_TRUE(shows_centred_text(screen, c.line_1, 166, 10, 255)) << c.what;
        if (c.line_2) {
            EXPECT_TRUE(shows_centred_text(screen, c.line_2, 166, 20, 255)) << c.what;
        }
        EXPECT_TRUE(shows_centred_text(screen, "Aborting Level...", 166, 40, 255)) << c.what;
        EXPECT_TRUE(shows_text(screen, "Press (HOME) to return to Main Menu", 10, 220, 255)) << c.what;
        // The system controls open every frame, so no call to them means that the loop was never
        // entered.
        EXPECT_EQ(count_calls("handle_system_controls"), 0) << c.what << ": no frame ran";
        EXPECT_EQ(joystick_input, 1) << c.what;
        EXPECT_EQ(status_bar_mode, STATUS_BAR_RIGHT) << c.what;
        // A refused session must not leave level data loaded behind it.
        EXPECT_EQ(level_data, nullptr) << c.what;
        TearDown();
    }
}

// Counts polls only from the greeting on, that is, after the question has been answered. Five
// other buttons are held for polls 1 to 49 and START from poll 50, so a refusal that took any of
// the five would end with a count below 50.
TEST_F(UserMapSession, TheRefusalWaitsForHomeAlone) {
    write_user_map(1, {{8, 21, "00000"}});
    int polls = 0;
    answer_questions({{"Y"}, {}, {}});
    const auto answers = recorder.before_poll;
    recorder.before_poll = [&polls, answers] {
        // The answers go first because they release B and Y on each poll; run afterwards, they
        // would undo the buttons held below.
        answers();
        if (std::strcmp(message_line, "Enjoy your custom level!") != 0) return;
        ++polls;
        for (const char* in : {"B", "X", "Y", "A", "SELECT"}) headless_set_input(in, polls < 50);
        headless_set_input("START", polls >= 50);
    };
    run_user_map_session();
    EXPECT_GE(polls, 50);
    EXPECT_EQ(stage_state, STAGE_QUIT);
}

// The same map, with an A and no P, is refused to a single player above. With two players it is
// accepted.
TEST_F(UserMapSession, ATwoPlayerSessionTakesAnyLiveFirstRecord) {
    write_user_map(1, {{8, 21, "00000"}, {9, 20, "A"}});
    answer_questions({{"B"}, {"B"}, {}});
    // Once the session runs its frames, the next poll ends it.
    const auto answers = recorder.before_poll;
    bool framed = false;
    recorder.before_poll = [answers, &framed] {
        // The questions still have to be answered, so the usual answers run before the check for a
        // running session.
        answers();
        if (level_data != nullptr && game_mode == GAME_MODE_COOPERATIVE && stage_state == STAGE_RUNNING &&
            std::strcmp(message_line, "Remember, you're a team!") == 0) {
            framed = true;
            stage_state = STAGE_QUIT;
        }
    };
    run_user_map_session();
    // The refusal's second line is looked for to show that the session was not turned away for
    // lacking a player.
    EXPECT_FALSE(shows_centred_text(screen, "least one Player NPC in your map.", 166, 20, 255));
    EXPECT_TRUE(framed) << "the two-player frames ran";
    EXPECT_EQ(stage_state, STAGE_QUIT);
    EXPECT_EQ(game_mode, GAME_MODE_COOPERATIVE) << "kept for the summary";
    EXPECT_EQ(level_data, nullptr);
    EXPECT_EQ(status_bar_mode, STATUS_BAR_RIGHT);
}

// ---- the one-player frame beside the story frame

const Calls UPDATE_PASSES = {"update_enemy_npcs", "update_boss_npcs", "update_friendly_npcs", "apply_player_gravity",
                             "update_npcs_in_water"};

// The second frame of each loop, its camera at (1234, 567) and the right
// status column's origins set by the first.
Calls story_frame() {
    // The story's expected order. The volume buttons and the rain occur only here.
    Calls c = {"handle_system_controls", "poll_volume_buttons_and_show", "poll_joystick", "update_player_controls(0)"};
    c.insert(c.end(), UPDATE_PASSES.begin(), UPDATE_PASSES.end());
    c.insert(c.end(), {"update_world", "update_tile_effects", "rest(20)", "draw_backgrounds(0)",
                       "draw_tile_layer(76,82,1234,567)", "draw_object_layer(76,82,1234,567)",
                       "draw_npcs(76,80,1234,567)", "draw_rain", "draw_foreground_overlays(76,82,1234,567)",
                       "zoom_stretch", "draw_status_bar", "show(0,0)"});
    return c;
}

// Against the story frame this one drops the volume buttons and the rain, and adds the cheats
// before the world update, the water layer after the overlays and a vsync before the show.
// TheFrameDifferences erases entries 1 and 2 by position, so the order of the first three calls
// matters there too.
Calls one_player_frame() {
    Calls c = {"handle_system_controls", "poll_joystick", "update_player_controls(0)"};
    c.insert(c.end(), UPDATE_PASSES.begin(), UPDATE_PASSES.end());
    c.insert(c.end(), {"apply_cheats", "update_world", "update_tile_effects", "rest(20)", "draw_backgrounds(0)",
                       "draw_tile_layer(76,82,1234,567)", "draw_object_layer(76,82,1234,567)",
                       "draw_npcs(76,80,1234,567)", "draw_foreground_overlays(76,82,1234,567)",
                       "draw_water_layer(76,82,1234,567)", "zoom_stretch", "draw_status_bar", "vsync",
                       "show(0,0)"});
    return c;
}

// Runs both loops with the same camera and compares the second frame of each with its list. The
// second frame is used because the first sets the status column's origins.
TEST_F(UserMapSession, TheOnePlayerFrameIsTheStoryFrameWithItsOwnDifferences) {
    // Stage 4 of the story: the weather is drawn there, never in a user map.
    stage = 4;
    const Calls story = second_frame_of(run_story_stage);
    EXPECT_EQ(story, story_frame());

    TearDown();
    SetUp();
    answer_questions({{"Y"}, {}, {}});
    stage = 4;  // whatever the menu left: no weather in a user map
    const Calls user_map = second_frame_of(run_user_map_session);
    EXPECT_EQ(user_map, one_player_frame());
}

// Each case disturbs the world in one way and edits the normal frame's list to match, so whatever
// is not edited must stay as it was.
TEST_F(UserMapSession, TheFrameDifferences) {
    struct Case {
        const char* what;
        std::function<void(int)> world;
        std::function<void(Calls&)> expect;
    };
    // The controls come before the world update within a frame, so a change made in frame 1 shows
    // in the calls of frame 2. The door's fade comes after the show, so its flag is raised in
    // every frame, the second included. Entry 1 of the list is the joystick poll and entry 2 the
    // player's controls.
    const Case cases[] = {
        {"a door fades back in", [](int) { door_pair[DOOR_FADE_PENDING] = 1; },
         [](Calls& c) { c.push_back("fade_in(2)"); }},
        {"keyboard input polls nothing", [](int f) { if (f == 1) joystick_input = 0; },
         [](Calls& c) { c.erase(c.begin() + 1); }},
        {"a busy player gets no controls", [](int f) { if (f == 1) npc[0].panic = 1; },
         [](Calls& c) { c.erase(c.begin() + 2); }},
        {"the scanner view holds the controls", [](int f) { if (f == 1) scanner_view = 1; },
         [](Calls& c) { c.erase(c.begin() + 2); }},
    };
    for (const Case& c : cases) {
        SetUp();
        answer_questions({{"Y"}, {}, {}});
        Calls expected = one_player_frame();
        c.expect(expected);
        EXPECT_EQ(second_frame_of(run_user_map_session, c.world), expected) << c.what;
        TearDown();
    }
}

// The joystick count drops to 0 in frame 1 and the input choice is read in frame 3, after further
// frames have polled. A `seen` of -1 would mean that frame 3 never came.
TEST_F(UserMapSession, WithoutAJoystickThePadStaysTheInput) {
    answer_questions({{"Y"}, {}, {}});
    const int joysticks = num_joysticks;
    int seen = -1;
    on_world_update([&seen, joysticks](int frame) {
        if (frame == 1) num_joysticks = 0;
        if (frame == 3) {
            seen = joystick_input;
            num_joysticks = joysticks;
            stage_state = STAGE_QUIT;
        }
    });
    run_user_map_session();
    // Restored again here in case the loop ended before frame 3; later tests share this global.
    num_joysticks = joysticks;
    EXPECT_EQ(seen, 1);
}

// The counter goes up by one a frame: set to 98 in frame 1, it reads 100 in frame 3, and the
// sample must be sounding by then. `before` rules out that it was already playing.
TEST_F(UserMapSession, TheLevelSampleSoundsAtFxCyclesOneHundredOnEveryMap) {
    answer_questions({{"Y"}, {}, {}});
    bool at_100 = false, before = false;
    on_world_update([&](int frame) {
        if (frame == 1) {
            before = level_sample_playing();
            fx_cycles = 98;
        }
        if (frame == 3) {
            at_100 = fx_cycles == 100 && level_sample_playing();
            stage_state = STAGE_QUIT;
        }
    });
    run_user_map_session();
    EXPECT_FALSE(before);
    EXPECT_TRUE(at_100);
}

// One count falls between the values set in frame 1 and the end of the session. A record at 301
// wraps to 0, one at 300 still goes up to 301, and the last record is counted although it is free.
TEST_F(UserMapSession, EveryRecordCountsItsOwnFrames) {
    answer_questions({{"Y"}, {}, {}});
    on_world_update([](int frame) {
        if (frame == 1) {
            npc[0].frame_count = 301;
            npc[7].frame_count = 300;
            npc[NPC_COUNT - 1].frame_count = 5;  // a free record too
        }
        if (frame == 2) stage_state = STAGE_QUIT;
    });
    run_user_map_session();
    EXPECT_EQ(npc[0].frame_count, 0);
    EXPECT_EQ(npc[7].frame_count, 301);
    EXPECT_EQ(npc[NPC_COUNT - 1].frame_count, 6);
}

// Notes the zoom state in each of ten frames. Opening the view takes seven stretches and the
// normal view needs none, so the remaining frames add nothing to the count.
TEST_F(UserMapSession, TheSessionOpensZoomingOutToTheNormalView) {
    answer_questions({{"Y"}, {}, {}});
    std::vector<int> states;
    on_world_update([&states](int frame) {
        states.push_back(zoom_state);
        if (frame == 10) stage_state = STAGE_COMPLETE;
    });
    run_user_map_session();
    ASSERT_EQ(states.size(), 10u);
    EXPECT_EQ(states[0], ZOOM_OUT);
    EXPECT_EQ(states.back(), ZOOM_NORMAL);
    EXPECT_EQ(count_calls("zoom_stretch"), 7) << "from the closest view to the normal one";
    EXPECT_EQ(stage_state, STAGE_COMPLETE) << "the result is kept for the summary";
}

}  // namespace
