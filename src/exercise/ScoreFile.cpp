/*
 * Reads and writes the score file, sorting what a path holds into four kinds so that a save never
 * replaces what is not scores. A read fills the caller's tables only after a whole parse
 * succeeded; a missing or blank file clears just the confusion counts. saveScoreFile first reads
 * into a throwaway table merely to learn the kind, then formats and saves only for none or scores.
 */
#include "ScoreFile.h"

#include "FileSaving.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

ScoreFileRead readScoreFile(const QString& path, ScoreTables& tables) {
    // A score file is a few kilobytes; a large file chosen by mistake is judged by its start.
    constexpr qint64 enoughToJudge = 1 << 20;
    const QFileInfo info(path);
    if (!info.exists()) {
        tables.clearConfusion();
        return {ScoreFileKind::none, {}};
    }
    if (!info.isFile()) {
        // Not opened: reading a pipe would wait for a writer.
        return {ScoreFileKind::unreadable, info.isDir()
                                               ? QString::fromLocal8Bit(std::strerror(EISDIR))
                                               : QStringLiteral("This is not a plain file")};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {ScoreFileKind::unreadable, file.errorString()};
    }
    // Only the first mebibyte is read; anything past it is never looked at.
    const QByteArray bytes = file.read(enoughToJudge);
    if (file.error() != QFileDevice::NoError) {
        return {ScoreFileKind::unreadable, file.errorString()};
    }
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // A file of only blanks counts like a missing one.
    if (text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos) {
        tables.clearConfusion();
        return {ScoreFileKind::none, {}};
    }
    // Parsed into a fresh table, so a failed parse leaves the caller's tables untouched.
    ScoreTables read;
    if (!parseScoreFile(text, read)) {
        return {ScoreFileKind::notScores, {}};
    }
    tables = read;
    return {ScoreFileKind::scores, {}};
}

bool saveScoreFile(const QString& path, const ScoreTables& tables, QString* error) {
    // Read only to classify the file; its scores are discarded.
    ScoreTables there;
    const ScoreFileRead found = readScoreFile(path, there);
    std::optional<QString> failure;
    if (found.kind == ScoreFileKind::notScores) {
        failure = QStringLiteral("This is not a score file, so it is not written over.");
    } else if (found.kind == ScoreFileKind::unreadable) {
        failure = found.error;
    } else {
        const std::string text = formatScoreFile(tables);
        failure = saveWholeFile(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    }
    if (failure && error != nullptr) {
        *error = *failure;
    }
    return !failure;
}
