#pragma once

#include "Ids.h"
#include "MidiValues.h"

#include <QDialog>

class QPushButton;
class SimpleComboBox;

// One entry per program number, 0 to 127.
inline constexpr int instrumentCount = largestMidiValue + 1;

// The list of the 128 General MIDI programs by name; entry n is program n. exec() ends with
// dialogAccepted after OK, dialogCancelled after Cancel.
class InstrumentDialog : public QDialog {
    Q_OBJECT
public:
    InstrumentDialog(QWidget* owner, int instrumentSetting);

    // After dialogAccepted: the selected program, 0 to 127. With nothing selected, the setting
    // the dialog opened with when it names a program, otherwise the player's first program.
    int instrument() const { return instrument_; }

private:
    void okPressed();

    QWidget* gridCanvas_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    SimpleComboBox* instrumentBox_ = nullptr;
    int instrument_;
};
