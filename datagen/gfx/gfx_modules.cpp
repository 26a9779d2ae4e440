#include "datagen/gfx/gfx_modules.h"

namespace datagen {
namespace {

using ArtModule = void (*)(GfxTable&);

// One line per module. Modules own disjoint entries: filling an entry twice
// stops the generator.
constexpr ArtModule ART_MODULES[] = {
    add_status_bar_art,
    add_menu_art,
    add_title_art,
    add_logo_art,
    add_overlay_art,
    add_tally_art,
    add_hero_art,
    add_object_art,
    add_story_page_art,
    add_cutscene_art,
    add_help_art,
    add_npc_art,
};

}  // namespace

void add_all_art(GfxTable& t) {
    for (ArtModule m : ART_MODULES) m(t);
    t.fill_stand_ins();
}

}  // namespace datagen
