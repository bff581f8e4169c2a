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
    int lowestNote() const { return chosenLowest; }
    int highestNote() const { return chosenHighest; }
    int largestInterval() const { return chosenLargestInterval; }
    void setLowestNote(int note) { chosenLowest = note; }
    void setHighestNote(int note) { chosenHighest = note; }
    void setLargestInterval(int semitones) { chosenLargestInterval = semitones; }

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

    QWidget* gridCanvas = nullptr;
    QLabel* lowestCaption = nullptr;
    QSlider* lowestSlider = nullptr;
    QLabel* lowestLabel = nullptr;
    QLabel* highestCaption = nullptr;
    QSlider* highestSlider = nullptr;
    QLabel* highestLabel = nullptr;
    QLabel* intervalCaption = nullptr;
    QSlider* intervalSlider = nullptr;
    QLabel* intervalLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    int chosenHighest;
    int chosenLowest;
    int chosenLargestInterval;
    bool linking = false;
};
