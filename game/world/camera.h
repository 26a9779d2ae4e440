#pragma once
// The views of one-view play, run after the world update's pass: player 1's
// camera eases after it, the image scanner's infra-red view is toggled and
// steered, and the record that `camera_focus` names gets its own camera.

void update_camera();
