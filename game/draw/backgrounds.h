#pragma once
// The parallax backgrounds, the first thing drawn into the back buffer each
// frame of play: the far layer (level entry 2) at a quarter and the near
// layer (entry 3) at half the camera's horizontal speed, each repeated with
// every second copy mirrored, and between them the layers of single story
// stages: a second far pass, the event layer (entry 1) on stage events and
// as timed flashes, drifting mist, clouds and the drifting sprite of stage 7.

// cloud_scroll[0] is the clouds' x, cloud_scroll[1] their frame 0 to 3;
// `cloud_y` their y and that of the drifting sprite. Only draw_backgrounds
// changes them, and nothing resets them.
inline constexpr int CLOUD_START_Y = 71;
extern int cloud_scroll[2];
extern int cloud_y;

// The whole 320 x 200 view; k is the npc whose camera the view follows.
void draw_backgrounds(int k);

// The far and near layers of one player's half of a split screen (k 0 the
// left, any other the right; the table-top layout the whole buffer), at the
// same screen positions a one-view frame would give them.
void draw_backgrounds_split(int k);

// Makes ahead, for the stage or user map just loaded, what its backgrounds
// would else make on their first frame (the runs of the far and near layers,
// the mist's sorted pixels).
void prepare_backgrounds();
