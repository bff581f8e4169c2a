/*
 * Building blocks that the modal dialogs share: window ids kept as a widget property, an OK/Cancel
 * deck, a gap-free client grid, a pale grey fill and screen placement. A dialog first calls
 * makeClientGrid to get the canvas that its other pieces are parented to. Once the layout is
 * complete, it places itself from its size hint with one of the placement functions, using
 * screenRectFor for the screen.
 */
#include "DialogParts.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QVariant>
#include <QWidget>

void setWindowId(QWidget* widget, int id, const char* name) {
    widget->setProperty(windowIdProperty, id);
    widget->setObjectName(QString::fromLatin1(name));
}

int windowIdOf(const QWidget* widget) {
    bool ok = false;
    // A widget never given an id holds an invalid property, so toInt reports failure and the id
    // comes back as -1.
    const int id = widget->property(windowIdProperty).toInt(&ok);
    return ok ? id : -1;
}

OkCancelButtons makeOkCancelButtons(QWidget* parent, bool stacked) {
    auto* deck = new QWidget(parent);
    setWindowId(deck, buttonDeckId, "buttonDeck");
    auto* ok = new QPushButton(QStringLiteral("&OK"), deck);
    setWindowId(ok, okButtonId, "okButton");
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), deck);
    setWindowId(cancel, cancelButtonId, "cancelButton");
    ok->setDefault(true);

    const QSize cancelSize = cancel->sizeHint();
    ok->setFixedSize(cancelSize);
    cancel->setFixedSize(cancelSize);

    // Either layout is parented to the deck, which then owns it together with both buttons.
    auto* layout = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout(deck))
                           : static_cast<QBoxLayout*>(new QHBoxLayout(deck));
    layout->addWidget(ok);
    layout->addWidget(cancel);
    return {deck, ok, cancel};
}

// Sets canvas through the reference. The dialog's own zero-margin, zero-spacing layout keeps the
// canvas edge to edge. The returned grid belongs to the canvas, so widgets added to it should have
// the canvas as parent.
QGridLayout* makeClientGrid(QWidget* dialog, QWidget*& canvas) {
    canvas = new QWidget(dialog);
    setWindowId(canvas, dialogClientCanvasId, "clientCanvas");
    auto* frameLayout = new QVBoxLayout(dialog);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    frameLayout->addWidget(canvas);

    auto* grid = new QGridLayout(canvas);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    return grid;
}

void paintPaleGrey(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(204, 204, 204));
    widget->setPalette(palette);
    // Without automatic filling the palette's Window colour would not be painted behind a child
    // widget.
    widget->setAutoFillBackground(true);
}

QRect screenRectFor(const QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // Without any screen there is nothing to centre on; a VGA-sized area keeps the numbers sane.
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 640, 480);
}

QPoint screenCentre(const QRect& screen) {
    // The sum is widened to double first, so a screen near the int limits cannot overflow. For
    // example, left 0 and width 1920 give right 1920 and a centre x of 960.
    const double right = static_cast<double>(screen.left()) + screen.width();
    const double bottom = static_cast<double>(screen.top()) + screen.height();
    return {static_cast<int>((screen.left() + right) * 0.5),
            static_cast<int>((screen.top() + bottom) * 0.5)};
}

QRect centredOnScreen(const QRect& screen, QSize client) {
    const QPoint centre = screenCentre(screen);
    // Half the client size, truncated: a 301 by 201 area has its own centre at 150, 100.
    const QPoint ownCentre(static_cast<int>(client.width() * 0.5),
                           static_cast<int>(client.height() * 0.5));
    return {centre - ownCentre, client};
}

QRect lowerLeftAtScreenCentre(const QRect& screen, QSize client) {
    const QPoint centre = screenCentre(screen);
    // The top is the centre minus the height: a client 200 high on a 1080-high screen at top 0
    // starts at 540 - 200 = 340.
    return {QPoint(centre.x(), centre.y() - client.height()), client};
}
