#include "game/world/vehicles.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

namespace {

constexpr int SEARCHING_DONE = 0;  // `carry_state`: 1 and up searches a downed npc
constexpr int FULL_SPEED = 3;      // `car` at speed, where it skids
constexpr int DRIVER_HEALTH = 20;  // the car and the helicopter shield a weaker player up to this
constexpr int LOST_AT_HEALTH = 7;
constexpr int WRECK_DAMAGE = 32;

struct Vehicle {
    unsigned char code;
    int32_t NPC::*state;
    const char* on_message;
    int on_sound, on_speed;
    int engine, engine_speed;
    bool shields;        // health raised to DRIVER_HEALTH, vx := 0
    bool hovers;         // vy := 0 as well
    bool needs_ground;   // leaves only on an empty cell above a floor ...
    int stuck_state;     // ... else goes back to this state
    const char* off_message;
    int off_sound, off_speed;
    int off_vy;
};

constexpr Vehicle VEHICLES[] = {
    {TILE_TANK, &NPC::tank, "STALWARK TANK activated!", SFX_CLICK, 1200, SFX_TANK_ENGINE, 600, false, false, false, 0,
     "STALWARK TANK deactivated.", SFX_CLICK, 1400, -18},
    {TILE_ROLLER, &NPC::roller, "STEAM ROLLER activated!", SFX_CLICK, 1200, SFX_TANK_ENGINE, 600, false, false, false,
     0, "STEAM ROLLER deactivated.", SFX_CLICK, 1400, -18},
    {TILE_CAR, &NPC::car, "Stolen Car Ignition ON. Good leg room!", SFX_CAR_IGNITION, 1000, SFX_CAR_ENGINE, 800, true,
     false, true, 1, "Stolen Car Ignition OFF", SFX_DOOR, 1000, -18},
    {TILE_HELI, &NPC::heli, "Helicopter ON. Fly the unfriendly skies!", SFX_DOOR, 1000, SFX_HELI_ENGINE, 800, true, true,
     true, 1, "Helicopter Engine OFF", SFX_DOOR, 1000, -24},
};

// Two-player sessions have only the tank and a sports car, and the tank too
// waits for firm ground before it lets its driver out.
constexpr Vehicle MULTIPLAYER_VEHICLES[] = {
    {TILE_TANK, &NPC::tank, "STALWARK TANK activated!", SFX_CLICK, 1200, SFX_TANK_ENGINE, 600, false, false, true,
     VEHICLE_GETTING_OUT, "STALWARK TANK deactivated.", SFX_CLICK, 1400, -18},
    {TILE_CAR, &NPC::car, "Sports Car Ignition ON!", SFX_CAR_IGNITION, 1000, SFX_CAR_ENGINE, 800, true, false, true, 1,
     "Sports Car Ignition OFF", SFX_DOOR, 1000, -18},
};

// How the forms of play use the vehicles: which there are, whether a
// vehicle covers the cell it was left on (one view remembers what it
// covered) and what a wreck says.
struct Garage {
    const Vehicle* begin;
    const Vehicle* end;
    bool parks;
    const char* wreck_message;
};

constexpr Garage ONE_VIEW_GARAGE = {std::begin(VEHICLES), std::end(VEHICLES), true, "Stolen Car Destroyed...OOPS!"};
constexpr Garage MULTIPLAYER_GARAGE = {std::begin(MULTIPLAYER_VEHICLES), std::end(MULTIPLAYER_VEHICLES), false,
                                       "Sports Car Destroyed... OUCH!"};

bool may_get_in(const NPC& p) {
    const bool hands_free = p.carry_state == SEARCHING_DONE || p.carry_state == DROPPING_FIREWOOD ||
                            p.carry_state == CARRYING_FIREWOOD;
    return p.plant_action == 0 && p.use_action == 0 && hands_free && !is_in_vehicle(p) && p.dead == 0 &&
           p.dying == 0;
}

void get_in(const RecordPass& pass, const Garage& garage) {
    NPC& p = npc[pass.index];
    if (!may_get_in(p)) return;
    const unsigned char here = centre_code(pass);
    for (const Vehicle* v = garage.begin; v != garage.end; ++v) {
        if (here != v->code) continue;
        tile_put(pass.col, pass.row, garage.parks ? static_cast<unsigned char>(p.parked_tile) : TILE_EMPTY);
        post_message(v->on_message);
        p.*v->state = 1;
        if (v->shields) {
            if (p.health < DRIVER_HEALTH) p.health = DRIVER_HEALTH;
            p.vx = 0;
        }
        if (v->hovers) p.vy = 0;
        play_sfx(v->on_sound, v->on_speed);
        start_sample(sfx_sample(v->engine), effects_volume, PAN_CENTRE, v->engine_speed, 1);
        return;
    }
}

void get_out(const RecordPass& pass, const Garage& garage) {
    NPC& p = npc[pass.index];
    for (const Vehicle* v = garage.begin; v != garage.end; ++v) {
        if (p.*v->state != VEHICLE_GETTING_OUT) continue;
        const bool on_ground =
            centre_code(pass) == TILE_EMPTY && tile_get(pass.col, pass.row + 1) != TILE_EMPTY;
        if (v->needs_ground && !on_ground) {
            p.*v->state = v->stuck_state;
            continue;
        }
        // The vehicle stays where it was left.
        if (garage.parks) p.parked_tile = static_cast<char>(centre_code(pass));
        tile_put(pass.col, pass.row, v->code);
        post_message(v->off_message);
        p.*v->state = 0;
        p.vy = v->off_vy;
        p.airborne = 1;
        halt_sample(sfx_sample(v->engine));
        play_sfx(v->off_sound, v->off_speed);
        play_sfx(SFX_RUMBLE, 2000);
    }
}

void set_on_fire(std::initializer_list<std::pair<int, int>> cells) {
    for (const auto& c : cells) tile_put(c.first, c.second, TILE_FIRE);
}

void wreck_car(const RecordPass& pass, const Garage& garage) {
    NPC& p = npc[pass.index];
    if (p.car != VEHICLE_WRECKED) return;
    post_message(garage.wreck_message);
    const int c = pass.col, r = pass.row;
    set_on_fire({{c, r}, {c - 1, r}, {c + 1, r}, {c, r - 1}, {c + 1, r - 1}});
    p.car = 0;
    p.vy = -18;
    p.health -= WRECK_DAMAGE;
    p.airborne = 1;
    p.hit = 1;
    halt_sample(sfx_sample(SFX_CAR_ENGINE));
    play_sfx(SFX_PLAYER_HURT, 800);
    play_sfx(SFX_EXPLOSION, 1200);
    play_sfx(SFX_RUMBLE, 1600);
}

void skid(const NPC& p) {
    if (p.car != FULL_SPEED) return;
    if ((p.vx < 0 && p.facing == FACING_RIGHT) || (p.vx > 0 && p.facing == FACING_LEFT)) play_sfx(SFX_SKID, 750);
}

}  // namespace

void apply_vehicle_rules(RecordPass& pass) {
    if (!pass.player) return;
    get_in(pass, ONE_VIEW_GARAGE);
    get_out(pass, ONE_VIEW_GARAGE);
    wreck_car(pass, ONE_VIEW_GARAGE);
    skid(npc[pass.index]);
}

void wreck_vehicle_at_low_health(RecordPass& pass) {
    NPC& p = npc[pass.index];
    if (!pass.player || p.health > LOST_AT_HEALTH) return;
    const int c = pass.col, r = pass.row;
    bool lost = false;
    if (p.car != 0) {
        p.car = 0;
        halt_sample(sfx_sample(SFX_CAR_ENGINE));
        lost = true;
    }
    if (p.heli != 0) {
        p.heli = 0;
        halt_sample(sfx_sample(SFX_HELI_ENGINE));
        lost = true;
    }
    if (lost) set_on_fire({{c, r}, {c - 1, r}, {c + 1, r}, {c, r - 1}});
}

void apply_vehicle_rules_multiplayer(RecordPass& pass) {
    NPC& n = npc[pass.index];
    if (!pass.player || n.type != NPC_HERO) {
        // Only a hero player drives; a car left getting out is simply kept.
        if (n.car == VEHICLE_GETTING_OUT) n.car = 1;
        return;
    }
    get_in(pass, MULTIPLAYER_GARAGE);
    get_out(pass, MULTIPLAYER_GARAGE);
    wreck_car(pass, MULTIPLAYER_GARAGE);
    skid(n);
    wreck_vehicle_at_low_health(pass);
}
