#pragma once
// A small world for the npc renderers on the headless platform: graphics
// entries that say which entry they are and whether they were mirrored, a
// sound datafile of long samples, a clean npc table and a camera at the
// world's origin, so that a record at (x, y) has its screen point at (x, y).

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/draw/hero_sprite.h"
#include "game/draw/npc_sprites.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

namespace sprite_test {

inline constexpr int STORED_MARK = 253;
inline constexpr int MIRRORED_MARK = 254;
inline constexpr int SPRITE_W = 8;

// Entry n is 8 x 2: row 0 holds n in its two outer pixels at each end, so
// that it reads the same either way round; row 1 has a mark at each end
// that tells the way round.
inline BITMAP* entry_picture(int n) {
    BITMAP* b = create_bitmap(SPRITE_W, 2);
    clear_bitmap(b);
    const int lo = 1 + n % 200, hi = 1 + n / 200;
    putpixel(b, 0, 0, lo);
    putpixel(b, 1, 0, hi);
    putpixel(b, SPRITE_W - 2, 0, hi);
    putpixel(b, SPRITE_W - 1, 0, lo);
    putpixel(b, 0, 1, STORED_MARK);
    putpixel(b, SPRITE_W - 1, 1, MIRRORED_MARK);
    return b;
}

// The fields of a record that the renderers count, test or turn into
// sprite numbers and offsets.
inline constexpr int32_t NPC::*RECORD_COUNTERS[] = {
    &NPC::health,       &NPC::vx,          &NPC::vy,             &NPC::height,      &NPC::width,
    &NPC::facing,       &NPC::airborne,    &NPC::anim_frame,     &NPC::anim_tick,   &NPC::firing,
    &NPC::cooldown,     &NPC::weapon,      &NPC::in_water,       &NPC::crouch,      &NPC::aim_up,
    &NPC::aim_diag,     &NPC::aim_down,    &NPC::idle,           &NPC::hit,         &NPC::shot,
    &NPC::carry_state,  &NPC::stomped,     &NPC::punch,          &NPC::panic,       &NPC::has_xgun,
    &NPC::use_action,   &NPC::dying,       &NPC::dead,           &NPC::burned,      &NPC::corpse_hit,
    &NPC::plant_action, &NPC::step_timer,  &NPC::heli,           &NPC::car,         &NPC::tank,
    &NPC::roller,       &NPC::sound_latch, &NPC::transform_step, &NPC::kills,       &NPC::in_duct,
    &NPC::rescued,      &NPC::parachute,   &NPC::struggle,       &NPC::weapon_draw, &NPC::weapon_stow,
    &NPC::frame_count,
};

struct Seen {
    int entry, x, y;
    bool mirrored;
    bool operator==(const Seen& o) const {
        return entry == o.entry && x == o.x && y == o.y && mirrored == o.mirrored;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "entry " << s.entry << " at (" << s.x << ", " << s.y << ")" << (s.mirrored ? " mirrored" : "");
}

// Every entry picture the back buffer shows, by its top left corner.
inline std::vector<Seen> seen_sprites() {
    std::vector<Seen> found;
    BITMAP* b = back_buffer;
    for (int y = 0; y + 1 < b->h; ++y)
        for (int x = 0; x + SPRITE_W <= b->w; ++x) {
            const int mark = getpixel(b, x, y + 1);
            const int other = getpixel(b, x + SPRITE_W - 1, y + 1);
            const bool stored = mark == STORED_MARK && other == MIRRORED_MARK;
            const bool mirrored = mark == MIRRORED_MARK && other == STORED_MARK;
            if (!stored && !mirrored) continue;
            const int lo = getpixel(b, x, y), hi = getpixel(b, x + 1, y);
            found.push_back({(hi - 1) * 200 + (lo - 1), x, y, mirrored});
        }
    return found;
}

inline DATAFILE entry_of(void* dat, int type) {
    DATAFILE d{};
    d.dat = dat;
    d.type = type;
    d.size = 1;
    return d;
}

class SpriteWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gfx.assign(GFX_COUNT + 1, DATAFILE{});
        for (int n = 0; n < GFX_COUNT; ++n) gfx[static_cast<size_t>(n)] = entry_of(entry_picture(n), DAT_BITMAP);
        gfx[GFX_COUNT].type = DAT_END;
        sfx.assign(SFX_COUNT + 1, DATAFILE{});
        for (int n = 0; n < SFX_COUNT; ++n)
            sfx[static_cast<size_t>(n)] = entry_of(make_test_sample(22050 * 5), DAT_SAMPLE);
        sfx[SFX_COUNT].type = DAT_END;
    }
    static void TearDownTestSuite() {
        for (DATAFILE& d : gfx)
            if (d.type == DAT_BITMAP) destroy_bitmap(static_cast<BITMAP*>(d.dat));
        for (DATAFILE& d : sfx)
            if (d.type == DAT_SAMPLE) destroy_sample(static_cast<SAMPLE*>(d.dat));
    }
    void SetUp() override {
        back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        reset();
    }
    void TearDown() override {
        silence();
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
        gfx_data = sfx_data = nullptr;
    }
    // A clear picture, no sound, an empty table, stage 1 running.
    static void reset() {
        gfx_data = gfx.data();
        sfx_data = sfx.data();
        silence();
        clear_bitmap(back_buffer);
        set_clip_rect(back_buffer, 0, 0, BACK_BUFFER_W - 1, BACK_BUFFER_H - 1);
        reset_world();
        score = 1000;
        cycles = 1;
        fx_cycles = 1;
        strobe = 1;
        zoom_state = ZOOM_NORMAL;
        gamma_on = 0;
        effects_volume = 160;
        firing_frame_toggle = 0;
    }

    // A record of any type, standing, facing `facing`; its camera at the origin.
    static NPC& place_facing(int i, int type, int x, int y, int facing) {
        NPC& n = place(i, type, x, y);
        n.facing = facing;
        return n;
    }

    // One frame of the pass on a clear picture.
    static std::vector<Seen> frame() {
        clear_bitmap(back_buffer);
        draw_npcs(0, 0, 0, 0);
        return seen_sprites();
    }
    // The one entry a frame shows, or -1 when it shows none or several.
    static int frame_entry() {
        const std::vector<Seen> s = frame();
        return s.size() == 1 ? s[0].entry : -1;
    }

    // The speed a sample sounds at, 0 when it is not playing.
    static int playing_speed(int n) {
        const SAMPLE* s = sfx_sample(n);
        for (int v = 0; v < VOICE_COUNT; ++v)
            if (voice_check(v) == s) return (voice_get_frequency(v) * 1000 + 11025) / 22050;
        return 0;
    }
    static bool playing(int n) { return is_sfx_playing(n) != 0; }
    // After a pass: the whole bitmap is the clip again and no sound is attenuated.
    static void expect_whole_clip_and_no_attenuation() {
        int x1, y1, x2, y2;
        get_clip_rect(back_buffer, &x1, &y1, &x2, &y2);
        EXPECT_EQ(x1, 0);
        EXPECT_EQ(y1, 0);
        EXPECT_EQ(x2, BACK_BUFFER_W - 1);
        EXPECT_EQ(y2, BACK_BUFFER_H - 1);
        EXPECT_EQ(sfx_attenuation, 0);
    }
    static void silence() {
        for (int n = 0; n < SFX_COUNT; ++n) halt_sample(sfx_sample(n));
    }
    static std::string message() { return message_line; }

    static inline std::vector<DATAFILE> gfx, sfx;
};

}  // namespace sprite_test
