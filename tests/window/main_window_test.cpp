/*
 * Covers MainWindow's start and close through WindowFixture. The fixture records messages shown to
 * the user, a log of sound calls, and the songs that were loaded. A first start, with no profile,
 * shows one profile message, marks the defaults and plays an interval before the event loop runs.
 * Closing writes Sonabrix.ini and SONABRIX.SCR, and a second start reads every setting back.
 * Several tests hand-edit the written profile and restart, to check that values no menu or dialog
 * gives are refused and the defaults used. The last two check the button layout and that the
 * status strip's texts fit.
 */
#include "WindowFixture.h"

#include "QStringPrinting.h"
#include "StringTable.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// The menu items that every first start, and every start from a refused profile, must show
// checked.
const std::vector<int> firstRunChecks = {
    intervalsMode, threeTonesCommand,   noInversionCommand,   ascendingCommand,
    octaveCommand, scaleModeCommand(0), harmonicChordsCommand};

} // namespace

using MainWindowStart = WindowFixture;

TEST_F(MainWindowStart, FirstStartShowsOneMessageThenTheDefaultsAndPlaysAnInterval) {
    MainWindow& w = open();

    ASSERT_EQ(messages.size(), 1U);
    // rfind with position 0 tests whether the message starts with the prefix.
    EXPECT_EQ(messages[0].rfind("PrfQueryProfileData:", 0), 0U) << messages[0];
    for (int id : firstRunChecks) {
        EXPECT_TRUE(checked(id)) << id;
    }
    EXPECT_FALSE(checked(harmonicIntervalsCommand));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sonabrix"));
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess interval"));
    EXPECT_EQ(w.scoreText(), QStringLiteral("Averaging 7% correct"));
    EXPECT_EQ(w.settings().scaleNotes, 8); // Octave, counted for Major

    // The first question sounds before the event loop: volume once, then stop, load, play.
    ASSERT_GE(log->calls.size(), 5U);
    EXPECT_EQ(log->calls[0], "program 57");
    EXPECT_EQ(log->calls[1], "volume 100");
    // The last three calls must be stop, load, then play, in that order.
    const std::vector<std::string> tail(log->calls.end() - 3, log->calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"stop", "load default.mid", "play"}));
    const auto notes = lastNotesPlayed();
    ASSERT_EQ(notes.size(), 2U);
    EXPECT_GE(notes[0], 48);
    EXPECT_LE(notes[0], 60); // span 0 before the first interval: root 48 to 60
    // The second note lies the asked interval above the first.
    EXPECT_EQ(notes[1] - notes[0], w.question().currentInterval);
}

TEST_F(MainWindowStart, ClosingWritesTheProfileAndAScoreFileOfZeros) {
    open();
    close();

    const QByteArray scores = readFile(QStringLiteral("SONABRIX.SCR"));
    EXPECT_EQ(scores.size(), 800);
    EXPECT_TRUE(scores.startsWith("0 0 0 "));
    const QByteArray profile = readFile(QStringLiteral("Sonabrix.ini"));
    EXPECT_TRUE(profile.contains("[Sonabrix]"));
    // Profile values are written as eight hex digits with the low byte first. For example,
    // scaleNotes 8 is stored as ScaleNotes=08000000.
    EXPECT_TRUE(profile.contains("LearningMode=3B080000"));
    EXPECT_TRUE(profile.contains("ScaleNotes=08000000"));
}

TEST_F(MainWindowStart, ASecondStartReadsEverySettingBackWithoutAMessage) {
    MainWindow& first = open();
    first.command(randomInversionCommand);
    first.command(chordsMode);
    first.command(fiveTonesCommand);
    first.command(descendingCommand);
    first.command(harmonicIntervalsCommand);
    first.command(arpeggioChordsCommand);
    first.command(scaleModeCommand(18)); // minor pentatonic
    const ExerciseSettings before = first.settings();
    close();
    // Messages from the first start are cleared, so the check below sees only those from the
    // second.
    messages.clear();

    MainWindow& second = open();
    EXPECT_TRUE(messages.empty());
    const ExerciseSettings& after = second.settings();
    EXPECT_EQ(after.inversion, 3);
    EXPECT_EQ(after.learningMode, chordsMode);
    EXPECT_EQ(after.tones, 5);
    EXPECT_EQ(after.scaleDirection, 1);
    EXPECT_EQ(after.harmonicIntervals, 1);
    EXPECT_EQ(after.arpeggioChords, 1);
    EXPECT_EQ(after.scaleMode, 18);
    // scaleNotes was never chosen here, so it only needs to match what the first start held.
    EXPECT_EQ(after.scaleNotes, before.scaleNotes);
    for (int id :
         {randomInversionCommand, chordsMode, fiveTonesCommand, descendingCommand,
          harmonicIntervalsCommand, arpeggioChordsCommand, scaleModeCommand(18), octaveCommand}) {
        EXPECT_TRUE(checked(id)) << id;
    }
    for (int id : {noInversionCommand, intervalsMode, threeTonesCommand, ascendingCommand,
                   harmonicChordsCommand, scaleModeCommand(0)}) {
        EXPECT_FALSE(checked(id)) << id;
    }
}

TEST_F(MainWindowStart, AnOutOfRangeProfileValueFallsBackToTheDefaults) {
    struct Case {
        const char* key;
        const char* value;
    };
    // Going by the case comments, each value is read with the low byte first: "1F000000" is 31 and
    // "2D010000" is 301.
    const Case cases[] = {
        {"ScaleMode", "1F000000"},      // 31: no such scale
        {"ScaleMode", "FFFFFFFF"},      // -1
        {"Tones", "06000000"},          // would mark "No inversion"
        {"Tones", "01000000"},          // no menu item
        {"Inversion", "04000000"},      // no menu item
        {"ScaleDirection", "02000000"}, // no menu item
        {"LearningMode", "00000000"},   // no mode
        {"ScaleNotes", "04000000"},     // no menu item
        {"ScaleNotes", "00000000"},     // would name a submenu
        // Notes and tempi that no dialog gives would not sound as asked.
        {"LowestNote", "80000000"},  // 128: both notes on key 127
        {"HighestNote", "80000000"}, // 128
        {"LowestNote", "71000000"},  // 113: a tenth above it is no key
        {"LowestNote", "00000080"},  // -2147483648: keys 0 and 2, below hearing
        {"HighestNote", "FFFFFFFF"}, // -1
        {"Tempo", "FFFFFF7F"},       // 2147483647: both notes at once, a click
        {"Tempo", "2D010000"},       // 301
        {"Tempo", "FFFFFFFF"},       // -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // An open and a close write a fresh, complete profile for this case to edit.
        open();
        close();
        QByteArray profile = readFile(QStringLiteral("Sonabrix.ini"));
        const QByteArray key = QByteArray(c.key) + "=";
        // The "\n" prefix matches the key only at the start of a line, and the + 1 steps past that
        // newline. A missing key gives -1 + 1 = 0, which the assertion rejects.
        const qsizetype at = profile.indexOf("\n" + key) + 1;
        ASSERT_GT(at, 0);
        // The eight hex digits after "=" are overwritten in place, so the rest of the profile
        // stays as written.
        profile.replace(at + key.size(), 8, c.value);
        writeFile(QStringLiteral("Sonabrix.ini"), profile);
        messages.clear();

        MainWindow& w = open();
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_EQ(messages[0].rfind("PrfQueryProfileData:", 0), 0U);
        // Whichever single value is bad, every setting checked here is back at its default, so one
        // bad value refuses the whole profile.
        EXPECT_EQ(w.settings().scaleMode, 0);
        EXPECT_EQ(w.settings().tones, 3);
        EXPECT_EQ(w.settings().learningMode, intervalsMode);
        EXPECT_EQ(w.settings().lowestNote, 48);
        EXPECT_EQ(w.settings().highestNote, 61);
        EXPECT_EQ(w.settings().tempo, 0);
        for (int id : firstRunChecks) {
            EXPECT_TRUE(checked(id)) << id;
        }
        int checkedScales = 0;
        for (int id = firstScaleCommand; id <= lastScaleCommand; ++id) {
            checkedScales += checked(id) ? 1 : 0;
        }
        EXPECT_EQ(checkedScales, 1);
        close();
        // The bad value must not survive into the profile written at the next close.
        EXPECT_FALSE(readFile(QStringLiteral("Sonabrix.ini")).contains(key + c.value));
        // Removing the profile makes the next case begin as a first start.
        QFile::remove(QStringLiteral("Sonabrix.ini"));
    }
}

// A velocity, length, program or largest interval that no note or dialog has is a failed read:
// the question then sounds with the defaults, rather than silent (velocity 0), cut off (length
// 0), on another instrument than the dialog shows, or as a minor 2nd every time.
TEST_F(MainWindowStart, HandEditedNumbersNoNoteOrDialogHasAreRefused) {
    struct Case {
        const char* key;
        const char* value;
        const char* read; // as the message gives it
    };
    const Case cases[] = {
        {"Volume", "00000000", "0"},       {"Volume", "FFFFFF7F", "2147483647"},
        {"Duration", "00000000", "0"},     {"Duration", "80000000", "128"},
        {"Instrument", "FFFFFFFF", "-1"},  {"Instrument", "80000000", "128"},
        {"MaxInterval", "00000000", "0"},  {"MaxInterval", "FBFFFFFF", "-5"},
        {"HighestNote", "2F000000", "47"}, // below the lowest note
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        open();
        close();
        QByteArray profile = readFile(QStringLiteral("Sonabrix.ini"));
        const QByteArray name = QByteArray(c.key) + "=";
        const qsizetype at = profile.indexOf("\n" + name) + 1;
        ASSERT_GT(at, 0);
        profile.replace(at + name.size(), 8, c.value);
        writeFile(QStringLiteral("Sonabrix.ini"), profile);
        messages.clear();

        MainWindow& w = open();
        // Only this one message may appear, and it names the key and the value as a signed
        // decimal.
        EXPECT_EQ(messages,
                  std::vector<std::string>{"PrfQueryProfileData:The value " + std::string(c.read) +
                                           " of " + c.key + " is outside the values it can take."});
        EXPECT_EQ(w.settings().maxInterval, 13);
        EXPECT_EQ(w.settings().highestNote, 61);
        // The most recent loaded song is the first question's.
        const std::string& song = log->loadedFiles.back();
        const std::string notes = noteBytesOf(song);
        // Eleven bytes hold two notes in turn: each note's velocity is one byte after it and its
        // length two bytes after it, and the second note starts at byte 6.
        ASSERT_EQ(notes.size(), 11U); // two notes in turn
        for (std::size_t note : {0U, 6U}) {
            EXPECT_EQ(static_cast<unsigned char>(notes[note + 1]), 100); // velocity
            EXPECT_EQ(static_cast<unsigned char>(notes[note + 2]), 120); // length in ticks
        }
        // A delta time of 0 followed by status byte 0xC0 is a standard MIDI program change. The
        // program byte that follows must be firstProgram.
        EXPECT_NE(song.find(std::string("\x00\xC0", 2) + char(firstProgram)), std::string::npos);
        close();
        QFile::remove(QStringLiteral("Sonabrix.ini"));
    }
}

TEST_F(MainWindowStart, TheEdgesOfTheNoteRangeAndTempoAreReadWithoutAMessage) {
    open();
    close();
    QByteArray profile = readFile(QStringLiteral("Sonabrix.ini"));
    // The edited values are the defaults that a first start writes, replaced by the extremes that
    // are still allowed.
    profile.replace("LowestNote=30000000", "LowestNote=00000000");
    profile.replace("HighestNote=3D000000", "HighestNote=70000000"); // 112
    profile.replace("Tempo=00000000", "Tempo=2C010000");             // 300
    writeFile(QStringLiteral("Sonabrix.ini"), profile);
    messages.clear();

    MainWindow& w = open();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w.settings().lowestNote, 0);
    EXPECT_EQ(w.settings().highestNote, 112);
    EXPECT_EQ(w.settings().tempo, 300);
}

TEST_F(MainWindowStart, ButtonsShareTwoSizesAndStandInTheirDecks) {
    MainWindow& w = open();
    // Every interval answer and the Scale button share the major tenth's size. The control and
    // category buttons share the half-diminished size.
    const QSize tenth = w.button(majorTenthButton)->size();
    const QSize halfDiminished = w.button(halfDiminishedButton)->size();
    for (int id = firstIntervalAnswer; id <= lastIntervalAnswer; ++id) {
        EXPECT_EQ(w.button(id)->size(), tenth) << id;
    }
    EXPECT_EQ(w.button(scaleCommand)->size(), tenth);
    for (int id : {playCommand, showCommand, nextCommand, majorButton, dominantButton, minorButton,
                   diminishedButton}) {
        EXPECT_EQ(w.button(id)->size(), halfDiminished) << id;
    }
    // Three rows of six, in child order.
    EXPECT_EQ(w.button(intervalAnswer(0))->y(), w.button(intervalAnswer(5))->y());
    EXPECT_LT(w.button(intervalAnswer(5))->y(), w.button(intervalAnswer(6))->y());
    EXPECT_EQ(w.button(intervalAnswer(12))->y(), w.button(scaleCommand)->y());
    EXPECT_LT(w.button(intervalAnswer(0))->x(), w.button(intervalAnswer(1))->x());
    // Scales and Chords above Intervals above Controls.
    EXPECT_LT(w.button(majorButton)->mapTo(&w, QPoint()).y(),
              w.button(intervalAnswer(0))->mapTo(&w, QPoint()).y());
    EXPECT_LT(w.button(intervalAnswer(0))->mapTo(&w, QPoint()).y(),
              w.button(playCommand)->mapTo(&w, QPoint()).y());
    EXPECT_EQ(w.button(intervalAnswer(0))->text(), QStringLiteral("&Unison"));
    EXPECT_EQ(w.button(intervalAnswer(6))->text(), QStringLiteral("dim 5th"));
}

TEST_F(MainWindowStart, TheStatusStripShowsItsLinesWholeAtTheNaturalSize) {
    ScoreTables tables;
    // Very large counts make the longest score texts the window can show.
    for (int k = 0; k < 17; ++k) {
        tables.scores[k] = {99999, 99999}; // years of practice
    }
    for (int n = 0; n < 5; ++n) {
        tables.scaleConfusion[n][n] = 99999;
    }
    ASSERT_TRUE(saveScoreFile(QStringLiteral("SONABRIX.SCR"), tables));
    MainWindow& w = open();
    QLabel* status = nullptr;
    QLabel* score = nullptr;
    for (QLabel* label : w.findChildren<QLabel*>()) {
        const int id = label->property("windowId").toInt();
        status = id == statusTextId ? label : status;
        score = id == scoreTextId ? label : score;
    }
    ASSERT_TRUE(status != nullptr && score != nullptr);
    auto fits = [](const QLabel* label) {
        return label->fontMetrics().horizontalAdvance(label->text()) <=
               label->contentsRect().width();
    };
    std::vector<std::string> cut;
    // Hovering over each answer button shows that button's score line. A line is collected only
    // when mouseMoved reports a change and the line does not fit, so the expected result is an
    // empty list.
    for (int id = firstIntervalAnswer; id <= lastCategoryAnswer; ++id) {
        if (w.mouseMoved(w.button(id)) && !fits(score)) {
            cut.push_back(score->text().toStdString());
        }
    }
    EXPECT_EQ(cut, std::vector<std::string>());
    EXPECT_EQ(w.scoreText().toStdString(), "Diminished- 99999 correct out of 99999 tries (100%)");
    // The scale command's status text is checked, and then, after a new question, the score text.
    w.command(scaleCommand); // the longest of the status texts
    EXPECT_TRUE(fits(status)) << status->text().toStdString();
    w.command(nextCommand);
    EXPECT_TRUE(fits(score)) << score->text().toStdString();
}
