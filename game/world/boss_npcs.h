#pragma once
// The behaviour of the bosses in one-view play: the security robot, the
// enemy helicopter, Skippy and the ship's power generator. Each sleeps until
// player 1 comes near, announces itself, then moves, strikes on contact or
// shoots. Their damage and deaths belong to the world update.

void update_boss_npcs();
