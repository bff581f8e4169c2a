/*
 * Drives an Exercise through its question-and-answer cycle and checks each step's ExerciseReport
 * against the score tables, the status text id and the notes the recording device last loaded.
 * Tests get an exercise from startWithQuestion or create(), then call answers, replays, previews
 * and setting changes on it. loadCount and lastNotesPlayed show whether a step loaded a new
 * sequence and what it played. Score files are saved before the exercise starts, so it begins from
 * those counts. Device failures are injected through log->failOn and log->failureId.
 */
#include "ExerciseFixture.h"

#include "ScoreFile.h"
#include "Statistics.h"

#include <algorithm>

namespace {

QString scoreText(const ExerciseReport& report) {
    return report.ratio ? QString::fromStdString(scoreLine(*report.ratio)) : QString("<none>");
}

// The status line's string id, 0 when the step left the line as it was.
int statusOf(const ExerciseReport& report) {
    return report.status.value_or(0);
}

} // namespace

using ExerciseCycle = ExerciseFixture;

// A right answer adds one try and one correct answer to the asked interval. It also adds one to
// the diagonal of the confusion table and draws a new question.
TEST_F(ExerciseCycle, ARightAnswerCountsAndAsksANewQuestion) {
    Exercise& e = startWithQuestion();
    const int asked = e.question().currentInterval;
    const int loads = loadCount();

    const ExerciseReport report = e.answerInterval(asked);

    EXPECT_EQ(report.verdict, Verdict::right);
    EXPECT_TRUE(report.newQuestion);
    EXPECT_EQ(e.scores().scores[asked].tries, 1);
    EXPECT_EQ(e.scores().scores[asked].correct, 1);
    EXPECT_EQ(e.scores().intervalConfusion[asked][asked], 1);
    EXPECT_EQ(statusOf(report), guessIntervalText);
    // The new question's sequence is the only load the answer causes.
    EXPECT_EQ(loadCount(), loads + 1);
}

TEST_F(ExerciseCycle, AWrongAnswerCountsATryAndReplaysTheSameQuestion) {
    Exercise& e = startWithQuestion();
    const CurrentQuestion before = e.question();
    const auto notesBefore = lastNotesPlayed();
    // Any interval other than the asked one will do: 2 when 1 was asked, else 1.
    const int wrong = before.currentInterval == 1 ? 2 : 1;

    const ExerciseReport report = e.answerInterval(wrong);

    EXPECT_EQ(report.verdict, Verdict::wrong);
    EXPECT_FALSE(report.newQuestion);
    EXPECT_EQ(e.scores().scores[before.currentInterval].tries, 1);
    EXPECT_EQ(e.scores().scores[before.currentInterval].correct, 0);
    // The confusion table is indexed [asked][answered], so a wrong answer lands off the diagonal.
    EXPECT_EQ(e.scores().intervalConfusion[before.currentInterval][wrong], 1);
    EXPECT_EQ(e.question(), before);
    EXPECT_EQ(statusOf(report), hearAgainText);
    // The same question is played again with identical notes, not redrawn.
    EXPECT_EQ(lastNotesPlayed(), notesBefore);
    // No right answers yet: every scale interval weighs 1/14 of its success.
    EXPECT_EQ(scoreText(report), QStringLiteral("Averaging 7% correct"));
}

// An answer of the wrong kind yields otherKind and a status that names the kind expected. It
// counts nothing and gives no ratio, in Intervals mode with a category answer and in Chords mode
// with an interval answer.
TEST_F(ExerciseCycle, AnswersOfTheOtherKindOnlyPointTheWay) {
    Exercise& e = startWithQuestion();
    const int loads = loadCount();
    ExerciseReport report = e.answerCategory(1);
    EXPECT_EQ(report.verdict, Verdict::otherKind);
    EXPECT_EQ(statusOf(report), answerIntervalText);

    // A mode change draws no question by itself. The next() here is the one load counted at the
    // end.
    e.set(Setting::learningMode, chordsMode);
    EXPECT_EQ(statusOf(e.next()), guessChordText);
    report = e.answerInterval(4);
    EXPECT_EQ(report.verdict, Verdict::otherKind);
    EXPECT_EQ(statusOf(report), answerCategoryText);
    EXPECT_EQ(scoreText(report), QStringLiteral("<none>"));
    for (const auto& pair : e.scores().scores) {
        EXPECT_EQ(pair.tries, 0);
    }
    EXPECT_EQ(loadCount(), loads + 1); // only the Next
}

// In Chords and Scales mode, category answers are counted in chordConfusion and scaleConfusion
// respectively. The interval scores stay untouched.
TEST_F(ExerciseCycle, CategoryAnswersCountInTheTableOfTheirMode) {
    Exercise& e = startWithQuestion();
    for (int mode : {chordsMode, scalesMode}) {
        SCOPED_TRACE(mode);
        e.set(Setting::learningMode, mode);
        e.next();
        const int asked = e.question().currentCategory;
        // Any category other than the asked one will do: 2 when 0 was asked, else 0.
        const int wrong = asked == 0 ? 2 : 0;
        // This is a reference into the live tables, so reads made after each answer see the
        // updated counts.
        const auto& counts =
            mode == chordsMode ? e.scores().chordConfusion : e.scores().scaleConfusion;

        ExerciseReport report = e.answerCategory(wrong);
        EXPECT_EQ(report.verdict, Verdict::wrong);
        EXPECT_EQ(counts[asked][wrong], 1);
        EXPECT_EQ(statusOf(report), hearAgainText);
        EXPECT_EQ(e.question().currentCategory, asked);
        // The ratio comes only from the current mode's table, so the Scales pass shows 0% even
        // after the Chords pass ended on a right answer.
        EXPECT_EQ(scoreText(report), QStringLiteral("Averaging 0% correct"));

        report = e.answerCategory(asked);
        EXPECT_EQ(report.verdict, Verdict::right);
        EXPECT_EQ(counts[asked][asked], 1);
        EXPECT_EQ(statusOf(report), mode == chordsMode ? guessChordText : guessScaleText);
    }
    EXPECT_EQ(e.scores().scores[0].tries, 0);
}

// Neither replay nor the interval scale counts an answer or draws a question. The scale starts on
// the question's root and never climbs past root plus the interval.
TEST_F(ExerciseCycle, PlayAndScaleReplayWithoutCountingOrDrawing) {
    Exercise& e = startWithQuestion();
    const CurrentQuestion before = e.question();
    const auto notes = lastNotesPlayed();

    ExerciseReport report = e.replay();
    EXPECT_EQ(statusOf(report), hearAgainText);
    EXPECT_FALSE(report.newQuestion);
    EXPECT_EQ(lastNotesPlayed(), notes);

    report = e.playIntervalScale();
    EXPECT_EQ(statusOf(report), intervalScaleText);
    const auto scale = lastNotesPlayed();
    ASSERT_FALSE(scale.empty());
    EXPECT_EQ(scale.front(), before.rootNote);
    EXPECT_LE(scale.back(), before.rootNote + before.currentInterval);
    EXPECT_EQ(e.question(), before);
}

TEST_F(ExerciseCycle, TheScoreLineAfterAnAnswerKeepsTheFullRatio) {
    // Each case ends with the same counts on both paths: a right answer that follows one right
    // answer fewer, or a wrong one. The line is the full ratio either way.
    struct Case {
        int mode;
        bool right;
        QString line;
    };
    const Case cases[] = {
        // 7 right of 10 chords: the single-precision 0.699999988 would show 69%.
        {chordsMode, true, QStringLiteral("Averaging 70% correct")},
        {chordsMode, false, QStringLiteral("Averaging 70% correct")},
        {scalesMode, true, QStringLiteral("Averaging 70% correct")},
        // Intervals up to a major 7th: the weights' single-precision sum divided by 7 without
        // rounding, where the rounded quotient would show 10%.
        {intervalsMode, true, QStringLiteral("Averaging 9% correct")},
        {intervalsMode, false, QStringLiteral("Averaging 9% correct")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.right ? " right" : " wrong"));
        ScoreTables tables;
        auto& counts = c.mode == chordsMode ? tables.chordConfusion : tables.scaleConfusion;
        // Worked counts: the right case holds 6 of 9, and one more right answer gives 7 of 10. The
        // wrong case holds 7 of 9, and one wrong answer gives 7 of 10. The same holds whichever
        // category is asked, since both rows are filled.
        counts[0][0] = c.right ? 6 : 7;
        counts[1][0] = c.right ? 3 : 2;
        // The pairs are {correct, tries}, so interval 0 ends at 1 of 4 on either path, beside
        // interval 2 at 1 of 11.
        tables.scores[0] = {c.right ? 0 : 1, 3};
        tables.scores[2] = {1, 11};
        ASSERT_TRUE(saveScoreFile(QStringLiteral("SONABRIX.SCR"), tables));
        Exercise& e = startWithQuestion();
        e.set(Setting::maxInterval, 11);
        e.set(Setting::learningMode, c.mode);
        e.next();
        // This redraws, up to 200 times, until interval 0 is asked, so that the answer updates the
        // prepared entry. The assertion below stops the case if it never came.
        for (int i = 0; i < 200 && c.mode == intervalsMode && e.question().currentInterval != 0;
             ++i) {
            e.next();
        }
        const int asked =
            c.mode == intervalsMode ? e.question().currentInterval : e.question().currentCategory;
        ASSERT_TRUE(c.mode != intervalsMode || asked == 0);
        // A wrong answer is 2, or 0 when 2 itself was asked.
        const int answered = c.right ? asked : (asked == 2 ? 0 : 2);
        const ExerciseReport report =
            c.mode == intervalsMode ? e.answerInterval(answered) : e.answerCategory(answered);
        EXPECT_EQ(scoreText(report), c.line);
    }
}

// After a category is chosen, a scale count of 13 or 9 resolves to that category's octave count.
// That is 8 for categories 0 to 2, 9 for 3 and 10 for 4, while an ordinary count such as 5 is
// kept.
TEST_F(ExerciseCycle, TheOctaveCountFollowsTheCategoryWhenChosen) {
    Exercise& e = create();
    const std::pair<int, int> counts[] = {{0, 8}, {1, 8}, {2, 8}, {3, 9}, {4, 10}};
    for (const auto& [category, notes] : counts) {
        e.setCategory(category);
        e.set(Setting::scaleNotes, 13);
        EXPECT_EQ(e.settings().scaleNotes, notes) << category;
        e.set(Setting::scaleNotes, 9); // a count read back from the profile is Octave too
        EXPECT_EQ(e.settings().scaleNotes, notes) << category;
    }
    e.set(Setting::scaleNotes, 5);
    EXPECT_EQ(e.settings().scaleNotes, 5);
}

// Intervals mode offers no category answers. Chords offer the seventh chords only with four tones.
// Scales with five tones offer neither extra set, and with three tones offer the diminished one
// from 5 notes and both from 7 or 10.
TEST_F(ExerciseCycle, TheCategoryAnswersAreThoseTheNextDrawCanGive) {
    struct Case {
        int mode, tones, scaleNotes;
        std::optional<std::pair<bool, bool>> answers; // diminished, seventh chords
    };
    const Case cases[] = {
        {intervalsMode, 5, 13, std::nullopt},       {chordsMode, 3, 3, std::pair{true, false}},
        {chordsMode, 4, 3, std::pair{true, true}},  {scalesMode, 5, 3, std::pair{false, false}},
        {scalesMode, 3, 5, std::pair{true, false}}, {scalesMode, 3, 7, std::pair{true, true}},
        {scalesMode, 3, 10, std::pair{true, true}},
    };
    Exercise& e = create();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.tones) + " " +
                     std::to_string(c.scaleNotes));
        e.set(Setting::learningMode, c.mode);
        e.set(Setting::tones, c.tones);
        e.set(Setting::scaleNotes, c.scaleNotes);
        const std::optional<CategoryAnswers> answers = e.categoryAnswers();
        ASSERT_EQ(answers.has_value(), c.answers.has_value());
        if (answers) {
            EXPECT_EQ(std::pair(answers->diminished, answers->seventhChords), *c.answers);
        }
    }
}

// An output-unavailable error on play comes back in soundGone and the step still finishes with its
// usual status. The failure strikes at play, after the load, so the replay, the preview and the
// answer's new question make three loads.
TEST_F(ExerciseCycle, ASoundOutputGoneForNowIsReportedAndTheExerciseGoesOn) {
    Exercise& e = startWithQuestion();
    const int loads = loadCount();
    log->failOn = "play";
    log->failureId = SequencerDevice::outputUnavailableError;
    const ExerciseReport replayed = e.replay();
    EXPECT_EQ(textOf(replayed.soundGone), "sendCommand: the test device refuses play.");
    EXPECT_EQ(statusOf(replayed), hearAgainText);
    EXPECT_EQ(textOf(e.previewInterval(3, false).soundGone),
              "sendCommand: the test device refuses play.");

    log->failOn.clear();
    const ExerciseReport answered = e.answerInterval(e.question().currentInterval);
    EXPECT_EQ(textOf(answered.soundGone), "<none>");
    EXPECT_EQ(answered.verdict, Verdict::right);
    EXPECT_EQ(loadCount(), loads + 3);
}

// Any other device error id is not reported but thrown as SonabrixException, from replay and from
// next alike.
TEST_F(ExerciseCycle, AnyOtherFailureOfTheDeviceIsThrown) {
    Exercise& e = startWithQuestion();
    log->failOn = "play";
    log->failureId = SequencerDevice::outputUnavailableError + 1;
    EXPECT_THROW(e.replay(), SonabrixException);
    EXPECT_THROW(e.next(), SonabrixException);
}
