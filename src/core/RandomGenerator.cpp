#include "RandomGenerator.h"

namespace {
constexpr std::uint32_t multiplier = 1103515245u;
constexpr std::uint32_t increment = 12345u;
} // namespace

void RandomGenerator::seed(std::uint32_t value) {
    current = value;
}

int RandomGenerator::next() {
    current = current * multiplier + increment; // unsigned, so it wraps modulo 2^32
    return static_cast<int>((current >> 16) & maxValue);
}
