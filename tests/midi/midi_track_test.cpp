/*
 * Checks MidiTrack byte by byte. Each parameterized case builds a fresh track with chained setters
 * and compares hexOf(bytes()) with the expected text, so a failure shows two readable hex strings.
 * Separate suites pin down how delta times and variable-length quantities are encoded, how
 * out-of-range arguments are clamped so no data byte gets bit 7, and what write() puts around the
 * event bytes. Many cases start from buildTempoTrack so that a second call to a setter can be seen
 * replacing its earlier bytes in place rather than appending. The free writers writeVariableLength
 * and writeBigEndian16/32 are tested for their output and for the reference they return.
 */
#include "ByteStrings.h"
#include "MidiTrack.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Expected bytes after buildTempoTrack. The rewrite cases below differ from it only in the bytes
// of the one setting they change, and their length stays the same.
const char* const tempoTrackHex = "00 FF 58 04 04 02 18 08 00 FF 59 02 00 00 00 FF 51 03 15 16 05";
// Expected bytes of setName("T-Bone") followed by writeProgramAndVolume on a new track. The
// write() test reuses it inside a chunk.
const char* const nameAndProgramHex =
    "00 FF 21 01 00 00 FF 03 06 54 2D 42 6F 6E 65 00 C0 39 00 B0 07 7F 00 90";

// The order of the three setters fixes where each one's bytes sit in tempoTrackHex. The same track
// is returned so a case can chain one more setter and rewrite one of them.
MidiTrack& buildTempoTrack(MidiTrack& track) {
    return track.setTimeSignature(4, 2, 24, 8).setKeySignature(0, 0).setTempo(1381893);
}

// Joins count copies of pair with single spaces and no leading or trailing space, so ("61", 3)
// gives "61 61 61". A count of zero or less gives an empty string.
std::string repeatedHex(const std::string& pair, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "" : " ") + pair;
    }
    return text;
}

// One case for MidiTrackBytesTest: a name that gtest uses in the test name, a builder applied to a
// new track, and the expected hex text.
struct TrackCase {
    std::string name;
    std::function<void(MidiTrack&)> build;
    std::string expectedHex; // the whole event bytes afterwards
};

// Without this overload gtest would print a failing parameter as raw object bytes; here it prints
// only the case name.
void PrintTo(const TrackCase& c, std::ostream* out) {
    *out << c.name;
}

class MidiTrackBytesTest : public ::testing::TestWithParam<TrackCase> {};

// fromHex turns the expected text into bytes and hexOf formats them again, so both sides go
// through the same formatting and spacing in the text does not matter.
TEST_P(MidiTrackBytesTest, HoldsExactlyTheseEventBytes) {
    MidiTrack track;
    GetParam().build(track);
    EXPECT_EQ(hexOf(track.bytes()), hexOf(fromHex(GetParam().expectedHex)));
}

// gtest accepts only letters, digits and underscores in a parameter name, and a name must be
// unique within one instantiation.
std::string caseName(const ::testing::TestParamInfo<TrackCase>& info) {
    return info.param.name;
}

// In each RewrittenInPlace case the expected hex is as long as tempoTrackHex.
// ProgramRewrittenBehindNotes expects setProgram to change the program byte even after a note
// follows it. ProgramBlockWrittenOnce expects a second writeProgramAndVolume to add nothing.
// ClearKeepsProgram expects clear() to drop the note but keep program 5 for the next block.
// EmptyName expects a zero-length name to still be written.
const std::vector<TrackCase> metaEventCases = {
    {"TempoTrack", [](MidiTrack& t) { buildTempoTrack(t); }, tempoTrackHex},
    {"TempoRewrittenInPlace", [](MidiTrack& t) { buildTempoTrack(t).setTempo(499980); },
     "00 FF 58 04 04 02 18 08 00 FF 59 02 00 00 00 FF 51 03 07 A1 0C"},
    {"KeySignatureRewrittenInPlace",
     [](MidiTrack& t) { buildTempoTrack(t).setKeySignature(-2, 1); },
     "00 FF 58 04 04 02 18 08 00 FF 59 02 FE 01 00 FF 51 03 15 16 05"},
    {"TimeSignatureRewrittenInPlace",
     [](MidiTrack& t) { buildTempoTrack(t).setTimeSignature(3, 3, 36, 8); },
     "00 FF 58 04 03 03 24 08 00 FF 59 02 00 00 00 FF 51 03 15 16 05"},
    {"NameAndProgramBlock", [](MidiTrack& t) { t.setName("T-Bone").writeProgramAndVolume(); },
     nameAndProgramHex},
    {"ProgramRewrittenBehindNotes",
     [](MidiTrack& t) {
         // The note bytes stay after the program block; only the program byte changes, from the
         // default to 0.
         t.setName("T-Bone").writeProgramAndVolume().addNote(60, 100, 120).setProgram(0);
     },
     "00 FF 21 01 00 00 FF 03 06 54 2D 42 6F 6E 65 00 C0 00 00 B0 07 7F 00 90 3C 64 78 3C 00"},
    {"ProgramBlockWrittenOnce",
     [](MidiTrack& t) { t.writeProgramAndVolume().writeProgramAndVolume(); },
     "00 C0 39 00 B0 07 7F 00 90"},
    {"ClearKeepsProgram",
     [](MidiTrack& t) { t.setProgram(5).addNote(60, 100, 120).clear().writeProgramAndVolume(); },
     "00 C0 05 00 B0 07 7F 00 90"},
    {"EmptyName", [](MidiTrack& t) { t.setName(""); }, "00 FF 21 01 00 00 FF 03 00"},
};
// The same fixture is instantiated three times under different prefixes, so a case name only needs
// to be unique within its own list.
INSTANTIATE_TEST_SUITE_P(MidiTrackMeta, MidiTrackBytesTest, ::testing::ValuesIn(metaEventCases),
                         caseName);

// In the expected bytes, a chord strikes its tones one after another with zero deltas. It holds
// the last tone for the duration, then releases the tones in reverse order. An inversion of 1
// moves the root up an octave (60 becomes 72). An inversion equal to the tone count, as in
// MinorChordEveryToneRaised, raises every tone.
const std::vector<TrackCase> noteCases = {
    {"Note", [](MidiTrack& t) { t.addNote(60, 100, 120); }, "3C 64 78 3C 00"},
    {"TwoNotes", [](MidiTrack& t) { t.addTwoNotes(60, 67, 100, 120); },
     "3C 64 00 43 64 78 43 00 00 3C 00"},
    {"MelodicInterval",
     [](MidiTrack& t) { t.addNote(60, 100, 120).addDelta(0).addNote(64, 100, 120); },
     "3C 64 78 3C 00 00 40 64 78 40 00"},
    {"MajorChord", [](MidiTrack& t) { t.addChord(60, 0, 3, 0, 100, 120); },
     "3C 64 00 40 64 00 43 64 78 43 00 00 40 00 00 3C 00"},
    {"MajorChordFirstInversion", [](MidiTrack& t) { t.addChord(60, 0, 3, 1, 100, 120); },
     "48 64 00 40 64 00 43 64 78 43 00 00 40 00 00 48 00"},
    {"DominantSeventhSecondInversion", [](MidiTrack& t) { t.addChord(48, 1, 4, 2, 100, 120); },
     "3C 64 00 40 64 00 37 64 00 3A 64 78 3A 00 00 37 00 00 40 00 00 3C 00"},
    {"MinorChordEveryToneRaised", [](MidiTrack& t) { t.addChord(60, 2, 3, 3, 90, 60); },
     "48 5A 00 4B 5A 00 4F 5A 3C 4F 00 00 4B 00 00 48 00"},
    {"DiminishedFiveTones", [](MidiTrack& t) { t.addChord(48, 4, 5, 0, 100, 120); },
     "30 64 00 33 64 00 36 64 00 39 64 00 3C 64 78 3C 00 00 39 00 00 36 00 00 33 00 00 30 00"},
    {"HalfDiminishedFourTones", [](MidiTrack& t) { t.addChord(50, 3, 4, 0, 100, 120); },
     "32 64 00 35 64 00 38 64 00 3C 64 78 3C 00 00 38 00 00 35 00 00 32 00"},
    {"OneToneChordIsANote", [](MidiTrack& t) { t.addChord(60, 0, 1, 0, 100, 120); },
     "3C 64 78 3C 00"},
};
INSTANTIATE_TEST_SUITE_P(MidiTrackNotes, MidiTrackBytesTest, ::testing::ValuesIn(noteCases),
                         caseName);

// ticks is a plain int so that negative and over-wide values can be passed in. expectedHex is
// compared as raw text against hexOf, so it must use hexOf's exact spacing and letter case.
struct DeltaCase {
    int ticks;
    const char* expectedHex;
};

// Lets gtest name a failing case by its tick count.
void PrintTo(const DeltaCase& c, std::ostream* out) {
    *out << c.ticks << " ticks";
}

class MidiTrackDeltaTest : public ::testing::TestWithParam<DeltaCase> {};

// Only addDelta is called, so bytes() holds nothing but the encoded delta.
TEST_P(MidiTrackDeltaTest, AppendsTheVariableLengthQuantity) {
    MidiTrack track;
    track.addDelta(GetParam().ticks);
    EXPECT_EQ(hexOf(track.bytes()), GetParam().expectedHex);
}

// Per these cases, addDelta keeps only the low 16 bits of ticks: 65536 encodes like 0, 65537 like
// 1, and -1 like 65535. Groups of seven bits go most significant first, with bit 7 set on all but
// the last byte. For example, 200 = 1 × 128 + 72 gives 0x81 then 0x48.
INSTANTIATE_TEST_SUITE_P(MidiTrackDelta, MidiTrackDeltaTest,
                         ::testing::Values(DeltaCase{0, "00"}, DeltaCase{127, "7F"},
                                           DeltaCase{128, "81 00"}, DeltaCase{200, "81 48"},
                                           DeltaCase{16383, "FF 7F"}, DeltaCase{16384, "81 80 00"},
                                           DeltaCase{65535, "83 FF 7F"}, DeltaCase{65536, "00"},
                                           DeltaCase{65537, "01"}, DeltaCase{-1, "83 FF 7F"}));

// Values that do not fit their byte: no data byte may ever carry bit 7, and a tempo too slow
// for three bytes becomes the slowest they hold.
const std::vector<TrackCase> safeFormCases = {
    {"TempoOf2To24IsTheLargest", [](MidiTrack& t) { t.setTempo(1u << 24); },
     "00 FF 51 03 FF FF FF"},
    {"TempoAbove2To24IsNotItsLowBits", [](MidiTrack& t) { t.setTempo((1u << 24) + 5); },
     "00 FF 51 03 FF FF FF"},
    {"LargestTempoThatFits", [](MidiTrack& t) { t.setTempo(0xFFFFFF); }, "00 FF 51 03 FF FF FF"},
    {"LargestUnsignedTempo", [](MidiTrack& t) { t.setTempo(UINT32_MAX); }, "00 FF 51 03 FF FF FF"},
    {"TooLargeTempoRewrittenInPlace", [](MidiTrack& t) { buildTempoTrack(t).setTempo(20000000); },
     "00 FF 58 04 04 02 18 08 00 FF 59 02 00 00 00 FF 51 03 FF FF FF"},
    {"NoteAbove127", [](MidiTrack& t) { t.addNote(128, 200, 300); }, "7F 7F 7F 7F 00"},
    {"NoteBelow0", [](MidiTrack& t) { t.addNote(-1, -100, INT_MIN); }, "00 00 00 00 00"},
    {"TwoNotesOutOfRange", [](MidiTrack& t) { t.addTwoNotes(-3, 130, 255, 128); },
     "00 7F 00 7F 7F 7F 7F 00 00 00 00"},
    {"ProgramAbove127", [](MidiTrack& t) { t.setProgram(128); }, "00 C0 7F 00 B0 07 7F 00 90"},
    {"ProgramBelow0", [](MidiTrack& t) { t.setProgram(INT_MIN); }, "00 C0 00 00 B0 07 7F 00 90"},
    {"NameCutTo127Bytes", [](MidiTrack& t) { t.setName(std::string(200, 'a')); },
     "00 FF 21 01 00 00 FF 03 7F " + repeatedHex("61", 127)},
    {"NameOf127BytesKept", [](MidiTrack& t) { t.setName(std::string(127, 'b')); },
     "00 FF 21 01 00 00 FF 03 7F " + repeatedHex("62", 127)},
    {"ChordWithNoTonesHasOne", [](MidiTrack& t) { t.addChord(60, 0, 0, 0, 100, 120); },
     "3C 64 78 3C 00"},
    {"ChordWithNineTonesHasFive", [](MidiTrack& t) { t.addChord(60, 0, 9, 0, 100, 120); },
     "3C 64 00 40 64 00 43 64 00 47 64 00 4A 64 78 4A 00 00 47 00 00 43 00 00 40 00 00 3C 00"},
    {"CategoryBelow0IsMajor", [](MidiTrack& t) { t.addChord(60, -1, 3, 0, 100, 120); },
     "3C 64 00 40 64 00 43 64 78 43 00 00 40 00 00 3C 00"},
    {"CategoryAbove4IsDiminished", [](MidiTrack& t) { t.addChord(60, 99, 3, 0, 100, 120); },
     "3C 64 00 3F 64 00 42 64 78 42 00 00 3F 00 00 3C 00"},
    {"InversionAboveTonesRaisesAll", [](MidiTrack& t) { t.addChord(60, 0, 3, 7, 100, 120); },
     "48 64 00 4C 64 00 4F 64 78 4F 00 00 4C 00 00 48 00"},
    {"NegativeInversionIsRootPosition", [](MidiTrack& t) { t.addChord(60, 0, 3, -1, 100, 120); },
     "3C 64 00 40 64 00 43 64 78 43 00 00 40 00 00 3C 00"},
    {"ChordKeysAbove127", [](MidiTrack& t) { t.addChord(125, 0, 3, 0, 100, 120); },
     "7D 64 00 7F 64 00 7F 64 78 7F 00 00 7F 00 00 7D 00"},
    {"ChordOnLargestRoot", [](MidiTrack& t) { t.addChord(INT_MAX, 0, 2, 2, 100, 120); },
     "7F 64 00 7F 64 78 7F 00 00 7F 00"},
    {"ChordVelocityAndDurationOutOfRange", [](MidiTrack& t) { t.addChord(60, 0, 3, 0, 500, -1); },
     "3C 7F 00 40 7F 00 43 7F 00 43 00 00 40 00 00 3C 00"},
};
INSTANTIATE_TEST_SUITE_P(MidiTrackSafeForms, MidiTrackBytesTest, ::testing::ValuesIn(safeFormCases),
                         caseName);

// const checks that program() and bytes() can be called on a const track. 57 is the program the
// other cases get when setProgram is never called.
TEST(MidiTrack, NewTrackHasProgram57AndNoEvents) {
    const MidiTrack track;
    EXPECT_EQ(track.program(), 57);
    EXPECT_TRUE(track.bytes().empty());
}

// The setter stores the clamped value, so program() reads back 127 or 0 rather than the argument.
// clear() does not reset the program.
TEST(MidiTrack, ProgramIsStoredClamped) {
    MidiTrack track;
    EXPECT_EQ(track.setProgram(300).program(), 127);
    EXPECT_EQ(track.setProgram(-1).program(), 0);
    EXPECT_EQ(track.setProgram(41).clear().program(), 41);
}

// bytes() is empty, yet the big-endian length field reads 4: it counts the four closing bytes that
// write() adds after the events.
TEST(MidiTrack, EmptyTrackWritesTwelveBytes) {
    std::ostringstream out;
    MidiTrack().write(out);
    EXPECT_EQ(hexOf(out.str()), "4D 54 72 6B 00 00 00 04 00 FF 2F 00");
}

// write() must add its closing bytes only to the stream and never to the track. Writing twice
// gives equal output, and bytes() matches the snapshot taken before. The length 0x21 = 33 is 24
// bytes of name and program, 5 note bytes and 4 closing bytes.
TEST(MidiTrack, WritesChunkWithLengthAndEndOfTrackAndStaysUnchanged) {
    MidiTrack track;
    track.setName("T-Bone").writeProgramAndVolume().addNote(60, 100, 120);
    const std::string before = track.bytes();
    std::ostringstream first;
    std::ostringstream second;
    track.write(first).write(second);
    EXPECT_EQ(hexOf(first.str()),
              hexOf(fromHex("4D 54 72 6B 00 00 00 21 " + std::string(nameAndProgramHex) +
                            " 3C 64 78 3C 00 00 FF 2F 00")));
    EXPECT_EQ(first.str(), second.str());
    EXPECT_EQ(track.bytes(), before);
}

// After setKeySignature, second's tempo bytes sit at a different offset than first's. Rewriting
// second's tempo must find its own bytes and must leave first untouched.
TEST(MidiTrack, TwoTracksKeepTheirOwnPrefixes) {
    MidiTrack first;
    MidiTrack second;
    first.setTempo(499980);
    second.setKeySignature(0, 0).setTempo(1381893);
    second.setTempo(1000000);
    EXPECT_EQ(hexOf(first.bytes()), "00 FF 51 03 07 A1 0C");
    EXPECT_EQ(hexOf(second.bytes()), "00 FF 59 02 00 00 00 FF 51 03 0F 42 40");
}

struct VariableLengthCase {
    std::uint32_t value;
    const char* expectedHex;
};

void PrintTo(const VariableLengthCase& c, std::ostream* out) {
    *out << c.value;
}

class MidiTrackVariableLengthTest : public ::testing::TestWithParam<VariableLengthCase> {};

// The variable-length writer is a free function that appends behind whatever the track already
// holds. It returns the same track object, which is checked by address.
TEST_P(MidiTrackVariableLengthTest, AppendsGroupsOfSevenBitsMostSignificantFirst) {
    MidiTrack track;
    track.setTempo(499980);
    MidiTrack& result = writeVariableLength(GetParam().value, track);
    EXPECT_EQ(&result, &track);
    EXPECT_EQ(hexOf(track.bytes()), std::string("00 FF 51 03 07 A1 0C ") + GetParam().expectedHex);
}

// A Standard MIDI File allows at most four bytes, 0x0FFFFFFF; anything larger is written as that.
INSTANTIATE_TEST_SUITE_P(MidiTrackVariableLength, MidiTrackVariableLengthTest,
                         ::testing::Values(VariableLengthCase{0, "00"},
                                           VariableLengthCase{127, "7F"},
                                           VariableLengthCase{128, "81 00"},
                                           VariableLengthCase{65535, "83 FF 7F"},
                                           VariableLengthCase{0x1FFFFF, "FF FF 7F"},
                                           VariableLengthCase{0x200000, "81 80 80 00"},
                                           VariableLengthCase{0x0FFFFFFF, "FF FF FF 7F"},
                                           VariableLengthCase{0x10000000, "FF FF FF 7F"},
                                           VariableLengthCase{UINT32_MAX, "FF FF FF 7F"}));

// Both writers return the stream they were given, so calls nest. The inner writeBigEndian32(6,
// result) runs before the outer writeBigEndian16 writes to its result. The final 0xFFFF checks
// that the top bit of each byte survives.
TEST(MidiTrackBigEndian, WritesMostSignificantByteFirst) {
    std::ostringstream out;
    std::ostream& result = writeBigEndian32(0x0A0B0C0D, out);
    writeBigEndian16(0x0102, writeBigEndian32(6, result));
    writeBigEndian16(0xFFFF, out);
    EXPECT_EQ(&result, &out);
    EXPECT_EQ(hexOf(out.str()), "0A 0B 0C 0D 00 00 00 06 01 02 FF FF");
}

// A stream built on a null buffer cannot store any byte, so after both nested writers run it must
// still report bad().
TEST(MidiTrackBigEndian, AFailingPutMarksTheStreamBad) {
    std::ostream nowhere(nullptr);
    writeBigEndian16(1, writeBigEndian32(1, nowhere));
    EXPECT_TRUE(nowhere.bad());
}

} // namespace
