#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a close of the given window, through a pipe that the
// event loop watches, since a signal handler may do nothing but write to it. It lives longer
// than the window, so that a second signal cannot end the program while the window saves.
class SignalCloser : public QObject {
    Q_OBJECT

public:
    SignalCloser();
    ~SignalCloser() override;

    // The window to close; a signal that came before it existed closes it once the loop runs.
    void setWindow(QWidget* target);

private:
    void closeWindow();

    QPointer<QWidget> window_;
    bool closeRequested_ = false;
    QSocketNotifier* notifier_ = nullptr;
};
