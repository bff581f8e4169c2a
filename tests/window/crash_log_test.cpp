/*
 * Checks the crash log and the single kept failure. writeCrashLog writes the failure's id as
 * "critical error: N" and then each text line, every line after the first preceded by CRLF, with
 * no line end at the end. The file must not be readable by group or others. When the file cannot
 * be written, the same text goes to stderr with LF line ends, the path and the system's reason.
 * keepFailure holds only the first failure it is given, and takeKeptFailure hands it out once.
 */
#include "CrashLog.h"
#include "QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as an empty string.
std::string readAll(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

} // namespace

TEST(CrashLog, WritesTheIdAndEachLineAfterALineEnd) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("Sonabrix.log"));
    struct Case {
        SonabrixException failure;
        std::string bytes;
    };
    // addText appends a second line after the one given to the constructor.
    SonabrixException twoLines("first", 7);
    twoLines.addText("second");
    const Case cases[] = {
        {twoLines, "critical error: 7\r\nfirst\r\nsecond"},
        {SonabrixException("sendCommand:No sound", 0), "critical error: 0\r\nsendCommand:No sound"},
    };
    // Both cases write to the same name. The exact match on the second case shows that each write
    // replaces the file rather than appending to it.
    for (const Case& c : cases) {
        writeCrashLog(c.failure, name.toStdString());
        EXPECT_EQ(readAll(name), c.bytes);
    }
}

TEST(CrashLog, AnIdWithItsTopBitSetAndNoLinesIsOneUnsignedNumber) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("Sonabrix.log"));
    // The id is unsigned, so all bits set prints as 4294967295 and not as -1.
    writeCrashLog(SonabrixException::withoutText(0xFFFFFFFFU), name.toStdString());
    EXPECT_EQ(readAll(name), "critical error: 4294967295");
    EXPECT_EQ(QFile::permissions(name) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST(CrashLog, KeepsOnlyTheFirstFailure) {
    // The second call is ignored because a failure is already held.
    keepFailure(SonabrixException("first", 1));
    keepFailure(SonabrixException("second", 2));
    const auto kept = takeKeptFailure();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->errorId(), 1U);
    // Taking the failure empties the slot, so a second take finds nothing.
    EXPECT_FALSE(takeKeptFailure().has_value());
}

TEST(CrashLog, ALogThatCannotBeWrittenGoesToTheErrorStream) {
    QTemporaryDir dir;
    const QString directoryInItsPlace = dir.filePath(QStringLiteral("Sonabrix.log"));
    // A directory with the log's name makes opening the file fail.
    ASSERT_TRUE(QDir().mkdir(directoryInItsPlace));
    SonabrixException failure("PrfOpenProfile:Read-only file system", 7);
    failure.addText("second");
    struct Case {
        std::string name;
        std::string reason;
    };
    const Case cases[] = {
        {directoryInItsPlace.toStdString(), "Is a directory"},
        {"/dev/full", "No space left on device"}, // opens, but every write fails
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        writeCrashLog(failure, c.name);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Sonabrix: the crash log " + c.name + " could not be written (" + c.reason +
                      "). It reads:\ncritical error: 7\nPrfOpenProfile:Read-only file "
                      "system\nsecond\n");
    }
    testing::internal::CaptureStderr();
    // A log that is written successfully puts nothing on stderr.
    writeCrashLog(failure, dir.filePath(QStringLiteral("written.log")).toStdString());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
