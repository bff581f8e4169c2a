/*
 * Reads and checks the help file and finds where it lives. The path reader rejects a directory and
 * hands the file to the device reader. The device reader gathers the bytes in chunks, up to a size
 * limit, and passes them to parse. Parse decodes UTF-8, checks the header line, and cuts the rest
 * into panels at each "@panel" line. It then insists on every key from requiredKeys. Every fault
 * throws SonabrixException through fail, so a HelpFile that is returned has passed all checks;
 * helpPanelFor and the directory search are lookups for the caller.
 */
#include "HelpTable.h"

#include "SonabrixException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

namespace {

// A help file is a few pages of text; anything far larger is not ours.
constexpr qint64 maxHelpFileSize = 1 << 20;
// Panel numbers run from 1 up to this bound.
constexpr int maxPanelNumber = 65535;
const QString panelMarker = QStringLiteral("@panel");

// Every fault message starts with "The help file NAME cannot be used:", so the caller's first line
// names the file and the fault.
[[noreturn]] void fail(const QString& fileName, const QString& fault) {
    throw SonabrixException(
        QStringLiteral("The help file %1 cannot be used: %2").arg(fileName, fault).toStdString());
}

// Lines are counted from 0 with the header at 0, so adding 1 gives the line number as an editor
// shows it.
[[noreturn]] void failAt(const QString& fileName, qsizetype lineIndex, const QString& fault) {
    fail(fileName, QStringLiteral("line %1: %2").arg(lineIndex + 1).arg(fault));
}

bool isValidKey(const QString& key) {
    if (key == QLatin1String(usingHelpKey) || key == QLatin1String(helpIndexKey)) {
        return true;
    }
    bool isNumber = false;
    const int number = key.toInt(&isNumber);
    // Only plain digits: "+10" or "010" would be a second name for a panel.
    return isNumber && number >= 1 && number <= maxPanelNumber && key == QString::number(number);
}

} // namespace

// Linear search that takes the first matching id; several commands share controlsHelpPanel, so
// different ids can give the same panel.
std::optional<int> helpPanelFor(int id) {
    const auto* found = std::find_if(helpSubtable.begin(), helpSubtable.end(),
                                     [id](const HelpSubtableEntry& e) { return e.id == id; });
    if (found == helpSubtable.end()) {
        return std::nullopt;
    }
    return found->panel;
}

// The general panel comes first, then each subtable panel, then the two named keys.
// removeDuplicates is needed because generalHelpPanel also stands for mainClientCanvasId and
// controlsHelpPanel stands three times, so at least three of the ten appended keys collapse.
QStringList HelpFile::requiredKeys() {
    QStringList keys{QString::number(generalHelpPanel)};
    for (const HelpSubtableEntry& entry : helpSubtable) {
        keys.append(QString::number(entry.panel));
    }
    keys.append(QLatin1String(usingHelpKey));
    keys.append(QLatin1String(helpIndexKey));
    keys.removeDuplicates();
    return keys;
}

HelpFile HelpFile::parse(const QByteArray& bytes, const QString& fileName) {
    // The whole buffer is decoded in one call, and any invalid byte sequence sets hasError.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        fail(fileName, QStringLiteral("it is not UTF-8 text."));
    }
    // Only CR LF pairs are folded, so a lone carriage return stays inside its line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // split always gives at least one element, so first() is safe; an empty file gives one empty
    // line and fails the header check.
    const QStringList lines = text.split(QLatin1Char('\n'));

    if (lines.first().trimmed() != QLatin1String(helpFileHeader)) {
        fail(fileName, QStringLiteral("its first line is not \"%1\".").arg(helpFileHeader));
    }

    HelpFile file;
    // current points into entries_, so it is taken only right after push_back, which may move the
    // elements. finishPanel checks the previous panel before the next push_back.
    HelpPanel* current = nullptr;
    // This is the index of the current panel's "@panel" line, so an empty body is reported there
    // rather than where the next panel starts.
    qsizetype currentLine = 0;
    const auto finishPanel = [&] {
        if (current != nullptr && current->body.trimmed().isEmpty()) {
            failAt(fileName, currentLine,
                   QStringLiteral("panel %1 has no text.").arg(current->key));
        }
    };

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // "@panelX" is rejected by the space check below. A bare "@panel" gives an empty key,
        // which fails isValidKey.
        if (line.startsWith(panelMarker)) {
            finishPanel();
            const QString rest = line.mid(panelMarker.size());
            if (!rest.isEmpty() && !rest.front().isSpace()) {
                failAt(fileName, i, QStringLiteral("\"%1\" is no panel line.").arg(line));
            }
            const QString trimmed = rest.trimmed();
            // For "@panel 10 Title of the panel", the key is "10" and the title is "Title of the
            // panel". A tab after the key stays in the key and makes it invalid.
            const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
            const QString key = blank < 0 ? trimmed : trimmed.left(blank);
            const QString title = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
            if (!isValidKey(key)) {
                failAt(fileName, i,
                       QStringLiteral("\"%1\" is no panel number, \"%2\" or \"%3\".")
                           .arg(key, QLatin1String(usingHelpKey), QLatin1String(helpIndexKey)));
            }
            if (title.isEmpty()) {
                failAt(fileName, i, QStringLiteral("panel %1 has no title.").arg(key));
            }
            if (file.panel(key) != nullptr) {
                failAt(fileName, i, QStringLiteral("panel %1 appears twice.").arg(key));
            }
            file.entries_.push_back({key, title, QString()});
            current = &file.entries_.back();
            currentLine = i;
        } else if (current != nullptr) {
            // Every line up to the next marker joins the body, including lines starting with '#',
            // each ended with a line feed.
            current->body += line;
            current->body += QLatin1Char('\n');
        } else if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            failAt(fileName, i, QStringLiteral("text stands before the first panel."));
        }
    }
    // The loop only checks a panel when the next one starts, so the last panel is checked here.
    finishPanel();

    for (const QString& key : requiredKeys()) {
        if (file.panel(key) == nullptr) {
            fail(fileName, QStringLiteral("it has no panel %1.").arg(key));
        }
    }
    return file;
}

HelpFile HelpFile::read(QIODevice& device, const QString& fileName) {
    // A device that is already open is used as it is, but it must still be readable.
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        fail(fileName, device.errorString() + QLatin1Char('.'));
    }
    if (!device.isReadable()) {
        fail(fileName, QStringLiteral("it is not open for reading."));
    }
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        // A negative count is a read error; 0 means the end of the data.
        const qint64 count = device.read(buffer, sizeof buffer);
        if (count < 0) {
            fail(fileName, device.errorString() + QLatin1Char('.'));
        }
        if (count == 0) {
            break;
        }
        bytes.append(buffer, count);
        // The limit is checked after each chunk, so exactly 1 << 20 bytes still pass and reading
        // stops as soon as the total goes past it.
        if (bytes.size() > maxHelpFileSize) {
            fail(fileName, QStringLiteral("it is larger than %1 bytes.").arg(maxHelpFileSize));
        }
    }
    return parse(bytes, fileName);
}

HelpFile HelpFile::read(const QString& path) {
    QFile file(path);
    // Checked before any open, so a directory gets its own message rather than the device's error
    // text.
    if (QFileInfo(path).isDir()) {
        fail(path, QStringLiteral("it is a directory."));
    }
    return read(file, path);
}

const HelpPanel* HelpFile::panel(const QString& key) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&key](const HelpPanel& p) { return p.key == key; });
    return found == entries_.end() ? nullptr : &*found;
}

QStringList helpFileDirectories() {
    QStringList directories;
    const QString executableDir = QCoreApplication::applicationDirPath();
    if (!executableDir.isEmpty()) {
        directories.append(executableDir);
        // An installed program: bin/sonabrix with its data in share/sonabrix.
        directories.append(QDir::cleanPath(executableDir + QStringLiteral("/../share/sonabrix")));
    }
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation)) {
        directories.append(dir);
    }
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        directories.append(dir + QStringLiteral("/sonabrix"));
    }
    directories.append(QDir::currentPath());
    // removeDuplicates keeps the first occurrence, so the search order stays as built.
    directories.removeDuplicates();
    return directories;
}

// The first directory holding a non-directory entry of this name wins.
QString findHelpFile(const QString& fileName, const QStringList& directories) {
    for (const QString& dir : directories) {
        const QFileInfo candidate(QDir(dir), fileName);
        if (candidate.exists() && !candidate.isDir()) {
            return candidate.absoluteFilePath();
        }
    }
    return {};
}
