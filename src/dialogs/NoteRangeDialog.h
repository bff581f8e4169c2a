#pragma once

#include "NoteRangeLinks.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;

// "Set interval size": three linked sliders for the lowest note, the highest note and the
// largest interval, each with the name of its value beside it. exec() ends with dialogAccepted
// after OK, dialogCancelled after Cancel.
class NoteRangeDialog : public QDialog {
    Q_OBJECT
public:
    // The settings are shown as they are; values outside the sliders' scales are shown at the
    // nearest end.
    NoteRangeDialog(QWidget* owner, int lowestNote, int highestNote, int maxInterval);

    // The choices at OK: notes 0 to 112, the largest interval 1 to 16 semitones.
    int lowestNote() const { return chosenLowest_; }
    int highestNote() const { return chosenHighest_; }
    int largestInterval() const { return chosenLargestInterval_; }
    void setLowestNote(int note) { chosenLowest_ = note; }
    void setHighestNote(int note) { chosenHighest_ = note; }
    void setLargestInterval(int semitones) { chosenLargestInterval_ = semitones; }

    // A slider's arm is being dragged (tracking) or has changed: the linking rules for that
    // slider. Returns false for an id that is no slider of this dialog.
    bool sliderMoving(int sliderId);
    bool sliderChanged(int sliderId);

private:
    QSlider* makeSlider(int id, const char* name, int ticks, int tick);
    QLabel* makeText(int id, const char* name, const QString& text);
    NoteRangeArms arms() const;
    void moveArm(QSlider* slider, int tick);
    void showLabel(int sliderId);
    void userMovedArm(int sliderId);
    void okPressed();

    QWidget* gridCanvas_ = nullptr;
    QLabel* lowestCaption_ = nullptr;
    QSlider* lowestSlider_ = nullptr;
    QLabel* lowestLabel_ = nullptr;
    QLabel* highestCaption_ = nullptr;
    QSlider* highestSlider_ = nullptr;
    QLabel* highestLabel_ = nullptr;
    QLabel* intervalCaption_ = nullptr;
    QSlider* intervalSlider_ = nullptr;
    QLabel* intervalLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    int chosenHighest_;
    int chosenLowest_;
    int chosenLargestInterval_;
    bool linking_ = false;
};
