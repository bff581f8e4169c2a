#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A fresh temporary directory that is the working directory while this lives, as the program's
// own directory is: its files are written there. The earlier working directory comes back at the
// end, and the directory goes with its files.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory() : previous_(QDir::currentPath()) {
        if (directory_.isValid()) {
            QDir::setCurrent(directory_.path());
        }
    }
    ~TemporaryWorkingDirectory() { QDir::setCurrent(previous_); }

    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

    bool isValid() const { return directory_.isValid(); }
    QString path() const { return directory_.path(); }
    QString filePath(const QString& name) const { return directory_.filePath(name); }

private:
    QTemporaryDir directory_;
    QString previous_;
};
