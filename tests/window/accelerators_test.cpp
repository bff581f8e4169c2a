/*
 * Exercises the keyboard accelerators that installAccelerators puts on a window, along with the
 * key mapping in acceleratorCommandFor. The fixture builds a window holding one focused button and
 * installs the accelerators with a callback that appends each command id to a vector. press() then
 * sends one click through QTest and returns the ids that the click produced. The first test walks
 * acceleratorTable() so that every entry is tried in each key form it may arrive in. The last test
 * calls the mapping directly with scan codes, for layouts whose shifted digits report other keys.
 */
#include "Accelerators.h"

#include "AcceleratorTable.h"
#include "Ids.h"
#include "QStringPrinting.h"

#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test gets a fresh, visible window. Its commands vector holds whatever the installed
// callback received.
class AcceleratorsTest : public ::testing::Test {
protected:
    // The button can be parented to window in the initialiser because window is declared before
    // button, so it is already constructed. Reordering the fields would hand the button an unbuilt
    // parent.
    AcceleratorsTest() : button(new QPushButton(QStringLiteral("Play"), &window)) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        // The callback captures this, so it stays valid only while the fixture lives.
        installAccelerators(&window, [this](int id) { commands.push_back(id); });
        window.show();
        // The keys go to a focused child control rather than to the bare window, as they would
        // during normal use.
        button->setFocus();
    }

    // Sends one key press and release to the button, as the keyboard would.
    std::vector<int> press(int key, Qt::KeyboardModifiers modifiers) {
        // Clearing first makes the returned vector hold only the ids from this one click. An empty
        // result means the click sent no command.
        commands.clear();
        // The table and the case lists hold keys as plain ints, so they are cast back to Qt::Key
        // here.
        QTest::keyClick(button, Qt::Key(key), modifiers);
        return commands;
    }

    QWidget window;
    QPushButton* button;
    std::vector<int> commands;
};

constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// What a US keyboard types with Shift and the digits 1 to 9.
constexpr int usShifted[] = {Qt::Key_Exclam,    Qt::Key_At,       Qt::Key_NumberSign,
                             Qt::Key_Dollar,    Qt::Key_Percent,  Qt::Key_AsciiCircum,
                             Qt::Key_Ampersand, Qt::Key_Asterisk, Qt::Key_ParenLeft};

// A table entry whose key is a digit must work in every form it can arrive in, and a letter entry
// must work with the modifiers its case implies.
TEST_F(AcceleratorsTest, EachTableKeySendsItsCommandOnce) {
    for (const AcceleratorEntry& entry : acceleratorTable()) {
        // Failures are labelled with the entry's key character and, for shifted entries, " shift".
        SCOPED_TRACE(std::string(1, entry.key) + (entry.shift ? " shift" : ""));
        if (entry.key >= '1' && entry.key <= '9') {
            // Qt's digit key codes are consecutive, so '3' gives Qt::Key_0 + 3, which is
            // Qt::Key_3.
            const int digit = Qt::Key_0 + (entry.key - '0');
            if (entry.shift) {
                // X reports Ctrl+Shift+2 as Ctrl+Shift+@ on a US layout; other platforms as 2.
                EXPECT_EQ(press(usShifted[entry.key - '1'], ctrlShift),
                          std::vector<int>{entry.command});
                EXPECT_EQ(press(digit, ctrlShift), std::vector<int>{entry.command});
            } else {
                EXPECT_EQ(press(digit, ctrl), std::vector<int>{entry.command});
                // Unshifted digits must also work from the keypad, which adds Qt::KeypadModifier.
                EXPECT_EQ(press(digit, ctrl | Qt::KeypadModifier), std::vector<int>{entry.command});
            }
        } else {
            // An upper-case letter in the table means Ctrl+Shift and a lower-case one means Ctrl
            // alone. For example, 'U' gives Qt::Key_A + 20, which is Qt::Key_U, pressed with
            // ctrlShift.
            const bool upper = entry.key >= 'A' && entry.key <= 'Z';
            const int letter = Qt::Key_A + ((upper ? entry.key - 'A' : entry.key - 'a'));
            EXPECT_EQ(press(letter, upper ? ctrlShift : ctrl), std::vector<int>{entry.command});
        }
    }
}

// Ctrl plus a digit and Ctrl+Shift plus the same digit give neighbouring answers: Ctrl+2 gives 2
// and Ctrl+Shift+2 (as @) gives 1; Ctrl+1 gives 16 and Ctrl+Shift+1 (as !) gives 15.
TEST_F(AcceleratorsTest, NamedCases) {
    EXPECT_EQ(press(Qt::Key_2, ctrl), std::vector<int>{intervalAnswer(2)});
    EXPECT_EQ(press(Qt::Key_At, ctrlShift), std::vector<int>{intervalAnswer(1)});
    EXPECT_EQ(press(Qt::Key_1, ctrl), std::vector<int>{intervalAnswer(16)});
    EXPECT_EQ(press(Qt::Key_Exclam, ctrlShift), std::vector<int>{intervalAnswer(15)});
    // U is the one letter here that sends the same command with or without Shift.
    EXPECT_EQ(press(Qt::Key_U, ctrl), std::vector<int>{intervalAnswer(0)});
    EXPECT_EQ(press(Qt::Key_U, ctrlShift), std::vector<int>{intervalAnswer(0)});
    EXPECT_EQ(press(Qt::Key_Q, ctrl), std::vector<int>{instrumentCommand});
}

// The list covers digits and shifted digits that have no entry, keys without Ctrl, Alt or Meta
// added to Ctrl, a function key, and Ctrl+@ without the Shift that @ needs.
TEST_F(AcceleratorsTest, OtherKeysSendNothing) {
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_8, ctrl},
        {Qt::Key_Asterisk, ctrlShift},
        {Qt::Key_0, ctrl},
        {Qt::Key_4, ctrlShift},
        {Qt::Key_Dollar, ctrlShift},
        {Qt::Key_A, ctrl},
        {Qt::Key_U, Qt::NoModifier},
        {Qt::Key_U, Qt::ShiftModifier},
        {Qt::Key_2, Qt::NoModifier},
        {Qt::Key_At, Qt::ShiftModifier},
        {Qt::Key_U, Qt::AltModifier},
        {Qt::Key_U, ctrl | Qt::AltModifier},
        {Qt::Key_N, ctrl | Qt::MetaModifier},
        {Qt::Key_F1, ctrl},
        {Qt::Key_At, ctrl},
    };
    for (const auto& [key, modifiers] : keys) {
        // The key and the modifiers are printed as numbers so that a failure names the pair that
        // sent something.
        EXPECT_TRUE(press(key, modifiers).empty()) << key << " " << modifiers.toInt();
    }
}

TEST_F(AcceleratorsTest, KeysOfOtherWindowsSendNothing) {
    QWidget other;
    auto* otherButton = new QPushButton(QStringLiteral("OK"), &other);
    other.show();
    // The key is aimed at an unrelated top-level window, which must not reach the callback.
    QTest::keyClick(otherButton, Qt::Key_N, ctrl);
    EXPECT_TRUE(commands.empty());
    // A dialog owned by the window is a window of its own too.
    QWidget dialog(&window, Qt::Dialog);
    auto* dialogButton = new QPushButton(QStringLiteral("OK"), &dialog);
    dialog.show();
    QTest::keyClick(dialogButton, Qt::Key_N, ctrl);
    EXPECT_TRUE(commands.empty());
    // The window itself, with no control focused, does take them.
    QTest::keyClick(&window, Qt::Key_N, ctrl);
    EXPECT_EQ(commands, std::vector<int>{nextCommand});
}

// The accelerators must work without any QShortcut or QAction shortcut under the window.
// findChildren searches the whole tree, so a nested one would also fail the test.
TEST_F(AcceleratorsTest, NoShortcutIsRegistered) {
    EXPECT_TRUE(window.findChildren<QShortcut*>().isEmpty());
    for (const QAction* action : window.findChildren<QAction*>()) {
        EXPECT_TRUE(action->shortcuts().isEmpty());
    }
}

// On X, a shifted or non-US digit key reports a symbol instead of its digit. When the physical
// flag is set, the scan code identifies the digit. A result of 0 means no command.
TEST(AcceleratorMapping, DigitKeysAreKnownByTheirKeyCodeOnX) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        bool physical;
        int command;
    };
    // Going by the cases' own comments, scan codes 10 to 18 are the 1 to 9 keys and 19 is the 0
    // key. The entry with physical false shows that the symbol alone is not read as a digit.
    const Case cases[] = {
        {Qt::Key_At, ctrlShift, 11, true, intervalAnswer(1)}, // US layout, Shift+2 types @
        {Qt::Key_QuoteDbl, ctrlShift, 11, true,
         intervalAnswer(1)},                                 // German layout, Shift+2 types "
        {Qt::Key_QuoteDbl, ctrlShift, 11, false, 0},         // without key codes " is no digit
        {Qt::Key_Eacute, ctrl, 11, true, intervalAnswer(2)}, // French layout, the 2 key types é
        {Qt::Key_2, ctrlShift, 11, true, intervalAnswer(1)}, // French layout with Shift
        {Qt::Key_Exclam, ctrlShift, 10, true, intervalAnswer(15)},           // the 1 key
        {Qt::Key_ParenLeft, ctrlShift, 18, true, intervalAnswer(13)},        // the 9 key
        {Qt::Key_Asterisk, ctrlShift, 17, true, 0},                          // the 8 key: no entry
        {Qt::Key_ParenRight, ctrlShift, 19, true, 0},                        // the 0 key: no entry
        {Qt::Key_2, ctrl | Qt::KeypadModifier, 88, true, intervalAnswer(2)}, // keypad 2
        {Qt::Key_U, ctrlShift, 30, true, intervalAnswer(0)},
        {Qt::Key_U, ctrl, 30, true, intervalAnswer(0)},
        {Qt::Key_At, Qt::ShiftModifier, 11, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(acceleratorCommandFor(c.key, c.modifiers, c.scanCode, c.physical), c.command)
            << c.key << " code " << c.scanCode;
    }
}

} // namespace
