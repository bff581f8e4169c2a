#pragma once

#include "ScoreTables.h"

#include <QString>

// What a file held when it was read for its scores.
enum class ScoreFileKind {
    none,       // missing, or only blanks: the place of a new score file
    scores,     // the 373 numbers
    notScores,  // anything else: not a score file
    unreadable, // there, but it could not be read
};

struct ScoreFileRead {
    ScoreFileKind kind;
    QString error; // the system's description when unreadable
};

// Scores are read into the tables; for none the confusion counts are cleared and the score pairs
// kept; a file that is not a score file, or cannot be read, leaves the tables as they were.
ScoreFileRead readScoreFile(const QString& path, ScoreTables& tables);

// Writes the score file (see saveWholeFile). A file that is there but not a score file (or that
// cannot be read) is never written over. Gives whether the file was written; error, when given,
// receives why not.
bool saveScoreFile(const QString& path, const ScoreTables& tables, QString* error = nullptr);
