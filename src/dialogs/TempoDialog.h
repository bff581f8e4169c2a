#pragma once

#include "ExerciseSettings.h"
#include "Ids.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;

inline constexpr int tempoFieldLimit = 3;

inline constexpr const char* tempoErrorTitle = "Error setting tempo";
inline constexpr const char* tempoErrorText =
    "Enter new tempo in beats per second. Valid numbers are 0 to 300. using 0 selects automatic "
    "tempo changes";

enum class TempoVerdict { accepted, tooFast, notANumber };

// Judges the text of the tempo field. An empty field means 0 (automatic tempo). When the text
// is all decimal digits, `value` receives the number, whether or not it is accepted.
TempoVerdict judgeTempoText(const QString& text, unsigned& value);

// What the three-character field shows for a Tempo setting: its decimal form, or "0" when that
// would not fit (only an edited profile holds such a value).
QString tempoFieldText(int tempoSetting);

// The warning box for a tempo text that is not a number; built, not shown. The caller owns it.
QMessageBox* makeTempoErrorBox();

// "Set tempo": a three-character field for the beats per minute, 0 to 300, 0 meaning automatic.
// exec() ends with dialogAccepted after an accepted OK, dialogCancelled after Cancel.
class TempoDialog : public QDialog {
    Q_OBJECT
public:
    TempoDialog(QWidget* owner, int tempoSetting);

    // The number of the last OK whose text was all digits; 0 to 300 after dialogAccepted.
    unsigned tempo() const { return tempo_; }

    // Shows the error for a text that is not a number; by default a modal warning box.
    using ErrorPresenter = std::function<void()>;
    void setErrorPresenter(ErrorPresenter presenter);

private:
    void okPressed();

    QWidget* gridCanvas_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLineEdit* tempoField_ = nullptr;
    QLabel* tempoLabel_ = nullptr;
    unsigned tempo_ = 0;
    ErrorPresenter showError_;
};
