#pragma once

#include <QObject>

// Every control of the main window carries its window id, so that help and the mouse handling
// can tell which one it is.
inline void setWindowId(QObject* object, int id) {
    object->setProperty("windowId", id);
}

// The id a control carries, or 0.
inline int windowIdOf(const QObject* object) {
    return object == nullptr ? 0 : object->property("windowId").toInt();
}
