#include "story_fixture.h"


#include "game/flow/main_menu.h"
#include "game/flow/restart_prompt.h"
#include "game/flow/startup.h"
#include "game/flow/system_controls.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"
#include "support/story_world.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

}  // namespace

void StoryTest::SetUp() {
    start_game_screen();
    if (HasFatalFailure()) return;
    if (!back_buffer) back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    if (!zoom_buffer) zoom_buffer = create_bitmap(3 * SCREEN_W, 3 * SCREEN_H);
    clear_bitmap(back_buffer);

    release_all();
    start_story_world(folder);
    screen_jitter = 1;
    clear_door_pair();
    recorder = PassRecorder{};
    recorder.active = true;
    end_stage_after(1, STAGE_QUIT);
}

void StoryTest::TearDown() {
    recorder = PassRecorder{};
    release_all();
    stop_looping_sounds();
    release_datafile(level_data);
    folder.reset();
}

void StoryTest::hold(std::initializer_list<const char*> inputs) {
    for (const char* in : inputs) ASSERT_TRUE(set_named_input(in, true)) << in;
}

void StoryTest::release_all() { release_every_test_input(); }

void StoryTest::on_world_update(std::function<void(int frame)> step) {
    static int frame = 0;
    frame = 0;
    recorder.on_update_world = [step] { step(++frame); };
}

void StoryTest::end_stage_after(int frames, int state) {
    on_world_update([frames, state](int frame) {
        if (frame >= frames) stage_state = state;
    });
}
