/*
 * Builds the status strip from two labels that share the width 50 to 10, with a 1-pixel bar
 * between them; setUp lays the labels out and fixes the strip's height and minimum widths, and
 * afterwards the setters only replace the texts.
 */
#include "StatusStrip.h"

#include "Ids.h"
#include "WindowIdProperty.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

// Gives the width in pixels of the longest text in the label's own font, or 0 for an empty list.
int widestOf(const QLabel* label, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts) {
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(text));
    }
    return widest;
}

} // namespace

StatusStrip::StatusStrip(QWidget* parent)
    : QWidget(parent), statusText_(new QLabel(this)), scoreText_(new QLabel(this)) {
    setWindowId(this, statusStripId);
    setWindowId(statusText_, statusTextId);
    setWindowId(scoreText_, scoreTextId);
}

void StatusStrip::setUp(const QString& firstStatus, const QStringList& widestStatus,
                        const QStringList& widestScores) {
    statusText_->setText(firstStatus);
    scoreText_->setText(QStringLiteral(" "));
    auto* panes = new QHBoxLayout(this);
    panes->setContentsMargins(4, 0, 4, 0);
    QFrame* splitBar = makeLine(this, QFrame::VLine);
    panes->addWidget(statusText_, 50);
    panes->addWidget(splitBar);
    panes->addWidget(scoreText_, 10);
    for (QLabel* label : {statusText_, scoreText_}) {
        // With the width ignored, a long text cannot widen its pane: only the 50 to 10 stretch and
        // the minimum widths below set the widths.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    // The height comes from the status label's hint, so it is taken after the first status text is
    // set.
    setFixedHeight(statusText_->minimumSizeHint().height());
    statusText_->setMinimumWidth(widestOf(statusText_, widestStatus));
    scoreText_->setMinimumWidth(widestOf(scoreText_, widestScores));
}

QString StatusStrip::statusText() const {
    return statusText_->text();
}

QString StatusStrip::scoreText() const {
    return scoreText_->text();
}

void StatusStrip::setStatusText(const QString& text) {
    statusText_->setText(text);
}

void StatusStrip::setScoreText(const QString& text) {
    scoreText_->setText(text);
}

QFrame* makeLine(QWidget* parent, QFrame::Shape shape) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    if (shape == QFrame::HLine) {
        line->setFixedHeight(1);
    } else {
        line->setFixedWidth(1);
    }
    return line;
}
