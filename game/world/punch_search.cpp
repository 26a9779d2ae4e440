#include "game/world/punch_search.h"

// Punches and searches come with their own rules; until then a punch lands
// nowhere and nobody is searched.
void check_punch_hit(int) {}
void pick_up_npc(int) {}
