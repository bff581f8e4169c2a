#pragma once

#include <QString>

#include <ostream>

// A failed comparison of QStrings shows the texts; without this GoogleTest prints their bytes.
// Every test file that compares QStrings includes it, so that all of a program's comparisons
// print alike.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
