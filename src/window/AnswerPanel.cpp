/*
 * Builds the main window's answer buttons in three group boxes, then lays them out in a second
 * step. The constructor creates every button, tags it with its id and wires its click to
 * buttonClicked with that id. setTextsAndLayOut must follow, because the fixed button sizes are
 * measured from the texts it sets. All methods share buttons_, the map from id to button: at()
 * throws for an unknown id, while button() returns nullptr instead.
 */
#include "AnswerPanel.h"

#include "Ids.h"
#include "MenuTable.h"
#include "StringTable.h"
#include "WindowIdProperty.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

constexpr int intervalButtonsPerRow = 6;
const QColor paleGrey(204, 204, 204);

} // namespace

AnswerPanel::AnswerPanel(QWidget* parent)
    : QWidget(parent), controlsCanvas_(new QGroupBox(this)), intervalsCanvas_(new QGroupBox(this)),
      categoriesCanvas_(new QGroupBox(this)) {
    setWindowId(this, mainClientCanvasId);
    setWindowId(controlsCanvas_, controlsCanvasId);
    setWindowId(intervalsCanvas_, intervalsCanvasId);
    setWindowId(categoriesCanvas_, categoriesCanvasId);

    // Each button is a child of its group box, which owns and deletes it; the map only borrows the
    // pointer. The object name carries the id, for instance button5 for id 5.
    auto makeButton = [this](int id, QWidget* group) {
        auto* button = new QPushButton(group);
        setWindowId(button, id);
        button->setObjectName(QStringLiteral("button%1").arg(id));
        buttons_[id] = button;
        connect(button, &QPushButton::clicked, this, [this, id] { emit buttonClicked(id); });
    };
    // The order of these loops is the keyboard focus order, so the controls come first in focus
    // although their group is laid out last.
    for (int id : {playCommand, nextCommand, showCommand}) {
        makeButton(id, controlsCanvas_);
    }
    for (int id = firstIntervalAnswer; id <= lastIntervalAnswer; ++id) {
        makeButton(id, intervalsCanvas_);
    }
    makeButton(scaleCommand, intervalsCanvas_);
    for (int id = firstCategoryAnswer; id <= lastCategoryAnswer; ++id) {
        makeButton(id, categoriesCanvas_);
    }
}

void AnswerPanel::setTextsAndLayOut() {
    setTextsAndSizes();
    layOutGroups();
}

void AnswerPanel::setTextsAndSizes() {
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, paleGrey);
    setPalette(grey);

    // Every category and control button has the size "Half diminished" needs; every interval
    // button and Scale the size of "major 10th".
    auto fixToSize = [this](int id, QSize size) { buttons_.at(id)->setFixedSize(size); };
    // The hint is read right after the text is set and before any size is fixed, so it reflects
    // that text alone. The other categories and, further down, the three controls all take this
    // one size.
    setButtonText(halfDiminishedButton, loadString(categoryName(3)));
    const QSize categorySize = buttons_.at(halfDiminishedButton)->sizeHint();
    for (int n : {0, 1, 2, 4}) {
        setButtonText(categoryAnswer(n), loadString(categoryName(n)));
        fixToSize(categoryAnswer(n), categorySize);
    }
    fixToSize(halfDiminishedButton, categorySize);
    setButtonText(playCommand, loadString(playButtonText));
    setButtonText(showCommand, loadString(showButtonText));
    setButtonText(nextCommand, loadString(nextButtonText));

    setButtonText(majorTenthButton, loadString(majorTenthButton));
    // Same pattern for the intervals: this hint becomes the fixed size of every interval button
    // and of Scale.
    const QSize intervalSize = buttons_.at(majorTenthButton)->sizeHint();
    for (int id = firstIntervalAnswer; id <= lastIntervalAnswer; ++id) {
        setButtonText(id, loadString(id));
        fixToSize(id, intervalSize);
    }
    setButtonText(scaleCommand, loadString(scaleCommand));
    fixToSize(scaleCommand, intervalSize);
    // The controls are sized only after their texts are set, and they take the category size
    // rather than their own hints.
    for (int id : {playCommand, showCommand, nextCommand}) {
        fixToSize(id, categorySize);
    }

    categoriesCanvas_->setTitle(loadString(categoriesGroupText));
    controlsCanvas_->setTitle(loadString(controlsGroupText));
    intervalsCanvas_->setTitle(loadString(intervalsGroupText));
}

void AnswerPanel::layOutGroups() {
    // Buttons stand in decks in the order of their creation: one row each for the categories
    // and the controls, three rows of six for the intervals and Scale.
    auto* categories = new QHBoxLayout(categoriesCanvas_);
    for (int id = firstCategoryAnswer; id <= lastCategoryAnswer; ++id) {
        categories->addWidget(buttons_.at(id));
    }
    auto* controls = new QHBoxLayout(controlsCanvas_);
    for (int id : {playCommand, nextCommand, showCommand}) {
        controls->addWidget(buttons_.at(id));
    }
    auto* intervals = new QGridLayout(intervalsCanvas_);
    std::vector<int> intervalDeck;
    for (int id = firstIntervalAnswer; id <= lastIntervalAnswer; ++id) {
        intervalDeck.push_back(id);
    }
    intervalDeck.push_back(scaleCommand);
    // Row and column come from the position in the deck. With six per row, index 12 goes to row 2,
    // column 0, and index 5 to row 0, column 5.
    for (std::size_t index = 0; index < intervalDeck.size(); ++index) {
        const int position = static_cast<int>(index);
        intervals->addWidget(buttons_.at(intervalDeck[index]), position / intervalButtonsPerRow,
                             position % intervalButtonsPerRow);
    }

    // Scales and Chords on top, Intervals below, Controls at the bottom, flush left, each at
    // its own minimum size.
    auto* client = new QVBoxLayout(this);
    // No margins or spacing, so the group boxes sit edge to edge on the grey background.
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    for (QGroupBox* group : {categoriesCanvas_, intervalsCanvas_, controlsCanvas_}) {
        // A fixed policy keeps each group at its size hint when the window grows, and the
        // alignment keeps it on the left.
        group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        client->addWidget(group, 0, Qt::AlignLeft);
    }
    // The stretch takes the height left below the groups, which keeps them at the top.
    client->addStretch(1);
}

QPushButton* AnswerPanel::button(int id) const {
    const auto found = buttons_.find(id);
    // find rather than at, so an unknown id gives nullptr instead of throwing.
    return found == buttons_.end() ? nullptr : found->second;
}

void AnswerPanel::setButtonText(int id, const QString& text) {
    QPushButton* target = buttons_.at(id);
    // Setting the text through mnemonicText gives the button its shortcut, which is read and
    // checked against the menus' keys below.
    target->setText(mnemonicText(text));
    // Alt with a letter opens the menu of that letter: a button whose mnemonic is the same
    // letter keeps its underline but not the key, since Qt would let neither act.
    static const QList<QKeySequence> menuKeys = [] {
        // Built once, on the first call, from the main menu's item texts: each text yields the key
        // sequence of its mnemonic.
        QList<QKeySequence> keys;
        for (const MenuItem& item : mainMenu()) {
            keys.append(QKeySequence::mnemonic(mnemonicText(QString::fromUtf8(item.text))));
        }
        return keys;
    }();
    // Only the shortcut is cleared; the text, and with it the underline, stays as set.
    if (menuKeys.contains(target->shortcut())) {
        target->setShortcut(QKeySequence());
    }
}
