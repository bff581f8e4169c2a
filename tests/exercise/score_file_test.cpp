#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "QStringPrinting.h"
#include "ScoreFile.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <climits>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace {

std::string repeated(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

// Every count distinct, with 0 and the 32-bit top among them.
ScoreTables distinctTables() {
    ScoreTables tables;
    std::int32_t next = 1;
    for (auto& pair : tables.scores) {
        pair.correct = next++;
        pair.tries = next++;
    }
    for (auto& row : tables.intervalConfusion)
        for (auto& count : row)
            count = next++ * 7;
    for (auto* table : {&tables.chordConfusion, &tables.scaleConfusion})
        for (auto& row : *table)
            for (auto& count : row)
                count = next++ * 1000;
    tables.scores[3].correct = 0;
    tables.intervalConfusion[16][16] = INT_MAX;
    tables.scaleConfusion[4][4] = 0;
    return tables;
}

void expectSameCounts(const ScoreTables& actual, const ScoreTables& expected) {
    EXPECT_EQ(formatScoreFile(actual), formatScoreFile(expected));
    EXPECT_EQ(actual.scores, expected.scores);
    EXPECT_EQ(0, std::memcmp(actual.intervalConfusion, expected.intervalConfusion,
                             sizeof expected.intervalConfusion));
    EXPECT_EQ(0, std::memcmp(actual.chordConfusion, expected.chordConfusion,
                             sizeof expected.chordConfusion));
    EXPECT_EQ(0, std::memcmp(actual.scaleConfusion, expected.scaleConfusion,
                             sizeof expected.scaleConfusion));
}

// Scores that an earlier file left, so that a test can see what reading replaces.
ScoreTables leftovers() {
    ScoreTables tables;
    for (auto& pair : tables.scores)
        pair = {5, 9};
    tables.intervalConfusion[2][3] = 4;
    tables.chordConfusion[1][1] = 6;
    tables.scaleConfusion[0][4] = 8;
    return tables;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

ino_t inodeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QByteArray formatted(const ScoreTables& tables) {
    return QByteArray::fromStdString(formatScoreFile(tables));
}

TEST(ScorePair, AddsFieldByField) {
    ScorePair pair;
    EXPECT_EQ(pair, (ScorePair{0, 0}));
    pair += ScorePair{0, 1};
    pair += ScorePair{1, 0};
    pair += ScorePair{2, 3};
    EXPECT_EQ(pair, (ScorePair{3, 4}));
}

TEST(ScorePair, CountsStayAtTheTopInsteadOfWrapping) {
    ScorePair pair{INT_MAX - 1, INT_MAX};
    pair += ScorePair{1, 1};
    EXPECT_EQ(pair, (ScorePair{INT_MAX, INT_MAX}));
    pair += ScorePair{1, 0};
    EXPECT_EQ(pair, (ScorePair{INT_MAX, INT_MAX}));
    EXPECT_EQ(addCounts(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(addCounts(41, 1), 42);
}

TEST(ScoreFile, ZerosAreExactly800Bytes) {
    const std::string expected =
        repeated(repeated("0 ", 19) + "\r\n", 17) + repeated(repeated("0 ", 5) + "\r\n", 10);
    const std::string text = formatScoreFile(ScoreTables{});
    EXPECT_EQ(text.size(), 800u);
    EXPECT_EQ(text, expected);
}

TEST(ScoreFile, AnIntervalAskedThreeTimesRightTwiceAndOnceTakenForFive) {
    ScoreTables tables;
    tables.scores[6] = {2, 3};
    tables.intervalConfusion[6][6] = 2;
    tables.intervalConfusion[6][5] = 1;
    const std::string text = formatScoreFile(tables);
    const std::string zeroLine = repeated("0 ", 19) + "\r\n";
    const std::string line7 = "2 3 0 0 0 0 0 1 2 0 0 0 0 0 0 0 0 0 0 \r\n";
    EXPECT_EQ(text.substr(0, 6 * zeroLine.size()), repeated(zeroLine, 6));
    EXPECT_EQ(text.substr(6 * zeroLine.size(), line7.size()), line7);
}

TEST(ScoreFile, NegativeAndExtremeNumbersAreWrittenPlain) {
    ScoreTables tables;
    tables.chordConfusion[0][0] = -17;
    tables.chordConfusion[0][1] = INT_MIN;
    tables.chordConfusion[0][4] = INT_MAX;
    const std::string text = formatScoreFile(tables);
    EXPECT_NE(text.find("\r\n-17 -2147483648 0 0 2147483647 \r\n"), std::string::npos);
}

TEST(ScoreFile, TextRoundTripKeepsAll373Counts) {
    const ScoreTables written = distinctTables();
    ScoreTables read = leftovers();
    parseScoreFile(formatScoreFile(written), read);
    expectSameCounts(read, written);
}

TEST(ScoreFile, AnyWhitespaceSeparatesAndPlusIsASign) {
    ScoreTables tables;
    parseScoreFile("\t 3\n\n4\v+5\f6\r\n", tables);
    EXPECT_EQ(tables.scores[0], (ScorePair{3, 4}));
    EXPECT_EQ(tables.intervalConfusion[0][0], 5);
    EXPECT_EQ(tables.intervalConfusion[0][1], 6);
}

TEST(ScoreFile, ANegativeCountIsReadAsNone) {
    ScoreTables tables;
    EXPECT_FALSE(parseScoreFile("-3 -2147483648 -0 7", tables));
    EXPECT_EQ(tables.scores[0], (ScorePair{0, 0}));
    EXPECT_EQ(tables.intervalConfusion[0][0], 0);
    EXPECT_EQ(tables.intervalConfusion[0][1], 7);
}

// Reading stops for good at the first token that is not a 32-bit number; everything not read is 0,
// the score pairs included.
TEST(ScoreFile, ReadingStopsAtTheEndOrTheFirstNonNumber) {
    struct Case {
        const char* text;
        int countsRead; // how many leading numbers of "1 2 3 4 5" were taken
    };
    const Case cases[] = {
        {"", 0},
        {"1 2 3", 3},
        {"1 2 3 x 5", 3},
        {"1 2 3abc 4 5", 2},
        {"1 2 - 4 5", 2},
        {"1 2 +-3 4 5", 2},
        {"1 2 3 2147483648 5", 3},
        {"1 -2147483649 3 4 5", 1},
        {"1 2 3 4 5 junk", 5},
    };
    // (Each case has fewer than the 373 numbers, so none of them reads as a score file.)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScoreTables tables = leftovers();
        EXPECT_FALSE(parseScoreFile(c.text, tables));
        ScoreTables expected;
        const std::int32_t numbers[] = {1, 2, 3, 4, 5};
        std::int32_t* targets[] = {&expected.scores[0].correct, &expected.scores[0].tries,
                                   &expected.intervalConfusion[0][0],
                                   &expected.intervalConfusion[0][1],
                                   &expected.intervalConfusion[0][2]};
        for (int i = 0; i < c.countsRead; ++i)
            *targets[i] = numbers[i];
        expectSameCounts(tables, expected);
    }
}

TEST(ScoreFile, AFileEndingInsideTheChordCountsLeavesTheRestZero) {
    const ScoreTables full = distinctTables();
    const std::string text = formatScoreFile(full);
    // Cut after the 17 interval lines and two numbers of the chord counts.
    std::size_t cut = 0;
    for (int line = 0; line < 17; ++line)
        cut = text.find("\r\n", cut) + 2;
    cut = text.find(' ', text.find(' ', cut) + 1) + 1;
    ScoreTables read = leftovers();
    parseScoreFile(std::string_view(text).substr(0, cut), read);

    ScoreTables expected = full;
    std::memset(expected.chordConfusion, 0, sizeof expected.chordConfusion);
    std::memset(expected.scaleConfusion, 0, sizeof expected.scaleConfusion);
    expected.chordConfusion[0][0] = full.chordConfusion[0][0];
    expected.chordConfusion[0][1] = full.chordConfusion[0][1];
    expectSameCounts(read, expected);
}

TEST(ScoreFile, SavedFileIsReadBackWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("SONABRIX.SCR");
    const ScoreTables written = distinctTables();
    ASSERT_TRUE(saveScoreFile(path, written));
    EXPECT_EQ(readFile(path).toStdString(), formatScoreFile(written));

    ScoreTables read = leftovers();
    EXPECT_EQ(readScoreFile(path, read).kind, ScoreFileKind::scores);
    expectSameCounts(read, written);
}

TEST(ScoreFile, SavingOverAFileReplacesItWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("scores.scr");
    ASSERT_TRUE(saveScoreFile(path, distinctTables()));
    ASSERT_TRUE(saveScoreFile(path, ScoreTables{}));
    EXPECT_EQ(readFile(path).size(), 800);
}

// Only the 373 numbers make a score file. A missing or blank file is the place of a new one:
// the confusion counts are cleared and the pairs kept. Anything else leaves every count.
TEST(ScoreFile, WhatAFileHoldsDecidesWhetherItIsReadAsScores) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("a directory"));
    const std::string full = formatScoreFile(distinctTables());
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // nullopt: no such file
        ScoreFileKind kind;
    };
    const Case cases[] = {
        {"missing.scr", std::nullopt, ScoreFileKind::none},
        {"empty.scr", "", ScoreFileKind::none},
        {"blank.scr", " \r\n\t\r\n", ScoreFileKind::none},
        {"full.scr", full, ScoreFileKind::scores},
        {"trailing.scr", full + "and some words", ScoreFileKind::scores},
        {"letter.txt", "Dear Anna,\r\nthe 3 of us arrive at 5.\r\n", ScoreFileKind::notScores},
        {"short.scr", full.substr(0, full.rfind("0 \r\n")), ScoreFileKind::notScores},
        {"huge.scr", "99999999999 " + full, ScoreFileKind::notScores},
        {"a directory", std::nullopt, ScoreFileKind::unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        if (c.bytes)
            writeFile(path, QByteArray::fromStdString(*c.bytes));
        ScoreTables tables = leftovers();
        const ScoreFileRead read = readScoreFile(path, tables);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.error.isEmpty(), c.kind != ScoreFileKind::unreadable);
        ScoreTables expected = leftovers();
        if (c.kind == ScoreFileKind::none)
            expected.clearConfusion();
        if (c.kind == ScoreFileKind::scores)
            expected = distinctTables();
        expectSameCounts(tables, expected);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.scr"))); // reading creates nothing
}

// A document chosen by mistake survives every save: only a score file, a blank file or no file
// at all is written.
TEST(ScoreFile, SavingNeverWritesOverAFileThatIsNotAScoreFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::pair<const char*, QByteArray> kept[] = {
        {"letter.txt", "Dear Anna,\r\nthe 3 of us arrive at 5.\r\n"},
        {"short.scr", formatted(ScoreTables{}).chopped(4)},
    };
    for (const auto& [name, bytes] : kept) {
        SCOPED_TRACE(name);
        writeFile(dir.filePath(name), bytes);
        QString error;
        EXPECT_FALSE(saveScoreFile(dir.filePath(name), distinctTables(), &error));
        EXPECT_EQ(error, QStringLiteral("This is not a score file, so it is not written over."));
        EXPECT_EQ(readFile(dir.filePath(name)), bytes);
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("SONABRIX.SCR"));
    QString error;
    EXPECT_FALSE(saveScoreFile(dir.filePath("SONABRIX.SCR"), distinctTables(), &error));
    EXPECT_EQ(error, QStringLiteral("Is a directory"));

    for (const QByteArray& old : {QByteArray(" \r\n"), formatted(leftovers())}) {
        writeFile(dir.filePath("old.scr"), old);
        EXPECT_TRUE(saveScoreFile(dir.filePath("old.scr"), distinctTables()));
        EXPECT_EQ(readFile(dir.filePath("old.scr")), formatted(distinctTables()));
    }
}

TEST(ScoreFile, SavingIntoAMissingDirectoryFailsAndCreatesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("no such directory/SONABRIX.SCR");
    QString error;
    EXPECT_FALSE(saveScoreFile(path, ScoreTables{}, &error));
    EXPECT_EQ(error, QStringLiteral("No such file or directory"));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ScoreFile, AFailedWriteLeavesTheEarlierFileIntact) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("SONABRIX.SCR");
    ScoreTables earlier;
    earlier.scores[0] = {1, 2};
    ASSERT_TRUE(saveScoreFile(path, earlier));
    const QByteArray before = readFile(path);

    bool saved = true;
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active);
        saved = saveScoreFile(path, distinctTables());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"SONABRIX.SCR"});
}

// Every name of a hard-linked file keeps seeing it; a symbolic link stays a link to the same
// target, which gets the new counts, even when it does not exist yet.
TEST(ScoreFile, SavingKeepsHardLinksAndSymbolicLinks) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("SONABRIX.SCR");
    const QString other = dir.filePath("linked.scr");
    ASSERT_TRUE(saveScoreFile(path, leftovers()));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const ino_t inode = inodeOf(path);
    ASSERT_TRUE(saveScoreFile(path, distinctTables()));
    EXPECT_EQ(inodeOf(path), inode);
    EXPECT_EQ(readFile(other), formatted(distinctTables()));
    ASSERT_TRUE(saveScoreFile(path, ScoreTables{})); // shorter: cut to its own length
    EXPECT_EQ(readFile(other), formatted(ScoreTables{}));

    ASSERT_TRUE(QDir(dir.path()).mkdir("elsewhere"));
    for (const char* target : {"elsewhere/kept.scr", "elsewhere/new.scr"}) {
        SCOPED_TRACE(target);
        const QString link = dir.filePath("link.scr");
        QFile::remove(link);
        if (QString(target).contains("kept"))
            writeFile(dir.filePath(target), formatted(leftovers()));
        ASSERT_TRUE(QFile::link(dir.filePath(target), link));
        ASSERT_TRUE(saveScoreFile(link, distinctTables()));
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), dir.filePath(target));
        EXPECT_EQ(readFile(dir.filePath(target)), formatted(distinctTables()));
    }
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::System);
    names.sort();
    EXPECT_EQ(names, (QStringList{"SONABRIX.SCR", "link.scr", "linked.scr"}));
}

// A directory the user may not write in, holding a score file that anyone may write: the
// file is written in place.
TEST(ScoreFile, AFileInADirectoryThatTakesNoNewFileIsWrittenInPlace) {
    UnwritableDirectory dir;
    ASSERT_TRUE(dir.valid);
    const QString path = dir.filePath("SONABRIX.SCR");
    ASSERT_TRUE(dir.addFile("SONABRIX.SCR", formatted(leftovers())));
    EXPECT_TRUE(dir.runLocked([&] { return saveScoreFile(path, distinctTables()); }));
    EXPECT_EQ(readFile(path), formatted(distinctTables()));
}

} // namespace
