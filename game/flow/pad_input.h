#pragma once
// What joy[0] holds since its last poll, in the handheld's numbering.

#include <allegro.h>

#include "platform/common/pad.h"

inline bool pad_button(int b) { return joy[0].button[b].b != 0; }
inline bool pad_up() { return joy[0].stick[0].axis[1].d1 != 0; }
inline bool pad_down() { return joy[0].stick[0].axis[1].d2 != 0; }
inline bool pad_left() { return joy[0].stick[0].axis[0].d1 != 0; }
inline bool pad_right() { return joy[0].stick[0].axis[0].d2 != 0; }
