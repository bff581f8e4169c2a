// Any bytes as a score file. What the reader makes of them must not depend on the counts it
// replaces, must be written in the file's fixed form and read back to the same counts, and
// nothing may be raised but our own exception.
#include "FuzzCheck.h"
#include "ScoreFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Each of the 17 intervals has its two score counts and its row of answers; then the chord and
// scale tables, one row a line.
constexpr int lineCount = intervalCount + 2 * categoryCount;
constexpr int numberCount = intervalCount * (2 + intervalCount) + 2 * categoryCount * categoryCount;

bool sameCounts(const ScoreTables& a, const ScoreTables& b) {
    const auto sameTable = [](const auto& x, const auto& y) {
        return std::equal(std::begin(x), std::end(x), std::begin(y),
                          [](const auto& row, const auto& other) {
                              return std::equal(std::begin(row), std::end(row), std::begin(other));
                          });
    };
    return a.scores == b.scores && sameTable(a.intervalConfusion, b.intervalConfusion) &&
           sameTable(a.chordConfusion, b.chordConfusion) &&
           sameTable(a.scaleConfusion, b.scaleConfusion);
}

// A number as the writer puts it: decimal, a minus only before a value below 0, no leading 0.
bool isWrittenNumber(std::string_view token) {
    if (token.starts_with('-')) {
        token.remove_prefix(1);
        if (token == "0") {
            return false;
        }
    }
    return !token.empty() &&
           std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           (token.size() == 1 || token.front() != '0');
}

// Lines ended by CR LF and numbers each followed by one blank, nothing else.
void checkFixedForm(const std::string& text) {
    int lines = 0;
    int numbers = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        FUZZ_CHECK(end != std::string::npos);
        std::string_view line(text.data() + at, end - at);
        FUZZ_CHECK(line.ends_with(' '));
        while (!line.empty()) {
            const std::size_t blank = line.find(' ');
            FUZZ_CHECK(isWrittenNumber(line.substr(0, blank)));
            line.remove_prefix(blank + 1);
            ++numbers;
        }
        ++lines;
        at = end + 2;
    }
    FUZZ_CHECK(lines == lineCount);
    FUZZ_CHECK(numbers == numberCount);
}

// Counts an earlier file left, so that a reader which kept any of them would show.
ScoreTables leftovers() {
    ScoreTables tables;
    for (auto& pair : tables.scores) {
        pair = {7, 11};
    }
    tables.intervalConfusion[16][0] = 13;
    tables.chordConfusion[4][0] = 17;
    tables.scaleConfusion[0][4] = 19;
    return tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ScoreTables first = leftovers();
    raisesOnlyOurs([&] { parseScoreFile(text, first); }, [](const SonabrixException&) {});
    ScoreTables fromZeros;
    raisesOnlyOurs([&] { parseScoreFile(text, fromZeros); }, [](const SonabrixException&) {});
    FUZZ_CHECK(sameCounts(first, fromZeros)); // every count not read is 0

    const std::string written = formatScoreFile(first);
    checkFixedForm(written);

    ScoreTables second = leftovers();
    const bool read =
        raisesOnlyOurs([&] { parseScoreFile(written, second); }, [](const SonabrixException&) {});
    FUZZ_CHECK(read); // what we write, we read
    FUZZ_CHECK(sameCounts(first, second));
    FUZZ_CHECK(formatScoreFile(second) == written);
    return 0;
}
