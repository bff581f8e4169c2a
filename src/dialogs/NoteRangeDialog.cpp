/*
 * A dialog with three sliders, for the lowest note, the highest note and the largest interval,
 * each with a caption and a name label. The arms start where armsForSettings puts them. While the
 * user moves one arm, linkNoteRange decides which other arms must follow, and the dialog moves
 * those silently and updates their labels. OK writes the values out through setHighestNote,
 * setLowestNote and setLargestInterval, in that order, and then ends with dialogAccepted.
 */
#include "NoteRangeDialog.h"

#include "DialogParts.h"
#include "DialogResults.h"
#include "NoteNames.h"
#include "StringTable.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace {

constexpr int sliderWidth = 278;
constexpr int sliderRowHeight = 30;

} // namespace

NoteRangeDialog::NoteRangeDialog(QWidget* owner, int lowestNote, int highestNote, int maxInterval)
    : QDialog(owner) {
    setWindowId(this, noteRangeDialogId, "noteRangeDialog");
    setWindowTitle(QStringLiteral("Set interval size"));
    const NoteRangeArms start = armsForSettings(lowestNote, highestNote, maxInterval);
    chosenLowest_ = start.lowest;
    chosenHighest_ = start.highest;
    // An interval slider tick is one less than the interval it stands for; okPressed adds the 1
    // back, so tick 0 is stored as 1.
    chosenLargestInterval_ = start.intervalTick + 1;

    QGridLayout* grid = makeClientGrid(this, gridCanvas_);
    lowestCaption_ = makeText(lowestCaptionId, "lowestCaption", QStringLiteral("Lowest note"));
    lowestSlider_ = makeSlider(lowestSliderId, "lowestSlider", noteTicks, start.lowest);
    lowestLabel_ = makeText(lowestLabelId, "lowestLabel", noteName(start.lowest));
    highestCaption_ = makeText(highestCaptionId, "highestCaption", QStringLiteral("Highest note"));
    highestSlider_ = makeSlider(highestSliderId, "highestSlider", noteTicks, start.highest);
    highestLabel_ = makeText(highestLabelId, "highestLabel", noteName(start.highest));
    intervalCaption_ =
        makeText(intervalCaptionId, "intervalCaption", QStringLiteral("Largest interval"));
    intervalSlider_ =
        makeSlider(intervalSliderId, "intervalSlider", intervalTicks, start.intervalTick);
    intervalLabel_ =
        makeText(intervalLabelId, "intervalLabel", loadString(intervalNameId(start.intervalTick)));
    const OkCancelButtons buttons = makeOkCancelButtons(gridCanvas_, false);
    okButton_ = buttons.ok;
    cancelButton_ = buttons.cancel;

    // The value labels are as wide as their longest possible text, so that no name is cut off
    // and the window keeps its size while the arms move.
    const QFontMetrics metrics(intervalLabel_->font());
    int widest = metrics.horizontalAdvance(QStringLiteral("Db0"));
    for (int tick = 0; tick < intervalTicks; ++tick) {
        widest = std::max(widest, metrics.horizontalAdvance(loadString(intervalNameId(tick))));
    }
    for (QLabel* label : {lowestLabel_, highestLabel_, intervalLabel_}) {
        label->setMinimumWidth(widest);
    }

    // The rows fill grid rows 1, 3 and 5, with caption, slider and label in columns 1, 3 and 5;
    // the rows and columns between them stay empty.
    const struct {
        QLabel* caption;
        QSlider* slider;
        QLabel* label;
    } rows[] = {{lowestCaption_, lowestSlider_, lowestLabel_},
                {highestCaption_, highestSlider_, highestLabel_},
                {intervalCaption_, intervalSlider_, intervalLabel_}};
    int row = 1;
    for (const auto& line : rows) {
        grid->addWidget(line.caption, row, 1);
        grid->addWidget(line.slider, row, 3);
        grid->addWidget(line.label, row, 5);
        grid->setRowMinimumHeight(row, sliderRowHeight);
        row += 2;
    }
    grid->addWidget(buttons.deck, 7, 1, 1, 3, Qt::AlignLeft);
    grid->setColumnMinimumWidth(3, sliderWidth);
    // Only the outer columns 0 and 6 stretch, so extra width goes to the margins while the sliders
    // keep their fixed width.
    for (const int margin : {0, 6}) {
        grid->setColumnMinimumWidth(margin, 5);
        grid->setColumnStretch(margin, 1);
    }
    // Rows 0, 6 and 8 stretch, so extra height goes above the sliders, between them and the
    // buttons, and below the buttons.
    for (const int margin : {0, 6, 8}) {
        grid->setRowMinimumHeight(margin, 5);
        grid->setRowStretch(margin, 1);
    }
    paintPaleGrey(gridCanvas_);

    setGeometry(centredOnScreen(screenRectFor(owner), minimumSizeHint()));

    // The arms stand at their settings already, so hooking up the sliders now runs no rule.
    for (QSlider* slider : {lowestSlider_, highestSlider_, intervalSlider_}) {
        const int id = windowIdOf(slider);
        // A drag with tracking on reports through both signals. Keys and clicks on the groove
        // report only through valueChanged.
        connect(slider, &QSlider::sliderMoved, this, [this, id] { sliderMoving(id); });
        connect(slider, &QSlider::valueChanged, this, [this, id] { userMovedArm(id); });
    }
    connect(okButton_, &QPushButton::clicked, this, &NoteRangeDialog::okPressed);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { done(dialogCancelled); });
    lowestSlider_->setFocus();
}

// Every slider gets the canvas as parent and the same fixed width, so the three arms line up in
// column 3.
QSlider* NoteRangeDialog::makeSlider(int id, const char* name, int ticks, int tick) {
    auto* slider = new QSlider(Qt::Horizontal, gridCanvas_);
    setWindowId(slider, id, name);
    // Ticks run from 0 to ticks - 1. The note sliders page by 12 ticks, one octave of names, and
    // the interval slider pages by one tick.
    slider->setRange(0, ticks - 1);
    slider->setPageStep(ticks > intervalTicks ? 12 : 1);
    slider->setValue(tick);
    slider->setFixedWidth(sliderWidth);
    return slider;
}

QLabel* NoteRangeDialog::makeText(int id, const char* name, const QString& text) {
    auto* label = new QLabel(text, gridCanvas_);
    setWindowId(label, id, name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

NoteRangeArms NoteRangeDialog::arms() const {
    // The arm's position, not its value: while dragging, the position leads.
    return {lowestSlider_->sliderPosition(), highestSlider_->sliderPosition(),
            intervalSlider_->sliderPosition()};
}

void NoteRangeDialog::moveArm(QSlider* slider, int tick) {
    // Arms moved by the rules send no notification of their own, so the rules never nest.
    const QSignalBlocker blocker(slider);
    slider->setValue(tick);
}

// Refreshes only the named slider's label; any id other than the two note sliders is treated as
// the interval slider.
void NoteRangeDialog::showLabel(int sliderId) {
    const NoteRangeArms now = arms();
    switch (sliderId) {
    case lowestSliderId:
        lowestLabel_->setText(noteName(now.lowest));
        break;
    case highestSliderId:
        highestLabel_->setText(noteName(now.highest));
        break;
    default:
        intervalLabel_->setText(loadString(intervalNameId(now.intervalTick)));
        break;
    }
}

bool NoteRangeDialog::sliderMoving(int sliderId) {
    // A call made while a linking pass runs changes nothing and reports itself as handled.
    if (linking_) {
        return true;
    }
    linking_ = true;
    // linkNoteRange receives the moved slider's id and every arm's position, and returns the arms
    // to apply with a flag for each arm that must move.
    const NoteRangeLink link = linkNoteRange(sliderId, arms());
    if (link.handled) {
        // When another arm was pushed, the moved slider's label is left as it was; userMovedArm
        // refreshes it afterwards.
        if (!link.pushed()) {
            showLabel(sliderId);
        }
        if (link.intervalMoved) {
            moveArm(intervalSlider_, link.arms.intervalTick);
            showLabel(intervalSliderId);
        }
        if (link.lowestMoved) {
            moveArm(lowestSlider_, link.arms.lowest);
            showLabel(lowestSliderId);
        }
        if (link.highestMoved) {
            moveArm(highestSlider_, link.arms.highest);
            showLabel(highestSliderId);
        }
    }
    linking_ = false;
    return link.handled;
}

// A finished change runs the same rules as a drag.
bool NoteRangeDialog::sliderChanged(int sliderId) {
    return sliderMoving(sliderId);
}

void NoteRangeDialog::userMovedArm(int sliderId) {
    sliderChanged(sliderId);
    // A push leaves the moved slider's own label as it was; a key press or a click on the
    // groove brings no second notification that would refresh it, so refresh it here.
    showLabel(sliderId);
}

void NoteRangeDialog::okPressed() {
    setHighestNote(highestSlider_->value());
    setLowestNote(lowestSlider_->value());
    setLargestInterval(intervalSlider_->value() + 1);
    done(dialogAccepted);
}
