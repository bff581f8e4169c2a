#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

// Turns SIGTERM, SIGINT and SIGHUP into a close of the given window, through a pipe that the
// event loop watches, since a signal handler may do nothing but write to it.
class SignalCloser : public QObject {
    Q_OBJECT

public:
    explicit SignalCloser(QWidget* window);
    ~SignalCloser() override;

private:
    QWidget* window;
    QSocketNotifier* notifier = nullptr;
};
