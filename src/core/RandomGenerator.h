#pragma once

#include <cstdint>

// The program's one source of random draws: a linear congruential generator with the classic C
// runtime constants, so a seed always gives the same sequence of questions.
class RandomGenerator {
public:
    static constexpr int maxValue = 0x7FFF;

    void seed(std::uint32_t value);

    // Advances the state and gives the next value, 0 to maxValue.
    int next();

    std::uint32_t state() const { return current_; }

private:
    std::uint32_t current_ = 1; // the C runtime's state before any seed
};
