#pragma once
// The hero's sprite in one-view play: its pose by weapon, vehicle, motion,
// aim and actions, the counters of those actions, its idle voices and
// engine sounds, the storm gust, and its drawing with the parachute, the
// struggle and the firewood it carries.

// 0 or 1: an aimed shot shows its muzzle flash on every second frame. Shared
// by every hero record and by the half-screen renderer.
extern int firing_frame_toggle;

// Applies the hero rules to record i and draws it at screen point (sx, sy).
// Runs inside the npc pass, after the record's sound attenuation is set.
void draw_hero_npc(int i, int sx, int sy);

// The picture that stands for a one-view hero record at screen point
// (sx, sy), without applying its rules: the first picture of its pose by
// weapon or vehicle where the body shows, else the parachute or the held
// figure in its place; the top left corner it is drawn at and whether as
// stored (facing right) or mirrored. `sprite` is -1 for a facing that
// draws nothing.
struct HeroPicture {
    int sprite;
    int x, y;
    bool as_stored;
};
struct NPC;
HeroPicture hero_picture(const NPC& n, int sx, int sy);

// The same for one player's view of a two-player session: the hero rules
// without the story's vehicles and actions, with the voices and the idle
// time of two-player play, and the body alone.
void draw_hero_npc_split(int i, int sx, int sy);
