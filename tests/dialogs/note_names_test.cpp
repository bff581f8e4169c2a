/*
 * Checks the note-name table, the clamped lookups into it and into the interval names, and how
 * note-range settings and slider ids turn into NoteRangeArms.
 */
#include "NoteNames.h"
#include "NoteRangeLinks.h"
#include "QStringPrinting.h"
#include "StringTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(NoteNames, FlatsAndOctaveDigits) {
    EXPECT_STREQ(noteNames[0], "C0");
    EXPECT_STREQ(noteNames[1], "Db0");
    EXPECT_STREQ(noteNames[11], "B0");
    EXPECT_STREQ(noteNames[12], "C1");
    EXPECT_STREQ(noteNames[48], "C4");
    EXPECT_STREQ(noteNames[60], "C5");
    EXPECT_STREQ(noteNames[61], "Db5");
    EXPECT_STREQ(noteNames[110], "D9");
    EXPECT_STREQ(noteNames[112], "E9");
    // The expected names are built from pitch class note % 12 and octave note / 12, using flats
    // only.
    static const char* const pitchClasses[] = {"C",  "Db", "D",  "Eb", "E",  "F",
                                               "Gb", "G",  "Ab", "A",  "Bb", "B"};
    for (int note = 0; note < noteNameCount; ++note) {
        const std::string expected =
            std::string(pitchClasses[note % 12]) + std::to_string(note / 12);
        EXPECT_EQ(noteNames[note], expected) << note;
        EXPECT_EQ(std::strchr(noteNames[note], '#'), nullptr);
    }
}

TEST(NoteNames, NoteNameStaysInsideTheTable) {
    EXPECT_EQ(noteName(48).toStdString(), "C4");
    // Notes below 0 give the first name and notes above 112 the last; INT_MIN is written as
    // −2147483647 − 1 because 2147483648 does not fit in int.
    EXPECT_EQ(noteName(-1).toStdString(), "C0");
    EXPECT_EQ(noteName(113).toStdString(), "E9");
    EXPECT_EQ(noteName(-2147483647 - 1).toStdString(), "C0");
    EXPECT_EQ(noteName(2147483647).toStdString(), "E9");
}

TEST(IntervalNames, TickNamesTheIntervalOfOneMoreSemitone) {
    // Index k names k + 1 semitones, and indices are clamped to those naming 1 and 16.
    EXPECT_EQ(loadString(intervalNameId(0)).toStdString(), "Minor second");
    EXPECT_EQ(loadString(intervalNameId(12)).toStdString(), "Minor ninth");
    EXPECT_EQ(loadString(intervalNameId(15)).toStdString(), "Major tenth");
    EXPECT_EQ(intervalNameId(-5), intervalName(1));
    EXPECT_EQ(intervalNameId(99), intervalName(16));
}

TEST(NoteRangeLinks, OnlyKnownSlidersAreHandled) {
    const NoteRangeArms arms{48, 61, 12};
    // An id other than a slider's is not handled.
    const NoteRangeLink other = linkNoteRange(okButtonId, {50, 40, 15});
    EXPECT_FALSE(other.handled);
    EXPECT_FALSE(other.pushed());
    const NoteRangeLink wide = linkNoteRange(lowestSliderId, arms);
    EXPECT_TRUE(wide.handled);
    EXPECT_FALSE(wide.pushed());
    EXPECT_EQ(wide.arms, arms);
}

TEST(NoteRangeLinks, ArmsForSettingsClampToTheScales) {
    // Notes are clamped to 0 through 112, and the third value is one less, clamped to 0 through
    // 15: 13 → 12, 17 → 15, INT_MIN → 0.
    EXPECT_EQ(armsForSettings(48, 61, 13), (NoteRangeArms{48, 61, 12}));
    EXPECT_EQ(armsForSettings(-1, 113, 17), (NoteRangeArms{0, 112, 15}));
    EXPECT_EQ(armsForSettings(0, 0, -2147483647 - 1), (NoteRangeArms{0, 0, 0}));
}

} // namespace
