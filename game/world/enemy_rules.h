#pragma once
// The rules that the enemy passes of one view and of two players share: how
// an enemy falls, walks, flees, shoots, is thrown by a punch and is struck by
// a vehicle. i is the enemy's record; p is the player it reacts to (player 1
// in one view) and t a target it shoots at. Only the enemy passes, the
// friendly pass's civilians under the roller and the claws of a martian
// player include this.

#include <cstdint>

#include "game/world/shared_files.h"
#include "game/world/world_data.h"

// Within one cell beside and exactly level with the player.
bool is_on_same_level(int i, int p);

// Out of water the speed grows; in water the npc sinks at a fixed speed.
void fall(NPC& n);

// One step of the speed toward the facing, unless idle; the top speed is
// limit + 1.
void walk(NPC& n, int limit);

// A fleeing npc faces away from a living player beyond 25 pixels.
void flee(NPC& n, const NPC& p);

// The player hit: the hurt sound, the weapon change abandoned.
void hurt_player(NPC& p);

// A vehicle strikes only at these speeds.
bool is_striking_speed(const NPC& p);
// The strike tests: a martian or a scientist within 28 pixels either way,
// the others within a cell to the left, always exactly level.
bool is_struck_close(const NPC& n, const NPC& p);
bool is_struck_beside(int i, int p);

// Two bits of wreckage thrown ahead of the player.
void spawn_debris_pair(const NPC& p);
// Run over by the steam roller.
void crush_under_roller(NPC& n, const NPC& p);
// Cut down by the rotor of the player's helicopter.
void chop_by_rotor(int i, int p);

// How a punch throws each kind of npc: upward speed, speed along, and the
// sound with its speed.
struct PunchThrow {
    int lift;
    int speed;
    int sound;
    int sound_speed;
};
// Answers whether the npc was thrown. In one view any vehicle keeps the
// player from punching; with two players only the tank and the car do.
bool throw_by_punch(NPC& n, const NPC& p, const PunchThrow& how, bool one_view = true);

// The shooting npcs (soldiers and police) and the custodians, in both passes:
// frames between two shots, the walk's limit, and how a punch throws them.
inline constexpr int SHOOTER_RELOAD = 8;
inline constexpr int CUSTODIAN_RELOAD = 5;
inline constexpr int SHOOTER_WALK = 4;
inline constexpr PunchThrow SHOOTER_THROW{14, 12, SFX_YELP, 800};
inline constexpr PunchThrow CUSTODIAN_THROW{14, 12, SFX_YELP, 900};

// The height and width of an npc's shot.
inline constexpr int SHOT_HEIGHT = 8;
inline constexpr int SHOT_WIDTH = 14;

// Pushed away from the attacker, facing the way it goes.
void push_away(NPC& target, const NPC& from);

// Struck by a car: hurt, or killed at full speed, and thrown along.
void strike_by_car(NPC& n, const NPC& p);
// Run over by the tank; `remark` (nullptr for none) is posted now and then.
void strike_by_tank(NPC& n, const char* remark);
// A soldier or police struck by the player's car or tank, and in one view
// also crushed by the steam roller; the driver's remarks are one view's.
void strike_shooter(NPC& n, const NPC& p, bool one_view);
// A custodian run over by the tank or the car.
void strike_custodian(NPC& c, const NPC& p);

// What a police npc says on seeing the player.

// The voice of a police npc that sees the player p, or 0 for none: one
// view gloats over a dead player and remarks on every vehicle, two-player
// play says nothing to a dead player and remarks only on the car and the tank.
int police_voice(const NPC& n, const NPC& p, bool one_view);

// ---- the martians' steps ----

// Struck by the vehicle of player p.
void strike_martian(NPC& m, const NPC& p);
// A martian speaks at most once in 51 frames.
void count_martian_voice(NPC& m);
// Player p within reach of the martian's bite. In one view any vehicle
// protects; with two players only the tank and the car do.
bool can_bite(int i, int p, bool one_view);
// The martian bites every soldier and police level with it, from record
// `first` on.
void attack_shooters(int i, int first);
// Leaps at player p when p stands above it; answers whether it leapt.
bool leap_at_player_above(int i, int p);
// The low-health hop, the panic of its wounds and the panic leaps.
void suffer_wounds(NPC& m);
// Fleeing from player 1.
bool is_martian_fleeing(const NPC& m);
// While fleeing: facing away from player 1, until the wounds end the panic.
void keep_fleeing(NPC& m);
// Walking toward its facing, or fleeing with its turns.
void move_martian(NPC& m);

// The bullets the npc's weapon holds. A weapon number outside the three
// slots counts as the first one, so a bad word never reaches beyond them.
int32_t& current_ammo(NPC& n);

// Shoots at record t when it is in range and the gun is ready: a bullet, or
// with an empty gun a click, and in the end flight. `reload` is the number
// of frames until the next shot.
void shoot_at(int i, int t, int reload);
