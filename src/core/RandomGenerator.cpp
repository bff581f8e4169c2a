/*
 * Steps a 32-bit state as state × 1103515245 + 12345 and returns bits 16 to 30 of the new state as
 * each draw.
 */
#include "RandomGenerator.h"

namespace {
constexpr std::uint32_t multiplier = 1103515245u;
constexpr std::uint32_t increment = 12345u;
} // namespace

void RandomGenerator::seed(std::uint32_t value) {
    current_ = value;
}

int RandomGenerator::next() {
    current_ = current_ * multiplier + increment; // unsigned, so it wraps modulo 2^32
    return static_cast<int>((current_ >> 16) & maxValue);
}
