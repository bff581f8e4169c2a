#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "MusicTables.h"

class QString;

// The score of one asked interval.
struct ScorePair {
    std::int32_t correct = 0;
    std::int32_t tries = 0;

    // Field by field; the counts wrap instead of overflowing (only a hand-edited file gets there).
    ScorePair& operator+=(const ScorePair& other);
    friend bool operator==(const ScorePair&, const ScorePair&) = default;
};

// The interval answers, unison (0) to major tenth (16).
inline constexpr int intervalCount = 17;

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

// Reads whitespace-separated signed decimal numbers in file order. Reading stops for good at the
// end or at the first token that is not a number fitting 32 bits; every count not read is then 0,
// the score pairs included.
void parseScoreFile(std::string_view text, ScoreTables& tables);

// Replaces the file atomically: when anything fails, the earlier file stays as it was. Gives
// whether the file was written.
bool saveScoreFile(const QString& path, const ScoreTables& tables);

// A file that cannot be opened clears the confusion counts, keeps the score pairs and gives false.
bool loadScoreFile(const QString& path, ScoreTables& tables);
