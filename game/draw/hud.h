#pragma once
// The head-up display of one-view play: the status column on the left or
// right edge (or none, with the debug overlay), the breath warning and its
// alarms, the message line, the map overview and the help overlays of the
// L and R buttons. It also sets the screen origins of the scene layers by
// its layout and runs the Mars countdown of stage 10 on plot path A, which
// can lose the stage.

// The colour of a health bar for a health value, green when full to red,
// and the frame's colour at 0 or below.
int health_colour(int health);

// Once per frame of play, after the scene layers and the zoom.
void draw_status_bar();

// The columns of the screen (x0 <= x < x1) that the status column covers
// in this frame's layout; x0 == x1 when none is drawn.
struct ColumnSpan {
    int x0, x1;
};
ColumnSpan status_column_span();
