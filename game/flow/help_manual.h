#pragma once
// The help manual: nine full-screen pages, paged with B (or ENTER, SPACE) and
// left with Y (or ESC). The main menu and play open the same manual.

#include "game/world/shared_files.h"

inline constexpr int HELP_PAGE_COUNT = 9;

void show_help_manual();
