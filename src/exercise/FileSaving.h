#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Writes bytes as the whole new content of a file, losing as little as the file system allows:
// - as a rule a new file takes the old one's place at once, so that a failure leaves the old
//   file whole;
// - where the directory takes no new file but the file itself may be written, the file is
//   written in place;
// - a file with more than one hard link is written in place, so that every name keeps it;
// - a symbolic link stays a link, and its target gets the content.
// Gives nothing when the file was written, else the system's description of the failure.
std::optional<QString> saveWholeFile(const QString& path, const QByteArray& bytes);
