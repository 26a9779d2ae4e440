#pragma once
// The datafiles that the game, the editor, the data generator and the tests
// share: their names, their entries and the password each one is opened under.

#include <allegro.h>

#include "datafile_passwords.h"  // generated from config/datafile_passwords.cfg

inline constexpr char PALETTE_DATAFILE[] = "pal_data.zor";
inline constexpr char GRAPHICS_DATAFILE[] = "qx_gfx.zor";
inline constexpr char SFX_DATAFILE[] = "qx_sfx.zor";
inline constexpr char MUSIC_DATAFILE[] = "qx_mus.zor";

// The plain media files, read without a password.
inline constexpr char LOGO_JINGLE_FILE[] = "zor_logo.wav";
inline constexpr char INTRO_VIDEO_FILE[] = "intro_vid.fli";
inline constexpr char INTRO_SOUND_FILE[] = "intro_snd.wav";
inline constexpr char PROLOGUE_VIDEO_FILE[] = "prologue_vid.fli";
inline constexpr char PROLOGUE_SOUND_FILE[] = "prologue_snd.wav";
inline constexpr char OUTRO_VIDEO_FILE[] = "outro_vid.fli";
inline constexpr char OUTRO_SOUND_FILE[] = "outro_snd.wav";

// Entries of the palette datafile.
inline constexpr int PAL_GAMMA = 0;
inline constexpr int PAL_NORMAL = 1;
inline constexpr int PAL_INFRARED = 2;

// Entries of the sound-effect datafile, "qx_sfx.zor", by what each one plays.
// Every program and test names a sample by these; the generator builds it
// under the same name.
inline constexpr int SFX_BONUS_FANFARE = 0;       // "bonus fanfare": the tally, the bookmark question,
                                                  // pick-ups of note, switch events
inline constexpr int SFX_MUSIC_LOOP = 1;          // "music loop", looped by the event doors; the robot and
                                                  // the stage-1 camera wait on it
inline constexpr int SFX_CADET_GUNSHOT = 2;       // cadet gunshot; the player's helicopter gun
inline constexpr int SFX_CADET_VOICE = 3;         // cadet voice beside the player, facing left; a carried
                                                  // cadet dropped
inline constexpr int SFX_CADET_VOICE_2 = 4;       // cadet voice beside the player, facing right
inline constexpr int SFX_CADET_VOICE_DEAD = 5;    // cadet voice while the player is dead
inline constexpr int SFX_CADET_THROWN = 6;        // cadet thrown by a punch or picked up
inline constexpr int SFX_SKIPPY_ATTACK_ENDS = 7;  // Skippy's attack ends
inline constexpr int SFX_SKIPPY_ANNOUNCES = 8;    // Skippy's announcement
inline constexpr int SFX_SKIPPY_DIES = 9;         // Skippy's death
inline constexpr int SFX_SKIPPY_HIT = 10;         // Skippy hit by a bullet, rocket or grenade
inline constexpr int SFX_SKIPPY_SCHEDULE = 11;    // Skippy's gurgle on the effect clock
inline constexpr int SFX_IDLE_XGUN_LATE = 12;     // hero idle voice, X-gun in hand, the later one
inline constexpr int SFX_SEARCH_CADET = 13;       // searching a cadet's body
inline constexpr int SFX_SEARCH_CIVILIAN = 14;    // searching a civilian
inline constexpr int SFX_SEARCH_POLICE = 15;      // searching a police body
inline constexpr int SFX_SEARCH_CUSTODIAN = 16;   // searching a custodian
inline constexpr int SFX_SEARCH_MARTIAN = 17;     // searching a martian
inline constexpr int SFX_SEARCH_SCIENTIST = 18;   // searching a scientist
inline constexpr int SFX_SEARCH_SOLDIER = 19;     // searching a soldier; a hero-type npc's voice
inline constexpr int SFX_IDLE_XGUN = 20;          // hero idle voice, X-gun in hand
inline constexpr int SFX_BURST_END = 21;          // end of an X-gun burst
inline constexpr int SFX_XGUN_SHOT = 22;          // X-gun shot; the player's helicopter gun
inline constexpr int SFX_JUMP = 23;               // jump; landing thud
inline constexpr int SFX_CONFIRMATION = 24;       // "confirmation": the menus' select, back and set;
                                                  // landings, bounces, putting down
inline constexpr int SFX_IDLE_HAND_LATE = 25;     // hero idle voice, X-gun owned, hand in use, the later one
inline constexpr int SFX_IDLE_HAND = 26;          // hero idle voice, X-gun owned, hand in use; the tank's and
                                                  // roller's idle
inline constexpr int SFX_IDLE_UNARMED = 27;       // hero idle voice without the X-gun
inline constexpr int SFX_IDLE_UNARMED_LATE = 28;  // hero idle voice without the X-gun, the later one
inline constexpr int SFX_PLAYER_HURT = 29;        // player hurt
inline constexpr int SFX_PUNCH_SWING = 30;        // punch swing; grenade throw; wind-up; bookmark deleted or
                                                  // copied
inline constexpr int SFX_ROCKET_LAUNCH = 31;      // rocket launch
inline constexpr int SFX_CADET_GREETING = 32;     // greeting of the stage-1 player cadet
inline constexpr int SFX_VEHICLE_IDLE = 33;       // vehicle idle sound
inline constexpr int SFX_VEHICLE_IDLE_2 = 34;     // vehicle idle sound, the other one
inline constexpr int SFX_TRANSFORMATION = 35;     // transformation sound
inline constexpr int SFX_SCREAM = 36;             // scream: civilian death, crushed, struck by a vehicle
inline constexpr int SFX_YELP = 37;               // yelp when thrown by a punch or struck
inline constexpr int SFX_CIVILIAN_PANICS = 38;    // civilian panics
inline constexpr int SFX_CIVILIAN_VOICE = 39;     // civilian voice
inline constexpr int SFX_MUSIC_LOOP_2 = 40;       // "music loop" of the "end music" and after the generator's
                                                  // death
inline constexpr int SFX_POLICE_GUNSHOT = 41;     // police or custodian gunshot
inline constexpr int SFX_POLICE_HALT = 42;        // police voice to a player on foot without the X-gun
inline constexpr int SFX_POLICE_XGUN = 43;        // police voice to a player who owns the X-gun
inline constexpr int SFX_POLICE_VEHICLE = 44;     // police voice to a player in a vehicle
inline constexpr int SFX_POLICE_FLEEING = 45;     // police voice, fleeing
inline constexpr int SFX_POLICE_GLOAT = 46;       // police voice over a dead player
inline constexpr int SFX_CUSTODIAN_VOICE = 47;    // custodian voice
inline constexpr int SFX_AMBIENCE_LOOP = 48;      // "ambience loop" of the "end music" and after the
                                                  // generator's death
inline constexpr int SFX_EXPLOSION = 49;          // "explosion"; the screen jitters while it plays
inline constexpr int SFX_CIVILIAN_2_VOICE = 50;   // second civilian: voice and thrown
inline constexpr int SFX_CLICK = 51;              // blip or click: pick-ups, weapon switch, dry fire, menu
                                                  // moves
inline constexpr int SFX_HELI_ENGINE = 52;        // helicopter engine loop
inline constexpr int SFX_DOOR = 53;               // door passage; helicopter start; leaving the car or
                                                  // helicopter; a lever pulled
inline constexpr int SFX_CLANK = 54;              // clank: crawling in a duct, robot contact, traffic
                                                  // collision
inline constexpr int SFX_JINGLE = 55;             // jingle: stage complete, bookmark saved, capture, pass
                                                  // found
inline constexpr int SFX_BITE = 56;               // bite or claw
inline constexpr int SFX_GORE = 57;               // gore or scream: torn apart; martian and scientist panic
inline constexpr int SFX_HEAD_STOMP = 58;         // martian head stomp; martian struck by a vehicle
inline constexpr int SFX_HURT = 59;               // martian, cadet or scientist hurt or dying; two-player
                                                  // hits
inline constexpr int SFX_MARTIAN_GREETING = 60;   // martian greeting
inline constexpr int SFX_MARTIAN_PANICS = 61;     // martian panics from its wounds
inline constexpr int SFX_PICK_UP = 62;            // item pick-up, the second sound
inline constexpr int SFX_BURNING = 63;            // burning scream; traffic destroyed
inline constexpr int SFX_THUMP = 64;              // thump: punch impact, vehicle strike, obstacle broken,
                                                  // grenade; the question's sound
inline constexpr int SFX_BOSS_DESTROYED = 65;     // boss destroyed
inline constexpr int SFX_RICOCHET = 66;           // metal impact or ricochet
inline constexpr int SFX_UNUSED = 67;             // never played
inline constexpr int SFX_SECURITY_ROBOT = 68;     // security robot; the device's hum; the stage-1 zoom lasts
                                                  // while it plays
inline constexpr int SFX_ELECTRIC_CHARGE = 69;    // electric charge
inline constexpr int SFX_BULLET_IMPACT = 70;      // bullet impact; the ammunition camera holds while it plays
inline constexpr int SFX_SCIENTIST_VOICE = 71;    // scientist voice
inline constexpr int SFX_PROMPT_CHIME = 72;       // "prompt chime": questions asked and answered, saves, the
                                                  // scanner, events
inline constexpr int SFX_BARS_BROKEN = 73;        // stage-1 bars broken; helicopter weapon switch
inline constexpr int SFX_DEATH_CRY = 74;          // death cry of a soldier, police npc or custodian
inline constexpr int SFX_GRUNT = 75;              // grunt when punched
inline constexpr int SFX_ENEMY_GUNSHOT = 76;      // soldier or enemy gunshot; helicopter guns
inline constexpr int SFX_SOLDIER_VOICE = 77;      // soldier voice
inline constexpr int SFX_DEATH_SPLAT = 78;        // "death sound" and splat
inline constexpr int SFX_CRUNCH = 79;             // crunch: tank strike, roller crush
inline constexpr int SFX_TANK_ENGINE = 80;        // tank and steam roller engine loop; the traffic's engine
                                                  // loop
inline constexpr int SFX_TITLE_JINGLE = 81;       // "title jingle"
inline constexpr int SFX_MENU_MUSIC = 82;         // "menu music"
inline constexpr int SFX_RUMBLE = 83;             // "rumble": leaving a vehicle, wrecks, levers and triggers
inline constexpr int SFX_HORN = 84;               // horn: traffic; car and roller weapon switch
inline constexpr int SFX_CAR_ENGINE = 85;         // car engine loop; a rev
inline constexpr int SFX_CAR_IGNITION = 86;       // car ignition
inline constexpr int SFX_SKID = 87;               // tyre skid, brake and start
inline constexpr int SFX_GASP = 88;               // gasp on leaving water
inline constexpr int SFX_SPLASH = 89;             // splash into or out of water; dripping
inline constexpr int SFX_WATER_LOOP = 90;         // underwater loop
inline constexpr int SFX_SMALL_SPLASH = 91;       // small splash: wading, struggling
inline constexpr int SFX_ALARM = 92;              // "the alarm": low health, score pack, transformation steps
inline constexpr int SFX_COUNT = 93;

// Entries of the graphics datafile, "qx_gfx.zor", that the programs name;
// where a name stands for a run of frames, the entry is its first.
inline constexpr int GFX_STATUS_STRIP = 0;        // the status strip over the top of the screen
inline constexpr int GFX_CLOUD = 7;               // the first of the four clouds
inline constexpr int GFX_EFFECT_BASE = 18;        // the first of the thirteen explosion frames, drawn on 'E' and 'e' cells
inline constexpr int GFX_DRIFTER = 258;           // the first of the four frames of the sprite drifting over stage 7
inline constexpr int GFX_COLUMN = 278;            // the status column
inline constexpr int GFX_ICON_DEAD = 279;         // state icon: dead
inline constexpr int GFX_ICON_HURT = 280;         // state icon: hurt
inline constexpr int GFX_ICON_BADLY_HURT = 281;   // state icon: badly hurt
inline constexpr int GFX_ICON_DYING = 282;        // state icon: dying
inline constexpr int GFX_ICON_IN_WATER = 283;     // state icon: in water
inline constexpr int GFX_ICON_SHORT_OF_BREATH = 284;// state icon: short of breath
inline constexpr int GFX_ICON_OUT_OF_BREATH = 285;// state icon: out of breath
inline constexpr int GFX_HAND = 287;              // weapon icon: the hand
inline constexpr int GFX_ROCKETS = 288;           // weapon icon: rockets
inline constexpr int GFX_XGUN = 290;              // weapon icon: the X-gun
inline constexpr int GFX_CRUMBLE_BASE = 307;      // the first of the four frames of a crumbling 'K' cell
inline constexpr int GFX_DARKENING = 329;         // the darkening laid over the view behind questions and water
inline constexpr int GFX_STAGE_6B_TINT = 330;     // the overlay of stage 6 on plot path B
inline constexpr int GFX_SWITCH_OFF = 372;        // a lever, off
inline constexpr int GFX_SWITCH_ON = 373;         // a lever, on
inline constexpr int GFX_ATTRACT_PICTURE = 520;   // the menu's attract picture
inline constexpr int GFX_CLOSING_PAGE = 521;      // the closing page
inline constexpr int GFX_MISSION_DECLINED = 538;  // cut-scene: the mission declined
inline constexpr int GFX_MISSION_ACCEPTED = 539;  // cut-scene: the mission accepted
inline constexpr int GFX_RESTART_PICTURE = 551;   // the first of the restart pictures, one a `restart_reason`
inline constexpr int GFX_MENU_STRIP = 555;        // the menu strip
inline constexpr int GFX_HELP_FIRST_PAGE = 556;   // the first of the help manual's pages
inline constexpr int GFX_PROLOGUE_OPENING = 565;  // the prologue's opening page
inline constexpr int GFX_PROLOGUE_QUESTION = 567; // the prologue's question
inline constexpr int GFX_PROLOGUE_AFTER_VIDEO = 568;// the prologue's page after its video
inline constexpr int GFX_PROLOGUE_LAST = 569;     // the prologue's last page
inline constexpr int GFX_CONTROLS_GAMEPAD = 570;  // the controls page, gamepad
inline constexpr int GFX_CONTROLS_KEYS = 571;     // the controls page, keyboard
inline constexpr int GFX_BOOKMARK_LABELS = 572;   // the bookmark menu's labels
inline constexpr int GFX_MAIN_MENU_LABELS = 573;  // the main menu's labels
inline constexpr int GFX_LOGO = 574;              // the logo
inline constexpr int GFX_BUTTON_PROMPT = 575;     // the B button, waiting
inline constexpr int GFX_BUTTON_PRESSED = 576;    // the B button, pressed
inline constexpr int GFX_OPTIONS_LABELS = 577;    // the options menu's labels
inline constexpr int GFX_TITLE = 578;             // the title picture
inline constexpr int GFX_QUIT_LABELS = 579;       // the quit menu's labels
inline constexpr int GFX_BADGE = 580;             // the badge
inline constexpr int GFX_TALLY = 583;             // the stage tally's panel

// Map objects and items, drawn by the object layer (and the editor's views).
inline constexpr int GFX_ITEM_XGUN_CLIPS = 1;      // X-gun clips 'U'
inline constexpr int GFX_ITEM_GRENADES = 2;        // hand grenades 'g'
inline constexpr int GFX_ITEM_HELI_AMMO = 3;       // helicopter ammunition 'y'
inline constexpr int GFX_ITEM_PARACHUTES = 4;      // parachute packs 'p'
inline constexpr int GFX_ITEM_ROCKETS = 5;         // rockets 'I'
inline constexpr int GFX_ITEM_TANK_SHELLS = 6;     // tank shells 'Y'
inline constexpr int GFX_EXPLOSIVE = 16;           // plastic explosive charge 'X', found or set
inline constexpr int GFX_BOOKMARK_POINT = 17;      // bookmark point 'b'
inline constexpr int GFX_XGUN_ON_MAP = 355;        // the X-gun lying on the map 'G'
inline constexpr int GFX_PARKED_HELI = 367;        // parked helicopter 'h'
inline constexpr int GFX_SCANNER = 474;            // image scanner 'L'
inline constexpr int GFX_PARKED_ROLLER = 518;      // parked steam roller 's'
inline constexpr int GFX_PARKED_TANK = 519;        // parked tank 'T'
inline constexpr int GFX_PARKED_CAR = 584;         // parked sports car 'v'
inline constexpr int GFX_FIREWOOD = 585;           // firewood pile 'o'; also the firewood the hero carries

// Projectiles and particles.
inline constexpr int GFX_DEBRIS = 12;              // debris, sparks and gore in flight: 3 frames
inline constexpr int GFX_DEBRIS_SETTLED = 15;      // settled debris
inline constexpr int GFX_GRENADE = 350;            // grenade in flight: 4 frames, the last also lying still
inline constexpr int GFX_GRENADE_STILL = GFX_GRENADE + 3;
inline constexpr int GFX_DROPLET = 368;            // droplet of water, blood or acid: 3 frames
inline constexpr int GFX_DROPLET_SETTLED = 371;    // settled droplet
inline constexpr int GFX_GENERATOR_CHARGE = 374;   // the generator's electric charge: 3, the last also when spent
inline constexpr int GFX_GENERATOR_CHARGE_SPENT = GFX_GENERATOR_CHARGE + 2;
inline constexpr int GFX_ROCKET = 473;             // rocket and tank shell, stored moving right

// The hero (player 1, player 2 and hero-type npcs), stored facing right.
// Where a name is the first of a run, the comment gives the frames.
inline constexpr int GFX_HERO_WALK_XGUN_OWNED = 48;   // walk and stand, hand, X-gun owned: 7, the first standing;
                                                      // the editor's 'P'
inline constexpr int GFX_HERO_PLANT_XGUN_OWNED = 55;  // plant a charge or use, X-gun owned: 2
inline constexpr int GFX_HERO_PLANT = 57;             // plant or use, no X-gun: 2
inline constexpr int GFX_HERO_HELD = 59;              // held in the struggle; replaces the body
inline constexpr int GFX_HERO_HELD_HURT = 60;         // drawn over the held hero while dying or dead
inline constexpr int GFX_HERO_CROUCH_ARMED = 61;      // crouch or crawl, X-gun owned or rockets: 5
inline constexpr int GFX_HERO_CROUCH = 66;            // crouch or crawl, no X-gun: 5
inline constexpr int GFX_HERO_DEAD = 71;              // dead body
inline constexpr int GFX_HERO_DYING = 73;             // dying: 8
inline constexpr int GFX_HERO_DYING_FRAMES = 8;
inline constexpr int GFX_HERO_WALK_XGUN = 81;         // walk and stand with the X-gun drawn: 7
inline constexpr int GFX_HERO_XGUN_FALLING = 88;      // X-gun drawn, falling, or aimed diagonally or down while falling
inline constexpr int GFX_HERO_XGUN_RISING = 89;       // X-gun drawn, rising
inline constexpr int GFX_HERO_XGUN_GESTURE_LATE = 90; // X-gun idle gesture, the late one: 8 (two players: 9)
inline constexpr int GFX_HERO_SEARCH_XGUN_OWNED = 99; // searching a downed npc, X-gun owned: 6
inline constexpr int GFX_HERO_SEARCH = 106;           // searching, no X-gun: 6
inline constexpr int GFX_HERO_XGUN_GESTURE = 112;     // X-gun idle gesture: 8 (two players: 9)
inline constexpr int GFX_HERO_HELI = 121;             // in the helicopter: 3
inline constexpr int GFX_HERO_HELI_FIRE = 124;        // helicopter firing: 3
inline constexpr int GFX_HERO_WALK = 127;             // walk and stand, no X-gun: 7; the editor's "Player NPC"
inline constexpr int GFX_HERO_FALLING = 134;          // falling, no X-gun
inline constexpr int GFX_HERO_HAND_FALLING = 135;     // falling, hand, X-gun owned
inline constexpr int GFX_HERO_HAND_GESTURE_LATE = 136;// hand idle gesture, the late one, X-gun owned: 8
inline constexpr int GFX_HERO_HAND_RISING = GFX_HERO_HAND_GESTURE_LATE + 7; // its last frame is also the hand rising
inline constexpr int GFX_HERO_HAND_GESTURE = 144;     // hand idle gesture, X-gun owned: 9
inline constexpr int GFX_HERO_RISING = 154;           // rising, no X-gun
inline constexpr int GFX_HERO_GESTURE = 155;          // idle gesture without the X-gun: 9
inline constexpr int GFX_HERO_HURT_HAND = 165;        // hit or shot with the hand, X-gun owned; storm gust
inline constexpr int GFX_HERO_HURT_ARMED = 166;       // hit or shot with the X-gun or rockets in hand; storm gust
inline constexpr int GFX_HERO_HURT = 167;             // hit or shot without the X-gun; storm gust
inline constexpr int GFX_HERO_WEAPON_SWAP = 169;      // drawing and stowing a weapon: 5
inline constexpr int GFX_HERO_WEAPON_SWAP_FRAMES = 5;
inline constexpr int GFX_HERO_PARACHUTE = 175;        // under an open parachute; replaces the body
inline constexpr int GFX_HERO_PUNCH_XGUN_OWNED = 178; // punch, X-gun owned: 4
inline constexpr int GFX_HERO_PUNCH = 184;            // punch, no X-gun: 4
inline constexpr int GFX_HERO_WALK_ROCKETS = 188;     // walk and stand with rockets: 5, the last two also in the air
inline constexpr int GFX_HERO_ROCKETS_FALLING = GFX_HERO_WALK_ROCKETS + 3;
inline constexpr int GFX_HERO_ROCKETS_RISING = GFX_HERO_WALK_ROCKETS + 4;
inline constexpr int GFX_HERO_ROCKETS_FIRE = 193;     // rockets firing: 2
inline constexpr int GFX_HERO_XGUN_FIRE = 197;        // X-gun firing, not aimed: 2
inline constexpr int GFX_HERO_FLASH_DIAG = 200;       // muzzle flash, aimed diagonally
inline constexpr int GFX_HERO_FLASH_DOWN = 202;       // muzzle flash, aimed down
inline constexpr int GFX_HERO_AIM_DIAG = 203;         // aimed diagonally
inline constexpr int GFX_HERO_AIM_DOWN = 204;         // aimed down
inline constexpr int GFX_HERO_XGUN_FIRE_RISING = 207; // X-gun firing, not aimed, rising: 2
inline constexpr int GFX_HERO_FLASH_DIAG_RISING = 210;// muzzle flash aimed diagonally, rising
inline constexpr int GFX_HERO_FLASH_DOWN_RISING = 212;// muzzle flash aimed down, rising
inline constexpr int GFX_HERO_AIM_DIAG_RISING = 213;  // aimed diagonally, rising
inline constexpr int GFX_HERO_AIM_DOWN_RISING = 214;  // aimed down, rising
inline constexpr int GFX_HERO_AIM_UP = 215;           // aimed up
inline constexpr int GFX_HERO_FLASH_UP = 217;         // muzzle flash, aimed up
inline constexpr int GFX_HERO_ROLLER = 218;           // on the steam roller: 3
inline constexpr int GFX_HERO_ROLLER_LATCH = 222;     // steam roller idle frames: 3
inline constexpr int GFX_HERO_SWIM_ARMED = 225;       // swimming, X-gun owned or rockets: 4
inline constexpr int GFX_HERO_SWIM = 229;             // swimming, no X-gun: 4
inline constexpr int GFX_HERO_TANK = 233;             // in the tank: 3
inline constexpr int GFX_HERO_TANK_FIRE = 236;        // tank firing: 2
inline constexpr int GFX_HERO_TANK_LATCH = 238;       // tank idle frames: 3
inline constexpr int GFX_HERO_CAR = 251;              // sports car standing
inline constexpr int GFX_HERO_CAR_MOVING = 252;       // sports car moving: 3
inline constexpr int GFX_HERO_CAR_LATCH = 255;        // car idle frames: 3

// The cadet, stored facing left (also player 1 at the start of stage 1).
inline constexpr int GFX_CADET_LIFTED = 32;        // lifted while searched: 3
inline constexpr int GFX_CADET_WALK = 35;          // walk: 3, the first standing (the editor's 'V'), the last
                                                   // also the two-player jump and punch
inline constexpr int GFX_CADET_JUMP = GFX_CADET_WALK + 2;
inline constexpr int GFX_CADET_DEAD = 38;          // dead body
inline constexpr int GFX_CADET_CRAWL = 39;         // crawl or swim: 2
inline constexpr int GFX_CADET_HURT = 41;          // hurt
inline constexpr int GFX_CADET_DYING = 42;         // dying: 2
inline constexpr int GFX_CADET_FIRING = 44;        // firing
inline constexpr int GFX_CADET_TALK = 45;          // talking: 2
inline constexpr int GFX_CADET_PARACHUTE = 47;     // under an open parachute, stored facing right
inline constexpr int GFX_TRANSFORM = 241;          // the stage-1 change from cadet to hero: 10
inline constexpr int GFX_TRANSFORM_DONE = GFX_TRANSFORM + 9;  // its last frame, held after the change

// The other npc types.
inline constexpr int GFX_SOLDIER_WALK = 502;       // soldier walk: 6, the first idle (the editor's 'A')
inline constexpr int GFX_SOLDIER_DEAD = 508;       // soldier dead
inline constexpr int GFX_SOLDIER_SHOT = 509;       // soldier shot
inline constexpr int GFX_SOLDIER_HIT = 510;        // soldier hit, and dying: 2
inline constexpr int GFX_SOLDIER_LIFTED = 513;     // soldier lifted: 3
inline constexpr int GFX_SOLDIER_FIRING = 516;     // soldier firing: 2
inline constexpr int GFX_POLICE_WALK = 291;        // police walk: 6, the first idle (the editor's 'Q')
inline constexpr int GFX_POLICE_DEAD = 297;        // police dead
inline constexpr int GFX_POLICE_HURT = 298;        // police shot and hit
inline constexpr int GFX_POLICE_DYING = 299;       // police dying: 2
inline constexpr int GFX_POLICE_LIFTED = 302;      // police lifted: 3
inline constexpr int GFX_POLICE_FIRING = 305;      // police firing: 2
inline constexpr int GFX_CUSTODIAN_WALK = 311;     // custodian walk: 6, the first idle (the editor's 'c')
inline constexpr int GFX_CUSTODIAN_DEAD = 318;     // custodian dead
inline constexpr int GFX_CUSTODIAN_HURT = 319;     // custodian hurt
inline constexpr int GFX_CUSTODIAN_DYING = 320;    // custodian dying: 2
inline constexpr int GFX_CUSTODIAN_LIFTED = 323;   // custodian lifted: 3
inline constexpr int GFX_CUSTODIAN_FIRING = 326;   // custodian firing: 3
inline constexpr int GFX_BURNING = 445;            // a soldier, police npc, custodian or scientist burning: 5
inline constexpr int GFX_CREATURE_SWIM = 331;      // water creature swim: 3, the first idle
inline constexpr int GFX_CREATURE_ATTACK = 334;    // water creature attack and dying
inline constexpr int GFX_CREATURE_DEAD = 335;      // water creature dead
inline constexpr int GFX_GENERATOR_HUM = 336;      // power generator humming: 6, the first idle
inline constexpr int GFX_GENERATOR_DEAD = 342;     // power generator dead
inline constexpr int GFX_GENERATOR_DYING = 343;    // power generator dying: 6
inline constexpr int GFX_GENERATOR_HURT = 349;     // power generator hurt and firing
inline constexpr int GFX_HELI_FLIGHT = 356;        // enemy helicopter flying: 3
inline constexpr int GFX_HELI_DEAD = 359;          // enemy helicopter dead
inline constexpr int GFX_HELI_DYING = 360;         // enemy helicopter dying: 4
inline constexpr int GFX_HELI_HURT = 364;          // enemy helicopter hurt
inline constexpr int GFX_HELI_FIRING = 366;        // enemy helicopter firing
inline constexpr int GFX_MARTIAN_WALK = 377;       // martian walk: 9, stored facing right (the editor's 'M')
inline constexpr int GFX_MARTIAN_SHOT = 388;       // martian shot: 4
inline constexpr int GFX_MARTIAN_HIT = 392;        // martian hit
inline constexpr int GFX_MARTIAN_AIRBORNE = 393;   // martian in the air
inline constexpr int GFX_MARTIAN_ATTACK = 394;     // martian attack: 2
inline constexpr int GFX_MARTIAN_DEAD = 396;       // martian dead
inline constexpr int GFX_MARTIAN_DYING = 398;      // martian dying: 8
inline constexpr int GFX_MARTIAN_LIFTED = 406;     // martian lifted: 4, the second first
inline constexpr int GFX_MARTIAN_CORPSE_HIT = 410; // a martian's body hit: 2
inline constexpr int GFX_MARTIAN_STOMPED = 413;    // martian stomped
inline constexpr int GFX_MARTIAN_GESTURE = 414;    // martian idle gesture: 7
inline constexpr int GFX_MARTIAN_PANIC = 423;      // martian panicking: 4
inline constexpr int GFX_KING_WALK = 427;          // Martian King walk: 6, the first also rescued and idle
inline constexpr int GFX_KING_DEAD = 433;          // Martian King dead
inline constexpr int GFX_KING_DYING = 435;         // Martian King dying: 2
inline constexpr int GFX_KING_FALLING = 437;       // Martian King falling
inline constexpr int GFX_KING_RISING = 438;        // Martian King rising
inline constexpr int GFX_KING_IDLE = 439;          // Martian King idle
inline constexpr int GFX_TRAFFIC = 440;            // traffic driving: 4
inline constexpr int GFX_ROBOT_WALK = 450;         // security robot walk: 13, the first idle, the next two firing
                                                   // (the editor's 'r')
inline constexpr int GFX_ROBOT_DEAD = 465;         // security robot dead
inline constexpr int GFX_ROBOT_DYING = 467;        // security robot dying: 5
inline constexpr int GFX_ROBOT_HURT = 472;         // security robot hurt
inline constexpr int GFX_SCIENTIST_WALK = 475;     // scientist walk: 3, the first idle, the last also talking,
                                                   // mouth shut (the editor's 'S')
inline constexpr int GFX_SCIENTIST_TALK_SHUT = GFX_SCIENTIST_WALK + 2;
inline constexpr int GFX_SCIENTIST_TALK = 478;     // scientist talking, mouth open
inline constexpr int GFX_SCIENTIST_DEAD = 479;     // scientist dead
inline constexpr int GFX_SCIENTIST_SHOT = 480;     // scientist shot
inline constexpr int GFX_SCIENTIST_HIT = 481;      // scientist hit, and dying: 3
inline constexpr int GFX_SCIENTIST_LIFTED = 484;   // scientist lifted: 3
inline constexpr int GFX_SKIPPY_WALK = 487;        // Skippy walk: 5, the first idle
inline constexpr int GFX_SKIPPY_ATTACK = 492;      // Skippy attack: 2
inline constexpr int GFX_SKIPPY_DEAD = 494;        // Skippy dead
inline constexpr int GFX_SKIPPY_DYING = 496;       // Skippy dying: 5
inline constexpr int GFX_SKIPPY_HURT = 501;        // Skippy hurt
inline constexpr int GFX_CIVILIAN_2_WALK = 262;    // second civilian walk: 4, the first idle (the editor's 'R')
inline constexpr int GFX_CIVILIAN_WALK = 266;      // civilian walk: 4, the first idle (the editor's 'C')
inline constexpr int GFX_CIVILIAN_DEAD = 270;      // civilian dead
inline constexpr int GFX_CIVILIAN_HURT = 271;      // civilian hurt
inline constexpr int GFX_CIVILIAN_DYING = 272;     // civilian dying: 3
inline constexpr int GFX_CIVILIAN_LIFTED = 275;    // civilian lifted: 3

// The stage-complete cut-scenes, one page after another from the first.
inline constexpr int GFX_SCENE_10A = 522;          // stage 10, path A: 2 pages
inline constexpr int GFX_SCENE_10B = 524;          // stage 10, path B: 2
inline constexpr int GFX_SCENE_10C = 526;          // stage 10, path C: 2
inline constexpr int GFX_SCENE_1 = 528;            // stage 1: 2; the first also the editor's title picture
inline constexpr int GFX_SCENE_3 = 530;            // stage 3
inline constexpr int GFX_SCENE_4 = 531;            // stage 4
inline constexpr int GFX_SCENE_6 = 532;            // stage 6: 2
inline constexpr int GFX_SCENE_7A = 534;           // stage 7A
inline constexpr int GFX_SCENE_7B = 535;           // stage 7B: 3, the last carrying the mission question
inline constexpr int GFX_SCENE_8A = 540;           // stage 8A: 3
inline constexpr int GFX_SCENE_8C = 543;           // stage 8C: 3
inline constexpr int GFX_SCENE_9A = 546;           // stage 9A
inline constexpr int GFX_SCENE_9B = 547;           // stage 9B: 2
inline constexpr int GFX_SCENE_9C = 549;           // stage 9C: 2, the second drawn over the first

inline constexpr int GFX_COUNT = 586;

// Entries of a level datafile (a story level or a user tile set), the same in
// every one of them; the pictures lie at the corner of their 32 x 32 cell.
inline constexpr int LVL_SOUND = 0;               // the level's one-shot sound, on the effect clock in stage 1 and in user maps
inline constexpr int LVL_EVENT = 1;               // the event layer, shown on stage events; mist in some stages
inline constexpr int LVL_FAR = 2;                 // the far background layer
inline constexpr int LVL_NEAR = 3;                // the near background layer, over the far one
inline constexpr int LVL_AMBIENCE = 4;            // the ambience loop of a stage or session
inline constexpr int LVL_STAGE_MUSIC = 7;         // the stage's music loop
inline constexpr int LVL_TRACK_8 = 8;             // "track 8", the second music loop
inline constexpr int LVL_WALL_0 = 10;             // wall '0' ('1' to '9' follow it); 'O' is drawn with it
inline constexpr int LVL_WALL_1 = 11;             // wall '1'
inline constexpr int LVL_WALL_2 = 12;             // wall '2'
inline constexpr int LVL_WALL_7 = 17;             // wall '7'
inline constexpr int LVL_WALL_8 = 18;             // wall '8'
inline constexpr int LVL_WALL_A0 = 20;            // wall ')' and the crawl duct '='
inline constexpr int LVL_WALL_A6 = 26;            // wall '^'
inline constexpr int LVL_WALL_A7 = 27;            // wall '&'
inline constexpr int LVL_WALL_A8 = 28;            // wall '*', where stage 1 joins its 'O' wall
inline constexpr int LVL_SLOPE = 30;              // slope '/' rising to the right
inline constexpr int LVL_SLOPE_REVERSE = 31;      // slope '|' falling to the right
inline constexpr int LVL_DOOR_LEFT = 32;          // door '['
inline constexpr int LVL_DOOR_RIGHT = 33;         // door ']'
inline constexpr int LVL_EXIT = 34;               // the level exit 'Z'
inline constexpr int LVL_FILL_1 = 35;             // fill 'F'
inline constexpr int LVL_FILL_2 = 36;             // fill 'f'; in 8C also the camp before its first load of wood
inline constexpr int LVL_WATER = 37;              // fill '-', and the translucent water surface
inline constexpr int LVL_SHALLOW_WATER = 38;      // fill '_', and the translucent wading surface
inline constexpr int LVL_SPECIAL_TILE = 39;       // special tile '?', the breakable wall
inline constexpr int LVL_SWIM_WATER = 40;         // deep water 'W'; in stages 1 and 10C also the duct cover
                                                  // over '=' cells
inline constexpr int LVL_WADE_WATER = 41;         // wading water 'w'; in stages 1 and 10C also the duct cover
                                                  // at the player's cell, in 10B a translucent overlay
inline constexpr int LVL_FURTHER_MUSIC = 55;      // a further music track, only ever stopped
inline constexpr int LVL_COUNT = 56;
inline constexpr int LVL_NONE = -1;                // no level picture

// Entries of the music datafile, "qx_mus.zor", loaded by their object names.
inline constexpr char MUSIC_END_L1[] = "END_L1";  // the end scene of stage 1
inline constexpr char MUSIC_END_L3[] = "END_L3";  // the end scenes of stages 3 and 9
inline constexpr char MUSIC_END_L4[] = "END_L4";  // the end scene of stage 4
inline constexpr char MUSIC_END_L6[] = "END_L6";  // the end scene of stage 6
inline constexpr char MUSIC_END_L7A[] = "END_L7A";// the end scene of stage 7 on plot path A
inline constexpr char MUSIC_END_L7B[] = "END_L7B";// the end scene of stage 7 on plot path B, with the mission question
inline constexpr char MUSIC_END_L8A[] = "END_L8A";// the end scene of stage 8 on plot path A
inline constexpr char MUSIC_END_L8C[] = "END_L8C";// the end scene of stage 8 on plot path C
inline constexpr char MUSIC_END_L10A[] = "END_L10A";// the end scenes of stage 10
inline constexpr char MUSIC_END_MUSIC[] = "END_MUSIC";// the ending, after stage 10
// Every track, in the order of the file.
inline constexpr const char* MUSIC_TRACKS[] = {MUSIC_END_L1,  MUSIC_END_L3,  MUSIC_END_L4,   MUSIC_END_L6,
                                               MUSIC_END_L7A, MUSIC_END_L7B, MUSIC_END_L8A,  MUSIC_END_L8C,
                                               MUSIC_END_L10A, MUSIC_END_MUSIC};

// User-map tile sets, numbered as "user.map" stores them.
inline constexpr int USER_TILE_SET_COUNT = 4;
inline constexpr const char* USER_TILE_SET_FILES[USER_TILE_SET_COUNT + 1] = {
    nullptr, "qx_user1.zor", "qx_user2.zor", "qx_user3.zor", "qx_user4.zor"};

constexpr bool is_user_tile_set(int n) { return n >= 1 && n <= USER_TILE_SET_COUNT; }

// Story stages 1 to 4 have one level datafile for every plot path, stages 5
// to 7 one for paths A and B, stages 8 to 10 one for each of A, B and C. No
// stage has a path outside A to C: such a pair comes only from a damaged file.
constexpr bool stage_path_valid(int stage_number, int path) {
    if (stage_number >= 1 && stage_number <= 4) return path >= 1 && path <= 3;
    if (stage_number >= 5 && stage_number <= 7) return path == 1 || path == 2;
    if (stage_number >= 8 && stage_number <= 10) return path >= 1 && path <= 3;
    return false;
}

// Index into datafile_passwords::LEVELS, or -1 for a pair without a level.
// Stages 1 to 4 name their datafile whatever the path; a file that stores a
// pair is checked with stage_path_valid instead.
constexpr int level_index(int stage_number, int path) {
    if (stage_number >= 1 && stage_number <= 4) return stage_number - 1;
    if (!stage_path_valid(stage_number, path)) return -1;
    if (stage_number <= 7) return 4 + (stage_number - 5) * 2 + (path - 1);
    return 10 + (stage_number - 8) * 3 + (path - 1);
}

// The map objects of a level datafile: the NORMAL map and the INSANE one.
inline constexpr char LEVEL_MAP_OBJECT[] = "LEVEL_MAP";
inline constexpr char LEVEL_MAP_INSANE_OBJECT[] = "LEVEL_MAPI";

inline constexpr int LEVEL_DATAFILE_COUNT = 19;
static_assert(sizeof datafile_passwords::LEVELS / sizeof datafile_passwords::LEVELS[0] ==
              LEVEL_DATAFILE_COUNT);

// nullptr when the pair has no level.
constexpr const char* level_datafile_name(int stage_number, int path) {
    const int i = level_index(stage_number, path);
    return i < 0 ? nullptr : datafile_passwords::LEVELS[i].file;
}

constexpr const char* level_datafile_password(int stage_number, int path) {
    const int i = level_index(stage_number, path);
    return i < 0 ? nullptr : datafile_passwords::LEVELS[i].password;
}

// Sets the library's packfile password for one scope and clears it again on
// every way out, so a password never outlives the load it was set for.
class PackfilePasswordScope {
public:
    explicit PackfilePasswordScope(const char* password) { packfile_password(password); }
    ~PackfilePasswordScope() { packfile_password(nullptr); }
    PackfilePasswordScope(const PackfilePasswordScope&) = delete;
    PackfilePasswordScope& operator=(const PackfilePasswordScope&) = delete;
};

inline DATAFILE* load_datafile_with_password(const char* file, const char* password) {
    PackfilePasswordScope scope(password);
    return load_datafile(file);
}
