#include "ScoreStore.h"

#include "ScoreFile.h"

#include <QFileInfo>

namespace {

QString absolute(const QString& name) {
    return QFileInfo(name).absoluteFilePath();
}

// The way out when the score file takes no answers: they are still in the window.
const QString keepAnswers =
    QStringLiteral("To keep this session's answers, save them with File > Save as... in another "
                   "file.");

// The system's description ends without a full stop; ours end with one.
QString sentence(const QString& text) {
    return text.endsWith(u'.') ? text : text + u'.';
}

} // namespace

std::optional<SonabrixException> ScoreStore::load(const QString& name) {
    const QString chosen = name.isEmpty() ? fileName_ : name;
    ScoreTables tables = tables_;
    const ScoreFileRead found = readScoreFile(chosen, tables);
    if (found.kind == ScoreFileKind::none || found.kind == ScoreFileKind::scores) {
        fileName_ = chosen;
        tables_ = tables;
        return std::nullopt;
    }
    const QString reason = found.kind == ScoreFileKind::notScores
                               ? QStringLiteral("This is not a score file")
                               : found.error;
    // Opening another file keeps the current one; the current one itself (at the start) stays
    // the score file but is not written over.
    const QString text = absolute(chosen) == absolute(fileName_)
                             ? QStringLiteral("loadScores:%1: %2, so it is not written over. %3")
                                   .arg(absolute(chosen), reason, keepAnswers)
                             : QStringLiteral("loadScores:%1: %2. The scores stay with %3.")
                                   .arg(absolute(chosen), reason, absolute(fileName_));
    return SonabrixException(text.toStdString(), 0, false);
}

std::optional<SonabrixException> ScoreStore::save(const QString& name) {
    const QString target = name.isEmpty() ? fileName_ : name;
    QString error;
    if (saveScoreFile(target, tables_, &error)) {
        fileName_ = target;
        return std::nullopt;
    }
    return SonabrixException(QStringLiteral("saveScores:%1: %2 %3")
                                 .arg(absolute(target), sentence(error), keepAnswers)
                                 .toStdString(),
                             0, true);
}
