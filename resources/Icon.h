#pragma once

#include <QIcon>

// Icon 100, the program's icon, in 16, 32, 40 and 64 pixels.
QIcon sonabrixIcon();
