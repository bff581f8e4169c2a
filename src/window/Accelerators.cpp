#include "Accelerators.h"

#include "AcceleratorTable.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace {

// X (and Wayland) key codes are the evdev codes plus 8: the top-row keys 1 to 9 are 10 to 18.
constexpr quint32 firstDigitKeyCode = 10;
constexpr quint32 lastDigitKeyCode = 18;

// What Shift with the digits 1 to 9 types on a US layout, for events without a key code.
constexpr int usShiftedDigits[] = {Qt::Key_Exclam,    Qt::Key_At,       Qt::Key_NumberSign,
                                   Qt::Key_Dollar,    Qt::Key_Percent,  Qt::Key_AsciiCircum,
                                   Qt::Key_Ampersand, Qt::Key_Asterisk, Qt::Key_ParenLeft};

bool physicalDigitsAvailable() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

// The digit a key stands for, or 0.
char digitFor(int key, bool shift, quint32 nativeScanCode, bool usePhysicalDigits) {
    if (usePhysicalDigits && nativeScanCode >= firstDigitKeyCode &&
        nativeScanCode <= lastDigitKeyCode) {
        return static_cast<char>('1' + (nativeScanCode - firstDigitKeyCode));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return static_cast<char>('0' + (key - Qt::Key_0));
    }
    if (shift) {
        for (int i = 0; i < 9; ++i) {
            if (usShiftedDigits[i] == key) {
                return static_cast<char>('1' + i);
            }
        }
    }
    return 0;
}

class AcceleratorFilter : public QObject {
public:
    AcceleratorFilter(QWidget* window, std::function<void(int)> sink)
        : QObject(window), window_(window), sink_(std::move(sink)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        // Only keys meant for the main window: not its menus' popups, not dialogs it owns.
        if (static_cast<QWidget*>(watched)->window() != window_) {
            return false;
        }
        const int command = acceleratorCommandFor(*static_cast<QKeyEvent*>(event));
        if (command == 0) {
            return false;
        }
        event->accept();
        if (sink_) {
            sink_(command);
        }
        return true;
    }

private:
    QWidget* window_;
    std::function<void(int)> sink_;
};

} // namespace

int acceleratorCommandFor(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode,
                          bool usePhysicalDigits) {
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    const bool shift = held.testFlag(Qt::ShiftModifier);
    if (held != Qt::ControlModifier && held != (Qt::ControlModifier | Qt::ShiftModifier)) {
        return 0;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const char letter = static_cast<char>((shift ? 'A' : 'a') + (key - Qt::Key_A));
        return acceleratorCommand(letter, true, shift);
    }
    const char digit = digitFor(key, shift, nativeScanCode, usePhysicalDigits);
    return digit == 0 ? 0 : acceleratorCommand(digit, true, shift);
}

int acceleratorCommandFor(const QKeyEvent& event) {
    return acceleratorCommandFor(event.key(), event.modifiers(), event.nativeScanCode(),
                                 physicalDigitsAvailable());
}

void installAccelerators(QWidget* window, std::function<void(int)> commandSink) {
    // On the application, so the keys work whichever of the window's controls has the focus;
    // the filter goes with the window.
    qApp->installEventFilter(new AcceleratorFilter(window, std::move(commandSink)));
}
