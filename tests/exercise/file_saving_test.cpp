#include <gtest/gtest.h>

#include "FileBytes.h"
#include "FileSaving.h"
#include "QStringPrinting.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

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
