// The people's voices, all wordless: grunts, yelps, gasps, screams, hums
// and short murmurs, each character with its own pitch and size of voice.
// Some are played fast (the soldier's death cry at 1400 to 1500, the hero's
// chuckle at 1400), so those are recorded lower to land where they belong.
#include "datagen/sound/sound_modules.h"
#include "datagen/sound/sound_tools.h"
#include "datagen/sound/voice.h"

namespace datagen {
namespace {

using namespace vowel;

// Who speaks: pitch in Hz and the voice around it.
struct Speaker {
    double pitch;
    VoiceTraits traits;
};
const Speaker HERO{105, {1.0, 0.012, 0.02}};
const Speaker CADET{205, {1.22, 0.015}};
const Speaker CIVILIAN{135, {1.02, 0.015}};
const Speaker WOMAN{200, {1.16, 0.012}};
const Speaker POLICE{98, {0.95, 0.012, 0.06}};
const Speaker CUSTODIAN{112, {0.98, 0.008}};
const Speaker SOLDIER{92, {0.94, 0.01, 0.12}};
const Speaker SCIENTIST{150, {1.06, 0.02, 0.0, 0.015, 7.0}};

Syllable syl(double seconds, double p0, double p1, Vowel a, Vowel b, double loud = 1.0, double breath = 0.08) {
    return {seconds, p0, p1, a, b, loud, breath};
}
// Pitches are relative to the speaker: a pause keeps the pitch where it is.
Syllable pause(double seconds) { return {seconds, 1.0, 1.0, UH, UH, 0.0, 0.0}; }

// Syllables given relative to the speaker's pitch.
Wave say(const Speaker& who, std::vector<Syllable> syllables, std::uint32_t seed, double peak = 0.85) {
    for (Syllable& s : syllables) {
        s.pitch0 *= who.pitch;
        s.pitch1 *= who.pitch;
    }
    Wave w = voice(syllables, who.traits, seed);
    normalise(w, peak);
    return w;
}

// An outburst: at full voice at once, then dying away, as pain and shock do.
Wave punchy(Wave w) {
    const double len = static_cast<double>(w.size()) / SAMPLE_RATE;
    shape_by(w, curve({{0, 0}, {0.012, 1}, {len * 0.35, 0.85}, {len, 0}}, len));
    normalise(w, 0.85);
    return w;
}

Wave with_traits(Speaker who, double rasp, double vibrato, std::vector<Syllable> s, std::uint32_t seed) {
    who.traits.rasp = rasp;
    who.traits.vibrato = vibrato;
    return say(who, std::move(s), seed);
}

// --- cadets ---
// 3: "hm?" a small questioning sound.
Wave cadet_huh() { return say(CADET, {syl(0.09, 1.0, 1.0, MM, MM, 0.6), syl(0.2, 1.0, 1.35, MM, UH)}, 301); }
// 4: "eh-hey!" a friendly call.
Wave cadet_hey() { return say(CADET, {syl(0.1, 1.0, 1.1, EH, EH, 0.8), syl(0.25, 1.3, 1.1, EH, EE)}, 401); }
// 5: "oh-ooh..." sad, falling, while the player lies dead.
Wave cadet_sad() {
    return say(CADET, {syl(0.25, 1.1, 0.95, OH, OH), pause(0.05), syl(0.45, 1.0, 0.7, OH, OO, 0.8, 0.15)}, 501);
}
// 6: "whoa!" thrown or picked up.
Wave cadet_whoa() { return say(CADET, {syl(0.08, 1.1, 1.5, OO, OO, 0.7), syl(0.3, 1.6, 1.2, OO, AH)}, 601); }
// 32: "hi-ya!" the stage-1 cadet's greeting (played at 1100).
Wave cadet_greeting() {
    return say(CADET, {syl(0.14, 0.95, 1.05, AH, EE), pause(0.03), syl(0.22, 1.2, 1.0, EE, AH)}, 3201);
}

// --- the hero's idle moments ---
// 12: a low "heh-heh" chuckle (played at 1400).
Wave hero_chuckle() {
    const Speaker low{78, HERO.traits};
    return say(low, {syl(0.09, 1.1, 1.0, EH, EH, 0.9, 0.35), pause(0.06), syl(0.1, 1.05, 0.95, EH, EH, 0.8, 0.35),
                     pause(0.05), syl(0.12, 1.0, 0.9, EH, UH, 0.6, 0.4)},
               1201);
}
// 20: "hmph", impatient (played at 950).
Wave hero_hmph() { return say(HERO, {syl(0.08, 1.2, 1.1, UH, MM, 0.9, 0.3), syl(0.22, 1.05, 0.85, MM, MM, 0.7, 0.2)}, 2001); }
// 25: a short whistled tune (played at 1100).
Wave hero_whistle() {
    const double notes[] = {1175, 1397, 1568, 1397, 1760};
    const double lengths[] = {0.14, 0.12, 0.22, 0.12, 0.35};
    Wave w;
    double at = 0.0;
    for (int i = 0; i < 5; ++i) {
        Wave n = tone(Shape::Sine, notes[i] * 0.97, notes[i], lengths[i] + 0.03);
        Wave air = noise(lengths[i] + 0.03, 2501 + static_cast<std::uint32_t>(i));
        band_pass(air, notes[i], 8);
        mix(n, air, 0, 0.25);
        adsr(n, 0.02, 0.03, 0.85, 0.04);
        mix(w, n, at);
        at += lengths[i];
    }
    fade(w, 0.002, 0.05);
    normalise(w, 0.75);
    return w;
}
// 26: a hummed "hm-hm-hmm"; the same sound idles the tank and the roller.
Wave hero_hum() {
    return say(HERO, {syl(0.16, 1.2, 1.2, MM, MM, 0.9, 0.02), pause(0.04), syl(0.16, 1.35, 1.35, MM, MM, 0.9, 0.02), pause(0.04),
                      syl(0.35, 1.5, 1.2, MM, MM, 0.8, 0.02)},
               2601, 0.8);
}
// 27: a yawn: a long opening "ahh" that closes to "mm".
Wave hero_yawn() {
    Wave w = say(HERO, {syl(0.3, 1.6, 1.9, UH, AH, 0.7, 0.3), syl(0.5, 1.9, 1.1, AH, OH, 0.9, 0.25), syl(0.25, 1.1, 0.9, OH, MM, 0.5, 0.2)},
                 2701);
    return w;
}
// 28: a sigh: breath out through a slack "hah".
Wave hero_sigh() {
    Wave out = breath(0.7, AH, 1.0, 2801);
    adsr(out, 0.08, 0.2, 0.6, 0.35);
    Wave hint = say(HERO, {syl(0.45, 1.15, 0.85, AH, UH, 0.35, 0.5)}, 2802);
    mix(out, hint, 0.05, 0.6);
    fade(out, 0.002, 0.1);
    normalise(out, 0.7);
    return out;
}
// 29: the player hurt: a sharp "ugh!".
Wave player_hurt() { return punchy(with_traits(HERO, 0.2, 0, {syl(0.24, 1.7, 1.0, UH, UH, 1.0, 0.2)}, 2901)); }

// --- civilians ---
// 36: a scream: a long, high, terrified "aaah!".
Wave scream() {
    Speaker s = CIVILIAN;
    s.traits.size = 1.1;
    return with_traits(s, 0.35, 0.03, {syl(0.1, 3.4, 4.5, AH, AH, 0.8), syl(0.55, 4.5, 4.1, AH, AE), syl(0.35, 4.1, 2.6, AE, AH, 0.8)}, 3601);
}
// 37: a yelp: a quick "ow!".
Wave yelp() { return punchy(with_traits(CIVILIAN, 0.1, 0, {syl(0.04, 2.2, 2.5, AH, AH), syl(0.18, 2.5, 1.5, AH, OO)}, 3701)); }
// 38: panic: "ah! ah! aaah!".
Wave panic() {
    return with_traits(CIVILIAN, 0.2, 0.03,
                     {syl(0.12, 2.2, 2.5, AH, AH), pause(0.06), syl(0.12, 2.4, 2.7, AH, AH), pause(0.06), syl(0.4, 2.8, 2.0, AH, AE)}, 3801);
}
// 39: a civilian's wary "huh? eh?" murmur.
Wave civilian_murmur() {
    return say(CIVILIAN, {syl(0.15, 1.0, 1.25, UH, UH, 0.8, 0.15), pause(0.08), syl(0.1, 1.1, 1.0, EH, EH, 0.7), syl(0.2, 1.0, 0.9, EH, UH, 0.6)},
               3901);
}
// 50: the second civilian (played at 1200 and 1400): a startled "oh!".
Wave woman_oh() { return say(WOMAN, {syl(0.06, 1.1, 1.3, OO, OH, 0.8), syl(0.28, 1.35, 1.0, OH, OH)}, 5001); }

// --- police ---
// 42: "hey! uh-uh!" a warning to a bare-handed player.
Wave police_warning() {
    return say(POLICE, {syl(0.22, 1.3, 1.1, EH, EE), pause(0.08), syl(0.12, 1.1, 1.1, UH, UH, 0.8), pause(0.04), syl(0.16, 0.95, 0.9, UH, UH, 0.8)},
               4201);
}
// 43: the player has the X-gun: an alarmed, rising "whoa, hey!".
Wave police_alarm() {
    return with_traits(POLICE, 0.1, 0, {syl(0.18, 1.2, 1.6, OO, AH), pause(0.05), syl(0.25, 1.7, 1.5, EH, EE)}, 4301);
}
// 44: the player in a vehicle: "hey! hey! hey!" barked at the driver.
Wave police_stop() {
    return say(POLICE, {syl(0.13, 1.4, 1.3, EH, EE), pause(0.07), syl(0.13, 1.45, 1.35, EH, EE), pause(0.07), syl(0.2, 1.5, 1.2, EH, EE)},
               4401);
}
// 45: a policeman fleeing: a running "waaah".
Wave police_flee() { return with_traits(POLICE, 0.25, 0.05, {syl(0.1, 1.6, 2.2, OO, AH, 0.8), syl(0.55, 2.3, 1.7, AH, AH)}, 4501); }
// 46: the player dead: a smug low "heh, hmm".
Wave police_smug() {
    return say(POLICE, {syl(0.1, 1.0, 0.95, EH, EH, 0.8, 0.3), pause(0.1), syl(0.35, 1.0, 0.8, MM, MM, 0.7, 0.05)}, 4601);
}

// 47: a custodian (played at 1050): a stern throat-clear and "mm-hm".
Wave custodian_voice() {
    Wave w = breath(0.08, UH, 1.0, 4701);
    adsr(w, 0.005, 0.02, 0.6, 0.03);
    gain(w, 0.5);
    mix(w, say(CUSTODIAN, {syl(0.08, 1.0, 1.0, UH, UH, 0.7, 0.4), pause(0.12), syl(0.14, 1.0, 1.0, MM, MM, 0.8), pause(0.03),
                           syl(0.2, 1.2, 1.05, MM, MM, 0.8)},
                4702),
        0.02);
    fade(w, 0.002, 0.05);
    normalise(w, 0.85);
    return w;
}

// 59: hurt or dying (martians, cadets, scientists, both players): "ngh!".
Wave hurt() {
    const Speaker mid{150, {1.1, 0.02, 0.15}};
    return punchy(say(mid, {syl(0.27, 1.5, 0.9, UH, OO, 1.0, 0.2)}, 5901));
}

// 63: a burning scream, wavering and rough.
Wave burning_scream() {
    Speaker s = CIVILIAN;
    s.traits.vibrato_hz = 9;
    return with_traits(s, 0.5, 0.08,
                     {syl(0.1, 2.8, 3.8, AH, AH, 0.8), syl(0.5, 3.8, 3.4, AH, AE), syl(0.4, 3.5, 2.2, AE, AH, 0.9),
                      syl(0.3, 2.2, 1.6, AH, OH, 0.6)},
                     6301);
}

// 71: a nervous scientist: "uh, um, eh-eh..." in quick little syllables.
Wave scientist_murmur() {
    return say(SCIENTIST, {syl(0.1, 1.2, 1.1, UH, UH, 0.8), pause(0.06), syl(0.12, 1.1, 1.15, UH, MM, 0.8), pause(0.08),
                           syl(0.07, 1.3, 1.3, EH, EH, 0.7), pause(0.03), syl(0.09, 1.35, 1.2, EH, EH, 0.7)},
               7101);
}

// 74: a death cry (played at 1400 and 1500): a falling "aaargh", low.
Wave death_cry() {
    const Speaker low{70, {0.8, 0.012, 0.3, 0.02}};
    return say(low, {syl(0.08, 1.6, 2.0, UH, AH, 0.8), syl(0.4, 2.0, 1.6, AH, AH), syl(0.4, 1.6, 0.8, AH, UH, 0.7)}, 7401);
}

// 75: a grunt when punched (played at 1000 to 1500): a short "hnk".
Wave grunt() { return punchy(with_traits(SOLDIER, 0.3, 0, {syl(0.16, 1.5, 1.1, UH, UH, 1.0, 0.25)}, 7501)); }

// 77: a soldier (played at 1100): two barks, "hah! hut!".
Wave soldier_bark() {
    return say(SOLDIER, {syl(0.14, 1.4, 1.25, AH, AH, 1.0, 0.2), pause(0.08), syl(0.12, 1.4, 1.3, UH, UH, 1.0, 0.25)}, 7701);
}

// 88: a gasp for air: a sharp breath in with a voiced catch.
Wave gasp() {
    Wave w = breath(0.5, AH, 1.05, 8801);
    shape_by(w, curve({{0, 0}, {0.05, 1}, {0.2, 0.8}, {0.5, 0}}, 0.5));
    mix(w, say(HERO, {syl(0.12, 1.8, 2.1, AH, AH, 0.5, 0.6)}, 8802), 0.03, 0.5);
    fade(w, 0.002, 0.05);
    normalise(w, 0.8);
    return w;
}

}  // namespace

void add_voices(SfxTable& t) {
    t.put(SFX_CADET_VOICE, cadet_huh());
    t.put(SFX_CADET_VOICE_2, cadet_hey());
    t.put(SFX_CADET_VOICE_DEAD, cadet_sad());
    t.put(SFX_CADET_THROWN, cadet_whoa());
    t.put(SFX_IDLE_XGUN_LATE, hero_chuckle());
    t.put(SFX_IDLE_XGUN, hero_hmph());
    t.put(SFX_IDLE_HAND_LATE, hero_whistle());
    t.put(SFX_IDLE_HAND, hero_hum());
    t.put(SFX_IDLE_UNARMED, hero_yawn());
    t.put(SFX_IDLE_UNARMED_LATE, hero_sigh());
    t.put(SFX_PLAYER_HURT, player_hurt());
    t.put(SFX_CADET_GREETING, cadet_greeting());
    t.put(SFX_SCREAM, scream());
    t.put(SFX_YELP, yelp());
    t.put(SFX_CIVILIAN_PANICS, panic());
    t.put(SFX_CIVILIAN_VOICE, civilian_murmur());
    t.put(SFX_POLICE_HALT, police_warning());
    t.put(SFX_POLICE_XGUN, police_alarm());
    t.put(SFX_POLICE_VEHICLE, police_stop());
    t.put(SFX_POLICE_FLEEING, police_flee());
    t.put(SFX_POLICE_GLOAT, police_smug());
    t.put(SFX_CUSTODIAN_VOICE, custodian_voice());
    t.put(SFX_CIVILIAN_2_VOICE, woman_oh());
    t.put(SFX_HURT, hurt());
    t.put(SFX_BURNING, burning_scream());
    t.put(SFX_SCIENTIST_VOICE, scientist_murmur());
    t.put(SFX_DEATH_CRY, death_cry());
    t.put(SFX_GRUNT, grunt());
    t.put(SFX_SOLDIER_VOICE, soldier_bark());
    t.put(SFX_GASP, gasp());
}

}  // namespace datagen
