/*
 * Keeps the score counts saturating and moves them to and from a plain text file of
 * whitespace-separated decimal numbers. formatScoreFile writes one line per interval: the correct
 * and tries counts, then that interval's confusion row. The chord confusion rows follow, then the
 * scale confusion rows. parseScoreFile reads the numbers back through NumberReader in exactly that
 * order, so any change to one function must be made in the other.
 */
#include "ScoreTables.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>

// Adds in 64 bits and clamps to the int32 range, so a count sticks at the limit instead of
// wrapping. Example: 2147483647 + 1 stays 2147483647.
std::int32_t addCounts(std::int32_t count, std::int32_t added) {
    const std::int64_t sum = std::int64_t{count} + added;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Both fields go through addCounts, so merging two score pairs cannot overflow either count.
ScorePair& ScorePair::operator+=(const ScorePair& other) {
    correct = addCounts(correct, other.correct);
    tries = addCounts(tries, other.tries);
    return *this;
}

// Zeroing the bytes gives integer zeros. The score pairs are left as they are.
void ScoreTables::clearConfusion() {
    std::memset(intervalConfusion, 0, sizeof intervalConfusion);
    std::memset(chordConfusion, 0, sizeof chordConfusion);
    std::memset(scaleConfusion, 0, sizeof scaleConfusion);
}

namespace {

// Writes the value in decimal followed by one space. Sixteen characters are enough for any int32,
// whose longest form is eleven characters including the sign.
void appendNumber(std::string& text, std::int32_t value) {
    char digits[16];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    text.append(digits, result.ptr);
    text += ' ';
}

// The last number's trailing space stays in place, so every line ends in a space followed by CRLF.
void appendLine(std::string& text, const std::int32_t* values, int count) {
    for (int i = 0; i < count; ++i) {
        appendNumber(text, values[i]);
    }
    text += "\r\n";
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Hands out the file's numbers one by one until the first token that is not one.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : rest_(text) {}

    // Skips blanks, takes the following run of non-blank characters as one token, and parses that
    // token whole. Once a token fails, every later call returns false without reading further.
    bool next(std::int32_t& value) {
        if (stopped_) {
            return false;
        }
        while (!rest_.empty() && isBlank(rest_.front())) {
            rest_.remove_prefix(1);
        }
        std::size_t length = 0;
        while (length < rest_.size() && !isBlank(rest_[length])) {
            ++length;
        }
        std::string_view token = rest_.substr(0, length);
        rest_.remove_prefix(length);
        // A leading plus is a sign the way a C++ stream reads numbers; from_chars takes only minus.
        if (token.size() > 1 && token.front() == '+' && token[1] != '-') {
            token.remove_prefix(1);
        }
        std::int32_t parsed = 0;
        const auto result = std::from_chars(token.data(), token.data() + token.size(), parsed);
        if (token.empty() || result.ec != std::errc{} ||
            result.ptr != token.data() + token.size()) {
            stopped_ = true; // the end, junk, or a number beyond 32 bits
            return false;
        }
        value = std::max(parsed, 0); // a count below 0 is none
        return true;
    }

private:
    std::string_view rest_;
    bool stopped_ = false;
};

} // namespace

std::string formatScoreFile(const ScoreTables& tables) {
    std::string text;
    text.reserve(1024);
    for (int k = 0; k < intervalCount; ++k) {
        appendNumber(text, tables.scores[k].correct);
        appendNumber(text, tables.scores[k].tries);
        appendLine(text, tables.intervalConfusion[k], intervalCount);
    }
    for (const auto& row : tables.chordConfusion) {
        appendLine(text, row, categoryCount);
    }
    for (const auto& row : tables.scaleConfusion) {
        appendLine(text, row, categoryCount);
    }
    return text;
}

// Returns false at the first missing or unreadable number. The counts read before it stay in
// tables, and everything after it is 0.
bool parseScoreFile(std::string_view text, ScoreTables& tables) {
    // Whatever the file does not hold is 0, the score pairs too: a defined start rather than
    // what an earlier file left behind.
    tables = ScoreTables{};
    NumberReader reader(text);
    for (int k = 0; k < intervalCount; ++k) {
        if (!reader.next(tables.scores[k].correct) || !reader.next(tables.scores[k].tries)) {
            return false;
        }
        for (auto& count : tables.intervalConfusion[k]) {
            if (!reader.next(count)) {
                return false;
            }
        }
    }
    // The chord table is read in full before the scale table, matching the order in which
    // formatScoreFile writes them.
    for (auto* table : {&tables.chordConfusion, &tables.scaleConfusion}) {
        for (auto& row : *table) {
            for (auto& count : row) {
                if (!reader.next(count)) {
                    return false;
                }
            }
        }
    }
    return true;
}
