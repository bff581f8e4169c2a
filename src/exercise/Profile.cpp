/*
 * Keeps a settings profile in memory as its raw byte lines, finds and edits key lines only inside
 * the group named by setApplicationName, and writes the whole file back only when something
 * changed. The constructor reads the file, or creates it empty. The application name must be set
 * before any read or write, since both fail without it. Values pass through profileValueText and
 * profileValue as 8 hex digits. close writes at most once per change; the destructor calls it and
 * drops its failure.
 */
#include "Profile.h"

#include <QFile>
#include <QFileInfo>

#include "FileSaving.h"
#include "SonabrixException.h"

namespace {

// Two hex digits per byte, so every stored value is exactly 8 characters.
constexpr int valueBytes = 4;

[[noreturn]] void fail(const char* operation, const QString& description) {
    const QString text =
        description.isEmpty() ? QStringLiteral("No error text is available.") : description;
    // An empty system description is replaced, so the text never ends at the colon.
    throw SonabrixException(std::string(operation) + ':' + text.toStdString(), 0, true);
}

bool isHeader(const QByteArray& trimmed) {
    return trimmed.startsWith('[') && trimmed.endsWith(']');
}

// The key of a "key=value" line, or nothing.
QByteArray keyOf(const QByteArray& line) {
    // A line without '=' gives an empty key, which never matches, since isStorableKey refuses
    // empty keys.
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

// Refuses keys that would read back as something else: keyOf trims blanks, '[' would look like a
// header, ';' and '#' start INI comments, '=' would split the key, and a line break would split
// the line.
bool isStorableKey(const QString& key) {
    if (key.isEmpty() || key != key.trimmed() || key.startsWith(u'[') || key.startsWith(u';') ||
        key.startsWith(u'#')) {
        return false;
    }
    return !key.contains(u'=') && !key.contains(u'\n') && !key.contains(u'\r');
}

} // namespace

QString profileValueText(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    QString text;
    for (int i = 0; i < valueBytes; ++i) {
        // Lowest byte first: 2107 is 0x083B, giving "3B", "08", "00", "00", so "3B080000".
        text += QStringLiteral("%1").arg((bits >> (8 * i)) & 0xFFu, 2, 16, QChar(u'0')).toUpper();
    }
    return text;
}

std::optional<std::int32_t> profileValue(QStringView text) {
    if (text.size() != 2 * valueBytes) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (int i = 0; i < valueBytes; ++i) {
        std::uint32_t byte = 0;
        for (const QChar c : text.mid(2 * i, 2)) {
            // Lower-case digits are accepted too: "3b080000" reads as 2107.
            const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
            if (digit < 0) {
                return std::nullopt;
            }
            byte = byte * 16 + static_cast<std::uint32_t>(digit);
        }
        bits |= byte << (8 * i);
    }
    // The bits come back unchanged, so "FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(bits);
}

Profile::Profile(const QString& fileName) : path_(fileName) {
    QFile file(path_);
    if (!file.exists()) {
        // A first start: the profile is created empty.
        if (!file.open(QIODevice::WriteOnly)) {
            fail("PrfOpenProfile", file.errorString());
        }
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fail("PrfOpenProfile", file.errorString());
    }
    // Lines as bytes: what is not ours, in whatever encoding, is written back as it was read.
    lines_ = file.readAll().split('\n');
    for (QByteArray& line : lines_) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    if (!lines_.isEmpty() && lines_.last().isEmpty()) {
        lines_.removeLast();
    }
}

Profile::~Profile() {
    try {
        close();
    } catch (const SonabrixException&) {
        // The caller that needed to know has called close() itself.
    }
}

void Profile::setApplicationName(const QString& name) {
    application_ = name;
}

// The first matching header wins, compared on trimmed bytes with the name in UTF-8.
qsizetype Profile::groupHeader() const {
    const QByteArray header = '[' + application_.toUtf8() + ']';
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (lines_[i].trimmed() == header) {
            return i;
        }
    }
    return -1;
}

qsizetype Profile::groupEnd(qsizetype header) const {
    qsizetype end = header + 1;
    while (end < lines_.size() && !isHeader(lines_[end].trimmed())) {
        ++end;
    }
    return end;
}

// Only the application's group is searched; the same key under another group is never seen.
qsizetype Profile::keyLine(const QString& key) const {
    const qsizetype header = groupHeader();
    if (header < 0) {
        return -1;
    }
    const qsizetype end = groupEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (keyOf(lines_[i]) == key.toUtf8()) {
            return i;
        }
    }
    return -1;
}

void Profile::addOrReplaceElementWithKey(const QString& key, std::int32_t value) {
    if (application_.isEmpty()) {
        fail("PrfWriteProfileData", QStringLiteral("No application name is set."));
    }
    if (!isStorableKey(key)) {
        fail("PrfWriteProfileData", QStringLiteral("The key \"%1\" cannot be stored.").arg(key));
    }
    const QByteArray line = (key + u'=' + profileValueText(value)).toUtf8();
    if (const qsizetype existing = keyLine(key); existing >= 0) {
        lines_[existing] = line;
    } else {
        qsizetype header = groupHeader();
        if (header < 0) {
            // A new group goes at the end, after a blank line unless the file was empty.
            if (!lines_.isEmpty()) {
                lines_.append(QByteArray());
            }
            lines_.append('[' + application_.toUtf8() + ']');
            header = lines_.size() - 1;
        }
        // After the group's last non-blank line, so a blank line before the next group stays.
        qsizetype at = groupEnd(header);
        while (at > header + 1 && lines_[at - 1].trimmed().isEmpty()) {
            --at;
        }
        lines_.insert(at, line);
    }
    modified_ = true;
}

std::int32_t Profile::integerWithKey(const QString& key) const {
    // Without an application name the key is reported as missing.
    const qsizetype at = application_.isEmpty() ? -1 : keyLine(key);
    if (at < 0) {
        fail("PrfQueryProfileData",
             QStringLiteral("The key \"%1\" is not in the profile.").arg(key));
    }
    const QByteArray& line = lines_[at];
    // The value is everything after the first '=', read as Latin-1, so any non-ASCII byte fails
    // the hex check.
    const auto value = profileValue(QString::fromLatin1(line.mid(line.indexOf('=') + 1).trimmed()));
    if (!value) {
        fail("PrfQueryProfileData",
             QStringLiteral("The value of \"%1\" is not 8 hexadecimal digits.").arg(key));
    }
    return *value;
}

void Profile::close() {
    if (!modified_) {
        return;
    }
    modified_ = false; // one attempt: a failure is reported once, not again by the destructor
    write();
}

void Profile::write() {
    QByteArray bytes;
    for (const QByteArray& line : lines_) {
        bytes += line + '\n';
    }
    // The whole profile at once: a write that fails partway leaves the earlier profile whole
    // rather than the keys before the failure, which loses less.
    if (const auto failure = saveWholeFile(path_, bytes)) {
        fail("PrfWriteProfileData",
             QFileInfo(path_).absoluteFilePath() + QStringLiteral(": ") + *failure);
    }
}
