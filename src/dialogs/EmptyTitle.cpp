#include "EmptyTitle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace {

#if QT_CONFIG(xcb)
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}
#endif

// Replaces the name Qt published for the window by an empty one, as a window manager reads it.
void emptyPublishedName(QWidget* window) {
#if QT_CONFIG(xcb)
    // Other platforms may offer the X11 interface too (offscreen does) without an X connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr || !window->testAttribute(Qt::WA_WState_Created) ||
        !window->windowTitle().isEmpty()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t name = atomNamed(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atomNamed(connection, "UTF8_STRING");
    if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), name, utf8, 8, 0, nullptr);
    xcb_flush(connection);
#else
    (void)window;
#endif
}

// Qt writes the name when it creates the native window and whenever the title changes; the
// show event comes after the first and before the window is mapped.
class TitleBarEmptier : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) {
            emptyPublishedName(static_cast<QWidget*>(watched));
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepTitleBarEmpty(QWidget* window) {
    window->setWindowTitle(QString());
    window->installEventFilter(new TitleBarEmptier(window));
}
