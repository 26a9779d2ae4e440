#pragma once
// Small worlds for the tile triggers and vehicles: the small-map fixture
// with a sound-effect datafile of silent samples that really play on the
// headless mixer, so that a test can ask which effects sound and at what
// speed, and with the hooks upward replaced by recorders.

#include <allegro.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/sound_fx.h"
#include "game/world/ui_hooks.h"
#include "game/world/world_data.h"
#include "game/world/world_update.h"
#include "support/headless_allegro.h"
#include "world_fixture.h"

// An effect and the speed it plays at (1000 as recorded).
using Sound = std::pair<int, int>;

struct HookRecord {
    std::vector<std::string> shown;  // the message line each time it was drawn
    std::vector<std::string> saved;  // the bookmark names saved
    int save_result = 1;
    // At the first poll for B: whether the jingle still played, and whether the chime sounded.
    int polls = 0;
    bool jingle_at_poll = false;
    bool chime_at_poll = false;
};

inline HookRecord hook_record;

inline const ::testing::Environment* const trigger_allegro_env = headless_allegro_environment();

class TriggerWorld : public SmallWorld {
protected:
    static constexpr int SAMPLE_RATE = 10000;  // speeds read back exactly: 10 Hz per unit

    void SetUp() override {
        SmallWorld::SetUp();
        entries.assign(SFX_COUNT + 1, DATAFILE{});
        for (int n = 0; n < SFX_COUNT; ++n) entries[static_cast<size_t>(n)] = sample_entry(make_sample(SAMPLE_RATE * 20));
        entries[SFX_COUNT].type = DAT_END;
        sfx_data = entries.data();
        effects_volume = 160;
        saved_hooks = ui_hooks;
        hook_record = HookRecord{};
        ui_hooks.draw_message_line = [] { hook_record.shown.emplace_back(message_line); };
        ui_hooks.poll_skip_button = [] {
            if (hook_record.polls++ == 0) {
                hook_record.jingle_at_poll = is_sfx_playing(SFX_JINGLE) != 0;
                hook_record.chime_at_poll = is_sfx_playing(SFX_THUMP) != 0;
            }
            return 1;
        };
        ui_hooks.save_bookmark = [](const char* name) {
            hook_record.saved.emplace_back(name);
            return hook_record.save_result;
        };
    }

    void TearDown() override {
        ui_hooks = saved_hooks;
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
        sfx_data = nullptr;
        for (DATAFILE& e : entries)
            if (e.type == DAT_SAMPLE) destroy_sample(static_cast<SAMPLE*>(e.dat));
        SmallWorld::TearDown();
    }

    // Effect n lasts only a moment: for the sounds the rules wait for.
    void make_short(int n) {
        DATAFILE& e = entries[static_cast<size_t>(n)];
        destroy_sample(static_cast<SAMPLE*>(e.dat));
        e.dat = make_sample(SAMPLE_RATE / 50);
    }

    // Every effect sounding now, with its speed.
    std::set<Sound> sounding() const {
        std::set<Sound> s;
        for (int v = 0; v < VOICE_COUNT; ++v) {
            const SAMPLE* spl = voice_check(v);
            if (!spl) continue;
            for (int n = 0; n < SFX_COUNT; ++n)
                if (entries[static_cast<size_t>(n)].dat == spl) s.insert({n, voice_get_frequency(v) * 1000 / SAMPLE_RATE});
        }
        return s;
    }

    static bool plays(const std::set<Sound>& s, int n) {
        for (const Sound& x : s)
            if (x.first == n) return true;
        return false;
    }

    // Player 1 standing on a floor with `code` in its own cell; the cells
    // round it are given by the rows, with 'P' where it stands.
    void stand(std::initializer_list<const char*> rows, unsigned char code) {
        draw_map(rows);
        tile_put(player_col(), player_row(), code);
    }
    static int player_col() { return (npc[0].x + npc[0].width / 2) / TILE_SIZE; }
    static int player_row() { return (npc[0].y + npc[0].height / 2) / TILE_SIZE; }
    static unsigned char at(int dc, int dr) { return tile_get(player_col() + dc, player_row() + dr); }

    static void frame() { update_world(); }

private:
    static SAMPLE* make_sample(int frames) {
        SAMPLE* s = create_sample(8, FALSE, SAMPLE_RATE, frames);
        auto* data = static_cast<unsigned char*>(s->data);
        for (int i = 0; i < frames; ++i) data[i] = 128;
        return s;
    }
    static DATAFILE sample_entry(SAMPLE* s) {
        DATAFILE d{};
        d.dat = s;
        d.type = DAT_SAMPLE;
        d.size = 1;
        return d;
    }
    std::vector<DATAFILE> entries;
    UiHooks saved_hooks{};
};
