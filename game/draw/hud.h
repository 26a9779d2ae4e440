#pragma once
// The status bar of one-view play, with the message line.

void draw_status_bar();
