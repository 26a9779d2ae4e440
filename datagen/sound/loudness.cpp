#include "datagen/sound/loudness.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>

#include "datagen/sound/sound_tools.h"

namespace datagen {
namespace {

constexpr double PI = 3.141592653589793;
// The gates of the integrated loudness: blocks quieter than the absolute
// gate, or more than the relative gate under the mean of the rest, are
// left out.
constexpr double ABSOLUTE_GATE_LUFS = -70.0;
constexpr double RELATIVE_GATE_LU = 10.0;

struct Biquad {
    double b0, b1, b2, a1, a2;
};

// The two stages of the K-weighting, from their analogue prototypes, so
// that they hold at any rate (the published coefficients are for 48 kHz).
Biquad shelf(int rate) {
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(PI * f0 / rate);
    const double vh = std::pow(10.0, gain_db / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
            (1.0 - k / q + k * k) / a0};
}

Biquad low_cut(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(PI * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

void run(const Biquad& f, std::vector<double>& x) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& s : x) {
        const double y = f.b0 * s + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
        x2 = x1, x1 = s, y2 = y1, y1 = y;
        s = y;
    }
}

// The K-weighting filter (pre-filter and low cut) for a sample rate.
std::vector<double> k_weighted(const Wave& w, int rate) {
    std::vector<double> x = w;
    run(shelf(rate), x);
    run(low_cut(rate), x);
    return x;
}

double lufs(double mean_square) {
    return mean_square > 0.0 ? std::max(SILENT_LUFS, -0.691 + 10.0 * std::log10(mean_square)) : SILENT_LUFS;
}

// Mean squares of the K-weighted blocks: 400 ms stepping by 100 ms, or the
// whole sound as one block when it is shorter than one.
std::vector<double> block_powers(const Wave& w, int rate) {
    const std::vector<double> k = k_weighted(w, rate);
    if (k.empty()) return {0.0};
    std::vector<double> sums(k.size() + 1, 0.0);
    for (std::size_t i = 0; i < k.size(); ++i) sums[i + 1] = sums[i] + k[i] * k[i];
    const auto step = static_cast<std::size_t>(std::max(1, rate / 10)), block = 4 * step;
    if (k.size() < block) return {sums.back() / static_cast<double>(k.size())};
    std::vector<double> out;
    for (std::size_t at = 0; at + block <= k.size(); at += step) out.push_back((sums[at + block] - sums[at]) / static_cast<double>(block));
    return out;
}

double mean_over(const std::vector<double>& powers, double floor_lufs) {
    double sum = 0.0;
    int n = 0;
    for (double p : powers)
        if (lufs(p) > floor_lufs) sum += p, ++n;
    return n ? sum / n : 0.0;
}

// By LoudnessRole. The loops sit under the one-shots they play among, the
// music a little under the effects. The peakiest sounds (shots, knocks,
// the helicopter's rotor, drums) set how loud a role can be under the
// ceiling; the rest are turned down to meet them.
constexpr LoudnessTarget TARGETS[] = {
    {"effects", -17.0, 3.0, true},
    {"effect loops", -22.0, 3.0, false},
    {"level accents", -19.0, 3.0, true},
    {"ambience loops", -23.0, 3.0, false},
    {"music", -20.0, 1.0, false},
    {"silent", SILENT_LUFS, 0.0, true},
};
static_assert(std::size(TARGETS) == static_cast<std::size_t>(LoudnessRole::Silent) + 1, "a target for every role");

}  // namespace

double integrated_loudness(const Wave& w, int rate) {
    const std::vector<double> powers = block_powers(w, rate);
    const double above_absolute = mean_over(powers, ABSOLUTE_GATE_LUFS);
    if (above_absolute <= 0.0) return SILENT_LUFS;
    return lufs(mean_over(powers, std::max(ABSOLUTE_GATE_LUFS, lufs(above_absolute) - RELATIVE_GATE_LU)));
}

double loudest_block_loudness(const Wave& w, int rate) {
    const std::vector<double> powers = block_powers(w, rate);
    return lufs(*std::max_element(powers.begin(), powers.end()));
}

const LoudnessTarget& loudness_target(LoudnessRole role) {
    const auto i = static_cast<std::size_t>(role);
    if (i >= std::size(TARGETS)) throw std::out_of_range("no loudness role " + std::to_string(i));
    return TARGETS[i];
}

double loudness(const Wave& w, int rate, LoudnessRole role) {
    return loudness_target(role).one_shot ? loudest_block_loudness(w, rate) : integrated_loudness(w, rate);
}

void level_to_role(Wave& w, int rate, LoudnessRole role) {
    if (role == LoudnessRole::Silent) return;
    const double now = loudness(w, rate, role), peak = peak_of(w);
    if (now <= SILENT_LUFS || peak <= 0.0) return;
    gain(w, std::min(std::pow(10.0, (loudness_target(role).lufs - now) / 20.0), PEAK_CEILING / peak));
}

}  // namespace datagen
