/*
 * A modal picker for the instrument program: a combo box of program names beside a stacked
 * OK/Cancel deck. The constructor keeps the incoming setting in instrument_ only when isMidiValue
 * accepts it, otherwise firstProgram. It then fills and selects the list, lays out the grid and
 * places the window. okPressed copies a selection into instrument_ before ending with
 * dialogAccepted, while Cancel ends the run and leaves instrument_ unchanged.
 */
#include "InstrumentDialog.h"

#include "DialogParts.h"
#include "DialogResults.h"
#include "EmptyTitle.h"
#include "SimpleComboBox.h"
#include "StringTable.h"

#include <QGridLayout>
#include <QPushButton>

InstrumentDialog::InstrumentDialog(QWidget* owner, int instrumentSetting)
    : QDialog(owner),
      instrument_(isMidiValue(instrumentSetting) ? instrumentSetting : firstProgram) {
    setWindowId(this, instrumentDialogId, "instrumentDialog");
    keepTitleBarEmpty(this);

    QGridLayout* grid = makeClientGrid(this, gridCanvas_);
    const OkCancelButtons buttons = makeOkCancelButtons(gridCanvas_, true);
    okButton_ = buttons.ok;
    cancelButton_ = buttons.cancel;
    instrumentBox_ = new SimpleComboBox(gridCanvas_);
    setWindowId(instrumentBox_, instrumentBoxId, "instrumentBox");

    QStringList names;
    names.reserve(instrumentCount);
    // Entry n is loaded for program n, so the list index equals the program number and okPressed
    // can store the index directly.
    for (int program = 0; program < instrumentCount; ++program) {
        names.append(loadString(instrumentName(program)));
    }
    instrumentBox_->addItems(names);
    // A setting outside the list selects nothing rather than a wrong program.
    instrumentBox_->select(instrumentSetting);

    grid->addWidget(instrumentBox_, 1, 1);
    grid->addWidget(buttons.deck, 1, 3, Qt::AlignTop);
    // Left and right margins and the list's row take up growth; top and bottom stay 5 pixels.
    grid->setColumnMinimumWidth(0, 5);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(4, 5);
    grid->setColumnStretch(4, 1);
    grid->setRowMinimumHeight(0, 5);
    grid->setRowMinimumHeight(1, 55);
    grid->setRowStretch(1, 1);
    grid->setRowMinimumHeight(2, 5);

    // The window is sized from minimumSizeHint, which depends on the finished layout, so this must
    // follow every grid setting above.
    setGeometry(lowerLeftAtScreenCentre(screenRectFor(owner), minimumSizeHint()));

    connect(okButton_, &QPushButton::clicked, this, &InstrumentDialog::okPressed);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { done(dialogCancelled); });
    instrumentBox_->setFocus();
}

void InstrumentDialog::okPressed() {
    const int selected = instrumentBox_->selectedIndex();
    // With nothing selected the previous program stays: -1 names no program.
    if (selected >= 0) {
        instrument_ = selected;
    }
    done(dialogAccepted);
}
