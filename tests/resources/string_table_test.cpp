/*
 * Checks the string table against the ranges in loadedStrings and against the constants that index
 * into it. The table must hold a non-empty text for each id in those ranges and no other id.
 * Sample texts must match exactly, including their misspellings. A missing id must throw a
 * SonabrixException whose message contains the id. The last test covers how '~' mnemonic markers
 * become the toolkit's '&' form.
 */
#include "StringTable.h"

#include "Ids.h"
#include "MusicTables.h"
#include "QStringPrinting.h"
#include "SonabrixException.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

// The table's order, which its lookup relies on, is checked where the table is compiled.

namespace {

// Each range counts last - first + 1 ids, both ends included; the sum equals the number of
// distinct ids only if no two ranges overlap.
int loadedStringCount() {
    int count = 0;
    for (const IdRange& range : loadedStrings) {
        count += range.last - range.first + 1;
    }
    return count;
}

TEST(StringTable, HoldsEveryStringTheProgramLoads) {
    for (const IdRange& range : loadedStrings) {
        for (int id = range.first; id <= range.last; ++id) {
            SCOPED_TRACE(id);
            // ASSERT ends the test at the first missing id, before loadString would throw for it.
            ASSERT_TRUE(hasString(id));
            EXPECT_FALSE(loadString(id).isEmpty());
        }
    }
}

TEST(StringTable, HoldsNothingElse) {
    int count = 0;
    // The scan covers ids 0 through 40000, so it must find exactly the ids the ranges hold.
    for (int id = 0; id <= 40000; ++id) {
        count += hasString(id) ? 1 : 0;
    }
    EXPECT_EQ(count, loadedStringCount());
}

// The ranges that the program indexes into are as long as what indexes them.
TEST(StringTable, RangesMatchWhatTheyName) {
    EXPECT_EQ(lastIntervalAnswer - firstIntervalAnswer + 1, 17); // 0 to 16 semitones
    EXPECT_EQ(lastIntervalName - firstIntervalName + 1, 17);
    EXPECT_EQ(lastInstrumentName - firstInstrumentName + 1, 128); // the General MIDI programs
    // Both the category names and the category answers must have one string per category.
    EXPECT_EQ(lastCategoryName - firstCategoryName + 1, categoryCount);
    EXPECT_EQ(lastCategoryAnswer - firstCategoryAnswer + 1, categoryCount);
}

// A few texts as the user reads them, slips included.
TEST(StringTable, TextsAsTheUserReadsThem) {
    // Each text is written in UTF-8 exactly as the user reads it, with its '~' markers.
    const std::pair<int, const char*> texts[] = {
        {mainWindowTitle, "Sonabrix"},
        {intervalAnswer(0), "~Unison"},
        {intervalAnswer(6), "dim 5th"},
        {intervalAnswer(16), "major ~10th"},
        {scaleCommand, "Scale"},
        {instrumentName(0), "Acoustic piano"},
        {instrumentName(21), "Accordian"},
        {instrumentName(22), "Harmmonica"},
        {instrumentName(44), "Tremelo strings"},
        {instrumentName(46), "orchestral harp"},
        {instrumentName(57), "Trombone"},
        {instrumentName(102), "Fx (echos)"},
        {instrumentName(116), "Taiko drom"},
        {instrumentName(126), "Applaus"},
        {instrumentName(127), "Gunshot"},
        {saveFileAsText, "Save file as"},
        {fileSavedText, "File saved as %s"},
        {helpWindowTitle, "Sonabrix Help"},
        {intervalName(6), "Diminished fifth"},
        {intervalName(16), "Major tenth"},
        {categoryName(1), "Dominant 7th"},
        {categoryName(3), "Half diminished"},
        // The program's own, blanks and slips included.
        {intervalScaleText, "Playing the scale from which intervals are choosen"},
        {previewText, "Playing a "},
        {chordPreviewText, " chord"},
        {playButtonText, "~Play"},
        {categoriesGroupText, "Scales and Chords"},
    };
    for (const auto& [id, text] : texts) {
        // PrintTo from QStringPrinting.h makes a failure show both texts rather than their bytes.
        EXPECT_EQ(loadString(id), QString::fromUtf8(text)) << id;
    }
}

TEST(StringTable, MissingIdThrowsNamingTheId) {
    // Each id lies just outside a range, plus 0 and -1, so that both ends of every range are
    // tested.
    for (const int id : {0, mainWindowTitle - 1, lastIntervalAnswer + 1, scaleCommand + 1,
                         lastInstrumentName + 1, saveFileAsText - 1, lastIntervalName + 1,
                         lastCategoryName + 1, firstOwnText - 1, lastOwnText + 1, -1}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(hasString(id));
        try {
            loadString(id);
            // This line is reached only if loadString returned without throwing.
            ADD_FAILURE() << "no exception";
        } catch (const SonabrixException& e) {
            // The message must contain the id in decimal; for -1 the test looks for "-1".
            EXPECT_NE(std::string(e.what()).find(std::to_string(id)), std::string::npos)
                << e.what();
        }
    }
}

TEST(StringTable, MnemonicTextForTheToolkit) {
    // '~' becomes '&', and a literal '&' is doubled so the toolkit shows one '&' instead of taking
    // it as a marker; withoutMnemonic only drops the '~'.
    EXPECT_EQ(mnemonicText(QStringLiteral("major ~10th")), QStringLiteral("major &10th"));
    EXPECT_EQ(mnemonicText(QStringLiteral("dim 5th")), QStringLiteral("dim 5th"));
    EXPECT_EQ(mnemonicText(QStringLiteral("Rock & ~Roll")), QStringLiteral("Rock && &Roll"));
    EXPECT_EQ(withoutMnemonic(QStringLiteral("m~inor 3rd")), QStringLiteral("minor 3rd"));
    EXPECT_EQ(withoutMnemonic(QStringLiteral("Half diminished")),
              QStringLiteral("Half diminished"));
}

} // namespace
