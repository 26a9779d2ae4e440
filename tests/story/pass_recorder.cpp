/*
 * Takes the place of chosen game and Allegro functions through the linker's wrap option, under
 * which a call to X lands in __wrap_X while __real_X names the original. The wrappers write to one
 * shared recorder and fire its callbacks, then run the original with nested entries suppressed, or
 * leave it out altogether. Nothing is listed until a test sets recorder.active, and nothing here
 * clears the recorder, so its lists and callbacks last until the test resets them.
 */
#include "pass_recorder.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "game/world/resources.h"

PassRecorder recorder;

namespace {

// How many wrapped originals are running right now; 0 means the call came straight from the code
// under test.
int depth = 0;

void record(const std::string& call) {
    if (recorder.active && depth == 0) recorder.calls.push_back(call);
}

// Builds entries without spaces, such as "draw_npcs(1,2,3,4)"; tests compare whole strings, so the
// format must stay exact.
std::string with_args(const char* name, std::initializer_list<int> args) {
    std::string s = std::string(name) + "(";
    bool first = true;
    for (int a : args) {
        s += (first ? "" : ",") + std::to_string(a);
        first = false;
    }
    return s + ")";
}

// Runs the real function with the calls it makes left out of the list.
template <typename F>
auto inside(F f) {
    ++depth;
    // The destructor lowers the depth after the result of f is formed, and also if f throws, so
    // later calls are not lost from the list.
    struct Leave {
        ~Leave() { --depth; }
    } leave;
    return f();
}

}  // namespace

// Occurrences count from 1, and the result includes its first call but not the next equal one.
// With the calls a, b, a, c, a, occurrence 2 of a gives a, c, and occurrence 3 gives the last a
// alone.
std::vector<std::string> calls_from(const std::string& first, int occurrence) {
    const auto& c = recorder.calls;
    auto begin = c.begin();
    for (int k = 0; k < occurrence; ++k) {
        begin = std::find(k == 0 ? c.begin() : begin + 1, c.end(), first);
        if (begin == c.end()) return {};
    }
    const auto end = std::find(begin + 1, c.end(), first);
    return {begin, end};
}

int count_rests(unsigned int ms) {
    return static_cast<int>(std::count(recorder.rests.begin(), recorder.rests.end(), ms));
}

// Compares the whole entry, arguments included: "rest(20)" is counted, plain "rest" is not.
int count_calls(const std::string& call) {
    return static_cast<int>(std::count(recorder.calls.begin(), recorder.calls.end(), call));
}

extern "C" {

// These are mangled C++ names: _Z22update_player_controlsi holds the name's length, 22, and i for
// its int parameter. A new name or parameter list changes the symbol, so the declaration, the
// wrapper and the linker option must change together. The return type is not part of the symbol
// and must be matched by hand.
void __real__Z22handle_system_controlsv();
void __real__Z28poll_volume_buttons_and_showv();
void __real__Z22update_player_controlsi(int);
void __real__Z15draw_status_barv();
void __real__Z12apply_cheatsv();
void __real_vsync();
void __real__Z15set_screen_modev();
void __real_rest(unsigned int);
void __real_stretch_blit(BITMAP*, BITMAP*, int, int, int, int, int, int, int, int);
bool __real__Z17stretch_rows_fastP6BITMAPiiS0_ii(BITMAP*, int, int, BITMAP*, int, int);
bool __real__Z20zoom_window_in_placeP6BITMAPiiii(BITMAP*, int, int, int, int);
void __real_fade_in(const RGB*, int);
void __real_fade_out(int);
int __real_poll_joystick();

void __wrap__Z22handle_system_controlsv() {
    record("handle_system_controls");
    inside([] { __real__Z22handle_system_controlsv(); });
}
void __wrap__Z28poll_volume_buttons_and_showv() {
    record("poll_volume_buttons_and_show");
    inside([] { __real__Z28poll_volume_buttons_and_showv(); });
}
int __wrap__Z18read_battery_levelv() {
    record("read_battery_level");
    return -1;
}
void __wrap__Z22update_player_controlsi(int p) {
    record(with_args("update_player_controls", {p}));
    inside([p] { __real__Z22update_player_controlsi(p); });
}
// The passes without a __real_ call are only listed; their bodies do not run, so they change
// nothing in the world.
void __wrap__Z17update_enemy_npcsv() { record("update_enemy_npcs"); }
void __wrap__Z16update_boss_npcsv() { record("update_boss_npcs"); }
void __wrap__Z20update_friendly_npcsv() { record("update_friendly_npcs"); }
void __wrap__Z20apply_player_gravityv() { record("apply_player_gravity"); }
void __wrap__Z20update_npcs_in_waterv() { record("update_npcs_in_water"); }
void __wrap__Z12apply_cheatsv() {
    record("apply_cheats");
    inside([] { __real__Z12apply_cheatsv(); });
}
void __wrap__Z12update_worldv() {
    record("update_world");
    if (recorder.on_update_world) inside([] { recorder.on_update_world(); });
}
void __wrap__Z19update_tile_effectsv() { record("update_tile_effects"); }
void __wrap__Z16draw_backgroundsi(int k) { record(with_args("draw_backgrounds", {k})); }
void __wrap__Z15draw_tile_layeriiii(int ox, int oy, int cx, int cy) {
    record(with_args("draw_tile_layer", {ox, oy, cx, cy}));
}
void __wrap__Z17draw_object_layeriiii(int ox, int oy, int cx, int cy) {
    record(with_args("draw_object_layer", {ox, oy, cx, cy}));
}
void __wrap__Z9draw_npcsiiii(int ox, int oy, int cx, int cy) { record(with_args("draw_npcs", {ox, oy, cx, cy})); }
void __wrap__Z9draw_rainv() { record("draw_rain"); }
void __wrap__Z10draw_stormv() { record("draw_storm"); }
void __wrap__Z24draw_foreground_overlaysiiii(int ox, int oy, int cx, int cy) {
    record(with_args("draw_foreground_overlays", {ox, oy, cx, cy}));
}
void __wrap__Z16draw_water_layeriiii(int ox, int oy, int cx, int cy) {
    record(with_args("draw_water_layer", {ox, oy, cx, cy}));
}
void __wrap_vsync() {
    record("vsync");
    inside([] { __real_vsync(); });
}
void __wrap__Z15draw_status_barv() {
    record("draw_status_bar");
    inside([] { __real__Z15draw_status_barv(); });
}
void __wrap__Z15set_screen_modev() {
    // Counted even while recording is off or the call is nested.
    ++recorder.set_screen_mode_calls;
    record("set_screen_mode");
    inside([] { __real__Z15set_screen_modev(); });
}

void __wrap_rest(unsigned int ms) {
    record(with_args("rest", {static_cast<int>(ms)}));
    if (recorder.active) recorder.rests.push_back(ms);
    if (recorder.on_rest) recorder.on_rest(ms);
    __real_rest(recorder.real_rests ? ms : 0);
}
void __wrap_stretch_blit(BITMAP* s, BITMAP* d, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
    // Only copies out of the back buffer count: to the screen they are a show with its offset, to
    // another bitmap a zoom step.
    if (s == back_buffer && d == screen)
        record(with_args("show", {dx, dy}));
    else if (s == back_buffer)
        record("zoom_stretch");
    inside([&] { __real_stretch_blit(s, d, sx, sy, sw, sh, dx, dy, dw, dh); });
    if (s == back_buffer && d == screen && recorder.on_show) recorder.on_show();
}
// The fast forms of the same copies, when they stand in for the library's.
bool __wrap__Z17stretch_rows_fastP6BITMAPiiS0_ii(BITMAP* s, int sw, int sh, BITMAP* d, int dw, int dh) {
    const bool done = inside([&] { return __real__Z17stretch_rows_fastP6BITMAPiiS0_ii(s, sw, sh, d, dw, dh); });
    // Entered only after success: on false nothing was listed, so a caller that falls back to
    // stretch_blit gets one entry, not two.
    if (done && s == back_buffer && d == screen) {
        record("show(0,0)");
        if (recorder.on_show) recorder.on_show();
    }
    return done;
}
bool __wrap__Z20zoom_window_in_placeP6BITMAPiiii(BITMAP* f, int w, int h, int x, int y) {
    const bool done = inside([&] { return __real__Z20zoom_window_in_placeP6BITMAPiiii(f, w, h, x, y); });
    if (done && f == back_buffer) record("zoom_stretch");
    return done;
}
void __wrap_fade_in(const RGB* p, int speed) {
    record(with_args("fade_in", {speed}));
    if (recorder.instant_fades) {
        set_palette(p);
        return;
    }
    inside([&] { __real_fade_in(p, speed); });
}
void __wrap_fade_out(int speed) {
    // Ends on the black palette, as a full fade would; a fade-out adds no entry of its own.
    if (recorder.instant_fades) {
        set_palette(black_palette);
        return;
    }
    inside([&] { __real_fade_out(speed); });
}
int __wrap_poll_joystick() {
    record("poll_joystick");
    if (recorder.before_poll) recorder.before_poll();
    return inside([] { return __real_poll_joystick(); });
}

}  // extern "C"
