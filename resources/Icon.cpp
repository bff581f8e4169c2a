#include "Icon.h"

// The resources are compiled into this static library; nothing else refers to them, so they
// have to be registered by hand before the first use.
static void registerResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

QIcon sonabrixIcon() {
    registerResources();
    QIcon icon;
    for (const int size : {16, 32, 40, 64}) {
        icon.addFile(QStringLiteral(":/icons/sonabrix-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
