/*
 * Turns a closing signal into a window close: the handler writes the signal's number as one byte
 * to a pipe, the event loop's notifier on the read end drains it and closes the window, and the
 * destructor restores default handling before the pipe closes.
 */
#include "SignalCloser.h"

#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int signalNumber) {
    const char byte = static_cast<char>(signalNumber);
    // The pipe is non-blocking, so when it is full the byte is dropped instead of blocking inside
    // the handler.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

constexpr int closingSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

SignalCloser::SignalCloser() {
    // If no pipe opens, no handler is installed and the signals keep their default action.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        closeRequested_ = true;
        closeWindow();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : closingSignals) {
        sigaction(signalNumber, &action, nullptr);
    }
}

void SignalCloser::setWindow(QWidget* target) {
    window_ = target;
    if (closeRequested_) {
        // A signal read in a nested loop before the window was handed over.
        QMetaObject::invokeMethod(this, &SignalCloser::closeWindow, Qt::QueuedConnection);
    }
}

void SignalCloser::closeWindow() {
    if (window_) {
        window_->close();
    }
}

SignalCloser::~SignalCloser() {
    for (int signalNumber : closingSignals) {
        std::signal(signalNumber, SIG_DFL);
    }
    delete notifier_;
    notifier_ = nullptr;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}
