#pragma once

#include <QString>
#include <QWidget>

#include <map>

class QGroupBox;
class QPushButton;

// The main window's client canvas: on pale grey, the Scales and Chords group above the Intervals
// group above the Controls group, flush left, each at its own size, with the 26 buttons known by
// their ids. A click on any button is reported as its id.
class AnswerPanel : public QWidget {
    Q_OBJECT

public:
    // The groups and their buttons in the order of their creation, which is the order of the
    // keyboard focus; they have no texts yet.
    explicit AnswerPanel(QWidget* parent);

    // The background, the texts, the two sizes every button shares, the groups' titles, the
    // buttons' decks and the groups' places.
    void setTextsAndLayOut();

    // The button with this id, or nullptr.
    QPushButton* button(int id) const;
    // A button's text from the program's form, "~" marking the mnemonic.
    void setButtonText(int id, const QString& text);

signals:
    void buttonClicked(int id);

private:
    void setTextsAndSizes();
    void layOutGroups();

    QGroupBox* controlsCanvas_;
    QGroupBox* intervalsCanvas_;
    QGroupBox* categoriesCanvas_;
    std::map<int, QPushButton*> buttons_;
};
