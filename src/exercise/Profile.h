#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The settings profile: an INI file whose keys each hold a signed 32-bit integer as its 4 bytes,
// least significant first, in 8 upper-case hex digits (2107 is 3B080000, -1 is FFFFFFFF). The
// keys stand in the group named after the application (setApplicationName).
//
// Failures raise a recoverable SonabrixException whose one text line is the failed operation,
// a colon and a plain description: "PrfOpenProfile:", "PrfWriteProfileData:",
// "PrfQueryProfileData:".
class Profile {
public:
    // Opens the profile, creating an empty file when there is none.
    explicit Profile(const QString& fileName);
    // Writes what close() has not written yet; a failure here is dropped, since a destructor
    // must not throw.
    ~Profile();

    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // The group that reads and writes use.
    void setApplicationName(const QString& name);

    void addOrReplaceElementWithKey(const QString& key, std::int32_t value);
    // Raises when the key is missing or its value is not exactly 8 hex digits.
    std::int32_t integerWithKey(const QString& key) const;

    // Writes the changes, replacing the file at once, so that a failure leaves the earlier
    // profile whole (written in place only where the directory takes no new file). The
    // failure's text names the file.
    void close();

private:
    void write();
    // Where the application's group starts (its header line) and ends, or -1.
    qsizetype groupHeader() const;
    qsizetype groupEnd(qsizetype header) const;
    qsizetype keyLine(const QString& key) const;

    QString path_;
    QString application_;
    QList<QByteArray> lines_;
    bool modified_ = false;
};

// A value as the profile stores it, and back; nullopt when the text is not 8 hex digits.
QString profileValueText(std::int32_t value);
std::optional<std::int32_t> profileValue(QStringView text);
