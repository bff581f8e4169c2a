#include "ExerciseFixture.h"

#include "ScoreFile.h"
#include "SettingsProfile.h"

#include <algorithm>

namespace {

// The profile of the settings, less the key named, so that the read fails there.
void writeProfile(const ExerciseSettings& settings, const QByteArray& missingKey = QByteArray()) {
    ASSERT_EQ(textOf(writeSettingsProfile(profileFileName, settings)), "<none>");
    QFile file(profileFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray kept;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (missingKey.isEmpty() || !line.startsWith(missingKey + "=")) {
            kept += line + '\n';
        }
    }
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kept);
}

int indexOf(const std::vector<std::string>& calls, const std::string& call) {
    const auto found = std::find(calls.begin(), calls.end(), call);
    return found == calls.end() ? -1 : static_cast<int>(found - calls.begin());
}

} // namespace

using ExerciseStart = ExerciseFixture;

TEST_F(ExerciseStart, ReadsTheScoresSetsFullVolumeThenReadsTheProfile) {
    ScoreTables tables;
    tables.scores[4] = {2, 5};
    ASSERT_TRUE(saveScoreFile(QStringLiteral("SONABRIX.SCR"), tables));
    ExerciseSettings written;
    written.instrument = 40;
    written.learningMode = chordsMode;
    written.tones = 4;
    writeProfile(written);

    Exercise& e = create();
    const StartReport report = e.start();

    EXPECT_EQ(textOf(report.scoreFile), "<none>");
    EXPECT_EQ(textOf(report.profile), "<none>");
    EXPECT_EQ(e.scores().scores[4], (ScorePair{2, 5}));
    EXPECT_EQ(e.settings().learningMode, chordsMode);
    EXPECT_EQ(e.settings().tones, 4);
    // Full volume first, then the profile's instrument; nothing is played yet.
    const int volume = indexOf(log->calls, "volume 100");
    ASSERT_GE(volume, 0);
    EXPECT_GT(indexOf(log->calls, "program 40"), volume);
    EXPECT_EQ(loadCount(), 0);
}

// The keys before the failed one are read; then every default comes back, the ones read before
// included, except Instrument, which keeps the program read.
TEST_F(ExerciseStart, AProfileThatFailsPartwayLeavesTheDefaultsAndTheInstrumentRead) {
    ExerciseSettings written;
    written.harmonicIntervals = 1;
    written.arpeggioChords = 1;
    written.tempo = 120;
    written.maxInterval = 9;
    written.lowestNote = 30;
    written.highestNote = 90;
    written.volume = 64;
    written.duration = 30;
    written.instrument = 40;
    written.learningMode = scalesMode;
    written.scaleMode = 5;
    writeProfile(written, "Tones"); // the 12th of 15

    Exercise& e = create();
    const StartReport report = e.start();

    EXPECT_EQ(textOf(report.scoreFile), "<none>"); // no score file: zeros, no message
    EXPECT_EQ(textOf(report.profile).rfind("PrfQueryProfileData:", 0), 0U)
        << textOf(report.profile);
    ExerciseSettings expected;
    expected.instrument = 40;
    expected.scaleNotes = 8; // Octave, counted for the first category, Major
    EXPECT_EQ(e.settings(), expected);
    EXPECT_EQ(log->calls.back(), "program 40");
}

TEST_F(ExerciseStart, AFirstStartTakesTheDefaultsAndPlaysAnIntervalQuestion) {
    Exercise& e = create();
    const StartReport report = e.start();
    EXPECT_EQ(textOf(report.profile).rfind("PrfQueryProfileData:", 0), 0U);
    EXPECT_EQ(loadCount(), 0);

    const ExerciseReport first = e.firstQuestion();
    EXPECT_TRUE(first.newQuestion);
    EXPECT_EQ(first.status, guessIntervalText);
    EXPECT_EQ(loadCount(), 1);
    const auto notes = lastNotesPlayed();
    ASSERT_EQ(notes.size(), 2U);
    EXPECT_GE(notes[0], 48); // span 0 before the first interval: root 48 to 60
    EXPECT_LE(notes[0], 60);
    EXPECT_EQ(notes[1] - notes[0], e.question().currentInterval);
}

// Show reveals the answer of the question being asked: the interval's button text in the
// Intervals mode, the category's name in the others. It plays and draws nothing.
TEST_F(ExerciseStart, ShowGivesTheAnswerOfTheQuestionAsked) {
    Exercise& e = startWithQuestion();
    for (const int mode : {intervalsMode, chordsMode, scalesMode}) {
        SCOPED_TRACE(mode);
        e.set(Setting::learningMode, mode);
        e.set(Setting::scaleMode, 30); // chromatic: any interval can be asked
        e.next();
        const CurrentQuestion asked = e.question();
        const int loads = loadCount();

        const ExerciseReport shown = e.showAnswer();

        EXPECT_EQ(shown.status, showAnswerText);
        EXPECT_EQ(shown.shownAnswer, mode == intervalsMode ? intervalAnswer(asked.currentInterval)
                                                           : categoryName(asked.currentCategory));
        EXPECT_FALSE(shown.newQuestion);
        EXPECT_EQ(e.question(), asked);
        EXPECT_EQ(loadCount(), loads);
    }
}

// Only a new mode or a new tempo asks for a new question, and the exercise draws none itself: a
// mode's once its menu command is over, a tempo's at once.
TEST_F(ExerciseStart, AModeOrATempoAsksForANewQuestion) {
    Exercise& e = startWithQuestion();
    const CurrentQuestion asked = e.question();
    const int loads = loadCount();
    for (const SettingKey& key : settingKeys) {
        SCOPED_TRACE(key.key);
        const std::int32_t value = e.settings().*key.field;
        const NewQuestion expected = key.setting == Setting::learningMode
                                         ? NewQuestion::afterCommand
                                     : key.setting == Setting::tempo ? NewQuestion::now
                                                                     : NewQuestion::none;
        EXPECT_EQ(e.set(key.setting, value), expected); // the same value asks as a new one
    }
    EXPECT_EQ(e.set(Setting::learningMode, chordsMode), NewQuestion::afterCommand);
    EXPECT_EQ(e.set(Setting::tempo, 200), NewQuestion::now);
    EXPECT_EQ(e.question(), asked);
    EXPECT_EQ(loadCount(), loads);
}

// The setting turns over from what it holds: a hand-edited 5 is on, so it turns off.
TEST_F(ExerciseStart, HarmonicIntervalsTurnOverFromTheSetting) {
    Exercise& e = create();
    const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {5, 0}};
    for (const auto& [held, after] : cases) {
        e.set(Setting::harmonicIntervals, held);
        e.toggleHarmonicIntervals();
        EXPECT_EQ(e.settings().harmonicIntervals, after) << held;
    }
}
