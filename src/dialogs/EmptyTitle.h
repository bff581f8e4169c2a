#pragma once

class QWidget;

// Keeps a top-level window's title bar empty. Qt publishes the application's name in place of
// an empty title, so under X11 the window's _NET_WM_NAME is emptied each time it is shown.
// Elsewhere the window keeps what Qt gives it.
void keepTitleBarEmpty(QWidget* window);
