#pragma once
// WCAG's measure of how well two colours stand apart: the relative luminance
// of a palette colour (6-bit components, widened to 8 bits as the handheld's
// display widens them) and the contrast ratio of two, from 1 (the same) to 21
// (black against white). The generator picks colours by it and the tests
// measure the screens by it (tests/support/contrast.h).

#include <cmath>

namespace wcag {

// Large pixel fonts need this ratio against what lies around them.
inline constexpr double READABLE_RATIO = 3.0;

inline double linear_component(int c6) {
    const int c8 = ((c6 & 63) << 2) | ((c6 & 63) >> 4);
    const double s = c8 / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

inline double relative_luminance(int r6, int g6, int b6) {
    return 0.2126 * linear_component(r6) + 0.7152 * linear_component(g6) + 0.0722 * linear_component(b6);
}

inline double contrast_ratio(double luminance_a, double luminance_b) {
    const double hi = luminance_a > luminance_b ? luminance_a : luminance_b;
    const double lo = luminance_a > luminance_b ? luminance_b : luminance_a;
    return (hi + 0.05) / (lo + 0.05);
}

}  // namespace wcag
