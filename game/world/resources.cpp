/*
 * Holds the shared datafile handles and looks up their entries by index and type. Each typed
 * getter goes through datafile_entry, which bounds the index with a cached entry count before
 * reading the entry. Releasing a datafile also drops its cached count, so handles must be given up
 * through release_datafile.
 */
#include "game/world/resources.h"

#include "game/world/settings.h"

DATAFILE* pal_data = nullptr;
DATAFILE* gfx_data = nullptr;
DATAFILE* sfx_data = nullptr;
DATAFILE* level_data = nullptr;

PALETTE game_palette;
COLOR_MAP trans_map_normal;
COLOR_MAP trans_map_gamma;
BITMAP* back_buffer = nullptr;

namespace {

// Entry counts of the datafiles seen last. Handles change only at start-up
// and stage start, so a few slots keep the getters from recounting.
struct CountCache {
    const DATAFILE* dat;
    int count;
};
CountCache count_cache[4];
int next_cache_slot = 0;
long released = 0;

}  // namespace

int datafile_entry_count(const DATAFILE* dat) {
    if (!dat) return 0;
    // Empty slots hold nullptr and cannot match, since a null handle has already returned.
    for (const CountCache& c : count_cache)
        if (c.dat == dat) return c.count;
    int n = 0;
    while (dat[n].type != DAT_END) ++n;
    // Slots are refilled in turn, 0 to 3 and then 0 again; losing a live entry costs only a
    // recount.
    count_cache[next_cache_slot] = {dat, n};
    next_cache_slot = (next_cache_slot + 1) % static_cast<int>(sizeof count_cache / sizeof count_cache[0]);
    return n;
}

void release_datafile(DATAFILE*& dat) {
    if (!dat) return;
    // A later datafile may be loaded at the same address, and a count left here would then let
    // indices run past its end.
    for (CountCache& c : count_cache)
        if (c.dat == dat) c = {nullptr, 0};
    unload_datafile(dat);
    dat = nullptr;
    ++released;
}

long datafiles_released() { return released; }

const DATAFILE* datafile_entry(const DATAFILE* dat, int n, int type) {
    if (n < 0 || n >= datafile_entry_count(dat)) return nullptr;
    const DATAFILE& e = dat[n];
    // The getters cast the untyped data pointer, so the type must match before an entry is handed
    // out.
    if (e.type != type || !e.dat) return nullptr;
    return &e;
}

static BITMAP* bitmap_of(const DATAFILE* dat, int n) {
    const DATAFILE* e = datafile_entry(dat, n, DAT_BITMAP);
    return e ? static_cast<BITMAP*>(e->dat) : nullptr;
}

static SAMPLE* sample_of(const DATAFILE* dat, int n) {
    const DATAFILE* e = datafile_entry(dat, n, DAT_SAMPLE);
    return e ? static_cast<SAMPLE*>(e->dat) : nullptr;
}

BITMAP* gfx_bitmap(int n) { return bitmap_of(gfx_data, n); }
SAMPLE* sfx_sample(int n) { return sample_of(sfx_data, n); }
BITMAP* level_bitmap(int n) { return bitmap_of(level_data, n); }
SAMPLE* level_sample(int n) { return sample_of(level_data, n); }

RGB* pal_palette(int n) {
    const DATAFILE* e = datafile_entry(pal_data, n, DAT_PALETTE);
    return e ? static_cast<RGB*>(e->dat) : nullptr;
}

void select_trans_map() { color_map = gamma_on ? &trans_map_gamma : &trans_map_normal; }
