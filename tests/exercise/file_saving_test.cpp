#include <gtest/gtest.h>

#include "FileBytes.h"
#include "FileSaving.h"
#include "QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The temporary file of an atomic save is named as the file plus a dot and six random letters.
TEST(SaveLeftovers, AnInterruptedSaveLeavesItsFileUnderThePatternLookedFor) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QRegularExpression pattern(QStringLiteral("^SONABRIX\\.SCR\\.[A-Za-z]{6}$"));
    for (int i = 0; i < 20; ++i) {
        // The same naming as the save's own temporary file, kept as a killed save keeps it.
        QTemporaryFile file(dir.filePath(QStringLiteral("SONABRIX.SCR")));
        file.setAutoRemove(false);
        ASSERT_TRUE(file.open());
        const QString name = QFileInfo(file.fileName()).fileName();
        EXPECT_TRUE(pattern.match(name).hasMatch()) << name.toStdString();
    }
}

TEST(SaveLeftovers, OnlyTheLeftoversOfOurOwnSaveAreRemoved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir here(dir.path());
    const QStringList removed = {"SONABRIX.SCR.QwErTy", "SONABRIX.SCR.aBCDEF",
                                 "SONABRIX.SCR.bACKUp"};
    const QStringList kept = {
        "SONABRIX.SCR",         "SONABRIX.SCR.backup", // a person's own names: words
        "SONABRIX.SCR.BACKUP",  "SONABRIX.SCR.Backup", "SONABRIX.SCR.bak",
        "SONABRIX.SCR.QwErTyU", "SONABRIX.SCR.QwEr1y", "SONABRIX.SCR-QwErTy",
        "sonabrix.scr.QwErTy",  "OTHER.SCR.QwErTy",    "SONABRIX.SCRQwErTyu",
        "SONABRIX.SCR.HaRdLn", // a second name of another file
        "SONABRIX.SCR.LiNkEd", // a symbolic link
    };
    for (const QString& name : removed + kept) {
        if (name != "SONABRIX.SCR.LiNkEd" && name != "SONABRIX.SCR.HaRdLn") {
            writeFile(here.filePath(name), "0 ");
        }
    }
    ASSERT_EQ(::link(QFile::encodeName(here.filePath("OTHER.SCR.QwErTy")).constData(),
                     QFile::encodeName(here.filePath("SONABRIX.SCR.HaRdLn")).constData()),
              0);
    ASSERT_TRUE(
        QFile::link(here.filePath("OTHER.SCR.QwErTy"), here.filePath("SONABRIX.SCR.LiNkEd")));
    ASSERT_TRUE(here.mkdir("SONABRIX.SCR.DiReCt")); // a directory

    removeSaveLeftovers(here.filePath("SONABRIX.SCR"));

    QStringList expected = kept;
    expected << "SONABRIX.SCR.DiReCt";
    expected.sort();
    QStringList names = here.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    EXPECT_EQ(names, expected);
}

// Reached through a symbolic link, the file's leftovers lie beside its target.
TEST(SaveLeftovers, ThroughALinkTheTargetsLeftoversGo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir here(dir.path());
    ASSERT_TRUE(here.mkdir("data"));
    writeFile(here.filePath("data/real.scr"), "0 ");
    writeFile(here.filePath("data/real.scr.XyZzYx"), "0 ");
    writeFile(here.filePath("SONABRIX.SCR.XyZzYx"), "0 ");
    ASSERT_TRUE(QFile::link(here.filePath("data/real.scr"), here.filePath("SONABRIX.SCR")));

    removeSaveLeftovers(QStringLiteral("%1/SONABRIX.SCR").arg(dir.path()));

    EXPECT_FALSE(QFile::exists(here.filePath("data/real.scr.XyZzYx")));
    EXPECT_TRUE(QFile::exists(here.filePath("SONABRIX.SCR.XyZzYx")));
    EXPECT_TRUE(QFile::exists(here.filePath("data/real.scr")));
}

} // namespace

// A save replaces the file's contents, never who may read or write it. Only root can save over
// a read-only file, and it stays read-only then.
TEST(WholeFileSave, TheFileKeepsItsMode) {
    QTemporaryDir dir;
    std::vector<mode_t> modes{0600, 0640, 0664};
    if (::geteuid() == 0) {
        modes.push_back(0444);
    }
    for (const mode_t mode : modes) {
        const QString path = dir.filePath(QStringLiteral("SONABRIX.SCR"));
        writeFile(path, "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        EXPECT_EQ(saveWholeFile(path, "new"), std::nullopt);
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode);
        EXPECT_EQ(readFile(path), "new");
    }
}
