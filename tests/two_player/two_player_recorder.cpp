/*
 * Replaces the two-player passes and renderers through the linker's symbol wrapping: calls to a
 * wrapped function land in its __wrap_ twin here. Each twin logs its name and integer arguments to
 * the shared recorder, and some renderers also leave known pixels for a test to look up. Only the
 * system controls pass goes on to the real function. The tile layer's fill covers rows 0 to 199,
 * so bar and message marks survive only when drawn after it.
 */
#include "two_player_recorder.h"

#include <string>

#include "game/flow/startup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "pass_recorder.h"

TwoPlayerRecorder two_player_recorder;

namespace {

constexpr int TABLE_TOP_LAYOUT = 3;

void record(const std::string& call) {
    if (recorder.active) recorder.calls.push_back(call);
}

// Builds the text a test compares against, without spaces: name "f" with {0, 12} gives "f(0,12)".
std::string with_args(const char* name, std::initializer_list<int> args) {
    std::string s = std::string(name) + "(";
    bool first = true;
    for (int a : args) {
        s += (first ? "" : ",") + std::to_string(a);
        first = false;
    }
    return s + ")";
}

// A view's picture: its fill and marks, over its half (or over the whole
// back buffer in the table-top layout).
void paint_view(int ox, int cam_x) {
    // The player comes from the camera, not from ox, so swapped halves still show whose view it
    // is. Camera x 2000 gives index 1; 1999 gives 0.
    const int p = cam_x >= PLAYER_2_CAMERAS_FROM ? 1 : 0;
    const int w = screen_type == TABLE_TOP_LAYOUT ? 320 : 160;
    // rectfill includes both corners, hence the -1: ox 160 and width 160 fill columns 160 to 319.
    // The fill must precede the marks or it would erase them.
    rectfill(back_buffer, ox, 0, ox + w - 1, 199, VIEW_FILL[p]);
    for (const ViewMark& m : VIEW_MARKS) putpixel(back_buffer, ox + m.x, m.y, m.colour[p]);
}

}  // namespace

extern "C" {

void __real__Z34handle_system_controls_multiplayerv();

void __wrap__Z34handle_system_controls_multiplayerv() {
    record("handle_system_controls_multiplayer");
    __real__Z34handle_system_controls_multiplayerv();
}
void __wrap__Z34update_player_controls_multiplayeri(int p) {
    record(with_args("update_player_controls_multiplayer", {p}));
}
int __wrap__Z27check_punch_hit_multiplayerii(int v, int a) {
    record(with_args("check_punch_hit_multiplayer", {v, a}));
    return 0;
}
void __wrap__Z29update_enemy_npcs_multiplayerv() { record("update_enemy_npcs_multiplayer"); }
void __wrap__Z32apply_player_gravity_multiplayerv() { record("apply_player_gravity_multiplayer"); }
void __wrap__Z32update_npcs_in_water_multiplayerv() { record("update_npcs_in_water_multiplayer"); }
void __wrap__Z24apply_cheats_multiplayerv() { record("apply_cheats_multiplayer"); }
void __wrap__Z24update_world_multiplayerv() {
    record("update_world_multiplayer");
    // An optional hook, run after the call is logged, lets a test act in the middle of a frame.
    if (recorder.on_update_world) recorder.on_update_world();
}
void __wrap__Z22draw_backgrounds_spliti(int k) { record(with_args("draw_backgrounds_split", {k})); }
void __wrap__Z21draw_tile_layer_splitiiii(int ox, int oy, int cx, int cy) {
    record(with_args("draw_tile_layer_split", {ox, oy, cx, cy}));
    if (back_buffer) paint_view(ox, cx);
}
void __wrap__Z23draw_object_layer_splitiiii(int ox, int oy, int cx, int cy) {
    record(with_args("draw_object_layer_split", {ox, oy, cx, cy}));
}
void __wrap__Z15draw_npcs_splitiiii(int ox, int oy, int cx, int cy) {
    record(with_args("draw_npcs_split", {ox, oy, cx, cy}));
}
void __wrap__Z21draw_status_bar_splitv() {
    record("draw_status_bar_split");
    putpixel(back_buffer, BAR_MARK_X, BAR_MARK_Y, BAR_MARK_COLOUR[0]);
    putpixel(back_buffer, 160 + BAR_MARK_X, BAR_MARK_Y, BAR_MARK_COLOUR[1]);
}
void __wrap__Z23draw_player1_status_barv() {
    record("draw_player1_status_bar");
    putpixel(back_buffer, BAR_MARK_X, BAR_MARK_Y, BAR_MARK_COLOUR[0]);
}
void __wrap__Z23draw_player2_status_barv() {
    record("draw_player2_status_bar");
    putpixel(back_buffer, BAR_MARK_X, BAR_MARK_Y, BAR_MARK_COLOUR[1]);
}
void __wrap__Z23draw_map_overview_splitiiP6BITMAP(int x, int y, BITMAP* bmp) {
    record(with_args("draw_map_overview_split", {x, y}));
    // Kept even while the recorder is inactive, unlike the call log.
    two_player_recorder.overviews.push_back(
        {bmp == back_buffer ? "back_buffer" : bmp == split_frame ? "split_frame" : "other", x, y});
    putpixel(bmp, x, y, OVERVIEW_MARK_COLOUR);
}
void __wrap__Z23draw_message_line_splitv() {
    record("draw_message_line_split");
    putpixel(back_buffer, MESSAGE_MARK_X, MESSAGE_MARK_Y, MESSAGE_MARK_COLOUR);
}

}  // extern "C"
