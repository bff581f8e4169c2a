#pragma once

#include <QString>

// The string table: every text the program loads by id (title, button texts, instrument and
// interval names, status lines, file-dialog texts).
bool hasString(int id);
// Throws SonabrixException when the table holds no string with this id.
QString loadString(int id);
