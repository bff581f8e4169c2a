#include "FileSaving.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

bool hasOtherNames(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_nlink > 1;
}

// Over the old bytes first, and the rest cut off at last, so that a failure leaves as much of
// a whole file as it can.
std::optional<QString> writeInPlace(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        return file.errorString();
    }
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.resize(bytes.size())) {
        return file.errorString();
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        return file.errorString();
    }
    return std::nullopt;
}

void keepMode(const QString& path, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    struct stat after {};
    if (::stat(name.constData(), &after) == 0 && (after.st_mode & 07777) != (mode & 07777)) {
        ::chmod(name.constData(), mode & 07777);
    }
}

} // namespace

std::optional<QString> saveWholeFile(const QString& path, const QByteArray& bytes) {
    if (hasOtherNames(path)) {
        return writeInPlace(path, bytes);
    }
    // The new file takes the old one's mode, but for the owner's write bit, which the atomic save
    // adds: a read-only file that root may write anyway stays read-only.
    struct stat before {};
    const bool existed = ::stat(QFile::encodeName(path).constData(), &before) == 0;
    QSaveFile file(path);
    // A directory that takes no new file: the file itself is written, as it may be.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    // commit() does not notice a failure while flushing its buffer and would put a cut-off file
    // in place, so the flush is checked here.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    if (existed) {
        keepMode(path, before.st_mode);
    }
    return std::nullopt;
}
