#pragma once
// The stage-wide state of the stage scripts: the stage event, the one state
// word of each switch code, the firewood carried to the camp and the overlay
// flag. Stage start clears them; bookmarks keep all but the firewood.

extern int stage_event;          // 0 or 1
extern int switch_state_l;       // lever 'l', 0 or 1
extern int switch_state_lbrace;  // switch '{', 0 or 1
extern int switch_state_rbrace;  // switch '}', 0 or 1
extern int firewood_count;       // 0 to 3, stage 8 on plot path C
