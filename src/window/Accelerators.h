#pragma once

#include <Qt>
#include <QtGlobal>

#include <functional>

class QKeyEvent;
class QWidget;

// Accelerator table 100 for the main window: while a widget of the window has the keyboard,
// each of the table's keys sends its command to commandSink, once per key press.
//
// The keys are read from the key events themselves rather than through QShortcut: Ctrl+U and
// Ctrl+Shift+U would be one shortcut sequence, and Ctrl+Shift+2 arrives as Ctrl+Shift+@ on a
// US layout (or Ctrl+Shift+" on a German one).
void installAccelerators(QWidget* window, std::function<void(int id)> commandSink);

// How a key press maps to the table: the command id, or 0 when the key is none of its keys.
// When usePhysicalDigits is set, the top-row keys 1 to 9 are known by their X key codes, so that
// Ctrl+Shift with a digit key works on every layout.
int acceleratorCommandFor(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode,
                          bool usePhysicalDigits);
int acceleratorCommandFor(const QKeyEvent& event);
