#pragma once

#include <QString>

// The string table: every text the program loads by id (title, button and group texts, instrument
// and interval names, status lines, file-dialog texts).
bool hasString(int id);
// Throws SonabrixException when the table holds no string with this id.
QString loadString(int id);

// A resource text as the toolkit shows it: "~" marks the mnemonic letter and becomes "&", and a
// literal "&" is doubled so that it stays visible.
QString mnemonicText(const QString& text);
// A resource text without its first "~", as it reads in a sentence.
QString withoutMnemonic(const QString& text);
