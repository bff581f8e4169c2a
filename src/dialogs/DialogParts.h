#pragma once

#include "Ids.h"

#include <QRect>
#include <QSize>

class QGridLayout;
class QPushButton;
class QWidget;

// Pieces the modal windows share: window ids, the OK/Cancel pair, the client canvas and placement.

// Every control carries its window id so that tests and help can find it.
inline constexpr const char* windowIdProperty = "windowId";
void setWindowId(QWidget* widget, int id, const char* name);
int windowIdOf(const QWidget* widget);

struct OkCancelButtons {
    QWidget* deck;
    QPushButton* ok;
    QPushButton* cancel;
};

// OK and Cancel side by side or stacked, both exactly as large as "&Cancel" needs; OK is the
// button that Enter presses.
OkCancelButtons makeOkCancelButtons(QWidget* parent, bool stacked);

// The dialog's client canvas: a child filling the whole dialog, laid out by a grid without gaps
// in which the caller sizes rows and columns.
QGridLayout* makeClientGrid(QWidget* dialog, QWidget*& canvas);

// The pale grey that the tempo and note-range dialogs paint their client area with.
void paintPaleGrey(QWidget* widget);

// The rectangle of the screen that the owner is on, or of the primary screen.
QRect screenRectFor(const QWidget* owner);

// Placement of a client area of the given size on a screen. The centre of the screen is taken
// as trunc((left + right) * 0.5), where right is one past the last column (and likewise down).
QPoint screenCentre(const QRect& screen);
QRect centredOnScreen(const QRect& screen, QSize client);
// Lower-left corner of the client area at the screen's centre: the area lies above and to the
// right of the centre.
QRect lowerLeftAtScreenCentre(const QRect& screen, QSize client);
