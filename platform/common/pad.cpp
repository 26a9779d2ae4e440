/*
 * Fills Allegro's `joy[0]` directly: describe_pad() sets up its layout, then publish_pad_state()
 * copies in states and reports volume button changes by comparing them with the previous state.
 */
#include "platform/common/pad.h"

namespace {

// Indexed by the PAD_BUTTON_ constants, so the order has to match their values.
const char* const button_names[PAD_BUTTON_COUNT] = {
    "B", "X", "Y", "A", "R", "L", "Select", "Start", "Volume down", "Volume up", "Click"};

VolumeButtonHook volume_hook = nullptr;
bool last_volume[2] = {false, false};

}  // namespace

void describe_pad() {
    num_joysticks = 1;
    JOYSTICK_INFO& j = joy[0];
    j.flags = JOYFLAG_DIGITAL;
    j.num_sticks = 1;
    j.stick[0].flags = JOYFLAG_DIGITAL | JOYFLAG_SIGNED;
    j.stick[0].num_axis = 2;
    j.stick[0].axis[0].name = "X";
    j.stick[0].axis[1].name = "Y";
    j.stick[0].name = "Stick";
    j.num_buttons = PAD_BUTTON_COUNT;
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) j.button[b].name = button_names[b];
    // Treated as released, so a volume button held across this call is reported as a new press.
    last_volume[0] = last_volume[1] = false;
}

void publish_pad_state(const PadState& state) {
    JOYSTICK_INFO& j = joy[0];
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) j.button[b].b = state.buttons[b] ? 1 : 0;
    JOYSTICK_AXIS_INFO& ax = j.stick[0].axis[0];
    JOYSTICK_AXIS_INFO& ay = j.stick[0].axis[1];
    ax.d1 = state.directions[PAD_LEFT];
    ax.d2 = state.directions[PAD_RIGHT];
    ay.d1 = state.directions[PAD_UP];
    ay.d2 = state.directions[PAD_DOWN];
    // Left wins if both directions are set, as does up below.
    ax.pos = ax.d1 ? -128 : ax.d2 ? 128 : 0;
    ay.pos = ay.d1 ? -128 : ay.d2 ? 128 : 0;
    const int volume_buttons[2] = {PAD_BUTTON_VOLUME_DOWN, PAD_BUTTON_VOLUME_UP};
    for (int k = 0; k < 2; ++k) {
        const bool now = state.buttons[volume_buttons[k]];
        if (now != last_volume[k] && volume_hook) volume_hook(volume_buttons[k], now ? 1 : 0);
        // Updated even without a hook, so one installed later hears of new changes alone.
        last_volume[k] = now;
    }
}

void set_volume_button_hook(VolumeButtonHook hook) { volume_hook = hook; }
