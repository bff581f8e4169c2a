/*
 * Tests saving and reading the score file through saveScoreFile, readScoreFile and
 * formatScoreFile, in temporary directories. Reads start from the leftovers() tables and are
 * compared with expectSameCounts, so a count the read should replace but leaves alone shows as a
 * difference. Saves are checked byte for byte against formatScoreFile. They are also checked for
 * what they must leave alone: files that are not score files, the earlier file when a write fails,
 * hard and symbolic links, and a directory that takes no new file.
 */
#include <gtest/gtest.h>

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "QStringPrinting.h"
#include "ScoreFile.h"
#include "ScoreTablesSupport.h"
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

// Gives the inode number of the file at path, or 0 when stat fails. Two calls on the same name
// tell whether a save wrote the file in place or put a new file under that name.
ino_t inodeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// The bytes a save of these tables must leave on disk, as a QByteArray to compare with readFile.
QByteArray formatted(const ScoreTables& tables) {
    return QByteArray::fromStdString(formatScoreFile(tables));
}

TEST(ScoreFile, SavedFileIsReadBackWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("SONABRIX.SCR");
    const ScoreTables written = distinctTables();
    ASSERT_TRUE(saveScoreFile(path, written));
    EXPECT_EQ(readFile(path).toStdString(), formatScoreFile(written));

    // Starting from leftovers instead of empty tables makes any count the read fails to overwrite
    // show in expectSameCounts.
    ScoreTables read = leftovers();
    EXPECT_EQ(readScoreFile(path, read).kind, ScoreFileKind::scores);
    expectSameCounts(read, written);
}

TEST(ScoreFile, SavingOverAFileReplacesItWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("scores.scr");
    ASSERT_TRUE(saveScoreFile(path, distinctTables()));
    // Blank tables format to the shorter text, so a size of 800 shows that nothing of the longer
    // first save is left at the end of the file.
    ASSERT_TRUE(saveScoreFile(path, ScoreTables{}));
    EXPECT_EQ(readFile(path).size(), 800);
}

// Only the 373 numbers make a score file. A missing or blank file is the place of a new one:
// the confusion counts are cleared and the pairs kept. Anything else leaves every count.
TEST(ScoreFile, WhatAFileHoldsDecidesWhetherItIsReadAsScores) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("a directory"));
    // The full text of distinctTables, from which the trailing, short and huge cases are built.
    const std::string full = formatScoreFile(distinctTables());
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // nullopt: no such file
        ScoreFileKind kind;
    };
    // Trailing words after all the numbers still read as scores. The short file is cut before its
    // last "0 \r\n", so numbers are missing. The huge file puts one oversized number in front of a
    // full set. The directory exists but can't be read as a file.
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
        // Cases with no bytes write nothing, so the missing file stays missing and the directory
        // made above stays a directory.
        if (c.bytes) {
            writeFile(path, QByteArray::fromStdString(*c.bytes));
        }
        ScoreTables tables = leftovers();
        const ScoreFileRead read = readScoreFile(path, tables);
        EXPECT_EQ(read.kind, c.kind);
        // Only an unreadable path carries an error text; every other kind leaves it empty.
        EXPECT_EQ(read.error.isEmpty(), c.kind != ScoreFileKind::unreadable);
        // The expected counts start from the same leftovers. A missing or blank file clears the
        // confusion counts and keeps the pairs, a score file gives every count, and the other
        // kinds leave all counts.
        ScoreTables expected = leftovers();
        if (c.kind == ScoreFileKind::none) {
            expected.clearConfusion();
        }
        if (c.kind == ScoreFileKind::scores) {
            expected = distinctTables();
        }
        expectSameCounts(tables, expected);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.scr"))); // reading creates nothing
}

// A document chosen by mistake survives every save: only a score file, a blank file or no file
// at all is written.
TEST(ScoreFile, SavingNeverWritesOverAFileThatIsNotAScoreFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A letter, and blank tables less their last 4 bytes, which is too short to be a score file.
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
    // A directory at the path makes the save fail with the system's error text.
    ASSERT_TRUE(QDir(dir.path()).mkdir("SONABRIX.SCR"));
    QString error;
    EXPECT_FALSE(saveScoreFile(dir.filePath("SONABRIX.SCR"), distinctTables(), &error));
    EXPECT_EQ(error, QStringLiteral("Is a directory"));

    // A blank file and an existing score file are the two kinds a save may write over.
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
        // While limit is alive, the save of distinctTables fails, since it needs more than 100
        // bytes. The braces end the limit before the file is read back.
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active);
        saved = saveScoreFile(path, distinctTables());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(path), before);
    // No temporary file is left beside the score file.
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
    // Gives the same file a second name, linked.scr.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const ino_t inode = inodeOf(path);
    ASSERT_TRUE(saveScoreFile(path, distinctTables()));
    // An unchanged inode means the save wrote into the existing file instead of replacing it.
    EXPECT_EQ(inodeOf(path), inode);
    EXPECT_EQ(readFile(other), formatted(distinctTables()));
    ASSERT_TRUE(saveScoreFile(path, ScoreTables{})); // shorter: cut to its own length
    EXPECT_EQ(readFile(other), formatted(ScoreTables{}));

    ASSERT_TRUE(QDir(dir.path()).mkdir("elsewhere"));
    // The kept target already holds a score file; the new target does not exist, and the save must
    // create it through the link.
    for (const char* target : {"elsewhere/kept.scr", "elsewhere/new.scr"}) {
        SCOPED_TRACE(target);
        const QString link = dir.filePath("link.scr");
        // Removes the link left by the previous pass so QFile::link can create it again.
        QFile::remove(link);
        if (QString(target).contains("kept")) {
            writeFile(dir.filePath(target), formatted(leftovers()));
        }
        ASSERT_TRUE(QFile::link(dir.filePath(target), link));
        ASSERT_TRUE(saveScoreFile(link, distinctTables()));
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), dir.filePath(target));
        EXPECT_EQ(readFile(dir.filePath(target)), formatted(distinctTables()));
    }
    // QDir::System also lists symbolic links. The three names show that no temporary file is left
    // and that link.scr is still there.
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
    // runLocked runs the save while the directory takes no new file, so only writing in place can
    // succeed.
    EXPECT_TRUE(dir.runLocked([&] { return saveScoreFile(path, distinctTables()); }));
    EXPECT_EQ(readFile(path), formatted(distinctTables()));
}

} // namespace
