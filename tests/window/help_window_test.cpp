/*
 * Tests HelpWindow against a frame built like the main window. The fixture copies the program's
 * help file into a temporary current directory and loads it by bare name. It gives the client
 * widget and its buttons a "windowId" property and attaches a MenuBar. The tests check that panels
 * show in the help's own top-level window and that "panel:" links emitted through the browser's
 * anchorClicked change the current panel. They also check that F1 from a control, a menu or the
 * menu bar picks a panel through the windowId or menu id, falling back to the general panel. F1
 * from other windows, Shift+F1 and other keys leave the help alone. The static lookups and a
 * missing or broken help file are tested without a frame.
 */
#include "HelpWindow.h"

#include "Ids.h"
#include "MenuBar.h"
#include "QStringPrinting.h"
#include "SonabrixException.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// The path is built from this source file's own location. weakly_canonical resolves the ".." steps
// even where a later part of the path is missing.
QString programHelpFile() {
    const auto path =
        std::filesystem::path(__FILE__).parent_path() / "../../resources" / "SONABRIX.HLP";
    return QString::fromStdString(std::filesystem::weakly_canonical(path).string());
}

// A panel's key as the help window reports it.
QString key(int panel) {
    // Panel keys are compared as strings: numbered panels use their decimal number, while the
    // index and using panels use the words "index" and "using".
    return QString::number(panel);
}

// The help window identifies a control by its "windowId" property, so each test button carries its
// command id there. The parent must already have a layout.
QPushButton* addButton(QWidget* parent, int id, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setProperty("windowId", id);
    parent->layout()->addWidget(button);
    return button;
}

// A frame like the main window: its client canvas with some buttons, the menu bar, and its help
// read from a copy of the program's help file in the current directory.
class HelpWindowTest : public ::testing::Test {
protected:
    // The help file is copied before the current directory is switched to the copy's directory, so
    // that the bare "TEST.HLP" given to addLibraries below is found there.
    void SetUp() override {
        ASSERT_TRUE(workDir.isValid());
        previousDir = QDir::currentPath();
        ASSERT_TRUE(QFile::copy(programHelpFile(), workDir.filePath(QStringLiteral("TEST.HLP"))));
        QDir::setCurrent(workDir.path());

        frame = std::make_unique<QMainWindow>();
        menu = new MenuBar(frame.get(), {}, {});
        auto* client = new QWidget;
        client->setProperty("windowId", mainClientCanvasId);
        new QVBoxLayout(client);
        play = addButton(client, playCommand, QStringLiteral("&Play"));
        fourth = addButton(client, intervalAnswer(5), QStringLiteral("&4th"));
        next = addButton(client, nextCommand, QStringLiteral("&Next"));
        // A label inside Next checks that F1 on a child widget is resolved through its parent's
        // windowId.
        nextLabel = new QLabel(QStringLiteral("inside Next"), next);
        frame->setCentralWidget(client);

        help = new HelpWindow(frame.get());
        help->addLibraries(QStringLiteral("TEST.HLP"));
        help->setTitle(QStringLiteral("Sonabrix Help"));
        // handleEventsFor is called after the client and its buttons exist, and before the frame
        // is shown.
        help->handleEventsFor(frame.get());
        frame->show();
    }

    // The frame, which owns the help window and the menu bar, is destroyed before the old
    // directory is restored.
    void TearDown() override {
        frame.reset();
        QDir::setCurrent(previousDir);
    }

    // Returns the panel key after the key press, so an ignored F1 returns whatever panel was shown
    // before.
    QString pressF1(QWidget* target) {
        QTest::keyClick(target, Qt::Key_F1);
        return help->currentPanelKey();
    }

    // workDir is declared first and so is destroyed last, after the members declared below it.
    QTemporaryDir workDir;
    QString previousDir;
    std::unique_ptr<QMainWindow> frame;
    MenuBar* menu = nullptr;
    HelpWindow* help = nullptr;
    QPushButton* play = nullptr;
    QPushButton* fourth = nullptr;
    QPushButton* next = nullptr;
    QLabel* nextLabel = nullptr;
};

TEST_F(HelpWindowTest, ShowsPanelsInItsOwnWindow) {
    EXPECT_TRUE(help->hasLibrary());
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->parentWidget(), frame.get());

    help->showPanel(controlsHelpPanel);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Sonabrix Help"));
    EXPECT_EQ(help->currentPanelKey(), key(controlsHelpPanel));
    EXPECT_TRUE(help->browser()->toPlainText().startsWith(QStringLiteral("Play, Next and Show")));

    help->showIndex();
    EXPECT_EQ(help->currentPanelKey(), QStringLiteral("index"));
    help->showGeneralHelp();
    EXPECT_EQ(help->currentPanelKey(), key(generalHelpPanel));
    help->showUsingHelp();
    EXPECT_EQ(help->currentPanelKey(), QStringLiteral("using"));
    EXPECT_TRUE(help->browser()->toPlainText().startsWith(QStringLiteral("Using help")));
}

TEST_F(HelpWindowTest, LinksOpenOtherPanels) {
    help->showIndex();
    // The signal is emitted directly, in place of a real mouse click on a link.
    emit help->browser()->anchorClicked(QUrl(QStringLiteral("panel:") + key(instrumentHelpPanel)));
    EXPECT_EQ(help->currentPanelKey(), key(instrumentHelpPanel));
    EXPECT_TRUE(
        help->browser()->toPlainText().startsWith(QStringLiteral("Choosing an instrument")));
    emit help->browser()->anchorClicked(QUrl(QStringLiteral("panel:using")));
    EXPECT_EQ(help->currentPanelKey(), QStringLiteral("using"));
}

TEST_F(HelpWindowTest, AnIndexEntryForASectionOpensItsPanelThere) {
    // A fixed, small size makes the panel taller than the view, so a jump to a section can move
    // the scroll bar.
    help->resize(500, 300);
    help->showIndex();
    const QScrollBar* scroll = help->browser()->verticalScrollBar();
    // A link without a fragment opens the panel at its top.
    emit help->browser()->anchorClicked(QUrl(QStringLiteral("panel:") + key(generalHelpPanel)));
    EXPECT_EQ(scroll->value(), 0);
    emit help->browser()->anchorClicked(
        QUrl(QStringLiteral("panel:") + key(generalHelpPanel) + QStringLiteral("#keys")));
    EXPECT_EQ(help->currentPanelKey(), key(generalHelpPanel));
    EXPECT_GT(scroll->value(), scroll->maximum() / 2); // the Keys table is far down the panel
}

TEST_F(HelpWindowTest, F1OnAControlShowsItsPanelOrTheGeneralOne) {
    // Play has a panel of its own. The 4th answer has none and falls back to the general panel.
    EXPECT_EQ(pressF1(play), key(controlsHelpPanel));
    EXPECT_EQ(pressF1(fourth), key(generalHelpPanel));
    EXPECT_EQ(pressF1(nextLabel), key(controlsHelpPanel)); // a part of Next counts as Next
    // A different panel is shown first, so that the general-panel result must come from this F1
    // rather than being left over from earlier.
    help->showPanel(fileMenuHelpPanel);
    EXPECT_EQ(pressF1(frame->centralWidget()), key(generalHelpPanel));
    help->showPanel(fileMenuHelpPanel);
    EXPECT_EQ(pressF1(frame.get()), key(generalHelpPanel));
    // F1 inside the help window itself opens the panel on using help.
    EXPECT_EQ(pressF1(help->browser()), QStringLiteral("using"));
}

TEST_F(HelpWindowTest, F1InAMenuShowsTheHighlightedItemsPanel) {
    QMenu* file = menu->actions(fileMenuId).at(0)->menu();
    QMenu* options = menu->actions(optionsMenuId).at(0)->menu();
    options->popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    EXPECT_EQ(pressF1(options), key(optionsMenuHelpPanel)); // nothing highlighted: the menu's own
    // F1 in an open menu follows the highlighted item. An item with no panel, such as Ascending,
    // falls back to the general panel.
    options->setActiveAction(menu->actions(instrumentCommand).at(0));
    EXPECT_EQ(pressF1(options), key(instrumentHelpPanel));
    options->setActiveAction(menu->actions(ascendingCommand).at(0));
    EXPECT_EQ(pressF1(options), key(generalHelpPanel));
    options->hide();

    file->popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    EXPECT_EQ(pressF1(file), key(fileMenuHelpPanel));
    file->hide();

    help->showPanel(controlsHelpPanel);
    // On the menu bar, the active top-level item, here File, chooses the panel.
    menu->widget()->setActiveAction(menu->actions(fileMenuId).at(0));
    EXPECT_EQ(pressF1(menu->widget()), key(fileMenuHelpPanel));
}

TEST_F(HelpWindowTest, F1ElsewhereIsLeftAlone) {
    help->showPanel(controlsHelpPanel);
    // The dialog's OK button carries a windowId that has a panel. The shown panel must stay
    // unchanged anyway, because the dialog is a window of its own.
    QWidget dialog(frame.get(), Qt::Dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setProperty("windowId", nextCommand);
    dialog.show();
    QTest::keyClick(ok, Qt::Key_F1);
    QWidget stranger;
    stranger.show();
    QTest::keyClick(&stranger, Qt::Key_F1);
    QTest::keyClick(play, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(help->currentPanelKey(), key(controlsHelpPanel));
    help->showPanel(fileMenuHelpPanel);
    // F2 is not a help key, so the File menu panel that was just shown must stay.
    QTest::keyClick(play, Qt::Key_F2);
    EXPECT_EQ(help->currentPanelKey(), key(fileMenuHelpPanel));
}

TEST(HelpWindowPanels, SubtableLookup) {
    QWidget client;
    client.setProperty("windowId", mainClientCanvasId);
    QWidget show(&client);
    show.setProperty("windowId", showCommand);
    QWidget inner(&show);
    QWidget plain;
    // A widget with no windowId of its own, including one with no parent, and a null pointer all
    // give the general panel. A child widget inherits its nearest ancestor's panel.
    EXPECT_EQ(HelpWindow::panelForWidget(&client), generalHelpPanel);
    EXPECT_EQ(HelpWindow::panelForWidget(&show), controlsHelpPanel);
    EXPECT_EQ(HelpWindow::panelForWidget(&inner), controlsHelpPanel);
    EXPECT_EQ(HelpWindow::panelForWidget(&plain), generalHelpPanel);
    EXPECT_EQ(HelpWindow::panelForWidget(nullptr), generalHelpPanel);
    EXPECT_EQ(HelpWindow::panelForMenuId(optionsMenuId), optionsMenuHelpPanel);
    EXPECT_EQ(HelpWindow::panelForMenuId(instrumentCommand), instrumentHelpPanel);
    EXPECT_EQ(HelpWindow::panelForMenuId(productInfoCommand), generalHelpPanel);
}

TEST(HelpWindowLibrary, AMissingOrBrokenFileThrowsAndLeavesNoHelp) {
    QWidget owner;
    HelpWindow* help = new HelpWindow(&owner);
    try {
        help->addLibraries(QStringLiteral("NO-SUCH-FILE.HLP"));
        // This line runs only when addLibraries did not throw.
        ADD_FAILURE() << "no exception";
    } catch (const SonabrixException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The help file NO-SUCH-FILE.HLP was not found beside the program, in its data "
                  "directory or in the current directory.");
    }
    EXPECT_FALSE(help->hasLibrary());

    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The broken file is created in an empty temporary current directory, one of the places
    // addLibraries searches.
    QDir::setCurrent(dir.path());
    QFile broken(QStringLiteral("BROKEN.HLP"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a help file\n");
    broken.close();
    std::string fault;
    try {
        help->addLibraries(QStringLiteral("BROKEN.HLP"));
    } catch (const SonabrixException& e) {
        fault = e.what();
    }
    QDir::setCurrent(previous);
    EXPECT_NE(fault.find("BROKEN.HLP cannot be used: its first line is not"), std::string::npos)
        << fault;
    EXPECT_FALSE(help->hasLibrary());

    // Without help nothing shows, and F1 passes on.
    help->handleEventsFor(&owner);
    help->showGeneralHelp();
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(help->currentPanelKey().isEmpty());
}

} // namespace
