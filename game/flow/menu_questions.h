#pragma once
// The menu's questions, answered with (A) or (X): save the options as the
// defaults, delete a bookmark, copy a bookmark into the free slots. Each
// says whether it did what was asked.

// On leaving the options page; then applies the mode the page shows.
void ask_save_options();

// For the bookmark slot of `menu_row`.
void ask_delete_bookmark();
void ask_copy_bookmark();
