#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "MusicTables.h"

// The score of one asked interval.
struct ScorePair {
    std::int32_t correct = 0;
    std::int32_t tries = 0;

    // Field by field, each held at the 32-bit bounds (see addCounts).
    ScorePair& operator+=(const ScorePair& other);
    friend bool operator==(const ScorePair&, const ScorePair&) = default;
};

// The interval answers, unison (0) to major tenth (16).
inline constexpr int intervalCount = 17;

// A count plus another, held at the 32-bit bounds: a count at 2147483647 stays there instead of
// wrapping round to a negative one.
std::int32_t addCounts(std::int32_t count, std::int32_t added);

// Every count the program keeps between runs, in the score file's order.
struct ScoreTables {
    std::array<ScorePair, intervalCount> scores{};
    std::int32_t intervalConfusion[intervalCount][intervalCount]{}; // [asked][answered]
    std::int32_t chordConfusion[categoryCount][categoryCount]{};
    std::int32_t scaleConfusion[categoryCount][categoryCount]{};

    void clearConfusion();
};

// The score file's text: 27 lines ended by CR LF, each number followed by one blank.
std::string formatScoreFile(const ScoreTables& tables);

// Reads whitespace-separated signed decimal numbers in file order, a negative one as 0 (no count
// is below it). Reading stops for good at the end or at the first token that is not a number
// fitting 32 bits; every count not read is then 0, the score pairs included. Gives whether all
// 373 numbers were read.
bool parseScoreFile(std::string_view text, ScoreTables& tables);
