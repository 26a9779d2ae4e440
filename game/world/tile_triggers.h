#pragma once
// What the tiles a player touches leave behind for the rest of the stage.

extern int has_parachute;  // 1 once the parachutes are picked up (or given by the stage)
