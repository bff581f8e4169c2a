#include "QStringPrinting.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <climits>

namespace {

using Choice = WindowServices::SaveChoice;

const QByteArray letter = "Dear Anna,\r\nthe 3 of us arrive at 5.\r\n";

QString absolute(const QString& name) {
    return QFileInfo(name).absoluteFilePath();
}

std::string text(const QString& text) {
    return text.toStdString();
}

// What a box about a score file that failed adds: the answers are still in the window.
const QString keepAnswers = QStringLiteral(
    " To keep this session's answers, save them with File > Save as... in another file.");

QByteArray formatted(const ScoreTables& tables) {
    return QByteArray::fromStdString(formatScoreFile(tables));
}

} // namespace

using ScoreSaving = WindowFixture;

TEST_F(ScoreSaving, ASaveThatFailsSaysSoNamingTheFileAndRetryTriesAgain) {
    MainWindow& w = open();
    messages.clear();
    w.command(intervalAnswer(w.question().currentInterval));
    ASSERT_TRUE(QDir().mkdir("SONABRIX.SCR"));
    const QString status = w.statusText();

    EXPECT_TRUE(w.command(saveCommand));
    EXPECT_EQ(messages, (std::vector<std::string>{text("saveScores:" + absolute("SONABRIX.SCR") +
                                                       ": Is a directory." + keepAnswers)}));
    EXPECT_EQ(w.statusText(), status); // nothing claims it was saved

    onFailedSave = [](bool closing) {
        EXPECT_FALSE(closing);
        EXPECT_TRUE(QDir().rmdir("SONABRIX.SCR")); // the user moves the directory away
        return Choice::retry;
    };
    EXPECT_TRUE(w.command(saveCommand));
    EXPECT_EQ(messages.size(), 2U);
    EXPECT_EQ(w.statusText(), QStringLiteral("File saved as SONABRIX.SCR"));
    EXPECT_EQ(readFile("SONABRIX.SCR"), formatted(w.scores()));

    onFailedSave = nullptr;
    ASSERT_TRUE(QDir().mkdir("place"));
    chosenFile = directory.filePath("place");
    EXPECT_TRUE(w.command(saveAsCommand));
    EXPECT_EQ(messages.back(),
              text("saveScores:" + chosenFile + ": Is a directory." + keepAnswers));
    EXPECT_EQ(w.statusText(), QStringLiteral("Save file as"));
}

// The scores of the session are still in the window when the box shows: Cancel keeps it, so
// that Save as can put them elsewhere.
TEST_F(ScoreSaving, ACloseWhoseSaveFailsAsksWhileTheWindowIsShownAndCancelKeepsIt) {
    MainWindow& w = open();
    messages.clear();
    w.command(intervalAnswer(w.question().currentInterval));
    ASSERT_TRUE(QDir().mkdir("SONABRIX.SCR"));
    onFailedSave = [](bool closing) {
        EXPECT_TRUE(closing);
        return Choice::cancel;
    };

    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(messages, (std::vector<std::string>{text("saveScores:" + absolute("SONABRIX.SCR") +
                                                       ": Is a directory." + keepAnswers)}));
    EXPECT_EQ(shownWhenAsked, std::vector<bool>{true});
    EXPECT_TRUE(QFile::exists("Sonabrix.ini")); // the profile was saved first

    chosenFile = directory.filePath("ELSEWHERE.SCR");
    w.command(saveAsCommand);
    const QByteArray counts = formatted(w.scores());
    EXPECT_TRUE(w.close());
    close();
    EXPECT_EQ(messages.size(), 1U);
    EXPECT_EQ(readFile(chosenFile), counts);
    EXPECT_TRUE(QFileInfo("SONABRIX.SCR").isDir());
}

TEST_F(ScoreSaving, AtTheCloseRetryTriesAgainAndDiscardClosesWithoutTheScores) {
    for (const Choice choice : {Choice::retry, Choice::discard}) {
        SCOPED_TRACE(choice == Choice::retry ? "Retry" : "Discard");
        QFile::remove("SONABRIX.SCR");
        QDir().rmdir("SONABRIX.SCR");
        MainWindow& w = open();
        w.command(intervalAnswer(w.question().currentInterval));
        ASSERT_TRUE(QDir().mkdir("SONABRIX.SCR"));
        messages.clear();
        onFailedSave = [choice](bool) {
            if (choice == Choice::retry) {
                EXPECT_TRUE(QDir().rmdir("SONABRIX.SCR"));
            }
            return choice;
        };
        const QByteArray counts = formatted(w.scores());
        EXPECT_TRUE(w.close());
        close(); // no second save, no second box
        EXPECT_EQ(messages.size(), 1U);
        if (choice == Choice::retry) {
            EXPECT_EQ(readFile("SONABRIX.SCR"), counts);
        } else {
            EXPECT_TRUE(QFileInfo("SONABRIX.SCR").isDir());
        }
    }
}

// Save as onto a document is refused, and the score file stays the one it was: later saves and
// the close write there. A place that fails for another reason becomes the score file only once
// a save there worked.
TEST_F(ScoreSaving, SaveAsThatFailsKeepsTheCurrentFile) {
    writeFile("notes.txt", letter);
    MainWindow& w = open();
    messages.clear();
    w.command(intervalAnswer(w.question().currentInterval));

    chosenFile = directory.filePath("notes.txt");
    EXPECT_TRUE(w.command(saveAsCommand));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(
        messages.back().rfind(text("saveScores:" + chosenFile + ": This is not a score file"), 0),
        0U)
        << messages.back();
    EXPECT_EQ(w.scoreFileName(), QStringLiteral("SONABRIX.SCR"));
    EXPECT_TRUE(w.command(saveCommand));
    EXPECT_EQ(messages.size(), 1U);
    EXPECT_EQ(w.statusText(), QStringLiteral("File saved as SONABRIX.SCR"));

    // A directory in the way: Cancel keeps the current file, Retry after it moved takes the
    // chosen one.
    ASSERT_TRUE(QDir().mkdir("PLACE.SCR"));
    chosenFile = directory.filePath("PLACE.SCR");
    EXPECT_TRUE(w.command(saveAsCommand));
    EXPECT_EQ(messages.back(),
              text("saveScores:" + chosenFile + ": Is a directory." + keepAnswers));
    EXPECT_EQ(w.scoreFileName(), QStringLiteral("SONABRIX.SCR"));
    onFailedSave = [](bool) {
        EXPECT_TRUE(QDir().rmdir("PLACE.SCR"));
        return Choice::retry;
    };
    EXPECT_TRUE(w.command(saveAsCommand));
    EXPECT_EQ(w.scoreFileName(), chosenFile);
    EXPECT_EQ(w.statusText(), QStringLiteral("File saved as ") + chosenFile);

    w.command(intervalAnswer(w.question().currentInterval));
    const QByteArray counts = formatted(w.scores());
    close();
    EXPECT_EQ(readFile("notes.txt"), letter);
    EXPECT_EQ(readFile("PLACE.SCR"), counts);
    EXPECT_NE(readFile("SONABRIX.SCR"), counts); // the close wrote to the file saved as
}

// The desktop's box after a failed save: Enter takes Cancel, which loses nothing (at the close
// it keeps the window open for Save as); Retry, which a refused file never passes, must be
// chosen. At the close the box says what Cancel and Discard do.
TEST(FailedSaveBox, CancelIsTheDefaultAndTheCloseNamesWhatEachButtonKeeps) {
    const SonabrixException failure("saveScores:/home/anna/SONABRIX.SCR: This is not a score "
                                    "file, so it is not written over.",
                                    0, true);
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "saving");
        QString shown;
        QString told;
        QMessageBox::StandardButtons buttons;
        QTimer hand;
        QObject::connect(&hand, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            hand.stop();
            shown = box->text();
            told = box->informativeText();
            buttons = box->standardButtons();
            QTest::keyClick(box, Qt::Key_Return);
        });
        hand.start(20);
        const Choice choice =
            WindowServices::desktop(nullptr).askAfterFailedSave(nullptr, failure, closing);
        EXPECT_EQ(choice, Choice::cancel);
        EXPECT_EQ(shown, QString::fromStdString(failure.what()));
        if (closing) {
            EXPECT_EQ(buttons, QMessageBox::Retry | QMessageBox::Cancel | QMessageBox::Discard);
            EXPECT_EQ(told, QStringLiteral("Cancel keeps the window open, with this session's "
                                           "answers. Discard closes it without them."));
        } else {
            EXPECT_EQ(buttons, QMessageBox::Retry | QMessageBox::Cancel);
            EXPECT_TRUE(told.isEmpty());
        }
    }
}

// The desktop's Open dialog takes a name that is not there yet.
TEST(OpenDialog, TakesANameThatDoesNotExist) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString typed = dir.filePath("NEW.SCR");
    bool typedOnce = false;
    bool warned = false;
    QTimer hand;
    QObject::connect(&hand, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            warned = true;
            box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (typedOnce) {
                dialog->reject();
                return;
            }
            typedOnce = true;
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            buttons->button(QDialogButtonBox::Open)->click();
        }
    });
    hand.start(20);
    const QString chosen = WindowServices::desktop(nullptr).chooseFile(
        nullptr, {WindowServices::FileDialogKind::open, "Open file", "Open", "*.SCR"});
    EXPECT_EQ(chosen, typed);
    EXPECT_FALSE(warned);
    EXPECT_FALSE(QFile::exists(typed));
}

// A document chosen through Open by mistake is named in a box and left alone; the scores stay
// with the current file. A blank file is taken as a new score file.
TEST_F(ScoreSaving, OpeningAFileThatIsNotAScoreFileKeepsTheCurrentOne) {
    writeFile("letter.txt", letter);
    const QByteArray cut = formatted(ScoreTables{}).chopped(4);
    writeFile("cut.scr", cut);
    MainWindow& w = open();
    messages.clear();
    w.command(intervalAnswer(w.question().currentInterval));
    const QByteArray counts = formatted(w.scores());

    for (const QString name : {"letter.txt", "cut.scr"}) {
        SCOPED_TRACE(text(name));
        chosenFile = directory.filePath(name);
        EXPECT_TRUE(w.command(openCommand));
        EXPECT_EQ(messages.back(), text("loadScores:" + chosenFile +
                                        ": This is not a score file. The scores stay "
                                        "with " +
                                        absolute("SONABRIX.SCR") + "."));
        EXPECT_EQ(w.scoreFileName(), QStringLiteral("SONABRIX.SCR"));
        EXPECT_EQ(formatted(w.scores()), counts);
    }
    close();
    EXPECT_EQ(messages.size(), 2U);
    EXPECT_EQ(readFile("letter.txt"), letter);
    EXPECT_EQ(readFile("cut.scr"), cut);
    EXPECT_EQ(readFile("SONABRIX.SCR"), counts);

    writeFile("blank.scr", "");
    open();
    messages.clear();
    chosenFile = directory.filePath("blank.scr");
    window->command(openCommand);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window->scoreFileName(), chosenFile);
    close();
    EXPECT_EQ(readFile("blank.scr").size(), 800);
}

TEST_F(ScoreSaving, AStartWhoseScoreFileIsNotOneSaysSoAndKeepsIt) {
    writeFile("SONABRIX.SCR", letter);
    MainWindow& w = open();
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[0],
              text("loadScores:" + absolute("SONABRIX.SCR") +
                   ": This is not a score file, so it is not written over." + keepAnswers));
    EXPECT_EQ(messages[1].rfind("PrfQueryProfileData:", 0), 0U); // the first start's profile
    w.command(intervalAnswer(w.question().currentInterval));
    close();
    EXPECT_EQ(messages.back(),
              text("saveScores:" + absolute("SONABRIX.SCR") +
                   ": This is not a score file, so it is not written over." + keepAnswers));
    EXPECT_EQ(readFile("SONABRIX.SCR"), letter);
}

TEST_F(ScoreSaving, CountsAtTheTopStayThere) {
    ScoreTables full;
    for (auto& pair : full.scores) {
        pair = {INT_MAX, INT_MAX};
    }
    for (auto& row : full.intervalConfusion) {
        std::fill(std::begin(row), std::end(row), INT_MAX);
    }
    for (auto* table : {&full.chordConfusion, &full.scaleConfusion}) {
        for (auto& row : *table) {
            std::fill(std::begin(row), std::end(row), INT_MAX);
        }
    }
    ASSERT_TRUE(saveScoreFile("SONABRIX.SCR", full));
    MainWindow& w = open();
    const int asked = w.question().currentInterval;
    w.command(intervalAnswer(asked));
    w.command(chordsMode);
    QCoreApplication::processEvents();
    w.command(categoryAnswer(w.question().currentCategory));
    close();
    EXPECT_EQ(readFile("SONABRIX.SCR"), formatted(full));
}

// A file beside the profile or the score file is the user's, whatever its name: neither a
// start nor the saves at the end touch it.
TEST_F(ScoreSaving, FilesNamedLikeTheProfileOrTheScoresStayWhole) {
    const QStringList names = {"SONABRIX.SCR.MyCopy", "SONABRIX.SCR.oldOne", "SONABRIX.SCR.BackUp",
                               "SONABRIX.SCR.myEdit", "Sonabrix.ini.myEdit", "Sonabrix.ini.OldCfg",
                               "SONABRIX.SCR.backup", "SONABRIX.SCR.abc123"};
    for (const QString& name : names) {
        writeFile(name, "user data");
    }
    MainWindow& w = open();
    for (const QString& name : names) {
        EXPECT_EQ(readFile(name), "user data") << text(name);
    }
    w.command(intervalAnswer(w.question().currentInterval));
    close();
    for (const QString& name : names) {
        EXPECT_EQ(readFile(name), "user data") << text(name);
    }
}
