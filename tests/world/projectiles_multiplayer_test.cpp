// Shots, blasts and deaths in two-player play: who hurts whom in each game
// mode, the frags and kills, regeneration, the deathmatch respawn and the
// co-operative loss.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/world_data.h"
#include "game/world/world_update_multiplayer.h"
#include "multiplayer_fixture.h"

namespace {

// Each test lays out its records and runs update_world_multiplayer, in which a shot moves before
// it is matched against bodies. The mode is deathmatch unless a test sets another.
class TwoPlayerShots : public TwoPlayerWorld {
protected:
    // A shot placed over record k's box, ready to meet it in this frame's pass.
    static NPC& shot_at(int slot, int type, int k, int vx, int tag = 0) {
        // Subtracting vx cancels this frame's movement: at vx 30 the shot starts at t.x - 26 and
        // arrives at t.x + 4, inside the box.
        const NPC& t = npc[k];
        NPC& s = place(slot, type, t.x + 4 - vx, t.y + 6, vx, 0);
        s.active = ACTIVE_PARTICLE;
        // For a shot, health carries the shooter's tag: in the deathmatch rows below, 10 spares
        // player 1 and 20 spares player 2.
        s.health = tag;
        s.height = type == NPC_GRENADE ? 5 : 8;
        s.width = type == NPC_GRENADE ? 5 : 14;
        return s;
    }
};

TEST_F(TwoPlayerShots, BulletsHurtTheRivalInDeathmatchAndOnlyPushInCoOperativePlay) {
    struct Case {
        int mode, target, tag, health;
    };
    // A rival's bullet costs 6, so 80 becomes 74. Tag 0 matches neither player and costs player 2
    // nothing.
    const Case cases[] = {
        {GAME_MODE_DEATHMATCH, 1, 10, 74},  {GAME_MODE_DEATHMATCH, 0, 20, 74},
        {GAME_MODE_DEATHMATCH, 1, 20, 80},  // his own bullet
        {GAME_MODE_DEATHMATCH, 0, 10, 80},  {GAME_MODE_DEATHMATCH, 1, 0, 80},
        {GAME_MODE_COOPERATIVE, 1, 10, 80}, {GAME_MODE_COOPERATIVE, 0, 20, 80},
    };
    for (const Case& c : cases) {
        SetUp();
        game_mode = c.mode;
        NPC& b = shot_at(5, NPC_BULLET, c.target, 30, c.tag);
        update_world_multiplayer();
        const NPC& t = npc[c.target];
        EXPECT_EQ(t.health, c.health) << c.mode << " " << c.target << " " << c.tag;
        EXPECT_EQ(t.vx, 10);  // pushed all the same
        EXPECT_EQ(t.vy, -4 + 0);
        EXPECT_EQ(t.shot, 1);
        // The bullet is spent on contact even when it took no health, so a partner's body stops
        // it.
        EXPECT_EQ(b.active, 0);
    }
}

TEST_F(TwoPlayerShots, BulletsHurtEachKindOfFighterByItsOwnMeasure) {
    struct Case {
        int type, health, debris;
    };
    // Counted from the 36 a placed record has: 8 off for cadet, soldier, police and custodian, 10
    // for a martian, 6 for a hero and none for a civilian, whom the bullet passes. The debris
    // figure is a minimum, as a wounded record may add spray of its own in the same pass.
    const Case cases[] = {{NPC_CADET, 28, 0}, {NPC_SOLDIER, 28, 2}, {NPC_POLICE, 28, 2}, {NPC_CUSTODIAN, 28, 2},
                          {NPC_MARTIAN, 26, 0}, {NPC_HERO, 30, 0},  {NPC_CIVILIAN, 36, 0}};
    for (const Case& c : cases) {
        SetUp();
        NPC& k = place(5, c.type, 3000, 300);
        k.burned = 1;
        NPC& b = shot_at(6, NPC_BULLET, 5, 30, 10);
        update_world_multiplayer();
        EXPECT_EQ(k.health, c.health) << c.type;
        EXPECT_EQ(count_active(NPC_DEBRIS) >= c.debris, true) << c.type;
        if (c.type == NPC_MARTIAN) {
            EXPECT_EQ(k.burned, 0);
        }
        EXPECT_EQ(b.active, c.type == NPC_CIVILIAN ? ACTIVE_PARTICLE : 0) << c.type;
    }
}

TEST_F(TwoPlayerShots, ShotsPassThroughFreeRecordsAndBodiesOfSoldiers) {
    // The names freed, body and martian_body all stand for slot 5, and the bullets for slot 6, so
    // the checks on one stage must come before the next place call overwrites it.
    NPC& freed = place(5, NPC_SOLDIER, 3000, 300);
    freed.active = 0;
    NPC& b = shot_at(6, NPC_BULLET, 5, 30, 10);
    update_world_multiplayer();
    EXPECT_EQ(freed.health, 36);
    EXPECT_EQ(b.active, ACTIVE_PARTICLE);

    NPC& body = place(5, NPC_POLICE, 3000, 300);
    body.dead = 1;
    NPC& b2 = shot_at(6, NPC_BULLET, 5, 30, 10);
    update_world_multiplayer();
    EXPECT_EQ(body.corpse_hit, 0);
    EXPECT_EQ(b2.active, ACTIVE_PARTICLE);
    NPC& martian_body = place(5, NPC_MARTIAN, 3000, 300);
    martian_body.dead = 1;
    shot_at(6, NPC_BULLET, 5, 30, 10);
    update_world_multiplayer();
    // Of the two bodies only the martian's is marked; the policeman's was left at 0.
    EXPECT_EQ(martian_body.corpse_hit, 1);
}

TEST_F(TwoPlayerShots, AnEnemyBulletOverBothPlayersHurtsBoth) {
    NPC& p1 = npc[0];
    NPC& p2 = npc[1];
    p2.x = p1.x;
    NPC& e = shot_at(5, NPC_ENEMY_BULLET, 0, -30);
    update_world_multiplayer();
    // The bullet keeps looking after its first victim: both lose 2 before it is removed.
    EXPECT_EQ(p1.health, 78);
    EXPECT_EQ(p2.health, 78);
    EXPECT_EQ(p1.vx, -15);
    EXPECT_EQ(e.active, 0);
    // The car takes most of it, the tank all of it.
    SetUp();
    npc[0].car = 1;
    npc[1].tank = 1;
    // One shot for each player: the car lets 1 of the 2 through, 80 to 79, and the tank none.
    shot_at(5, NPC_ENEMY_BULLET, 0, -30);
    shot_at(6, NPC_ENEMY_BULLET, 1, -30);
    update_world_multiplayer();
    EXPECT_EQ(npc[0].health, 79);
    EXPECT_EQ(npc[0].vx, 1);
    EXPECT_EQ(npc[1].health, 80);
    EXPECT_EQ(npc[5].active + npc[6].active, 0);
}

TEST_F(TwoPlayerShots, RocketsTakeFiftyEightAndAMartianSeventyEightButPassThroughPartners) {
    struct Case {
        int mode, type, health, gore;
    };
    // 80 - 58 = 22 for a hero and 80 - 78 = 2 for a martian. The 14 pieces are 12 debris and 2
    // droplets; a martian gives none.
    const Case cases[] = {{GAME_MODE_DEATHMATCH, NPC_HERO, 22, 14},
                          {GAME_MODE_DEATHMATCH, NPC_MARTIAN, 2, 0},
                          {GAME_MODE_COOPERATIVE, NPC_HERO, 80, 0}};
    for (const Case& c : cases) {
        SetUp();
        game_mode = c.mode;
        NPC& p = standing_player(1, ORIGIN_COL + 6, c.type);
        NPC& r = shot_at(5, NPC_ROCKET, 1, 24);
        update_world_multiplayer();
        EXPECT_EQ(p.health, c.health) << c.mode << " " << c.type;
        EXPECT_EQ(count_active(NPC_DEBRIS) + count_active(NPC_DROPLET), c.gore) << c.mode << " " << c.type;
        if (c.mode == GAME_MODE_DEATHMATCH) {
            EXPECT_EQ(p.hit, 1);
            EXPECT_EQ(p.vx, -12);
            EXPECT_EQ(r.active, 0);
            // The spent rocket's slot still holds its position, since being freed shows in active;
            // that tells where the blast was.
            EXPECT_EQ(tile_get(centre_col(r), centre_row(r)), TILE_FIRE);
        }
    }
}

TEST_F(TwoPlayerShots, GoreLandsInTheSamePlacesEveryTime) {
    std::vector<int> first;
    for (int run = 0; run < 2; ++run) {
        // Both runs start from the same SetUp, so anything that varies the gore has to be reset by
        // it or derived from the state of the world.
        SetUp();
        shot_at(5, NPC_ROCKET, 1, 24);
        update_world_multiplayer();
        std::vector<int> where;
        for (const NPC& n : npc)
            if (n.active != 0 && (n.type == NPC_DEBRIS || n.type == NPC_DROPLET)) {
                where.push_back(n.x);
                where.push_back(n.y);
                where.push_back(n.vx);
            }
        if (run == 0)
            first = where;
        else
            EXPECT_EQ(where, first);
    }
    // Two empty lists would also match: this makes sure that 14 pieces with three values each, 42
    // in all, were compared.
    EXPECT_EQ(first.size(), 14u * 3u);
}

TEST_F(TwoPlayerShots, TheGoreOfAKillLandsWithinThirteenPixelsOfTheProjectile) {
    // The projectile takes the last slot, so its gore fills slots the pass
    // has already visited and stays where it was thrown.
    struct Case {
        const char* what;
        int type, target, vx, debris, drops;
    };
    const Case cases[] = {
        {"a rocket flying right into player 2", NPC_ROCKET, 1, 24, 12, 2},
        {"a rocket flying left into player 2", NPC_ROCKET, 1, -24, 12, 2},
        {"a grenade tearing a soldier apart", NPC_GRENADE, 5, 0, 17, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.target == 5) place(5, NPC_SOLDIER, 3000, 300);
        const NPC& shot = shot_at(NPC_COUNT - 1, c.type, c.target, c.vx);
        update_world_multiplayer();
        int debris = 0, drops = 0;
        for (const NPC& n : npc) {
            if (n.active == 0 || (n.type != NPC_DEBRIS && n.type != NPC_DROPLET)) continue;
            ++(n.type == NPC_DEBRIS ? debris : drops);
            // Squares avoid a root: a piece at (12, 5) gives 144 + 25 = 169 = 13 * 13 and passes,
            // one at (12, 6) gives 180 and fails.
            const long long dx = n.x - shot.x, dy = n.y - shot.y;
            EXPECT_LE(dx * dx + dy * dy, 13 * 13) << c.what << ": a piece at (" << dx << ", " << dy << ")";
        }
        EXPECT_EQ(debris, c.debris) << c.what;
        EXPECT_EQ(drops, c.drops) << c.what;
    }
}

TEST_F(TwoPlayerShots, AGrenadeTearsASoldierApartButTakesTwelveFromAPlayer) {
    NPC& s = place(5, NPC_SOLDIER, 3000, 300);
    NPC& g1 = shot_at(6, NPC_GRENADE, 5, 0);
    NPC& g2 = shot_at(7, NPC_GRENADE, 1, 0);
    // One frame holds both outcomes: the soldier dies on contact, while player 2 goes from 80 to
    // 68 and burns.
    update_world_multiplayer();
    EXPECT_EQ(s.dead, 1);
    EXPECT_EQ(s.vy, -10);
    EXPECT_EQ(npc[1].health, 68);
    EXPECT_EQ(npc[1].dead, 0);
    EXPECT_EQ(npc[1].burned, 1);
    EXPECT_EQ(g1.dead, 1);  // it goes off on the next frame
    EXPECT_EQ(g2.dead, 1);
    EXPECT_EQ(g1.active, ACTIVE_PARTICLE);
    update_world_multiplayer();
    EXPECT_EQ(g1.active, 0);
    // Co-operative grenades spare the players.
    SetUp();
    game_mode = GAME_MODE_COOPERATIVE;
    shot_at(7, NPC_GRENADE, 1, 0);
    update_world_multiplayer();
    EXPECT_EQ(npc[1].health, 80);
}

TEST_F(TwoPlayerShots, AGrenadeBurstsIntoFireAndSplashesTheWaterItReaches) {
    NPC& g = place(5, NPC_GRENADE, 3000, 300);
    g.active = ACTIVE_PARTICLE;
    // A fuse at 50 has run out, so the next step sets the grenade off.
    g.dying = 50;
    // Out of water every record is 20 x 20 by the time it explodes.
    const int c = centre_col(g), r = centre_row(g);
    // Two of the cells in reach are water, one to the right and one above. They do not burn and
    // give one droplet each, hence the 2 at the end.
    tile_put(c + 2, r, TILE_WATER_SWIM);
    tile_put(c, r - 1, TILE_WATER_SWIM);
    update_world_multiplayer();
    EXPECT_EQ(g.active, 0);
    EXPECT_EQ(tile_get(c - 2, r), TILE_FIRE);
    EXPECT_EQ(tile_get(c + 1, r + 1), TILE_FIRE);
    // The blast is five cells wide in its own row but three in the row below, so two columns out
    // stays empty there.
    EXPECT_EQ(tile_get(c + 2, r + 1), TILE_EMPTY);
    EXPECT_EQ(tile_get(c + 2, r), TILE_WATER_SWIM);
    EXPECT_EQ(count_active(NPC_DROPLET), 2);
}

// ---- health and deaths ----

using TwoPlayerDeaths = TwoPlayerWorld;

TEST_F(TwoPlayerDeaths, ARestedPlayerRecoversToEighty) {
    NPC& p = npc[1];
    p.health = 78;
    // Recovery needs more than 40 quiet frames: the first step still finds 40, the next one finds
    // 41.
    p.frame_count = 40;
    world_frame();  // 40 frames at rest: not yet
    EXPECT_EQ(p.health, 78);
    world_frame();
    EXPECT_EQ(p.health, 79);
    EXPECT_EQ(message(), "Player 2 recovering wounds...");
    world_frame();
    world_frame();
    EXPECT_EQ(p.health, 80);
    // Hurt, it waits again.
    p.health = 50;
    p.hit = 1;
    world_frame();
    EXPECT_EQ(p.health, 50);
}

TEST_F(TwoPlayerDeaths, APlayerKilledInDeathmatchGivesTheRivalOneFragOnTheFourthFrame) {
    npc[0].health = 0;
    // Recording the tally after each frame shows both when the frag comes and that it is not given
    // again on the frames after. No shot is fired: the rival gets it simply for being the other
    // player.
    std::vector<int> frags;
    for (int f = 0; f < 8; ++f) {
        world_frame();
        frags.push_back(npc[1].frags);
    }
    EXPECT_EQ(frags, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(npc[0].frags, 0);
    EXPECT_EQ(npc[0].kills, 0);
    EXPECT_EQ(message(), "Player 1 is toast!");
    // Player 2 killed: the frag goes to player 1.
    npc[1].health = -3;
    for (int f = 0; f < 8; ++f) world_frame();
    EXPECT_EQ(npc[0].frags, 1);
}

TEST_F(TwoPlayerDeaths, NpcDeathsCountAsPlayerOnesKillsInBothModesAndNoFrags) {
    for (int mode : {GAME_MODE_DEATHMATCH, GAME_MODE_COOPERATIVE}) {
        SetUp();
        game_mode = mode;
        // No shooter is involved, yet the soldier goes to player 1's kills. Player 2's death adds
        // a frag in deathmatch but no kill, so kills stays 1.
        place(5, NPC_SOLDIER, 3000, 300).health = 0;
        place(6, NPC_CIVILIAN, 3100, 300).health = 0;  // no death here
        npc[1].health = 0;
        for (int f = 0; f < 8; ++f) world_frame();
        EXPECT_EQ(npc[0].kills, 1) << mode;
        EXPECT_EQ(npc[0].frags, mode == GAME_MODE_DEATHMATCH ? 1 : 0) << mode;
        EXPECT_EQ(npc[1].kills, 0);
    }
}

TEST_F(TwoPlayerDeaths, ADyingHeroLeavesItsVehicle) {
    NPC& p = npc[0];
    p.health = 0;
    p.tank = 2;
    world_frame();
    EXPECT_EQ(p.tank, 10);
    EXPECT_EQ(p.vx, 0);
    EXPECT_EQ(p.frame_count, 1);  // cleared, then counted by the session
}

TEST_F(TwoPlayerDeaths, ADeadDeathmatchPlayerComesBackFreshAtTheStart) {
    NPC& p = npc[1];
    p.dead = 1;
    p.dying = 100;
    p.frags = 3;
    p.items_found = 4;
    p.has_xgun = 1;
    p.ammo[1] = 9;
    player_start[0] = 2400;
    player_start[1] = 640;
    world_frame();
    EXPECT_EQ(p.dead, 0);
    EXPECT_EQ(p.health, 80);
    EXPECT_EQ(p.x, 2400);
    EXPECT_EQ(p.y, 640);
    // The same split as in reset_player_multiplayer: the tallies stay, weapons and ammunition go.
    EXPECT_EQ(p.frags, 3);
    EXPECT_EQ(p.items_found, 4);
    EXPECT_EQ(p.has_xgun, 0);
    EXPECT_EQ(p.ammo[1], 0);
    // Not before its death has run its course.
    NPC& q = npc[0];
    q.dead = 1;
    // One short of the 100 that brought player 2 back.
    q.dying = 99;
    world_frame();
    EXPECT_EQ(q.dead, 1);
}

TEST_F(TwoPlayerDeaths, ACoOperativeSessionIsLostOnlyWhenBothPlayersAreGone) {
    game_mode = GAME_MODE_COOPERATIVE;
    npc[0].dead = 1;
    // Well past 100, at which a deathmatch player would be back; here the session just waits for
    // the other one.
    npc[0].dying = 150;
    for (int f = 0; f < 5; ++f) world_frame();
    EXPECT_EQ(stage_state, STAGE_RUNNING);
    EXPECT_EQ(npc[0].dead, 1);  // no coming back
    npc[1].dead = 1;
    npc[1].dying = 99;
    world_frame();
    EXPECT_EQ(stage_state, STAGE_RUNNING);
    // Set by hand to the exact limit: 99 still runs and 100 loses, given that player 1 is also
    // past it.
    npc[1].dying = 100;
    world_frame();
    EXPECT_EQ(stage_state, STAGE_LOST);
}

}  // namespace
