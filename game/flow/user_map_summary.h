#pragma once
// The summary after a user-map session.

void show_user_map_summary();
