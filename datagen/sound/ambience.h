#pragma once
// Layers for the looped ambience of the stages: a steady bed (wind, rain,
// surf, hum, machinery) rendered as a seamless loop, and events (drips,
// calls, beeps, passing cars) mixed in wrapping round the loop's end, so
// an event that crosses the seam goes on at the start.

#include <cstdint>

#include "datagen/sound/synth.h"

namespace datagen::ambience {

// A bed of `seconds` that loops without a seam.
class Bed {
public:
    explicit Bed(double seconds);
    // Band-passed noise that swells `gusts` times per loop.
    Bed& wind(double centre_hz, double q, double level, int gusts, std::uint32_t seed);
    // Rain: a hiss of fine drops over a lower patter.
    Bed& rain(double level, std::uint32_t seed);
    // Surf: low, swelling noise, `waves` per loop.
    Bed& surf(double level, int waves, std::uint32_t seed);
    // Roaring falling water.
    Bed& torrent(double level, std::uint32_t seed);
    // Mains or engine hum with a few harmonics (whole cycles per loop).
    Bed& hum(double hz, double level);
    // A low rumble of distant traffic or machinery.
    Bed& rumble(double cutoff_hz, double level, std::uint32_t seed);
    // Beating detuned sines: an eerie alien drone.
    Bed& drone(double hz, double level);
    // Crickets: trills of high chirps.
    Bed& crickets(double hz, double level, std::uint32_t seed);

    // Events, mixed in wrapping round the end.
    Bed& event(const Wave& w, double at, double level);
    Bed& drips(int count, double low_hz, double high_hz, double level, std::uint32_t seed);
    Bed& beeps(int count, double level, std::uint32_t seed);
    Bed& bubbles(int count, double level, std::uint32_t seed);

    // The loop, normalised, at 22050 Hz.
    Wave done(double peak = 0.7) const;
    double seconds() const { return seconds_; }

private:
    void add_looped(Wave w, double level);
    double seconds_;
    Wave w_;
};

// One-shot accents of a setting.
Wave thunder(std::uint32_t seed);
Wave bird_call(double hz, int notes, std::uint32_t seed);
Wave gull(std::uint32_t seed);
Wave owl();
Wave siren();
Wave car_pass(std::uint32_t seed);
Wave ship_horn();
Wave sonar_ping();
Wave metal_groan(std::uint32_t seed);
Wave pebbles(std::uint32_t seed);
Wave hawk();
Wave train(std::uint32_t seed);
Wave energy_pulse();
Wave computer_beeps(std::uint32_t seed);
Wave drip_echo(std::uint32_t seed);
Wave frog(double hz);

}  // namespace datagen::ambience
