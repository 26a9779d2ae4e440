#pragma once
// The behaviour of the friendly npcs: cadets, civilians, scientists, traffic.

void update_friendly_npcs();
