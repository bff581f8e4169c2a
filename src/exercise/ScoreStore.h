#pragma once

#include "ScoreTables.h"
#include "SonabrixException.h"

#include <QString>

#include <optional>

// The session's scores and the file they are kept in. A name that holds no file yet becomes the
// current one, and the first save creates it. A file that is there but is not a score file is
// never taken as the score file and never written over. What goes wrong comes back as a
// recoverable exception whose text names the file, for the window to show; when the session's
// answers cannot go to the score file, the text says that Save as keeps them.
class ScoreStore {
public:
    const ScoreTables& tables() const { return tables_; }
    ScoreTables& tables() { return tables_; }
    const QString& fileName() const { return fileName_; }

    // Reads the named file, or the current one when the name is empty, and makes it the current
    // one. A file that is not a score file, or cannot be read, is not taken: the scores and the
    // current file stay, and the exception says so.
    std::optional<SonabrixException> load(const QString& name);
    // Writes the named file once, or the current one when the name is empty; the exception says
    // why it was not written. A named file becomes the current one only once it was written, so
    // a place that refuses the scores leaves them with the file they had.
    std::optional<SonabrixException> save(const QString& name = QString());

private:
    ScoreTables tables_;
    QString fileName_ = QStringLiteral("SONABRIX.SCR");
};
