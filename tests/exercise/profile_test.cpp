/*
 * Tests Profile, which keeps integer settings under a named group in a text file of key=value
 * lines, each value written as eight hex digits. setApplicationName must come before any read or
 * write. Changes are held until close or destruction writes the file. Lines the profile does not
 * own keep their bytes, and a failed write leaves the earlier file in place. Each failure is
 * raised as a SonabrixException whose single line starts with PrfOpenProfile:,
 * PrfQueryProfileData: or PrfWriteProfileData:.
 */
#include <gtest/gtest.h>

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "Profile.h"
#include "QStringPrinting.h"
#include "SonabrixException.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <climits>
#include <functional>
#include <utility>
#include <vector>

namespace {

// This is the group every test reads and writes; it appears in the file as this name in brackets.
const QString application = QStringLiteral("Sonabrix");

// The one text line of the exception that the call raises, or "<nothing raised>".
std::string raisedText(const std::function<void()>& call) {
    try {
        call();
    } catch (const SonabrixException& error) {
        // A Profile failure must be recoverable and carry exactly one line. A mismatch here fails
        // the test but still returns the text for the caller's check.
        EXPECT_TRUE(error.isRecoverable());
        EXPECT_EQ(error.textCount(), 1u);
        return error.text(0);
    }
    return "<nothing raised>";
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // The text must run past the prefix, so a message made of the prefix alone does not count as a
    // match.
    return text.compare(0, prefix.size(), prefix) == 0 && text.size() > prefix.size();
}

// Each test works in its own temporary directory; path() joins a file name onto it.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name = "Sonabrix.ini") const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// Each value is checked both ways, written and read back. For example, 0x12345678 becomes
// "78563412", bytes from least significant up, each as two upper-case digits. Reading also takes
// lower case.
TEST(ProfileValue, FourBytesLeastSignificantFirstInUpperCaseHex) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {2107, "3B080000"}, {-1, "FFFFFFFF"},      {0, "00000000"},       {1, "01000000"},
        {13, "0D000000"},   {INT_MIN, "00000080"}, {INT_MAX, "FFFFFF7F"}, {0x12345678, "78563412"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(profileValueText(value), QString::fromLatin1(text)) << value;
        EXPECT_EQ(profileValue(QString::fromLatin1(text)), value) << text;
    }
    EXPECT_EQ(profileValue(u"3b080000"), 2107);
}

// Only exactly eight hex digits parse, with no sign, prefix or blank; anything else reads as
// nullopt.
TEST(ProfileValue, AnythingButEightHexDigitsIsRefused) {
    for (const char* text : {"", "3B08000", "3B0800000", "3B08000G", " 3B08000", "+3B08000",
                             "-1000000", "0x3B0800", "3B08 000"}) {
        EXPECT_EQ(profileValue(QString::fromLatin1(text)), std::nullopt) << '"' << text << '"';
    }
}

// A failed read of a missing file still lets close create it, with no bytes in it.
TEST_F(ProfileTest, AMissingFileIsCreatedEmpty) {
    {
        Profile profile(path());
        profile.setApplicationName(application);
        EXPECT_TRUE(startsWith(raisedText([&] { profile.integerWithKey("HarmonicIntervals"); }),
                               "PrfQueryProfileData:"));
        profile.close();
    }
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(readFile(path()), QByteArray());
}

// Keys are written in the order they were added, under one group header, with "\n" line ends.
TEST_F(ProfileTest, AllValuesRoundTripInOneGroupOneLinePerKey) {
    const std::vector<std::pair<QString, std::int32_t>> values = {
        {"HarmonicIntervals", 1}, {"ArpeggioChords", 0},       {"Tempo", 120},
        {"MaxInterval", 13},      {"LowestNote", 48},          {"HighestNote", 61},
        {"Volume", 100},          {"Duration", 120},           {"Instrument", 57},
        {"LearningMode", 2107},   {"ScaleMode", -1},           {"Tones", INT_MIN},
        {"Inversion", 3},         {"ScaleDirection", INT_MAX}, {"ScaleNotes", 10},
    };
    {
        Profile profile(path());
        profile.setApplicationName(application);
        for (const auto& [key, value] : values) {
            profile.addOrReplaceElementWithKey(key, value);
        }
        profile.close();
    }
    EXPECT_EQ(readFile(path()), QByteArray("[Sonabrix]\n"
                                           "HarmonicIntervals=01000000\n"
                                           "ArpeggioChords=00000000\n"
                                           "Tempo=78000000\n"
                                           "MaxInterval=0D000000\n"
                                           "LowestNote=30000000\n"
                                           "HighestNote=3D000000\n"
                                           "Volume=64000000\n"
                                           "Duration=78000000\n"
                                           "Instrument=39000000\n"
                                           "LearningMode=3B080000\n"
                                           "ScaleMode=FFFFFFFF\n"
                                           "Tones=00000080\n"
                                           "Inversion=03000000\n"
                                           "ScaleDirection=FFFFFF7F\n"
                                           "ScaleNotes=0A000000\n"));

    // A fresh Profile reads each value back, including the INT_MIN and INT_MAX extremes.
    Profile reread(path());
    reread.setApplicationName(application);
    for (const auto& [key, value] : values) {
        EXPECT_EQ(reread.integerWithKey(key), value) << key.toStdString();
    }
}

// Reads come only from the own group, so Tempo reads 2, not the other group's 1. A replaced key
// keeps its place, and a new key goes at the end of the own group, before the blank line. The
// rewrite turns "\r\n" into "\n".
TEST_F(ProfileTest, ReplacingAKeyKeepsOneLineAndOtherGroupsStay) {
    writeFile(path(), "[Other]\r\nTempo=01000000\r\n\r\n[Sonabrix]\r\nTempo=02000000\r\n"
                      "Volume=64000000\r\n\r\n[Last]\r\nx=1\r\n");
    {
        Profile profile(path());
        profile.setApplicationName(application);
        EXPECT_EQ(profile.integerWithKey("Tempo"), 2);
        profile.addOrReplaceElementWithKey("Tempo", 300);
        profile.addOrReplaceElementWithKey("Inversion", 3);
        profile.close();
    }
    EXPECT_EQ(readFile(path()), QByteArray("[Other]\nTempo=01000000\n\n[Sonabrix]\n"
                                           "Tempo=2C010000\nVolume=64000000\nInversion=03000000\n"
                                           "\n[Last]\nx=1\n"));
}

// Lines the profile leaves alone are written back byte for byte, including bytes that are not
// valid UTF-8.
TEST_F(ProfileTest, LinesThatAreNotOursKeepTheirBytesWhateverTheirEncoding) {
    // A Latin-1 comment, a stray 0xFF, and UTF-8 text, in another group and in ours.
    const QByteArray others("; R\xE9glages\n[Other]\nName=\xFF\xFE\n"
                            "[Sonabrix]\nNote=caf\xC3\xA9\n");
    writeFile(path(), others + "Tempo=02000000\n");
    {
        Profile profile(path());
        profile.setApplicationName(application);
        profile.addOrReplaceElementWithKey("Tempo", 300);
        profile.close();
    }
    EXPECT_EQ(readFile(path()), others + "Tempo=2C010000\n");
}

// Only complete, well-formed keys in the own group read. Volume lies in another group, "12" is too
// short, "G" is no hex digit, and key case must match. Blanks around a key or value are trimmed.
TEST_F(ProfileTest, MissingKeysAndBadValuesAreFailedReads) {
    writeFile(path(), "[Other]\nVolume=64000000\n[Sonabrix]\nTempo=12\nMaxInterval=0D00000G\n"
                      "Duration=78000000\nHighestNote = 3d000000 \n");
    Profile profile(path());
    profile.setApplicationName(application);
    EXPECT_EQ(profile.integerWithKey("Duration"), 120);
    EXPECT_EQ(profile.integerWithKey("HighestNote"), 61); // blanks around either part are fine
    for (const char* key : {"Tempo", "MaxInterval", "Volume", "LowestNote", "duration"}) {
        const std::string text = raisedText([&] { profile.integerWithKey(key); });
        EXPECT_TRUE(startsWith(text, "PrfQueryProfileData:")) << key << ": " << text;
    }
}

// Without a group name, both reading and writing raise.
TEST_F(ProfileTest, WithoutADefaultApplicationNothingIsReadOrWritten) {
    Profile profile(path());
    EXPECT_TRUE(
        startsWith(raisedText([&] { profile.integerWithKey("Tempo"); }), "PrfQueryProfileData:"));
    EXPECT_TRUE(startsWith(raisedText([&] { profile.addOrReplaceElementWithKey("Tempo", 1); }),
                           "PrfWriteProfileData:"));
}

// Keys that would corrupt a line or open a group are refused on write: empty, holding '=' or a
// newline, bracketed, or starting with a blank.
TEST_F(ProfileTest, KeysThatWouldBreakTheFileAreRefused) {
    Profile profile(path());
    profile.setApplicationName(application);
    for (const char* key : {"", "a=b", "a\nb", "[x]", " Tempo"}) {
        EXPECT_TRUE(startsWith(raisedText([&] { profile.addOrReplaceElementWithKey(key, 1); }),
                               "PrfWriteProfileData:"))
            << key;
    }
}

// Opening fails in the constructor for a directory or a path under a missing directory, and no
// directory is created.
TEST_F(ProfileTest, AProfileThatCannotBeOpenedRaisesPrfOpenProfile) {
    QDir(dir.path()).mkdir("a directory");
    for (const QString& unopenable :
         {path("a directory"), path("no such directory/Sonabrix.ini")}) {
        const std::string text = raisedText([&] { Profile profile(unopenable); });
        EXPECT_TRUE(startsWith(text, "PrfOpenProfile:")) << text;
    }
    EXPECT_FALSE(QFile::exists(path("no such directory")));
}

// The write fails at close, with the file path and ": " after the prefix. A second close raises
// nothing.
TEST_F(ProfileTest, AFailedWriteRaisesPrfWriteProfileDataOnce) {
    const QString inner = path("gone");
    ASSERT_TRUE(QDir(dir.path()).mkdir("gone"));
    const QString file = inner + "/Sonabrix.ini";
    Profile profile(file);
    profile.setApplicationName(application);
    profile.addOrReplaceElementWithKey("Tempo", 1);
    ASSERT_TRUE(QDir(inner).removeRecursively()); // the directory vanishes before the write
    const std::string text = raisedText([&] { profile.close(); });
    EXPECT_TRUE(startsWith(text, "PrfWriteProfileData:" + file.toStdString() + ": ")) << text;
    EXPECT_EQ(raisedText([&] { profile.close(); }), "<nothing raised>");
}

// A directory the user may not write in, holding a profile that anyone may write: the profile
// is written in place.
TEST(ProfileInPlace, AProfileInADirectoryThatTakesNoNewFileIsWrittenInPlace) {
    UnwritableDirectory dir;
    ASSERT_TRUE(dir.valid);
    const QString path = dir.filePath("Sonabrix.ini");
    ASSERT_TRUE(dir.addFile("Sonabrix.ini", "[Sonabrix]\nTempo=01000000\n"));
    // The lambda reports whether open, write and close went through without an exception while the
    // directory takes no new file.
    EXPECT_TRUE(dir.runLocked([&] {
        try {
            Profile profile(path);
            profile.setApplicationName(application);
            profile.addOrReplaceElementWithKey("Tempo", 120);
            profile.close();
            return true;
        } catch (const SonabrixException&) {
            return false;
        }
    }));
    EXPECT_EQ(readFile(path), QByteArray("[Sonabrix]\nTempo=78000000\n"));
}

TEST_F(ProfileTest, AWriteCutShortLeavesTheEarlierProfileWhole) {
    writeFile(path(), "[Sonabrix]\nTempo=01000000\n");
    Profile profile(path());
    profile.setApplicationName(application);
    for (const char* key : {"HarmonicIntervals", "ArpeggioChords", "Tempo", "MaxInterval"}) {
        profile.addOrReplaceElementWithKey(key, 2107);
    }
    std::string text;
    {
        // The size limit of 20 bytes makes the write of the longer contents fail at close. The
        // earlier contents stay, and no other file is left beside the profile.
        FileSizeLimit limit(20);
        ASSERT_TRUE(limit.active);
        text = raisedText([&] { profile.close(); });
    }
    EXPECT_TRUE(startsWith(text, "PrfWriteProfileData:")) << text;
    EXPECT_EQ(readFile(path()), QByteArray("[Sonabrix]\nTempo=01000000\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Sonabrix.ini"});
}

// Without close, the destructor writes the pending change.
TEST_F(ProfileTest, TheDestructorWritesWhatCloseDidNot) {
    {
        Profile profile(path());
        profile.setApplicationName(application);
        profile.addOrReplaceElementWithKey("Volume", 100);
    }
    EXPECT_EQ(readFile(path()), QByteArray("[Sonabrix]\nVolume=64000000\n"));
}

} // namespace
