// The answer buttons' mouse handling: a click of the secondary button plays what the button
// stands for, and resting the pointer on a button shows its statistics.
#include "MainWindow.h"

#include "Statistics.h"
#include "StatusStrip.h"
#include "StringTable.h"
#include "WindowIdProperty.h"

#include <QMouseEvent>
#include <QPushButton>

#include <cstdint>

namespace {

bool isIntervalButton(int id) {
    return id >= firstIntervalAnswer && id <= lastIntervalAnswer;
}

bool isCategoryButton(int id) {
    return id >= firstCategoryAnswer && id <= lastCategoryAnswer;
}

// The button's text as the program knows it, with its mnemonic mark taken out.
QString answerText(int id) {
    const int stringId = isIntervalButton(id) ? id : categoryName(id - firstCategoryAnswer);
    return withoutMnemonic(loadString(stringId));
}

QString statisticsLine(int id, std::uint32_t correct, std::uint32_t tries) {
    const std::uint32_t percent = tries == 0 ? 0 : correct * 100U / tries;
    return QStringLiteral("%1- %2 correct out of %3 tries (%4%)")
        .arg(answerText(id))
        .arg(correct)
        .arg(tries)
        .arg(percent);
}

} // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* answerButton = qobject_cast<QPushButton*>(watched);
    if (answerButton == nullptr || button(windowIdOf(watched)) != answerButton) {
        return QMainWindow::eventFilter(watched, event);
    }
    bool handled = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // A disabled button plays no preview: its answer can't be asked now. Its statistics
        // are still shown when the pointer rests on it.
        if (!answerButton->isEnabled()) {
            return QMainWindow::eventFilter(watched, event);
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool alt = (mouse->modifiers() & Qt::AltModifier) != 0;
        const Qt::MouseButton which = mouse->button();
        guarded([&] {
            if (event->type() == QEvent::MouseButtonPress) {
                pressedForPreview_ = watched;
                handled = mouseClicked(answerButton, which, MouseAction::press, alt);
            } else if (event->type() == QEvent::MouseButtonDblClick) {
                handled = mouseClicked(answerButton, which, MouseAction::doubleClick, alt);
            } else {
                // A press and a release on the same button make a click.
                const bool click = pressedForPreview_ == watched &&
                                   answerButton->rect().contains(mouse->position().toPoint());
                pressedForPreview_ = nullptr;
                handled = mouseClicked(answerButton, which, MouseAction::release, alt);
                if (click) {
                    handled = mouseClicked(answerButton, which, MouseAction::click, alt);
                }
            }
        });
        return handled;
    }
    case QEvent::MouseMove:
        guarded([&] { mouseMoved(answerButton); });
        return false;
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

bool MainWindow::mouseClicked(QPushButton* answerButton, Qt::MouseButton mouseButton,
                              MouseAction action, bool altHeld) {
    if (action != MouseAction::click || mouseButton != Qt::RightButton) {
        return false;
    }
    answerButton->setFocus(Qt::MouseFocusReason);
    const int id = windowIdOf(answerButton);
    if (!isIntervalButton(id) && !isCategoryButton(id)) {
        return false;
    }
    const PreviewReport preview =
        isIntervalButton(id) ? exercise_->previewInterval(id - firstIntervalAnswer, altHeld)
                             : exercise_->previewCategory(id - firstCategoryAnswer, altHeld);
    strip_->setStatusText(loadString(previewText) + answerText(id) +
                          (preview.played ? loadString(*preview.played) : QString()));
    showFailure(preview.soundGone);
    // An interval's preview ends the click; a category's lets the button have it too.
    return isIntervalButton(id);
}

bool MainWindow::mouseMoved(QPushButton* answerButton) {
    const int id = windowIdOf(answerButton);
    AnswerCounts counts;
    if (isIntervalButton(id)) {
        counts = exercise_->intervalCounts(id - firstIntervalAnswer);
    } else if (isCategoryButton(id)) {
        counts = exercise_->categoryCounts(id - firstCategoryAnswer);
    } else {
        return false;
    }
    strip_->setScoreText(statisticsLine(id, counts.correct, counts.tries));
    return true;
}

QStringList MainWindow::widestScoreTexts() {
    // Five-digit counts are years of practice; a line with more may be cut at the pane's edge.
    constexpr std::uint32_t largeCount = 99999;
    QStringList lines = {QString::fromStdString(scoreLine(1.0))};
    for (int id = firstIntervalAnswer; id <= lastCategoryAnswer; ++id) {
        if (isIntervalButton(id) || isCategoryButton(id)) {
            lines.append(statisticsLine(id, largeCount, largeCount));
        }
    }
    return lines;
}
