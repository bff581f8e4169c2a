#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A directory in which the user may not make files, holding files that anyone may write.
// Permission bits do not stop root, so for root the work runs in a child process with the user
// and group ids of nobody, for whom the directory (root's, mode 755) is read-only.
class UnwritableDirectory {
public:
    UnwritableDirectory() {
        valid = root_.isValid() && QDir(root_.path()).mkdir(QStringLiteral("locked"));
        path_ = root_.filePath(QStringLiteral("locked"));
    }
    ~UnwritableDirectory() { ::chmod(QFile::encodeName(path_).constData(), 0755); }

    UnwritableDirectory(const UnwritableDirectory&) = delete;
    UnwritableDirectory& operator=(const UnwritableDirectory&) = delete;

    QString filePath(const QString& name) const { return path_ + u'/' + name; }

    // Makes a file that anyone may write.
    bool addFile(const QString& name, const QByteArray& bytes) const {
        QFile file(filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
               file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                   QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
    }

    // Locks the directory and runs work as a user who may not write in it; gives what work gave.
    bool runLocked(const std::function<bool()>& work) const {
        const bool asRoot = ::geteuid() == 0;
        ::chmod(QFile::encodeName(root_.path()).constData(), 0755);
        if (::chmod(QFile::encodeName(path_).constData(), asRoot ? 0755 : 0555) != 0) {
            return false;
        }
        if (!asRoot) {
            return work();
        }
        const pid_t child = ::fork();
        if (child == 0) {
            constexpr uid_t nobody = 65534;
            const bool dropped = ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
            ::_exit(dropped && work() ? 0 : 1);
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    bool valid = false;

private:
    QTemporaryDir root_;
    QString path_;
};
