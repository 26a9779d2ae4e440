#pragma once
// Every art module of the graphics datafile. Each fills its own entries of
// the table; a module is one source file in this folder, named for what it
// draws, and adds one line to the list in gfx_modules.cpp.

#include "datagen/gfx/gfx_table.h"

namespace datagen {

void add_status_bar_art(GfxTable& t);  // 0
void add_menu_art(GfxTable& t);        // 555, 570-573, 575-577, 579, 580
void add_title_art(GfxTable& t);       // 578
void add_logo_art(GfxTable& t);        // 574
void add_overlay_art(GfxTable& t);     // 329, 330
void add_tally_art(GfxTable& t);       // 583
void add_hero_art(GfxTable& t);        // 32-257: the cadet and the hero
void add_object_art(GfxTable& t);      // 1-10, 16-30, 258-261, 278-290, 307-310, 355, 367, 372-373, 474, 518-519, 584-585
void add_story_page_art(GfxTable& t);  // 520, 551-554, 565, 567-569
void add_cutscene_art(GfxTable& t);    // 521-550
void add_help_art(GfxTable& t);        // 556-564
void add_npc_art(GfxTable& t);         // characters, bosses, projectiles, particles: npc_art.h

// Runs every module, then fills what is left with stand-ins.
void add_all_art(GfxTable& t);

}  // namespace datagen
