/*
 * Runs the late step of one record, the one at pass.index, when it is a shot, a grenade or a
 * particle. Nothing here changes x or y, so the pass must already hold whether the record was
 * blocked and which cell it probes. Shots and grenades are then compared with the shared npc table
 * through overlaps, and the type of the record they meet decides damage, push, sound and gore.
 * Gore and splashes are spawned into that same table, so a spent record keeps its slot until its
 * step is over. The helpers at the end also serve the two-player versions of these steps.
 */
#include "game/world/projectiles.h"

#include <allegro.h>

#include <cstdint>

#include "game/world/damage_rules.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/ui_hooks.h"
#include "game/world/world_data.h"

namespace {

constexpr int GRENADE_FUSE = 50;
// Slot 0 is the player, so starting here keeps bullets, rockets and grenades from harming him.
// Enemy bullets start at 0 instead.
constexpr int FIRST_TARGET = 1;
constexpr int PARTICLE_LIFE = 200;
constexpr int XGUN_HINT_HEALTH = 19;
constexpr int CAPTURE_X = 2400;
constexpr int LEVEL_SAMPLE_ALARM = 7;

constexpr const char* XGUN_HINT = "The X-GUN seems to be their weakness!";

int toward_zero(int v) { return v > 0 ? v - 1 : v < 0 ? v + 1 : 0; }

// A facing that is neither left nor right stays as it is.
void turn_around(NPC& n) {
    if (n.facing == FACING_RIGHT)
        n.facing = FACING_LEFT;
    else if (n.facing == FACING_LEFT)
        n.facing = FACING_RIGHT;
}

// ---- gore ----

// Fixed pieces, so that demos and tests repeat; thrown to the left they are mirrored.
constexpr GorePiece GORE_DEBRIS[] = {
    {-16, -6, -22, -30}, {-12, 4, -18, -12}, {-8, -14, -10, -38}, {-6, 8, -6, -20},  {-3, -2, -2, -26},
    {0, -10, 2, -34},    {3, 6, 6, -16},     {6, -8, 10, -28},    {9, 2, 14, -10},   {12, -16, 18, -36},
    {15, 10, 22, -6},    {18, -4, 24, -22},  {-18, 12, -24, -8},  {-14, -18, -14, -32}, {-10, 14, 8, -4},
    {10, -12, -8, -24},  {4, 16, 16, -14},   {-4, -16, -16, -18}};
// The same throws landing closer, for the two-player views.
constexpr GorePiece GORE_DEBRIS_CLOSE[] = {
    {-11, -4, -22, -30}, {-9, 3, -18, -12}, {-6, -10, -10, -38}, {-4, 6, -6, -20}, {-2, -2, -2, -26},
    {0, -8, 2, -34},     {2, 5, 6, -16},    {5, -6, 10, -28},    {7, 2, 14, -10},  {8, -10, 18, -36},
    {10, 6, 22, -6},     {12, -3, 24, -22}, {-12, 5, -24, -8},   {-8, -10, -14, -32}, {-6, 10, 8, -4},
    {7, -9, -8, -24},    {3, 12, 16, -14}};
constexpr GorePiece GORE_BLOOD[] = {{-4, -4, -8, -20}, {4, -6, 10, -24}, {0, 2, 4, -12}};
// Counts come from the tables because Gore::throw_pieces wraps around by them: 18 pieces here and
// 17 in the close table. Pieces can be added or removed without touching other code.
constexpr int GORE_DEBRIS_COUNT = static_cast<int>(sizeof GORE_DEBRIS / sizeof GORE_DEBRIS[0]);
constexpr int GORE_DEBRIS_CLOSE_COUNT = static_cast<int>(sizeof GORE_DEBRIS_CLOSE / sizeof GORE_DEBRIS_CLOSE[0]);
constexpr int GORE_BLOOD_COUNT = static_cast<int>(sizeof GORE_BLOOD / sizeof GORE_BLOOD[0]);

constexpr Splash GRENADE_SPLASH[] = {{-12, -2, 12, -16}, {-8, 0, -10, -14}, {-4, -1, 10, -12}, {0, -2, -6, -18},
                                     {4, 0, 8, -14},     {8, -1, -10, -12}, {12, -2, 12, -16}};

// ---- bullets ----

bool is_bullet_target(int type) {
    switch (type) {
        case NPC_SOLDIER:
        case NPC_POLICE:
        case NPC_CUSTODIAN:
        case NPC_MARTIAN:
        case NPC_CIVILIAN:
        case NPC_TRAFFIC:
        case NPC_SCIENTIST:
        case NPC_SECURITY_ROBOT:
        case NPC_ENEMY_HELI:
        case NPC_SKIPPY:
        case NPC_POWER_GENERATOR:
            return true;
        default:
            return false;
    }
}

// Soldiers, police, scientists and traffic leave bodies that shots pass through.
bool keeps_still_when_dead(int type) {
    return type == NPC_SOLDIER || type == NPC_POLICE || type == NPC_SCIENTIST || type == NPC_TRAFFIC;
}

void spawn_bullet_debris(const NPC& b) {
    // The second piece is asked for only when the first spawn reports success.
    if (spawn_npc(NPC_DEBRIS, ACTIVE_PARTICLE, 1, b.x - 8, b.y, b.vx + 12, -8, -12, 1, 0, 0, 0))
        spawn_npc(NPC_DEBRIS, ACTIVE_PARTICLE, 1, b.x + 6, b.y, b.vx + 8, -4, -18, 1, 0, 0, 0);
}

void bullet_hits(NPC& b, NPC& k) {
    // A bullet's `health` is a tag for who fired it, not its strength. It picks the first or
    // second figure of each damage() call below, so a soldier loses 8 to a cadet's bullet and 14
    // to another.
    const bool cadet = b.health == CADET_BULLET_TAG;
    const auto damage = [&](int by_cadet, int by_player) { k.health -= cadet ? by_cadet : by_player; };
    k.vx = b.vx / 3;
    k.vy = b.vy / 4;
    k.provoked = 1;
    k.shot = 1;
    switch (k.type) {
        case NPC_CIVILIAN:
        case NPC_SCIENTIST:
            damage(10, 14);
            spawn_bullet_debris(b);
            break;
        case NPC_SOLDIER:
        case NPC_POLICE:
        case NPC_CUSTODIAN:
            damage(8, 14);
            // Undoes the push set above, so a cadet's bullet does not shift these types sideways.
            if (cadet) k.vx = 0;
            spawn_bullet_debris(b);
            break;
        case NPC_SECURITY_ROBOT:
            damage(1, 8);
            k.vx = 0;
            k.vy = b.vy / 4;
            play_sfx(66, 1000);
            break;
        case NPC_ENEMY_HELI:
            damage(1, 10);
            k.vx = 0;
            k.vy = 0;
            play_sfx(66, 1100);
            break;
        case NPC_POWER_GENERATOR:
            damage(1, 10);
            k.vx = 0;
            k.vy = 0;
            play_sfx(66, 1000);
            break;
        case NPC_SKIPPY:
            damage(1, 8);
            k.vx = 0;
            k.vy = b.vy / 4;
            b.hit = 1;
            play_sfx(10, 1000);
            break;
        case NPC_TRAFFIC:
            damage(4, 4);
            play_sfx(66, 1200);
            break;
        case NPC_MARTIAN:
            // Tested before the damage, so it looks at the health the martian had when struck.
            // With untagged bullets, one at 20 drops to 10 without the hint, and the next bullet
            // brings it up.
            if (stage == 4 && b.health == 0 && k.health <= XGUN_HINT_HEALTH) post_message(XGUN_HINT);
            damage(1, 10);
            k.burned = 0;
            play_sfx(59, 1000);
            break;
        default:
            break;
    }
}

// A shot is taken off only once its step is over: the gore it throws must
// not take its slot while the step still reads it.
void update_bullet(NPC& b, const RecordPass& pass) {
    bool spent = false;
    if (is_stopped_with_a_thud(pass)) spent = true;
    // The loop does not end at the first hit: one bullet harms each live target it overlaps in
    // this step, even when a wall has just stopped it.
    for (int k = FIRST_TARGET; k < NPC_COUNT; ++k) {
        NPC& t = npc[k];
        if (k == pass.index || !is_bullet_target(t.type) || !overlaps(t, b)) continue;
        // Bodies do not use up the bullet. A dead one is at most marked as struck, and a dying one
        // is passed through without effect.
        if (t.dead != 0) {
            if (!keeps_still_when_dead(t.type)) {
                hit_corpse(t);
            }
        } else if (t.dying == 0) {
            bullet_hits(b, t);
            spent = true;
        }
    }
    if (spent) b.active = 0;
}

// ---- enemy bullets and the capture ----

// Stage 7 on plot path B: shot once the alarm is up and deep in the base,
// the player is taken away, and that ends the stage as won.
bool is_capture_shot(const NPC& p) {
    return stage == 7 && plot_path == PLOT_PATH_B && stage_event == 1 && p.x > CAPTURE_X;
}

// Holds up the whole game until the jingle has played out, then fades the screen. The alarm is
// stopped first so that it does not sound through the wait.
void capture_player() {
    halt_sample(level_sample(LEVEL_SAMPLE_ALARM));
    play_sfx(SFX_JINGLE, 1200);
    show_message_at_once("You've been tranquilized and captured!!");
    while (is_sfx_playing(SFX_JINGLE)) rest(1);
    play_sfx(24, 1200);
    play_sfx(29, 900);
    fade_out(1);
    set_palette(black_palette);
    stage_state = STAGE_COMPLETE;
}

bool is_enemy_bullet_target(int type) { return type == NPC_HERO || type == NPC_MARTIAN || type == NPC_CADET; }

void update_enemy_bullet(NPC& b, const RecordPass& pass) {
    bool spent = false;
    if (is_stopped_with_a_thud(pass)) spent = true;
    // Starts at 0, since the player is the main target here; martians and cadets can be struck as
    // well.
    for (int k = 0; k < NPC_COUNT; ++k) {
        NPC& t = npc[k];
        if (k == pass.index || !is_enemy_bullet_target(t.type) || !overlaps(t, b)) continue;
        if (t.dead != 0) {
            if (t.type != NPC_CADET) {
                hit_corpse(t);
            }
            continue;
        }
        if (t.dying != 0) continue;
        // On foot the target takes the full hit. In a vehicle only record 0 is handled, by the
        // branches below; for another record in a vehicle the bullet flies on unspent.
        if (!is_in_vehicle(t)) {
            cycles = 0;
            spent = true;
            // A hero loses 2 and a cadet 1. A martian loses 1 only on frames where strobe is 0,
            // though it is pushed and marked every time.
            if (t.type == NPC_HERO)
                t.health -= 2;
            else if (t.type == NPC_CADET || strobe == 0)
                t.health -= 1;
            t.shot = 1;
            t.vx = b.vx / 3;
            t.vy = -8;
            // The hurt sound and the capture belong to record 0 alone; the rest of the targets end
            // here.
            if (k != 0) {
                play_sfx(59, 1000);
                continue;
            }
            play_sfx(29, 1000);
            if (is_capture_shot(t)) {
                capture_player();
                // The stage is over, so the remaining records are not tested. The bullet is still
                // freed after the loop.
                break;
            }
        } else if (k == 0 && (t.heli != 0 || t.car != 0)) {
            // The cabin takes most of it.
            t.vx = t.heli != 0 ? 2 : 1;
            t.health -= 1;
            spent = true;
            cycles = 0;
            play_sfx(66, 980);
            play_sfx(29, 1000);
        } else if (k == 0 && (t.tank != 0 || t.roller != 0)) {
            // A tank or roller stops the bullet with no loss of health, while a helicopter or car
            // lets 1 point through.
            spent = true;
            play_sfx(66, 1200);
            play_sfx(70, 1200);
        }
    }
    if (spent) b.active = 0;
}

// ---- rockets and tank shells ----

bool is_rocket_target(int type) {
    // The range test leans on the order of the type constants: a type placed between NPC_SOLDIER
    // and NPC_CIVILIAN becomes a rocket target by itself.
    return (type >= NPC_SOLDIER && type <= NPC_CIVILIAN) || type == NPC_SCIENTIST || type == NPC_SECURITY_ROBOT ||
           type == NPC_SKIPPY || type == NPC_POWER_GENERATOR;
}

// What a rocket does to a body it tears apart, by the frame's `strobe`.
// Answers whether nothing is left of the body.
bool tear_apart(NPC& k, Gore& gore) {
    k.vx *= 2;
    k.dead = 1;
    switch (strobe) {
        case 0:
            post_message("How unpleasant!");
            play_sfx(57, 880);
            break;
        case 1:
            post_message("Gorgeous...");
            break;
        case 2:
            post_message("Exquisite pain!");
            play_sfx(57, 1100);
            break;
        default:
            post_message("Where did he go?!!");
            break;
    }
    // Pieces add up with the 13 and 1 that rocket_hits throws afterwards. In total strobe 0 gives
    // 31 debris and 3 drops, strobe 1 or 2 gives 22 and 2, and strobe 3 gives 36 and 3.
    gore.throw_pieces(9, 1);
    if (strobe == 0) gore.throw_pieces(9, 1);
    if (strobe != 3) return false;
    gore.throw_pieces(14, 1);
    // On stage 9, and for custodians anywhere, the body stays in the table even after the largest
    // throw.
    return stage != 9 && k.type != NPC_CUSTODIAN;
}

void rocket_hits(const NPC& r, NPC& k) {
    k.provoked = 1;
    bool vanished = false;
    if (k.type == NPC_MARTIAN) {
        // Looks at the health before the 20 points come off, as the bullet's hint does.
        if (stage == 4 && k.health <= XGUN_HINT_HEALTH) post_message(XGUN_HINT);
        k.burned = 1;
        k.health -= 20;
        play_sfx(59, 1000);
    } else {
        k.health -= 58;
    }
    if (k.type == NPC_SKIPPY) play_sfx(10, 1000);
    // These three are too solid for gore or a push: they lose health and are marked as hit, but
    // keep their speed.
    if (k.type != NPC_SECURITY_ROBOT && k.type != NPC_POWER_GENERATOR && k.type != NPC_SKIPPY) {
        Gore gore(r, GoreSpread::ONE_VIEW);
        // Above strobe 3 the victim is only thrown, at half the rocket's speed. A martian is never
        // torn apart, whatever the strobe.
        if (strobe > 3 || k.type == NPC_MARTIAN)
            k.vx = r.vx / 2;
        else
            vanished = tear_apart(k, gore);
        k.vy = -7;
        if (k.type != NPC_MARTIAN) gore.throw_pieces(13, 1);
    }
    if (k.type == NPC_SKIPPY) play_sfx(10, 1000);
    if (k.type == NPC_POWER_GENERATOR) play_sfx(66, 1000);
    if (k.type != NPC_POWER_GENERATOR) turn_around(k);
    k.hit = 1;
    // Fire goes only into the cell at the rocket's centre; the wider burst comes from
    // burst_rocket, when the rocket is stopped.
    burn_if_empty(centre_col(r), centre_row(r));
    play_sfx(SFX_EXPLOSION, 1200);
    // Freed last: the gore thrown after the tear must not take its slot.
    if (vanished) k.active = 0;
}

void update_rocket(NPC& r, const RecordPass& pass) {
    bool spent = false;
    if (is_stopped(pass)) {
        spent = true;
        // Shells and rockets share one type, so whether the player is in the tank at the moment of
        // impact decides which burst is used. Targets overlapping the rocket are still hit
        // afterwards.
        burst_rocket(r, npc[0].tank != 0);
    }
    for (int k = FIRST_TARGET; k < NPC_COUNT; ++k) {
        NPC& t = npc[k];
        // Unlike bullets, rockets ignore dead bodies altogether, without marking them.
        if (k == pass.index || !is_rocket_target(t.type) || t.dead != 0 || t.dying != 0 || !overlaps(t, r)) continue;
        spent = true;
        rocket_hits(r, t);
    }
    if (spent) r.active = 0;
}

// ---- the power generator's charges ----

void update_charge(NPC& c, const RecordPass& pass) {
    bool spent = false;
    if (is_stopped(pass)) {
        spent = true;
        play_sfx(69, 900);
    }
    NPC& p = npc[0];
    // The player is the only target, and a vehicle shields him fully: the charge then flies on
    // until something stops it. The index test keeps record 0 from being compared with itself.
    if (pass.index != 0 && overlaps(p, c) && p.dead == 0 && p.dying == 0 && !is_in_vehicle(p)) {
        cycles = 0;
        post_message("Watch out for those electrical charges!");
        spent = true;
        p.health -= difficulty == DIFFICULTY_INSANE ? 6 : 4;
        // Integer division rounds toward zero, so a speed of 5 or -5 becomes 2 or -2.
        p.vx /= 2;
        p.vy = -8;
        p.hit = 1;
        play_sfx(29, 1000);
        play_sfx(69, 1200);
    }
    if (spent) c.active = 0;
}

// ---- grenades ----

bool is_grenade_target(int type) {
    return (type >= NPC_SOLDIER && type <= NPC_CIVILIAN) || type == NPC_SCIENTIST || type == NPC_WATER_CREATURE ||
           type == NPC_SECURITY_ROBOT || type == NPC_SKIPPY;
}

void explode_grenade(const NPC& g) {
    play_sfx(SFX_EXPLOSION, 900);
    const int c = centre_col(g);
    const int r = centre_row(g);
    const unsigned char here = tile_get(c, r);
    // The fill tile makes a splash only on stage 9 of plot path C; elsewhere only the two water
    // tiles do.
    if (here == TILE_WATER_WADE || here == TILE_WATER_SWIM ||
        (here == TILE_FILL_1 && stage == 9 && plot_path == PLOT_PATH_C))
        spawn_splash(g, GRENADE_SPLASH);
    burn_grenade_cells(c, r);
}

void grenade_hits(NPC& g, NPC& k) {
    const bool robot = k.type == NPC_SECURITY_ROBOT;
    const bool skippy = k.type == NPC_SKIPPY;
    const bool martian = k.type == NPC_MARTIAN;
    if (!skippy) k.burned = 1;
    k.health -= 32;
    // Touching a target sets the grenade off early, whatever is left of its fuse. The damage above
    // is dealt at the touch, not by the later blast.
    g.dead = 1;  // goes off on the next frame
    if (skippy) play_sfx(10, 1000);
    if (!robot) {
        k.vy = -10;
        k.vx /= 2;
    }
    if (!robot && !martian && !skippy) {
        Gore gore(g, GoreSpread::ONE_VIEW);
        // Doubles the speed halved just above, so only an odd unit is lost: 7 becomes 3 and then
        // 6. The lift of -10 is replaced by -20.
        k.vx *= 2;
        k.vy = -20;
        // A dying record is no longer a grenade target, so the blast on the next frame does not
        // strike this victim a second time.
        k.dying = 2;
        gore.throw_pieces(18, 2);
        // The bounds also protect the two arrays, which have three entries each. For any other
        // strobe the victim is left dying rather than dead, with no message.
        if (strobe >= 0 && strobe <= 2) {
            constexpr const char* lines[] = {"You ARE sick.", "That wasn't necessary!", "Blast-off!"};
            constexpr int speeds[] = {1100, 1000, 1200};
            post_message(lines[strobe]);
            play_sfx(57, speeds[strobe]);
            k.dead = 1;
            gore.throw_pieces(11, 1);
        }
    }
    k.hit = 1;
    if (!skippy && k.type != NPC_WATER_CREATURE && !robot) play_sfx(59, 1000);
}

}  // namespace

// Each record goes to the handler of its own type; any other type passes through untouched.
void update_shots(RecordPass& pass) {
    NPC& n = npc[pass.index];
    switch (n.type) {
        case NPC_BULLET:
            update_bullet(n, pass);
            break;
        case NPC_ENEMY_BULLET:
            update_enemy_bullet(n, pass);
            break;
        case NPC_ROCKET:
            update_rocket(n, pass);
            break;
        case NPC_CHARGE:
            update_charge(n, pass);
            break;
        default:
            break;
    }
}

void update_grenade(RecordPass& pass) {
    NPC& g = npc[pass.index];
    if (g.type != NPC_GRENADE) return;
    fall_and_burn_fuse(g);
    g.vx = toward_zero(g.vx);
    // Facing follows the speed after the slowdown. A grenade whose speed has just dropped from 1
    // to 0 keeps the facing it had.
    if (g.vx > 0) g.facing = FACING_RIGHT;
    if (g.vx < 0) g.facing = FACING_LEFT;
    // Read before the loop, because grenade_hits may set g.dead. A grenade set off by a touch
    // therefore stays in its slot for one more step and explodes then. A robot, martian or Skippy
    // still alive and overlapping at that point loses another 32.
    const bool exploded = g.dead != 0;
    if (exploded) explode_grenade(g);
    for (int k = FIRST_TARGET; k < NPC_COUNT; ++k) {
        NPC& t = npc[k];
        if (k == pass.index || !is_grenade_target(t.type) || t.dead != 0 || t.dying != 0 || !overlaps(t, g)) continue;
        grenade_hits(g, t);
    }
    // Freed last, so that the gore of its blast cannot take its slot mid-step.
    if (exploded) g.active = 0;
}

namespace {

// For a particle `dead` means it has come to rest. Its slot is not freed here.
void settle(NPC& n) { n.dead = 1; }

void update_particle(NPC& n, const RecordPass& pass) {
    if (n.vx > 0) n.vx -= 2;
    if (n.vx < 0) n.vx += 2;
    n.vy += 2;

    const bool in_map = !has_left_the_map(pass);
    const unsigned char probe = tile_get(pass.probe_col, pass.probe_row);
    // Debris settles as soon as it meets water. Other particles settle only when falling faster
    // than 2, counted after this step's pull, so a drop thrown upward can leave the water.
    if (probe == TILE_WATER_SWIM || probe == TILE_WATER_WADE)
        if (n.type == NPC_DEBRIS || n.vy > 2) settle(n);

    n.anim_tick += 1;
    // anim_tick serves as the particle's age, and the limit is passed on step 201 when it starts
    // from 0. The sound is kept for a piece that had not settled before.
    if (n.anim_tick > PARTICLE_LIFE) {
        n.anim_tick = 0;
        if (n.dead == 0) play_sfx(78, 1100);
        settle(n);
    }
    // The age goes back to 0 on every step spent against an obstacle, on a slope or off the map,
    // so it cannot run out while the piece stays there.
    if (pass.blocked || probe == TILE_SLOPE || probe == TILE_SLOPE_REVERSE || !in_map) {
        settle(n);
        n.anim_tick = 0;
    }
}

// Two-player play also sprays the grenades and particles it hits.
bool sprays_when_hit(int type, bool two_player) {
    // Both tests rely on the order of the type constants. In single play everything from
    // NPC_BULLET upward counts as a projectile; with two players the types after NPC_ROCKET do
    // not, and so they can spray.
    const bool projectile = two_player ? type >= NPC_BULLET && type <= NPC_ROCKET : type >= NPC_BULLET;
    return type != NPC_SECURITY_ROBOT && type != NPC_MARTIAN_KING && type != NPC_MARTIAN && type != NPC_TRAFFIC &&
           !projectile;
}

// The spray leaves from behind the record: one facing left throws it to the right, and the
// reverse. With any other facing nothing is spawned.
void spray(const NPC& n, int type) {
    if (n.facing == FACING_LEFT)
        spawn_npc(type, ACTIVE_PARTICLE, 0, n.x + 16, n.y + 8, 14, -8, 1, 1, 0, 0, 0);
    else if (n.facing == FACING_RIGHT)
        spawn_npc(type, ACTIVE_PARTICLE, 0, n.x - 16, n.y + 8, -14, -8, 1, 1, 0, 0, 0);
}

void spray_when_hit(const NPC& n, bool two_player) {
    if (n.dead != 0) return;
    const bool hero = n.type == NPC_HERO;
    const bool martian = n.type == NPC_MARTIAN;
    // The marks have two strengths. Ordinary types spray debris at 1, and a hero also at 2. A
    // martian, left out of the ordinary types, needs a shot mark of 2. Nothing is cleared here, so
    // the spray repeats on each step that the marks stay set.
    if ((sprays_when_hit(n.type, two_player) && (n.hit == 1 || n.shot == 1)) || (hero && (n.hit == 2 || n.shot == 2)) ||
        (martian && n.shot == 2))
        spray(n, NPC_DEBRIS);
    // Droplets come on top of any debris: for a martian at a hit mark of 1, for a hero at 2.
    if ((martian && n.hit == 1) || (hero && n.hit == 2)) spray(n, NPC_DROPLET);
}

}  // namespace

void update_particles(RecordPass& pass) {
    NPC& n = npc[pass.index];
    // Only particles are moved on, but every record passed in gets the spray check.
    if (is_particle(n)) update_particle(n, pass);
    spray_when_hit(n, pass.two_player);
}

bool overlaps(const NPC& k, const NPC& p) {
    // Widened to 64 bits so that positions far apart cannot overflow the subtraction. The
    // comparisons are strict, so boxes that merely touch do not overlap: with p at x 100 and 10
    // wide, k at 109 meets it and k at 110 does not.
    const int64_t dx = int64_t{k.x} - p.x;
    const int64_t dy = int64_t{k.y} - p.y;
    return dx < p.width && dx > -int64_t{k.width} && dy < p.height && dy > -int64_t{k.height};
}

bool is_stopped(const RecordPass& pass) { return pass.blocked || has_left_the_map(pass); }

// Asking has a side effect, the sound, so call it once per step. Rockets and charges use
// is_stopped instead and play sounds of their own.
bool is_stopped_with_a_thud(const RecordPass& pass) {
    if (!is_stopped(pass)) return false;
    play_sfx(70, 800);
    return true;
}

// `dying` counts the fuse here. Starting from 0 it reaches 50 after 50 steps, and step 51 sets
// `dead`, which the callers read right afterwards as the signal to explode.
void fall_and_burn_fuse(NPC& g) {
    g.vy += 2;
    if (g.dying < GRENADE_FUSE)
        g.dying += 1;
    else
        g.dead = 1;
}

void hit_corpse(NPC& body) {
    body.corpse_hit = 1;
    play_sfx(78, 1000);
}

void burn_if_empty(int col, int row) {
    // Only empty cells catch fire, so walls and water survive a blast.
    if (tile_get(col, row) == TILE_EMPTY) tile_put(col, row, TILE_FIRE);
}

void burst_rocket(const NPC& r, bool tank_shell) {
    const int c = centre_col(r);
    const int row = centre_row(r);
    if (tank_shell) {
        // A tank shell also brings down the special walls.
        for (int y = row - 1; y <= row + 1; ++y)
            for (int x = c - 2; x <= c + 2; ++x) {
                // The centre cell is left out, which makes 14 cells of a 5 by 3 block. A plain
                // rocket covers all 9 cells of a 3 by 3 block, its centre included.
                if (x == c && y == row) continue;
                const unsigned char code = tile_get(x, y);
                if (code == TILE_EMPTY || code == TILE_SPECIAL) tile_put(x, y, TILE_FIRE);
            }
    } else {
        for (int y = row - 1; y <= row + 1; ++y)
            for (int x = c - 1; x <= c + 1; ++x) burn_if_empty(x, y);
    }
    play_sfx(SFX_EXPLOSION, 800);
}

void burn_grenade_cells(int c, int r) {
    // Eleven cells in all: five along the grenade's own row and three in each of the rows above
    // and below.
    for (int x = c - 2; x <= c + 2; ++x) burn_if_empty(x, r);
    for (int x = c - 1; x <= c + 1; ++x) {
        burn_if_empty(x, r - 1);
        burn_if_empty(x, r + 1);
    }
}

// Position and direction are copied here, so later changes to the projectile do not move the gore.
// A projectile at rest counts as flying right.
Gore::Gore(const NPC& projectile, GoreSpread spread)
    : x_(projectile.x),
      y_(projectile.y),
      toward_(projectile.vx < 0 ? -1 : 1),
      debris_(spread == GoreSpread::TWO_PLAYERS ? GORE_DEBRIS_CLOSE : GORE_DEBRIS),
      debris_count_(spread == GoreSpread::TWO_PLAYERS ? GORE_DEBRIS_CLOSE_COUNT : GORE_DEBRIS_COUNT) {}

void Gore::throw_pieces(int debris, int drops) {
    // The counters live as long as the object, so a second throw goes on where the first stopped
    // instead of repeating it. After 18 pieces from the full table the next 11 begin again at
    // entry 0; from the close table of 17, the 18th piece is already entry 0.
    for (int j = 0; j < debris; ++j) spawn(NPC_DEBRIS, debris_[next_debris_++ % debris_count_]);
    for (int j = 0; j < drops; ++j) spawn(NPC_DROPLET, GORE_BLOOD[next_drop_++ % GORE_BLOOD_COUNT]);
}

void Gore::spawn(int type, const GorePiece& p) const {
    // Multiplying both offset and speed by the direction mirrors the piece; heights are the same
    // either way.
    spawn_npc(type, ACTIVE_PARTICLE, 1, x_ + toward_ * p.dx, y_ + p.dy, toward_ * p.vx, p.vy, 1, 1, 0, 0, 0);
}
