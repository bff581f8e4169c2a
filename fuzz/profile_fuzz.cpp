// Any bytes as Sonabrix.ini. Reading the program's keys may fail only with our own exception and
// its query text. Writing every key back must then read back to what was written, and keep every
// line that is not one of those keys.
#include "FuzzCheck.h"
#include "Profile.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The keys the program reads and writes, in its order.
const std::array<const char*, 15> programKeys = {
    "HarmonicIntervals", "ArpeggioChords", "Tempo",     "MaxInterval",    "LowestNote",
    "HighestNote",       "Volume",         "Duration",  "Instrument",     "LearningMode",
    "ScaleMode",         "Tones",          "Inversion", "ScaleDirection", "ScaleNotes",
};

const QString application = QStringLiteral("Sonabrix");

// Each input is written to the same file, in the temporary directory (scripts/fuzz points
// TMPDIR at memory, since every round writes the profile twice).
const QString& profilePath() {
    static QTemporaryDir directory(QDir::tempPath() + QStringLiteral("/sonabrix-fuzz-XXXXXX"));
    static const QString path = directory.filePath(QStringLiteral("Sonabrix.ini"));
    FUZZ_CHECK(directory.isValid());
    return path;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The file's lines, the way the profile splits them: a carriage return before the line feed
// goes, and so does the empty line after the last line feed.
QStringList linesOf(const QByteArray& bytes) {
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
    }
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

bool isProgramKeyLine(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) {
        return false;
    }
    const QStringView key = QStringView(line).left(equals).trimmed();
    for (const char* programKey : programKeys) {
        if (key == QLatin1String(programKey)) {
            return true;
        }
    }
    return false;
}

// Every line of the earlier file that is not one of the program's keys is still there, in its
// order; a carriage return or blank at a line's end may go.
bool keepsOtherLines(const QStringList& before, const QStringList& after) {
    qsizetype at = 0;
    for (const QString& line : before) {
        if (isProgramKeyLine(line)) {
            continue;
        }
        const QString kept = line.trimmed();
        while (at < after.size() && after[at].trimmed() != kept) {
            ++at;
        }
        if (at == after.size()) {
            return false;
        }
        ++at;
    }
    return true;
}

void checkQueryFailure(const SonabrixException& error) {
    FUZZ_CHECK(error.isRecoverable());
    FUZZ_CHECK(std::string(error.what()).starts_with("PrfQueryProfileData:"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = profilePath();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(input) == input.size());
    }

    // A value that did not read is written as one no key holds by default, sign bit included.
    std::array<std::int32_t, programKeys.size()> values{};
    for (std::size_t i = 0; i < programKeys.size(); ++i) {
        values[i] = static_cast<std::int32_t>(0x80A0B0C0u + i);
    }

    const bool written = raisesOnlyOurs(
        [&] {
            Profile profile(path);
            profile.setApplicationName(application);
            for (std::size_t i = 0; i < programKeys.size(); ++i) {
                raisesOnlyOurs([&] { values[i] = profile.integerWithKey(programKeys[i]); },
                               checkQueryFailure);
            }
            for (std::size_t i = 0; i < programKeys.size(); ++i) {
                profile.addOrReplaceElementWithKey(programKeys[i], values[i]);
            }
            profile.close();
        },
        [](const SonabrixException& error) {
            std::fprintf(stderr, "profile not written: %s\n", error.what());
        });
    FUZZ_CHECK(written); // a file we could read and write, on a disk with room

    raisesOnlyOurs(
        [&] {
            Profile profile(path);
            profile.setApplicationName(application);
            for (std::size_t i = 0; i < programKeys.size(); ++i) {
                FUZZ_CHECK(profile.integerWithKey(programKeys[i]) == values[i]);
            }
        },
        [](const SonabrixException& error) {
            std::fprintf(stderr, "a key written did not read back: %s\n", error.what());
            std::abort();
        });

    FUZZ_CHECK(keepsOtherLines(linesOf(input), linesOf(readFile(path))));
    return 0;
}
