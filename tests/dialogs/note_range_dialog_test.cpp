/*
 * Drives a NoteRangeDialog through its three sliders and checks what the sliders, their labels and
 * the handed-back result show. The fixture opens a dialog with a stored lowest note, highest note
 * and largest interval, and looks up each control by window id. Tests either pass the dialog one
 * slider notification directly or let Qt deliver notifications through keys or a drag. The
 * expected outcomes follow one rule: the span from the lowest to the highest note stays at least
 * the interval slider's tick, so other arms are pushed and the interval shrinks at the scale ends.
 * In every case shown, OK hands back the interval tick plus one.
 */
#include "DialogTestSupport.h"

#include "DialogResults.h"
#include "NoteRangeDialog.h"
#include "QStringPrinting.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTest>

namespace {

// What the user sees of the three sliders.
struct Shown {
    int lowest;
    int highest;
    // The interval slider's tick; its label names the interval of tick + 1 semitones, so tick 12
    // is a Minor ninth and tick 0 a Minor second.
    int intervalTick;
    const char* lowestLabel;
    const char* highestLabel;
    const char* intervalLabel;
};

class NoteRangeDialogTest : public ::testing::Test {
protected:
    // Opening replaces any earlier dialog, which lets one test open twice, and every control
    // pointer is looked up again for the new dialog.
    void open(int lowest, int highest, int maxInterval) {
        dialog = std::make_unique<NoteRangeDialog>(nullptr, lowest, highest, maxInterval);
        dialog->show();
        lowestSlider = byWindowId<QSlider>(dialog.get(), lowestSliderId);
        highestSlider = byWindowId<QSlider>(dialog.get(), highestSliderId);
        intervalSlider = byWindowId<QSlider>(dialog.get(), intervalSliderId);
        ok = byWindowId<QPushButton>(dialog.get(), okButtonId);
        cancel = byWindowId<QPushButton>(dialog.get(), cancelButtonId);
        ASSERT_TRUE(lowestSlider && highestSlider && intervalSlider && ok && cancel);
    }

    // Any id that is neither the lowest nor the highest slider's id maps to the interval slider.
    QSlider* slider(int id) const {
        return id == lowestSliderId    ? lowestSlider
               : id == highestSliderId ? highestSlider
                                       : intervalSlider;
    }

    // One notification, as the toolkit reports an arm the user put at `tick`.
    void notify(int sliderId, int tick) {
        {
            // The blocker keeps the slider's own signals from reaching the dialog while the tick
            // is set, so the rules run once, from the direct sliderMoving call, and the test sees
            // exactly one notification.
            const QSignalBlocker blocker(slider(sliderId));
            slider(sliderId)->setValue(tick);
        }
        // sliderMoving is expected to claim each of the three slider ids as handled;
        // OtherIdsAreNotHandled checks the refusal for other ids.
        EXPECT_TRUE(dialog->sliderMoving(sliderId));
    }

    QString label(int id) const { return byWindowId<QLabel>(dialog.get(), id)->text(); }

    // Labels are fetched afresh by id on each call, and the expected texts are compared as
    // Latin-1.
    void expectShown(const Shown& s) const {
        EXPECT_EQ(lowestSlider->value(), s.lowest);
        EXPECT_EQ(highestSlider->value(), s.highest);
        EXPECT_EQ(intervalSlider->value(), s.intervalTick);
        EXPECT_EQ(label(lowestLabelId), QString::fromLatin1(s.lowestLabel));
        EXPECT_EQ(label(highestLabelId), QString::fromLatin1(s.highestLabel));
        EXPECT_EQ(label(intervalLabelId), QString::fromLatin1(s.intervalLabel));
    }

    // Clicks OK inside the dialog's modal run, expects that run to end accepted, then reads the
    // three values the dialog hands back.
    void expectOkHandsBack(int lowest, int highest, int largestInterval) {
        EXPECT_EQ(execWhile(*dialog, [this] { QTest::mouseClick(ok, Qt::LeftButton); }),
                  dialogAccepted);
        EXPECT_EQ(dialog->lowestNote(), lowest);
        EXPECT_EQ(dialog->highestNote(), highest);
        EXPECT_EQ(dialog->largestInterval(), largestInterval);
    }

    std::unique_ptr<NoteRangeDialog> dialog;
    QSlider* lowestSlider = nullptr;
    QSlider* highestSlider = nullptr;
    QSlider* intervalSlider = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// One slider move from given settings, and what the three sliders show after it.
struct SliderMove {
    int lowest, highest, maxInterval; // when opened
    int sliderId, tick;               // the move
    Shown after;
};

class SliderMoveTable : public NoteRangeDialogTest,
                        public ::testing::WithParamInterface<SliderMove> {};

// Worked from the first row: the lowest arm goes to 55 while the interval tick is 12, so the
// highest arm is pushed to 55 + 12 = 67 (G5). In the second row, 105 + 12 overruns the top tick
// 112, so the highest arm stops at 112 and the interval shrinks to 112 - 105 = 7.
TEST_P(SliderMoveTable, OneNotificationPushesTheOtherArms) {
    const SliderMove& e = GetParam();
    open(e.lowest, e.highest, e.maxInterval);
    notify(e.sliderId, e.tick);
    expectShown(e.after);
}

// In rows where the rules push another arm, the moved slider's label keeps its text from before
// the move while the pushed arms' labels follow. In rows where nothing else moves, the moved
// slider's label follows its arm.
INSTANTIATE_TEST_SUITE_P(
    Moves, SliderMoveTable,
    ::testing::Values(
        SliderMove{48, 61, 13, lowestSliderId, 55, {55, 67, 12, "C4", "G5", "Minor ninth"}},
        SliderMove{48, 61, 13, lowestSliderId, 105, {105, 112, 7, "C4", "E9", "Minor sixth"}},
        SliderMove{48, 61, 13, highestSliderId, 5, {0, 5, 5, "C0", "Db5", "Diminished fifth"}},
        SliderMove{48, 61, 13, intervalSliderId, 5, {48, 61, 5, "C4", "Db5", "Diminished fifth"}},
        SliderMove{100, 105, 13, intervalSliderId, 15, {97, 112, 15, "Db8", "E9", "Minor ninth"}},
        // The lowest arm at the top: no room left for any interval.
        SliderMove{48, 61, 13, lowestSliderId, 112, {112, 112, 0, "C4", "E9", "Minor second"}},
        // The highest arm at the bottom.
        SliderMove{48, 61, 13, highestSliderId, 0, {0, 0, 0, "C0", "Db5", "Minor second"}},
        // The interval's top tick with room above the lowest note: only the highest arm moves.
        SliderMove{48, 61, 13, intervalSliderId, 15, {48, 63, 15, "C4", "Eb5", "Minor ninth"}},
        // Wide enough: only the moved slider's label changes.
        SliderMove{48, 61, 13, highestSliderId, 100, {48, 100, 12, "C4", "E8", "Minor ninth"}},
        SliderMove{48, 61, 13, lowestSliderId, 49, {49, 61, 12, "Db4", "Db5", "Minor ninth"}}));

// The stored span of 13 already covers the interval tick of 12, so nothing is pushed on opening,
// and OK without a move returns the stored values.
TEST_F(NoteRangeDialogTest, DefaultsShowAndComeBackUnchanged) {
    open(48, 61, 13);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Set interval size"));
    expectShown({48, 61, 12, "C4", "Db5", "Minor ninth"});
    expectOkHandsBack(48, 61, 13);
}

// The rules do not run on opening, so a stored lowest note above the highest stays as it is until
// a slider is moved.
TEST_F(NoteRangeDialogTest, StoredBrokenRangeIsShownAndHandedBackAsStored) {
    open(70, 50, 5);
    expectShown({70, 50, 4, "Bb5", "D4", "Perfect fourth"});
    expectOkHandsBack(70, 50, 5);
}

// Both arms end at 112, which leaves no room for an interval, so the tick drops to 0 and OK hands
// back 0 + 1.
TEST_F(NoteRangeDialogTest, LowestAtTheTopGivesALargestIntervalOfOne) {
    open(48, 61, 13);
    notify(lowestSliderId, 112);
    expectOkHandsBack(112, 112, 1);
}

TEST_F(NoteRangeDialogTest, HighestAtTheBottomGivesAllZeroNotes) {
    open(48, 61, 13);
    notify(highestSliderId, 0);
    expectOkHandsBack(0, 0, 1);
}

// A run that has already pushed arms still ends with dialogCancelled when Cancel is clicked.
TEST_F(NoteRangeDialogTest, CancelEndsWithZero) {
    open(48, 61, 13);
    notify(lowestSliderId, 55);
    EXPECT_EQ(execWhile(*dialog, [this] { QTest::mouseClick(cancel, Qt::LeftButton); }),
              dialogCancelled);
}

TEST_F(NoteRangeDialogTest, OtherIdsAreNotHandled) {
    open(48, 61, 13);
    EXPECT_FALSE(dialog->sliderMoving(okButtonId));
    EXPECT_FALSE(dialog->sliderChanged(lowestLabelId));
    expectShown({48, 61, 12, "C4", "Db5", "Minor ninth"});
}

// Settings outside a slider's range sit at its ends (0 and 112 for notes, 0 and 15 for the
// interval). The second opening shows that a clamped pair keeps its lowest note above its highest
// rather than being swapped.
TEST_F(NoteRangeDialogTest, SettingsOutsideTheScalesAreShownAtTheEnds) {
    open(-10, 500, 0);
    expectShown({0, 112, 0, "C0", "E9", "Minor second"});
    expectOkHandsBack(0, 112, 1);
    open(200, -3, 40);
    expectShown({112, 0, 15, "E9", "C0", "Major tenth"});
}

// Keys move an arm with one change notification each; the moved slider's own name must still
// follow its arm when the rules pushed another slider.
TEST_F(NoteRangeDialogTest, KeysMoveArmsAndEveryLabelFollowsItsArm) {
    open(48, 61, 13);
    lowestSlider->setFocus();
    QTest::keyClick(lowestSlider, Qt::Key_Right);
    QTest::keyClick(lowestSlider, Qt::Key_Right);
    // Each Right press moves the lowest arm one tick. Since 62 - 50 must stay at least 12, the
    // highest arm follows it one step per press.
    expectShown({50, 62, 12, "D4", "D5", "Minor ninth"});
    QTest::keyClick(lowestSlider, Qt::Key_End);
    // End puts the lowest arm at the top, which leaves no span, so the interval is pushed down to
    // tick 0.
    expectShown({112, 112, 0, "E9", "E9", "Minor second"});
    expectOkHandsBack(112, 112, 1);
}

// A drag reports tracking and change notifications; arms the rules move report none.
TEST_F(NoteRangeDialogTest, DraggingAnArmRunsTheRulesOnTrackingAndChange) {
    open(48, 61, 13);
    // Holding the slider down makes each setSliderPosition report a move the way a drag would.
    highestSlider->setSliderDown(true);
    for (int tick = 60; tick >= 5; --tick) {
        highestSlider->setSliderPosition(tick);
    }
    highestSlider->setSliderDown(false);
    // Dragging down to 5 pushes the lowest arm to 0 and shrinks the interval to 5; here the
    // dragged arm's own label follows too (F0).
    expectShown({0, 5, 5, "C0", "F0", "Diminished fifth"});
}

TEST_F(NoteRangeDialogTest, ClientAreaIsCentredOnTheScreen) {
    dialog = std::make_unique<NoteRangeDialog>(nullptr, 48, 61, 13);
    // The dialog is never shown, so the expected geometry is its placement at construction: the
    // minimum size hint centred on the screen, with halves rounded down by integer division.
    const QSize size = dialog->minimumSizeHint();
    const QPoint centre = screenCentre(screenRectFor(nullptr));
    EXPECT_EQ(dialog->geometry(),
              QRect(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
                    size.height()));
}

TEST_F(NoteRangeDialogTest, LayoutAndGrowth) {
    open(48, 61, 13);
    EXPECT_EQ(ok->size(), cancel->size());
    EXPECT_EQ(ok->width(), cancel->sizeHint().width());
    // The note sliders have 112 ticks and the interval slider 15. After the window grows by 200 by
    // 150, the sliders and buttons keep their sizes.
    EXPECT_EQ(lowestSlider->width(), 278);
    EXPECT_EQ(lowestSlider->maximum(), 112);
    EXPECT_EQ(intervalSlider->maximum(), 15);
    const QSize sliderSize = lowestSlider->size();
    const QSize okSize = ok->size();
    dialog->resize(dialog->size() + QSize(200, 150));
    QApplication::processEvents();
    EXPECT_EQ(lowestSlider->size(), sliderSize);
    EXPECT_EQ(ok->size(), okSize);
    // Every caption is expected to be left-aligned and vertically centred.
    for (const int caption : {lowestCaptionId, highestCaptionId, intervalCaptionId}) {
        EXPECT_EQ(byWindowId<QLabel>(dialog.get(), caption)->alignment(),
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
    EXPECT_EQ(byWindowId<QLabel>(dialog.get(), intervalCaptionId)->text(),
              QStringLiteral("Largest interval"));
}

} // namespace
