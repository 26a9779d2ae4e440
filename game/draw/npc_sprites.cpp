/*
 * Draws the npc records of one-view play and, while drawing, moves on their animation, attack,
 * hurt and death counters, so a pass is a step of the game as well as a picture. draw_npcs hands
 * draw_record to npc_pass, and draw_record picks a routine by the record's type. Such a routine
 * usually starts from a walk picture and lets later steps overwrite it, so the order of the steps
 * is their priority. Deaths also change shared state: the score, the kill and loss counts,
 * messages and the outcome of the stage.
 */
#include "game/draw/npc_sprites.h"

#include <allegro.h>

#include <cstdint>

#include "game/draw/hero_sprite.h"
#include "game/draw/npc_sprite_rules.h"
#include "game/draw/view_copies.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

using namespace npc_rules;

namespace {



// The sum is made in 64 bits and clamped, so neither a large bonus nor a run of penalties can wrap
// the score; penalties can take it below zero.
void add_score(int delta) { score = saturated(int64_t{score} + delta); }
void count_kill() { bump(npc[0].kills); }

// Bosses leave the stage's idle and effect timers at their start.
void clear_counters() {
    cycles = 0;
    fx_cycles = 0;
}

void play_boss_death_sample() {
    start_sample(sfx_sample(SFX_BOSS_DESTROYED), effects_volume, PAN_CENTRE, SPEED_AS_RECORDED, 0);
}

// Once `dead` is set, `dying` goes on as the age of the body, so testing `dying` alone would apply
// the death, with its score and messages, again on later frames.
bool is_dying(const NPC& n) { return n.dying != 0 && n.dead == 0; }

// ---- cadets ----

constexpr int CADET_LIFT_HEIGHT = 44;

constexpr int TRANSFORM_LAST_STEP = 10;
constexpr int TRANSFORMED = 15;
constexpr int TRANSFORM_STEP_FRAMES = 8;  // `cooldown` above this ends a step
// Written into `step_timer` as a mark that the sounds of step 3 have been played; the end of the
// change sets the timer back to 0.
constexpr int TRANSFORM_SOUND_GUARD = 100;

// Too few cadets left alive for the stage to be won, in the stages that need them.
bool too_few_cadets() {
    // Reads `cadets_saved` as last counted, so a caller that has just killed a cadet must recount
    // first. Normal needs one survivor and insane three; at other difficulties, and outside stages
    // 1 to 6, the answer is false.
    if (stage < 1 || stage > 6) return false;
    return (cadets_saved == 0 && difficulty == DIFFICULTY_NORMAL) ||
           (cadets_saved < 3 && difficulty == DIFFICULTY_INSANE);
}

int count_living_cadets() {
    int n = 0;
    // Record 0 is the player and is left out, so a player who is still a cadet does not count as
    // one saved.
    for (int i = 1; i < NPC_COUNT; ++i)
        if (npc[i].type == NPC_CADET && npc[i].dead == 0) ++n;
    return n;
}

// Player 1 turns from cadet into hero in ten steps of nine frames.
void transformation(NPC& n, int& sprite) {
    const int t = n.transform_step;
    if (t == 0) return;
    halt_sample(sfx_sample(SFX_CADET_GREETING));
    // `cooldown` is 0 only on the first frame of a step, so the sounds, particles and message
    // chosen here come once and not on each frame of the step.
    if (n.cooldown == 0) {
        const int x = saturated(int64_t{npc[0].x} + 16);
        const int y = saturated(int64_t{npc[0].y} + 8);
        switch (t) {
            case 1:
            case 5:
            case 8: play_sfx(SFX_ALARM, 1050); break;
            case 2:
                if (spawn_npc(NPC_DEBRIS, ACTIVE_PARTICLE, 0, x, y, -10, -8, 1, 1, 0, 0, 0))
                    spawn_npc(NPC_DROPLET, ACTIVE_PARTICLE, 0, x, y, 8, -12, 1, 1, 0, 0, 0);
                break;
            case 4: play_sfx(SFX_PLAYER_HURT, 1000); break;
            case 6: start_sample(sfx_sample(SFX_TRANSFORMATION), effects_volume, PAN_CENTRE, SPEED_AS_RECORDED, 0); break;
            case 9:
                play_sfx(SFX_GASP, 900);
                post_message("They must have genetically altered you!");
                break;
            default: break;
        }
    }
    if (t == 3 && n.step_timer != TRANSFORM_SOUND_GUARD) {
        n.step_timer = TRANSFORM_SOUND_GUARD;
        play_sfx(SFX_PLAYER_HURT, 1200);
        play_sfx(SFX_DEATH_SPLAT, 1000);
    }
    if (t <= TRANSFORM_LAST_STEP) {
        sprite = sprite_at(GFX_TRANSFORM - 1, t);
        bump(n.cooldown);
        // `cooldown` counts 1 to 9 within a step: the ninth frame passes 8, moves on to the next
        // step and goes back to 0, which lets that step's one-time effects run.
        if (n.cooldown > TRANSFORM_STEP_FRAMES) {
            bump(n.transform_step);
            clear_counters();
            n.cooldown = 0;
        }
    } else {
        n.transform_step = TRANSFORMED;
        // From the next pass draw_record sends this record to draw_hero_npc. The current call goes
        // on in cadet(), which reads `transform_step` again and shows the finished picture, or the
        // parachute.
        n.type = NPC_HERO;
        n.step_timer = 0;
        play_sfx(SFX_PLAYER_HURT, 800);
        zoom_state = ZOOM_OUT;
    }
}

void draw_cadet_parachute(const NPC& n, Point p) {
    if (n.facing == FACING_RIGHT)
        draw_entry(GFX_CADET_PARACHUTE, offset(p, -10, -42), true);
    else if (n.facing == FACING_LEFT)
        draw_entry(GFX_CADET_PARACHUTE, offset(p, -18, -42), false);
}

void cadet(int i, Point p) {
    NPC& n = npc[i];
    const bool player = i == 0;
    if (n.anim_frame > 2) n.anim_frame = 0;
    int sprite = sprite_at(GFX_CADET_WALK, n.anim_frame);
    if (n.vx != 0) bump(n.anim_frame);
    if (n.idle != 0 || (player && n.vx == 0)) sprite = GFX_CADET_WALK;

    // The player cadet greets the others once it has stood still a moment.
    if (player && cycles == 10 && npc[0].sound_latch == 0) {
        npc[0].sound_latch = 1;
        npc[0].vx = 0;
        play_sfx(SFX_CADET_GREETING, 1100);
    }
    if (n.sound_latch != 0) {
        // The greeting lasts while the latch is nonzero. Set to 1 and wrapped above 50, it runs
        // for 50 frames, or for 25 when player 1 is no longer a cadet.
        bump_wrap(n.sound_latch, npc[0].type == NPC_CADET ? 50 : 25);
        if (n.anim_frame > 1) n.anim_frame = 0;
        bump(n.anim_tick);
        // `anim_tick` falls back to 1 and not 0, so after the first change the talk picture
        // changes on every second frame.
        if (n.anim_tick > 2) {
            n.anim_tick = 1;
            bump_wrap(n.anim_frame, 1);
        }
        if (n.vx == 0) sprite = sprite_at(GFX_CADET_TALK, n.anim_frame);
    }

    transformation(n, sprite);

    cadet_firing(n, sprite);
    cadet_crawl(n, sprite);
    hurt_step(n, sprite, GFX_CADET_HURT);
    if (dies_now(n, sprite, GFX_CADET_DYING - 1, CADET_DYING_FRAMES)) {
        bump(civilians_lost);
        add_score(-20);
        post_message("One of your brothers didn't make it!!!");
        // die() has to come before the count, which skips records with `dead` set: only then is
        // this cadet left out and does too_few_cadets() judge the new number.
        die(n);
        cadets_saved = count_living_cadets();
        if (too_few_cadets()) restart_reason = REASON_TOO_FEW_CADETS;
    }
    // dead_body stands first because it also moves the body on, which must happen even when enough
    // cadets live. It answers true only when `dying` has passed 100 and is halved, so the stage is
    // lost some time after the death and not at once.
    if (dead_body(n, sprite, GFX_CADET_DEAD, CADET_BODY_HALVED_ABOVE) && too_few_cadets()) stage_state = STAGE_LOST;
    lift(n, sprite, GFX_CADET_LIFTED, CADET_LIFT_HEIGHT);

    const int t = n.transform_step;
    if (t == TRANSFORMED) {
        if (n.parachute != 0)
            draw_cadet_parachute(n, p);
        else
            draw_entry(GFX_TRANSFORM_DONE, offset(p, -20, -30), n.facing == FACING_LEFT);
    } else if (t >= 1 && t <= TRANSFORM_LAST_STEP) {
        if (n.parachute != 0) {
            draw_cadet_parachute(n, p);
        } else {
            n.width = 20;
            n.height = 20;
            draw_entry(sprite, offset(p, -20, -30), n.facing == FACING_LEFT);
        }
    } else if (t == 0) {
        if (n.parachute != 0)
            draw_cadet_parachute(n, p);
        else
            draw_placed(n, sprite, p);
    }
}

// ---- soldiers, police and custodians ----

constexpr int GUARD_LIFT_HEIGHT = 40;

void guard(NPC& n, const Guard& g, Point p) {
    bump_wrap(n.anim_frame, 5);
    int sprite = sprite_at(g.walk, n.anim_frame);
    if (n.sound_latch != 0) bump_wrap(n.sound_latch, g.latch_last);
    if (n.idle != 0) sprite = g.walk;
    if (n.shot != 0) {
        n.shot = 0;
        sprite = g.shot;
    }
    // Tested after the shot, so the hit picture wins when both flags are set; each flag is cleared
    // at once and shows for one frame.
    if (n.hit != 0) {
        n.hit = 0;
        sprite = g.hit;
    }
    guard_firing(n, g, sprite);
    if (dies_now(n, sprite, g.dying_base, GUARD_DYING_FRAMES)) {
        add_score(8);
        count_kill();
        die(n);
    }
    burning(n, sprite);
    guard_body(n, g, sprite);
    lift(n, sprite, g.lift_base, GUARD_LIFT_HEIGHT);
    draw_placed(n, sprite, p);
}

// ---- martians and their King ----

void martian(NPC& n, Point p) {
    int sprite = NO_SPRITE;
    martian_moves(n, sprite);
    // Searched: the body is lifted in the picture only.
    if (n.carry_state != 0) {
        const int s = n.carry_state;
        // Step 1 shows entry 1, step 23 entry 3, and the steps between cycle through entries 0 to
        // 2: step 2 gives 3 % 3 = 0, step 3 gives 1, step 4 gives 2. The sum is made in 64 bits so
        // that a huge stored step cannot overflow.
        sprite = s == 1 ? GFX_MARTIAN_LIFTED + 1 : s == 23 ? GFX_MARTIAN_LIFTED + 3
                                 : sprite_at(GFX_MARTIAN_LIFTED, (int64_t{s} + 1) % 3);
        n.facing = FACING_LEFT;
        bump(n.carry_state);
        if (n.carry_state > 23) n.carry_state = 0;
    }
    if (martian_dies_now(n, sprite)) {
        count_kill();
        add_score(12);
        die(n);
    }
    martian_body(n, sprite);
    draw_placed(n, sprite, p);
}

void martian_king(NPC& n, Point p) {
    bump_wrap(n.anim_frame, 5);
    // Speeds 0 to 2 still count as walking, so a `vy` of 2 keeps the walk picture and 3 shows the
    // fall. The idle test below overrides all of these.
    int sprite = n.vy < 0 ? GFX_KING_RISING : n.vy > 2 ? GFX_KING_FALLING : sprite_at(GFX_KING_WALK, n.anim_frame);
    if (n.idle != 0) sprite = n.rescued != 0 ? GFX_KING_WALK : GFX_KING_IDLE;
    if (is_dying(n)) {
        if (n.dying < 3) {
            sprite = sprite_at(GFX_KING_DYING - 1, n.dying);
        } else {
            bump(civilians_lost);
            add_score(-200);
            die(n);
            post_message("The Martian King has been lost!");
            restart_reason = REASON_KING_LOST;
        }
    }
    // His body ends the stage, searched or not.
    if (n.dead != 0) {
        sprite = GFX_KING_DEAD;
        bump(n.dying);
        // After death `dying` is the age of the body. Starting at 3 it passes 100 on the 98th
        // frame, counting the frame of death, and 101 is halved to 50; the loss is then set again
        // every 51 frames while the body stays.
        if (n.dying > 100) {
            stage_state = STAGE_LOST;
            n.dying /= 2;
        }
        bump(n.vy);
    }
    draw_placed(n, sprite, p);
}

// ---- civilians, traffic and scientists ----

void civilian(NPC& n, Point p) {
    int sprite = sprite_at(GFX_CIVILIAN_WALK, n.anim_frame);
    bump_wrap(n.anim_frame, 3);
    if (n.idle != 0) sprite = GFX_CIVILIAN_WALK;
    if (n.sound_latch != 0) bump_wrap(n.sound_latch, 300);
    hurt_step(n, sprite, GFX_CIVILIAN_HURT);
    if (is_dying(n)) {
        if (n.dying < 4) {
            sprite = sprite_at(GFX_CIVILIAN_DYING - 1, n.dying);
        } else {
            bump(civilians_lost);
            add_score(-10);
            die(n);
        }
    }
    dead_body(n, sprite, GFX_CIVILIAN_DEAD);
    lift(n, sprite, GFX_CIVILIAN_LIFTED, 44);
    draw_placed(n, sprite, p);
}

void second_civilian(NPC& n, Point p) {
    int sprite = sprite_at(GFX_CIVILIAN_2_WALK, n.anim_frame);
    bump_wrap(n.anim_frame, 3);
    if (n.idle != 0) sprite = GFX_CIVILIAN_2_WALK;
    if (n.sound_latch != 0) bump_wrap(n.sound_latch, 50);
    draw_placed(n, sprite, p);
}

void traffic(NPC& n, Point p) {
    const int sprite = sprite_at(GFX_TRAFFIC, n.anim_frame);
    bump_wrap(n.anim_frame, 3);
    if (n.sound_latch != 0) {
        bump(n.sound_latch);
        // Falls back to 1 and not 0, so a latch once set does not end here but cycles through 1 to
        // 32.
        if (n.sound_latch > 32) n.sound_latch = 1;
    }
    draw_placed(n, sprite, p);
}

void scientist(NPC& n, Point p) {
    bump_wrap(n.anim_frame, 2);
    int sprite = sprite_at(GFX_SCIENTIST_WALK, n.anim_frame);
    if (n.idle != 0) sprite = GFX_SCIENTIST_WALK;
    if (n.sound_latch != 0) {
        // The talk picture follows the shared strobe: 3, 5 and 7 show it open, 4, 6 and 8 shut.
        // The latch is cleared on the same frame, so it must be set again for each frame of
        // talking.
        const bool open = strobe == 0 || strobe == 3 || strobe == 5 || strobe == 7 || strobe > 8;
        sprite = open ? GFX_SCIENTIST_TALK : GFX_SCIENTIST_TALK_SHUT;
        n.sound_latch = 0;
    }
    if (n.hit != 0) {
        sprite = GFX_SCIENTIST_HIT;
        n.hit = 0;
    }
    if (n.shot != 0) {
        sprite = GFX_SCIENTIST_SHOT;
        n.shot = 0;
    }
    if (is_dying(n)) {
        if (n.dying < 4) {
            sprite = sprite_at(GFX_SCIENTIST_HIT - 1, n.dying);
        } else {
            add_score(5);
            bump(civilians_lost);
            die(n);
        }
    }
    burning(n, sprite);
    dead_body(n, sprite, GFX_SCIENTIST_DEAD);
    lift(n, sprite, GFX_SCIENTIST_LIFTED, GUARD_LIFT_HEIGHT);
    draw_placed(n, sprite, p);
}

// ---- the water creature and the bosses ----

void water_creature(NPC& n, Point p) {
    bump_wrap(n.anim_frame, 2);
    int sprite = sprite_at(GFX_CREATURE_SWIM, n.anim_frame);
    if (n.idle != 0) sprite = GFX_CREATURE_SWIM;
    if (n.firing != 0) {
        // The attack picture shows for `firing` 1 and 2; the bite is heard on the third frame,
        // which also ends the attack.
        if (n.firing <= 2) {
            sprite = GFX_CREATURE_ATTACK;
            bump(n.firing);
        } else {
            n.firing = 0;
            play_sfx(SFX_BITE, 800);
        }
    }
    if (is_dying(n)) {
        if (n.dying == 1) {
            sprite = GFX_CREATURE_ATTACK;
        } else if (n.dying >= 2) {
            add_score(4);
            count_kill();
            die(n);
            play_sfx(SFX_SPLASH, 1000);
        }
    }
    if (n.dead != 0) sprite = GFX_CREATURE_DEAD;
    draw_placed(n, sprite, p);
}

// The hurt frame of a boss shows once and clears both flags.
void boss_hurt(NPC& n, int& sprite, int hurt) {
    if (n.hit == 0 && n.shot == 0) return;
    sprite = hurt;
    n.hit = n.shot = 0;
}

void security_robot(NPC& n, Point p) {
    bump_wrap(n.anim_frame, 12);
    if (n.sound_latch != 0) bump_wrap(n.sound_latch, 300);
    int sprite = sprite_at(GFX_ROBOT_WALK, n.anim_frame);
    if (n.idle != 0) sprite = GFX_ROBOT_WALK;
    boss_hurt(n, sprite, GFX_ROBOT_HURT);
    if (n.firing != 0) {
        if (n.firing < 3) {
            sprite = sprite_at(GFX_ROBOT_WALK, n.firing);
            bump(n.firing);
        } else {
            n.firing = 0;
        }
    }
    if (is_dying(n)) {
        if (n.dying < 6) {
            sprite = sprite_at(GFX_ROBOT_DYING - 1, n.dying);
        } else {
            add_score(2500);
            // Sets the flag directly and not through die(), so the boss sample is heard in place
            // of the usual death sound.
            n.dead = 1;
            post_message("Security Robot Destroyed! (2,500 Bonus)");
            count_kill();
            play_boss_death_sample();
            clear_counters();
        }
    }
    dead_body(n, sprite, GFX_ROBOT_DEAD);
    draw_placed(n, sprite, p);
}

void enemy_heli(NPC& n, Point p) {
    bump_wrap(n.anim_frame, 2);
    int sprite = sprite_at(GFX_HELI_FLIGHT, n.anim_frame);
    boss_hurt(n, sprite, GFX_HELI_HURT);
    if (n.firing != 0) {
        if (n.firing < 2) {
            sprite = sprite_at(GFX_HELI_FIRING - 1, n.firing);
            bump(n.firing);
        } else {
            n.firing = 0;
        }
    }
    if (is_dying(n)) {
        if (n.dying < 5) {
            sprite = sprite_at(GFX_HELI_DYING - 1, n.dying);
        } else {
            add_score(25000);
            post_message("Enemy Heli Destroyed! (25,000 Bonus)");
            count_kill();
            play_boss_death_sample();
            clear_counters();
            n.dead = 1;
        }
    }
    dead_body(n, sprite, GFX_HELI_DEAD);
    draw_placed(n, sprite, p);
}

void skippy(NPC& n, Point p) {
    bump_wrap(n.anim_frame, 4);
    if (n.sound_latch != 0) bump_wrap(n.sound_latch, 300);
    int sprite = sprite_at(GFX_SKIPPY_WALK, n.anim_frame);
    if (n.idle != 0) sprite = GFX_SKIPPY_WALK;
    // A hit shows until the next frame on which `strobe` is 0.
    if ((n.hit != 0 || n.shot != 0) && strobe != 0)
        sprite = GFX_SKIPPY_HURT;
    else
        n.hit = n.shot = 0;
    // A hit that still shows holds the attack at its present step; a shot alone does not, and the
    // attack picture then covers the hurt one.
    if (n.firing != 0 && n.hit == 0) {
        if (n.firing < 3) {
            bump(n.anim_tick);
            sprite = sprite_at(GFX_SKIPPY_ATTACK - 1, n.firing);
            // With `anim_tick` starting at 0, each of the two attack pictures lasts three frames,
            // since the tick must pass 2 before `firing` moves on; the sound follows on the
            // seventh frame.
            if (n.anim_tick > 2) {
                bump(n.firing);
                n.anim_tick = 0;
            }
        } else {
            n.firing = 0;
            play_sfx(SFX_SKIPPY_ATTACK_ENDS, 1000);
        }
    }
    if (is_dying(n)) {
        if (n.dying < 6) {
            sprite = sprite_at(GFX_SKIPPY_DYING - 1, n.dying);
        } else {
            add_score(25000);
            n.dead = 1;
            post_message("Skippy's finally at peace! (25,000 Bonus)");
            count_kill();
            clear_counters();
        }
    }
    dead_body(n, sprite, GFX_SKIPPY_DEAD);
    draw_placed(n, sprite, p);
}

void power_generator(NPC& n, Point p) {
    bump_wrap(n.anim_frame, 5);
    int sprite = sprite_at(GFX_GENERATOR_HUM, n.anim_frame);
    if (n.sound_latch != 0) bump_wrap(n.sound_latch, 300);
    if (n.idle != 0) sprite = GFX_GENERATOR_HUM;
    boss_hurt(n, sprite, GFX_GENERATOR_HURT);
    if (n.firing != 0) {
        if (n.firing < 3) {
            sprite = GFX_GENERATOR_HURT;
            bump(n.firing);
        } else {
            n.firing = 0;
            play_sfx(SFX_ELECTRIC_CHARGE, 1400);
        }
    }
    if (is_dying(n)) {
        if (n.dying < 7) {
            sprite = sprite_at(GFX_GENERATOR_DYING - 1, n.dying);
        } else {
            add_score(35000);
            n.dead = 1;
            post_message("Power Generator Disabled! (35,000 Bonus)");
            clear_counters();
        }
    }
    // The wreck keeps warning the player, searched or not.
    if (n.dead != 0) {
        bump(n.dying);
        // On the frame of death `dying` is at least 7, so the first warning comes within 94
        // frames; halving 101 to 50 then repeats it every 51 frames.
        if (n.dying > 100) {
            n.dying /= 2;
            post_message("This puppy's gonna blow! Get moving!!");
        }
        sprite = GFX_GENERATOR_DEAD;
        bump(n.vy);
    }
    draw_placed(n, sprite, p);
}

// The generator's charge is translucent, in the palette in use.
void charge(NPC& n, Point p) {
    select_trans_map();
    int sprite = sprite_at(GFX_GENERATOR_CHARGE, n.anim_frame);
    bump_wrap(n.anim_frame, 2);
    if (n.dead != 0) {
        sprite = GFX_GENERATOR_CHARGE_SPENT;
        bump(n.dying);
        if (n.dying > 32) n.active = 0;  // still drawn on this frame
        bump(n.vy);
    }
    if (BITMAP* b = gfx_bitmap(sprite)) draw_translucent(back_buffer, b, p.x, p.y);
}

void draw_record(int i, Point p) {
    NPC& n = npc[i];
    switch (n.type) {
        case NPC_HERO: draw_hero_npc(i, p.x, p.y); break;
        case NPC_CADET: cadet(i, p); break;
        case NPC_SOLDIER:
        case NPC_POLICE:
        // guard_of answers nullptr for other types, so a type added to this case needs its rules
        // there first, or the dereference fails.
        case NPC_CUSTODIAN: guard(n, *guard_of(n.type), p); break;
        case NPC_MARTIAN: martian(n, p); break;
        case NPC_CIVILIAN: civilian(n, p); break;
        case NPC_CIVILIAN_2: second_civilian(n, p); break;
        case NPC_TRAFFIC: traffic(n, p); break;
        case NPC_SCIENTIST: scientist(n, p); break;
        case NPC_MARTIAN_KING: martian_king(n, p); break;
        case NPC_WATER_CREATURE: water_creature(n, p); break;
        case NPC_SECURITY_ROBOT: security_robot(n, p); break;
        case NPC_ENEMY_HELI: enemy_heli(n, p); break;
        case NPC_SKIPPY: skippy(n, p); break;
        case NPC_POWER_GENERATOR: power_generator(n, p); break;
        case NPC_CHARGE: charge(n, p); break;
        default: draw_shot_or_particle(n, p); break;  // nothing for a type outside 1 to 23
    }
}

}  // namespace

// Call once for each frame of play: the rules run inside the pass, so a second call would age
// bodies, attacks and deaths twice.
void draw_npcs(int origin_x, int origin_y, int cam_x, int cam_y) {
    npc_pass(origin_x, origin_y, cam_x, cam_y, draw_record);
}
