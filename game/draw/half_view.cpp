/*
 * Sets the back buffer's clip rectangle, which limits later drawing until it is set again.
 */
#include "game/draw/half_view.h"

#include <allegro.h>

#include "game/world/resources.h"
#include "game/world/settings.h"

namespace {


}  // namespace

void clip_to_half_view(int origin_x, int origin_y) {
    if (screen_type == LAYOUT_TABLE_TOP)
        clip_to_whole_buffer();
    else
        set_clip_rect(back_buffer, origin_x, origin_y, origin_x + HALF_VIEW_W, origin_y + BACK_BUFFER_H);
}

// set_clip_rect takes inclusive corners, hence the - 1.
void clip_to_whole_buffer() { set_clip_rect(back_buffer, 0, 0, BACK_BUFFER_W - 1, BACK_BUFFER_H - 1); }
