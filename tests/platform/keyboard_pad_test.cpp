/*
 * Checks that the keyboard can stand in for the handheld's pad. A test sets a key by name on the
 * headless keyboard, has the pad driver poll, and reads the outcome from Allegro's own joystick
 * state in joy[0]. The keyboard is installed once for the suite, and the driver is set up again
 * before each test. Key states are global and outlast a test, so the cases release all keys before
 * they press one.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include "platform/headless/headless_system.h"
#include "platform/desktop/keyboard_pad.h"
#include "platform/common/pad.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// The keyboard pad read from the headless keyboard.
class KeyboardPad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(install_keyboard(), 0); }
    void SetUp() override { ASSERT_EQ(keyboard_pad_driver.init(), 0); }
    static void release_all_keys() {
        // Allegro's key codes start at 1, and KEY_MAX is one past the last.
        for (int k = 1; k < KEY_MAX; ++k) key[k] = 0;
    }
    // Bit b stands for button b, so button 2 alone gives 4. Comparing the whole mask also catches
    // a second button pressed by mistake.
    static int pressed_buttons() {
        int mask = 0;
        for (int b = 0; b < PAD_BUTTON_COUNT; ++b)
            if (joy[0].button[b].b) mask |= 1 << b;
        return mask;
    }
};

TEST_F(KeyboardPad, EachKeyHoldsItsButtonWithTheHandheldsNumbering) {
    struct Case {
        const char* key;
        int button;
    };
    // Two keys hold B, so both need a row of their own.
    const Case cases[] = {{"KEY_X", PAD_BUTTON_B},         {"KEY_ENTER", PAD_BUTTON_B},
                          {"KEY_Z", PAD_BUTTON_X},         {"KEY_S", PAD_BUTTON_Y},
                          {"KEY_A", PAD_BUTTON_A},         {"KEY_W", PAD_BUTTON_R},
                          {"KEY_Q", PAD_BUTTON_L},         {"KEY_TAB", PAD_BUTTON_SELECT},
                          {"KEY_BACKSPACE", PAD_BUTTON_START}, {"KEY_PGDN", PAD_BUTTON_VOLUME_DOWN},
                          {"KEY_PGUP", PAD_BUTTON_VOLUME_UP},  {"KEY_INSERT", PAD_BUTTON_CLICK}};
    for (const Case& c : cases) {
        release_all_keys();
        ASSERT_TRUE(headless_set_input(c.key, true));
        keyboard_pad_driver.poll();
        EXPECT_EQ(pressed_buttons(), 1 << c.button) << c.key;
        headless_set_input(c.key, false);
        // Polled again after the release, so that a button which stays down once its key is up
        // makes the test fail.
        keyboard_pad_driver.poll();
        EXPECT_EQ(pressed_buttons(), 0) << c.key;
    }
}

TEST_F(KeyboardPad, TheArrowsAreTheStick) {
    struct Case {
        const char* key;
        int axis;
        bool first;  // d1 (left, up) or d2 (right, down)
    };
    const Case cases[] = {{"KEY_LEFT", 0, true}, {"KEY_RIGHT", 0, false}, {"KEY_UP", 1, true}, {"KEY_DOWN", 1, false}};
    for (const Case& c : cases) {
        release_all_keys();
        headless_set_input(c.key, true);
        keyboard_pad_driver.poll();
        const JOYSTICK_AXIS_INFO& a = joy[0].stick[0].axis[c.axis];
        EXPECT_EQ(a.d1, c.first ? 1 : 0) << c.key;
        EXPECT_EQ(a.d2, c.first ? 0 : 1) << c.key;
        // 1 - c.axis is the other axis: an arrow must leave both of its ends at 0.
        EXPECT_EQ(joy[0].stick[0].axis[1 - c.axis].d1 | joy[0].stick[0].axis[1 - c.axis].d2, 0) << c.key;
        headless_set_input(c.key, false);
    }
}

// As on the handheld, the stick pressed in is pushed all four ways at once.
TEST_F(KeyboardPad, TheStickClickHoldsAllFourDirections) {
    release_all_keys();
    headless_set_input("KEY_INSERT", true);
    keyboard_pad_driver.poll();
    // Both ends of one axis are down together here, which no single arrow brings about. Code that
    // reads the stick cannot take d1 and d2 to exclude each other.
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(joy[0].stick[0].axis[axis].d1, 1) << axis;
        EXPECT_EQ(joy[0].stick[0].axis[axis].d2, 1) << axis;
    }
    headless_set_input("KEY_INSERT", false);
    keyboard_pad_driver.poll();
    EXPECT_EQ(joy[0].stick[0].axis[0].d1 | joy[0].stick[0].axis[1].d2, 0);
}

TEST_F(KeyboardPad, ItLooksLikeTheHandheldsPad) {
    EXPECT_EQ(num_joysticks, 1);
    EXPECT_EQ(joy[0].num_buttons, PAD_BUTTON_COUNT);
    EXPECT_EQ(joy[0].num_sticks, 1);
    EXPECT_EQ(joy[0].stick[0].num_axis, 2);
    // The digital flag tells readers that the d1 and d2 ends of an axis can be used.
    EXPECT_TRUE(joy[0].stick[0].flags & JOYFLAG_DIGITAL);
}

}  // namespace
