/*
 * Drives a shown InstrumentDialog with simulated mouse and key input, then checks the program it
 * hands back, its layout and its placement. The fixture's open builds the dialog for a setting,
 * shows it, and looks up the combo box and the OK and Cancel buttons by window id. Those pointers
 * belong to the dialog and are replaced by the next open. Tests that need exec's return value
 * click through execWhile; the others click OK directly and read result().
 */
#include "DialogTestSupport.h"

#include "DialogResults.h"
#include "InstrumentDialog.h"
#include "QStringPrinting.h"
#include "SimpleComboBox.h"
#include "StringTable.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class InstrumentDialogTest : public ::testing::Test {
protected:
    void open(int instrumentSetting) {
        dialog = std::make_unique<InstrumentDialog>(nullptr, instrumentSetting);
        dialog->show();
        box = byWindowId<SimpleComboBox>(dialog.get(), instrumentBoxId);
        ok = byWindowId<QPushButton>(dialog.get(), okButtonId);
        cancel = byWindowId<QPushButton>(dialog.get(), cancelButtonId);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
    }

    // Scrolls the row into view first, since the rectangle of a row outside the viewport would not
    // take the click.
    void clickEntry(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QListWidget* list = box->list();
        list->scrollToItem(list->item(row));
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    std::unique_ptr<InstrumentDialog> dialog;
    SimpleComboBox* box = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

TEST_F(InstrumentDialogTest, ListHoldsTheProgramsInStringOrder) {
    open(0);
    // There is one entry per program from 0 to 127, in index order, each with its text from the
    // string table.
    ASSERT_EQ(box->count(), 128);
    for (int program = 0; program < 128; ++program) {
        EXPECT_EQ(box->itemText(program), loadString(instrumentName(program))) << program;
    }
    EXPECT_EQ(box->itemText(0), QStringLiteral("Acoustic piano"));
    EXPECT_EQ(box->itemText(40), QStringLiteral("Violin"));
    EXPECT_EQ(box->itemText(127), QStringLiteral("Gunshot"));
}

TEST_F(InstrumentDialogTest, OpensOnTheSettingAndOkHandsItBack) {
    open(57);
    // The setting is the row index, which is selected and shown in the entry line.
    EXPECT_EQ(box->selectedIndex(), 57);
    EXPECT_EQ(box->entryLine()->text(), QStringLiteral("Trombone"));
    EXPECT_EQ(execWhile(*dialog, [this] { QTest::mouseClick(ok, Qt::LeftButton); }),
              dialogAccepted);
    EXPECT_EQ(dialog->instrument(), 57);
}

TEST_F(InstrumentDialogTest, ChosenEntryIsTheInstrument) {
    open(57);
    clickEntry(40);
    EXPECT_EQ(box->entryLine()->text(), QStringLiteral("Violin"));
    EXPECT_EQ(execWhile(*dialog, [this] { QTest::mouseClick(ok, Qt::LeftButton); }),
              dialogAccepted);
    EXPECT_EQ(dialog->instrument(), 40);
}

TEST_F(InstrumentDialogTest, CancelEndsWithZero) {
    open(57);
    clickEntry(40);
    EXPECT_EQ(execWhile(*dialog, [this] { QTest::mouseClick(cancel, Qt::LeftButton); }),
              dialogCancelled);
}

TEST_F(InstrumentDialogTest, TypedTextSelectsNothing) {
    open(12);
    // Typing changes only the entry line; the selection, and so the instrument, stays 12.
    QTest::keyClicks(box->entryLine(), QStringLiteral("Gunshot"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), dialogAccepted);
    EXPECT_EQ(dialog->instrument(), 12);
}

TEST_F(InstrumentDialogTest, OkWithoutSelectionKeepsThePreviousInstrument) {
    open(5);
    clickEntry(5, Qt::ControlModifier); // Ctrl+click clears the only selection
    ASSERT_EQ(box->selectedIndex(), -1);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), dialogAccepted);
    EXPECT_EQ(dialog->instrument(), 5);
}

TEST_F(InstrumentDialogTest, SettingOutsideTheListSelectsNothing) {
    for (const int setting : {-1, 128, 1000}) {
        // Each open replaces the previous dialog, so every setting starts fresh.
        open(setting);
        EXPECT_EQ(box->selectedIndex(), -1) << setting;
        EXPECT_TRUE(box->entryLine()->text().isEmpty()) << setting;
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(dialog->result(), dialogAccepted);
        // Never -1 or another number that names no program: the player's own default.
        EXPECT_EQ(dialog->instrument(), firstProgram) << setting;
    }
}

TEST_F(InstrumentDialogTest, WindowAndButtons) {
    open(0);
    EXPECT_TRUE(dialog->windowTitle().isEmpty());
    EXPECT_EQ(ok->size(), cancel->size());
    // Both buttons take Cancel's hinted width.
    EXPECT_EQ(ok->width(), cancel->sizeHint().width());
    // OK above Cancel, both right of the list.
    EXPECT_EQ(ok->x(), cancel->x());
    EXPECT_LT(ok->y(), cancel->y());
    // The buttons' parent, mapped into dialog coordinates, starts at or past the list's right
    // edge.
    const QPoint deck = ok->parentWidget()->mapTo(dialog.get(), QPoint());
    EXPECT_GE(deck.x(), box->mapTo(dialog.get(), QPoint()).x() + box->width());
}

TEST_F(InstrumentDialogTest, ClientAreaStartsAtTheScreenCentreAndGoesUpAndRight) {
    // There is no show here: the constructor has already set the geometry.
    dialog = std::make_unique<InstrumentDialog>(nullptr, 0);
    const QSize size = dialog->minimumSizeHint();
    const QPoint centre = screenCentre(screenRectFor(nullptr));
    const QRect asked = dialog->geometry();
    EXPECT_EQ(asked.size(), size);
    EXPECT_EQ(asked.left(), centre.x());
    EXPECT_EQ(asked.top() + asked.height(), centre.y());
}

TEST_F(InstrumentDialogTest, GrowingWidensTheMarginsAndLengthensTheList) {
    open(0);
    const int listWidth = box->width();
    const int listHeight = box->height();
    const QSize okSize = ok->size();
    dialog->resize(dialog->size() + QSize(200, 150));
    // Lets the layout respond to the resize before the sizes are read.
    QApplication::processEvents();
    EXPECT_EQ(box->width(), listWidth);
    // All the added height goes to the list and none of the width, which goes to the margins.
    EXPECT_EQ(box->height(), listHeight + 150);
    EXPECT_EQ(ok->size(), okSize);
}

} // namespace
