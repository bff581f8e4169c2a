/*
 * Checks TempoDialog, a three-character field whose text is judged when OK is pressed. Most tests
 * swap the error box for a counter so nothing modal blocks them. Texts with a sign, a space, a
 * letter or digits of other scripts present the error. Numbers above 300 are refused silently and
 * the dialog stays open, while empty text and 0 to 300 are accepted. judgeTempoText carries the
 * same judgement without widgets, and one test lets a real error box open and closes it from a
 * timer.
 */
#include "DialogTestSupport.h"

#include "DialogResults.h"
#include "QStringPrinting.h"
#include "TempoDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// A shown tempo dialog whose error box is replaced by a counter.
class TempoDialogTest : public ::testing::Test {
protected:
    void open(int tempoSetting) {
        dialog = std::make_unique<TempoDialog>(nullptr, tempoSetting);
        // Each presented error adds one instead of opening a box, so OK returns at once and the
        // count can be compared per case.
        dialog->setErrorPresenter([this] { ++errorBoxes; });
        dialog->show();
        field = byWindowId<QLineEdit>(dialog.get(), tempoFieldId);
        ok = byWindowId<QPushButton>(dialog.get(), okButtonId);
        cancel = byWindowId<QPushButton>(dialog.get(), cancelButtonId);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
    }

    // Selecting all and deleting first makes the new text replace the shown setting rather than
    // add to it; the field's three-character limit still applies while typing.
    void typeOver(const QString& text) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    std::unique_ptr<TempoDialog> dialog;
    QLineEdit* field = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    int errorBoxes = 0;
};

struct TempoCase {
    const char* typed;
    bool accepted;
    unsigned tempo; // after an accepted OK
    int errorBoxes;
};

class TempoTextTest : public TempoDialogTest, public ::testing::WithParamInterface<TempoCase> {};

// Each row types over a setting of 120 and presses OK once. A refused text leaves the dialog
// visible, and an accepted one hides it with the result accepted.
TEST_P(TempoTextTest, OkJudgesTheTypedText) {
    const TempoCase& c = GetParam();
    open(120);
    typeOver(QString::fromLatin1(c.typed));
    ASSERT_EQ(field->text(), QString::fromLatin1(c.typed));
    QTest::mouseClick(ok, Qt::LeftButton);

    EXPECT_EQ(errorBoxes, c.errorBoxes);
    EXPECT_EQ(dialog->isVisible(), !c.accepted);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.typed)); // a refused text stays as typed
    if (c.accepted) {
        EXPECT_EQ(dialog->result(), dialogAccepted);
        EXPECT_EQ(dialog->tempo(), c.tempo);
    }
}

// Worked rows: 007 is read as 7, and 301 and 999 are numbers out of range that are refused without
// an error box. -5, a leading space, 1a and +3 are not numbers, and each presents the error
// exactly once.
INSTANTIATE_TEST_SUITE_P(
    Texts, TempoTextTest,
    ::testing::Values(TempoCase{"", true, 0, 0}, TempoCase{"0", true, 0, 0},
                      TempoCase{"300", true, 300, 0}, TempoCase{"007", true, 7, 0},
                      TempoCase{"301", false, 0, 0}, TempoCase{"999", false, 0, 0},
                      TempoCase{"-5", false, 0, 1}, TempoCase{" 12", false, 0, 1},
                      TempoCase{"1a", false, 0, 1}, TempoCase{"+3", false, 0, 1}));

// The refused 301 leaves the dialog visible inside the modal run, so Cancel has to end it; the run
// then reports dialogCancelled with no error shown.
TEST_F(TempoDialogTest, RefusedNumberStaysOpenUntilCancel) {
    open(0);
    const int result = execWhile(*dialog, [this] {
        typeOver(QStringLiteral("301"));
        QTest::mouseClick(ok, Qt::LeftButton);
        if (dialog->isVisible()) {
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    EXPECT_EQ(result, dialogCancelled);
    EXPECT_EQ(errorBoxes, 0);
}

TEST_F(TempoDialogTest, AcceptedTextEndsTheModalRunWithOne) {
    open(0);
    const int result = execWhile(*dialog, [this] {
        typeOver(QStringLiteral("007"));
        QTest::keyClick(field, Qt::Key_Return); // Enter presses OK
    });
    EXPECT_EQ(result, dialogAccepted);
    EXPECT_EQ(dialog->tempo(), 7u);
}

// A refused number still replaces the stored tempo, so 999 is kept, and the later non-number
// leaves that value as it was.
TEST_F(TempoDialogTest, NotANumberKeepsTheEarlierTempo) {
    open(0);
    typeOver(QStringLiteral("999"));
    QTest::mouseClick(ok, Qt::LeftButton);
    typeOver(QStringLiteral("1a"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog->tempo(), 999u);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TempoDialogTest, FourthCharacterCannotBeTyped) {
    open(0);
    typeOver(QStringLiteral("1234"));
    EXPECT_EQ(field->text(), QStringLiteral("123"));
    EXPECT_EQ(field->maxLength(), 3);
}

// In these cases a setting whose decimal text fits the three-character field is shown as is, even
// -99. One that does not fit (1000, -100, the largest int) is shown as 0.
TEST_F(TempoDialogTest, FieldShowsTheSetting) {
    for (const auto& [setting, shown] :
         {std::pair{0, "0"}, std::pair{120, "120"}, std::pair{-99, "-99"}, std::pair{1000, "0"},
          std::pair{-100, "0"}, std::pair{2147483647, "0"}}) {
        open(setting);
        EXPECT_EQ(field->text(), QString::fromLatin1(shown)) << setting;
        EXPECT_EQ(field->maxLength(), 3);
    }
}

TEST_F(TempoDialogTest, WindowAndControls) {
    open(0);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Set tempo"));
    const auto* label = byWindowId<QLabel>(dialog.get(), tempoLabelId);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Tempo"));
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    EXPECT_EQ(cancel->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(ok->size(), cancel->size());
    EXPECT_EQ(ok->width(), cancel->sizeHint().width());
    // The label stands left of the field, the buttons beneath both.
    EXPECT_LT(label->mapTo(dialog.get(), QPoint()).x(), field->mapTo(dialog.get(), QPoint()).x());
    EXPECT_GT(ok->mapTo(dialog.get(), QPoint()).y(), field->mapTo(dialog.get(), QPoint()).y());
    // The client area is a separate canvas widget, found by its own id, with a fixed window
    // colour.
    const auto* canvas = byWindowId<QWidget>(dialog.get(), dialogClientCanvasId);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->palette().color(QPalette::Window), QColor(204, 204, 204));
}

TEST_F(TempoDialogTest, ClientAreaIsCentredOnTheScreen) {
    // The dialog is never shown, so this checks the placement set at construction: the minimum
    // size hint centred on the screen.
    dialog = std::make_unique<TempoDialog>(nullptr, 0);
    const QSize size = dialog->minimumSizeHint();
    const QRect screen = screenRectFor(nullptr);
    const QPoint centre = screenCentre(screen);
    EXPECT_EQ(dialog->geometry(),
              QRect(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
                    size.height()));
}

TEST_F(TempoDialogTest, GrowingWidensOnlyTheMargins) {
    open(0);
    const QSize fieldSize = field->size();
    const QSize okSize = ok->size();
    // Positions are taken relative to the buttons' parent widget, so the test checks that the
    // field keeps its place beside the buttons while the outer margins absorb the growth.
    const QPoint fieldOffset = field->pos() - ok->parentWidget()->pos();
    dialog->resize(dialog->size() + QSize(200, 150));
    QApplication::processEvents();
    EXPECT_EQ(field->size(), fieldSize);
    EXPECT_EQ(ok->size(), okSize);
    EXPECT_EQ(field->pos() - ok->parentWidget()->pos(), fieldOffset);
}

TEST(TempoErrorBox, TitleTextIconAndTwoButtons) {
    const std::unique_ptr<QMessageBox> box(makeTempoErrorBox());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Error setting tempo"));
    EXPECT_EQ(box->text(), QStringLiteral("Enter new tempo in beats per second. Valid numbers are "
                                          "0 to 300. using 0 selects automatic tempo changes"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    const QList<QAbstractButton*> buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_NE(box->button(QMessageBox::Cancel), nullptr);
    // Whichever of the two buttons has the accept role is expected to read &Enter; the other is
    // the standard Cancel button.
    EXPECT_EQ(box->buttonRole(buttons.at(0)) == QMessageBox::AcceptRole ? buttons.at(0)->text()
                                                                        : buttons.at(1)->text(),
              QStringLiteral("&Enter"));
}

TEST(TempoErrorBox, OkOnANonNumberShowsTheBoxAndStaysOpen) {
    TempoDialog dialog(nullptr, 0);
    dialog.show();
    auto* field = byWindowId<QLineEdit>(&dialog, tempoFieldId);
    auto* ok = byWindowId<QPushButton>(&dialog, okButtonId);
    // setText bypasses typing. Since +3 is not a number and no presenter is set, a real error box
    // opens.
    field->setText(QStringLiteral("+3"));

    QString seenTitle;
    // The timer has to start before the click, because the click does not return while the box is
    // open. Its timeouts fire inside the box's event loop, record the box's title and press
    // Cancel.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box != nullptr && box->isVisible()) {
                seenTitle = box->windowTitle();
                box->button(QMessageBox::Cancel)->click();
            }
        }
    });
    closer.start(10);
    QTest::mouseClick(ok, Qt::LeftButton); // returns once the box is closed
    closer.stop();

    EXPECT_EQ(seenTitle, QStringLiteral("Error setting tempo"));
    EXPECT_TRUE(dialog.isVisible());
}

// judgeTempoText writes the parsed number even when it refuses it as too fast, and writes nothing
// on a non-number; empty text counts as 0.
TEST(TempoText, JudgedWithoutWidgets) {
    unsigned value = 42;
    EXPECT_EQ(judgeTempoText(QString(), value), TempoVerdict::accepted);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(judgeTempoText(QStringLiteral("301"), value), TempoVerdict::tooFast);
    EXPECT_EQ(value, 301u);
    // Digits of other scripts are no tempo, and the value stays.
    EXPECT_EQ(judgeTempoText(QString::fromUtf8("\u0661\u0662"), value), TempoVerdict::notANumber);
    EXPECT_EQ(value, 301u);
}

} // namespace
