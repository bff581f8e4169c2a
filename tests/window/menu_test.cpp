/*
 * Tests MenuBar against the menu table: the fixture builds it in a QMainWindow with two sinks that
 * record the ids sent by ordinary and system commands. The tests compare the shown menu tree with
 * an outline built from mainMenu(). They check that checkItem marks every action sharing an id,
 * that unknown ids throw an exception naming the id, and that triggering reports the id without
 * moving any mark. One test builds its own MenuBar whose command toggles the mark it reads;
 * another clicks an item in a real popup.
 */
#include "MenuBar.h"

#include "Ids.h"
#include "MenuTable.h"
#include "QStringPrinting.h"
#include "SonabrixException.h"
#include "StringTable.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class MenuBarTest : public ::testing::Test {
protected:
    // frame is declared before menu, so it is built first and frame.get() is valid when the
    // MenuBar is constructed. The first lambda records ordinary command ids and the second records
    // system command ids.
    MenuBarTest()
        : frame(std::make_unique<QMainWindow>()),
          menu(new MenuBar(
              frame.get(), [this](int id) { commands.push_back(id); },
              [this](int id) { systemCommands.push_back(id); })) {}

    // Records a non-fatal failure naming the id when the id has no action or several, yet still
    // returns the first action found, or a null pointer when there is none.
    QAction* only(int id) {
        const QList<QAction*> found = menu->actions(id);
        EXPECT_EQ(found.size(), 1) << id;
        return found.value(0);
    }

    std::unique_ptr<QMainWindow> frame;
    MenuBar* menu;
    std::vector<int> commands;
    std::vector<int> systemCommands;
};

// The menu as the screen shows it: id, shown text, one line per item, two blanks per level.
void shownOutline(const QList<QAction*>& actions, int depth, QString& out) {
    for (const QAction* action : actions) {
        out += QString(depth * 2, QLatin1Char(' '));
        if (action->isSeparator()) {
            out += QStringLiteral("----\n");
            continue;
        }
        // Separators were handled above, so actionId is only asked of real items.
        out += QString::number(MenuBar::actionId(action)) + QLatin1Char(' ') + action->text() +
               QLatin1Char('\n');
        // Submenus are walked depth first, so each child line directly follows its parent,
        // indented two more blanks.
        if (action->menu() != nullptr) {
            shownOutline(action->menu()->actions(), depth + 1, out);
        }
    }
}

// Builds the same outline from the table, so the test can compare the two strings directly.
void tableOutline(const std::vector<MenuItem>& items, int depth, QString& out) {
    for (const MenuItem& item : items) {
        out += QString(depth * 2, QLatin1Char(' '));
        if (item.kind == MenuItemKind::separator) {
            out += QStringLiteral("----\n");
            continue;
        }
        // The table's "~" mnemonic markers are turned into the toolkit form, so "Fou~r tone"
        // becomes "Fou&r tone".
        QString text = mnemonicText(QString::fromLatin1(item.text));
        // Only the Instrument item shows the Ctrl+Q hint in its text; NoActionCarriesAShortcut
        // checks that no action holds a real shortcut.
        if (item.id == instrumentCommand) {
            text += QStringLiteral("\tCtrl+Q");
        }
        out += QString::number(item.id) + QLatin1Char(' ') + text + QLatin1Char('\n');
        tableOutline(item.items, depth + 1, out);
    }
}

TEST_F(MenuBarTest, ShowsTheTableWithToolkitMnemonics) {
    EXPECT_EQ(frame->menuBar(), menu->widget());
    QString shown;
    shownOutline(menu->widget()->actions(), 0, shown);
    QString expected;
    tableOutline(mainMenu(), 0, expected);
    EXPECT_EQ(shown.toStdString(), expected.toStdString());
    // The fixed line count catches a menu and a table that are both empty or cut short in the same
    // way, which the string comparison alone would accept.
    EXPECT_EQ(shown.count(QLatin1Char('\n')), 83);

    EXPECT_EQ(menu->actions(fileMenuId).value(0)->text(), QStringLiteral("&File"));
    EXPECT_EQ(only(fourTonesCommand)->text(), QStringLiteral("Fou&r tone"));
    EXPECT_EQ(only(scaleModeCommand(5))->text(), QStringLiteral("Lydian Augmented"));
    EXPECT_EQ(only(helpIndexCommand)->text(), QStringLiteral("Help &index"));
    EXPECT_EQ(only(instrumentCommand)->text(), QStringLiteral("&Instrument...\tCtrl+Q"));
    // The helpMenu property is set on the Help menu's top action and not on the File menu's.
    EXPECT_TRUE(menu->actions(helpMenuId).value(0)->property("helpMenu").toBool());
    EXPECT_FALSE(menu->actions(fileMenuId).value(0)->property("helpMenu").toBool());
}

// itemText gives the table text with "~" markers, not the shown "&" form, and scale modes have no
// marker at all.
TEST_F(MenuBarTest, ItemTextIsTheResourceText) {
    EXPECT_EQ(menu->itemText(fourTonesCommand), QStringLiteral("Fou~r tone"));
    EXPECT_EQ(menu->itemText(noteRangeCommand), QStringLiteral("Interval si~ze..."));
    EXPECT_EQ(menu->itemText(instrumentCommand), QStringLiteral("~Instrument..."));
    EXPECT_EQ(menu->itemText(scaleModeCommand(21)), QStringLiteral("Bebop (minor) #2"));
    EXPECT_EQ(menu->itemText(scaleNotesMenuId), QStringLiteral("~Scales"));
}

TEST_F(MenuBarTest, NoActionCarriesAShortcut) {
    for (const QAction* action : frame->findChildren<QAction*>()) {
        EXPECT_TRUE(action->shortcuts().isEmpty()) << action->text().toStdString();
    }
}

TEST_F(MenuBarTest, CheckItemMarksEveryPlaceOfAnId) {
    // Each pair holds an id and the number of actions that carry it; for example
    // scaleModeCommand(9) appears in three places.
    const std::pair<int, int> places[] = {{noteRangeCommand, 2},
                                          {scaleModeCommand(1), 2},
                                          {scaleModeCommand(8), 2},
                                          {scaleModeCommand(9), 3},
                                          {harmonicIntervalsCommand, 1}};
    for (const auto& [id, count] : places) {
        SCOPED_TRACE(id);
        const QList<QAction*> found = menu->actions(id);
        // A fatal assert, so the loops below never check a different set of places than the one
        // expected.
        ASSERT_EQ(found.size(), count);
        EXPECT_FALSE(menu->isItemChecked(id));
        menu->checkItem(id);
        EXPECT_TRUE(menu->isItemChecked(id));
        for (const QAction* action : found) {
            EXPECT_TRUE(action->isChecked());
        }
        menu->checkItem(id, false);
        EXPECT_FALSE(menu->isItemChecked(id));
        for (const QAction* action : found) {
            EXPECT_FALSE(action->isChecked());
        }
    }
    // Other items keep their marks.
    menu->checkItem(scaleModeCommand(0));
    // Marking mode 9 after mode 0 leaves mode 0 marked, so scale modes do not clear one another,
    // and mode 10 is still unmarked.
    menu->checkItem(scaleModeCommand(9));
    EXPECT_TRUE(only(scaleModeCommand(0))->isChecked());
    EXPECT_FALSE(only(scaleModeCommand(10))->isChecked());
}

TEST_F(MenuBarTest, UnknownIdsThrowNamingTheId) {
    // The ids sit one past the ends of the id ranges, plus zero and a large number. Each of the
    // four calls must throw a SonabrixException whose message contains the id in decimal.
    for (const int id : {lastScaleCommand + 1, tonesBase + 1, randomInversionCommand + 1,
                         scaleNotesBase + 4, 0, 99999}) {
        SCOPED_TRACE(id);
        for (const auto& call : std::vector<std::function<void()>>{
                 [&] { menu->checkItem(id); }, [&] { menu->checkItem(id, false); },
                 [&] { (void)menu->isItemChecked(id); }, [&] { (void)menu->itemText(id); }}) {
            try {
                call();
                // Reached only when the call returned without throwing.
                ADD_FAILURE() << "no exception";
            } catch (const SonabrixException& e) {
                EXPECT_NE(std::string(e.what()).find(std::to_string(id)), std::string::npos)
                    << e.what();
            }
        }
    }
}

TEST_F(MenuBarTest, TriggeringNeverMovesAMarkByItself) {
    // The false, true, false order sets the mark in both directions and ends where it started.
    for (const bool marked : {false, true, false}) {
        SCOPED_TRACE(marked);
        menu->checkItem(harmonicIntervalsCommand, marked);
        commands.clear();
        only(harmonicIntervalsCommand)->trigger();
        EXPECT_EQ(commands, std::vector<int>{harmonicIntervalsCommand});
        EXPECT_EQ(menu->isItemChecked(harmonicIntervalsCommand), marked);
        EXPECT_EQ(only(harmonicIntervalsCommand)->isChecked(), marked);
    }
    // A shared id: all three places keep their state, whichever is chosen.
    menu->checkItem(scaleModeCommand(9));
    commands.clear();
    // The second and third places of the shared id each send it once, and all three keep the mark
    // set by checkItem.
    menu->actions(scaleModeCommand(9)).at(1)->trigger();
    menu->actions(scaleModeCommand(9)).at(2)->trigger();
    EXPECT_EQ(commands, (std::vector<int>{scaleModeCommand(9), scaleModeCommand(9)}));
    for (const QAction* action : menu->actions(scaleModeCommand(9))) {
        EXPECT_TRUE(action->isChecked());
    }
    // An unmarked item stays unmarked after it is triggered.
    only(scaleModeCommand(10))->trigger();
    EXPECT_FALSE(menu->isItemChecked(scaleModeCommand(10)));
}

// There is no fixture here: the command needs the menu pointer, which is assigned after
// construction. seen ends as false, true, false, so each run reads the mark from before its own
// change, and the change it makes stays.
TEST(MenuBar, TheCommandSeesTheOldMarkAndItsOwnChangeStays) {
    QMainWindow frame;
    MenuBar* menu = nullptr;
    std::vector<bool> seen;
    // As the Harmonic intervals command does: read the mark, then set the opposite.
    menu = new MenuBar(&frame,
                       [&](int id) {
                           seen.push_back(menu->isItemChecked(id));
                           menu->checkItem(id, !menu->isItemChecked(id));
                       },
                       {});
    QAction* harmonic = menu->actions(harmonicIntervalsCommand).at(0);
    harmonic->trigger();
    EXPECT_TRUE(menu->isItemChecked(harmonicIntervalsCommand));
    harmonic->trigger();
    EXPECT_FALSE(menu->isItemChecked(harmonicIntervalsCommand));
    harmonic->trigger();
    EXPECT_TRUE(menu->isItemChecked(harmonicIntervalsCommand));
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST_F(MenuBarTest, SystemCommandsGoToTheirOwnSink) {
    only(helpIndexCommand)->trigger();
    only(generalHelpCommand)->trigger();
    only(usingHelpCommand)->trigger();
    // Help index and General help go to the system sink, while Using help goes to the ordinary
    // commands.
    EXPECT_EQ(systemCommands, (std::vector<int>{helpIndexCommand, generalHelpCommand}));
    EXPECT_EQ(commands, std::vector<int>{usingHelpCommand});
}

TEST_F(MenuBarTest, BothPlacesOfAnIdSendTheSameCommand) {
    for (QAction* action : menu->actions(noteRangeCommand)) {
        action->trigger();
    }
    EXPECT_EQ(commands, (std::vector<int>{noteRangeCommand, noteRangeCommand}));
}

// A real popup and mouse click are used instead of trigger(), so the toolkit's own handling of a
// click on a marked item is exercised. The popup must close afterwards and the mark must stay.
TEST_F(MenuBarTest, AClickOnAMarkedItemInTheOpenMenuKeepsTheMark) {
    menu->checkItem(ascendingCommand);
    QMenu* options = menu->actions(optionsMenuId).at(0)->menu();
    frame->show();
    options->popup(frame->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    QTest::mouseClick(options, Qt::LeftButton, {},
                      options->actionGeometry(only(ascendingCommand)).center());
    EXPECT_EQ(commands, std::vector<int>{ascendingCommand});
    EXPECT_TRUE(menu->isItemChecked(ascendingCommand));
    EXPECT_FALSE(options->isVisible());
}

} // namespace
