#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

// The strip below the client area: the status text on the left, five times as wide as the score
// text on the right, with a 1-pixel bar between them. It keeps the height of its first text.
class StatusStrip : public QWidget {
public:
    // The two texts, still empty.
    explicit StatusStrip(QWidget* parent);

    // Shows the first status text, sets the strip's height from it and lays out the panes; each
    // pane is at least as wide as the widest of the texts it must show whole.
    void setUp(const QString& firstStatus, const QStringList& widestStatus,
               const QStringList& widestScores);

    QString statusText() const;
    QString scoreText() const;
    void setStatusText(const QString& text);
    void setScoreText(const QString& text);

private:
    QLabel* statusText_;
    QLabel* scoreText_;
};

// A plain 1-pixel line: the separator above the status strip and the bar between its panes.
QFrame* makeLine(QWidget* parent, QFrame::Shape shape);
