#pragma once

#include "ExerciseSettings.h"
#include "QuestionPlayer.h"
#include "RandomGenerator.h"
#include "ScoreStore.h"
#include "SonabrixException.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class SequencerDevice;

// How an answer was taken.
enum class Verdict {
    none,      // the step was no answer, or there was no question to answer
    right,     // counted; a new question follows
    wrong,     // counted; the question is played again
    otherKind, // an interval answer to a chord or scale question, or the other way round
};

// What one step of the exercise gives the window to show. A text is set only when the step
// changed it, as the id of its string; the ratio is the one the score line shows ("Averaging N%
// correct").
struct ExerciseReport {
    Verdict verdict = Verdict::none;
    bool newQuestion = false; // a question was drawn, so an answer on show is gone
    std::optional<int> status;
    std::optional<int> shownAnswer; // the string of the answer that Show reveals
    std::optional<double> ratio;
    SoundGone soundGone;
};

// What an answer's preview played. Its status line is "Playing a " and the answer's name, then,
// for a category, the string of what it played: a scale or a chord.
struct PreviewReport {
    std::optional<int> played;
    SoundGone soundGone;
};

// What the start found that the user should hear of: a score file it did not take (the scores
// stay zero) and a profile it could not read (the defaults hold), in the order it read them.
struct StartReport {
    std::optional<SonabrixException> scoreFile;
    std::optional<SonabrixException> profile;
};

// What a changed setting asks for: nothing more, a new question at once (a new tempo), or a new
// question once the command that changed it is over (a new mode, whose menu command ends first).
enum class NewQuestion { none, now, afterCommand };

// Which category answers can be given now: those that the next draw can yield. Nothing in the
// Intervals mode, whose questions leave the category answers as they are.
struct CategoryAnswers {
    bool diminished = true;
    bool seventhChords = true; // Dominant 7th and Half diminished
};

// An answer's own statistics: how often its question was answered right, in how many tries.
struct AnswerCounts {
    std::uint32_t correct = 0;
    std::uint32_t tries = 0;
};

// The exercise without its window: the settings, the current question, the scores, the random
// generator and the player. It starts, judges answers, draws and plays questions, sets the
// automatic tempo, plays the answers' previews and keeps the scores and the settings in their
// files. Each step reports its outcome for the window to show; no step shows anything itself.
class Exercise {
public:
    // Throws SonabrixException when there is no device.
    explicit Exercise(std::unique_ptr<SequencerDevice> device);

    // The start, in two parts, so that the window can show what the first found, and itself,
    // before the first question sounds. First the score file is read, the device's volume set to
    // full and the profile read; when the profile can't be read, the defaults follow.
    StartReport start();
    // Then the draws are seeded from the clock, and the first question is drawn and played.
    ExerciseReport firstQuestion();

    // Settings. Each value is stored as given; Instrument also goes to the player, an
    // ArpeggioChords other than 1 is stored as 0 (heldArpeggioChords), and a ScaleNotes that
    // stands for Octave is stored as the Octave count of the current category. Gives what the
    // change asks for when the user made it; the exercise draws no question itself.
    const ExerciseSettings& settings() const { return settings_; }
    NewQuestion set(Setting setting, std::int32_t value);
    // Harmonic intervals off when the setting is on, and on when it is off.
    void toggleHarmonicIntervals();
    std::optional<CategoryAnswers> categoryAnswers() const;

    // The question being asked. A test may set its category, as a draw does, and seed the draws.
    const CurrentQuestion& question() const { return question_; }
    void setCategory(int category);
    void seed(std::uint32_t value) { random_.seed(value); }

    // The steps of the exercise.
    ExerciseReport next();
    // Plays the question again, without counting or drawing.
    ExerciseReport replay();
    ExerciseReport answerInterval(int answered);
    ExerciseReport answerCategory(int answered);
    // Plays the scale the intervals come from, as far as the current interval reaches.
    ExerciseReport playIntervalScale();
    // The answer of the question, the interval or the category by its name; the next question
    // takes it away.
    ExerciseReport showAnswer() const;

    // Previews of an answer: the interval from the question's root, or with randomRoot from a
    // random one; the category's chord, or its scale in the Scales mode. The question keeps its
    // root.
    PreviewReport previewInterval(int semitones, bool randomRoot);
    PreviewReport previewCategory(int category, bool randomRoot);
    AnswerCounts intervalCounts(int semitones) const;
    AnswerCounts categoryCounts(int category) const;

    // The device's audio off, then the device released; later plays only write the song. May
    // throw SonabrixException, but the device is released all the same.
    void shutDownPlayer() { sound_.player().shutdown(); }

    // The scores and their file.
    const ScoreTables& scores() const { return scores_.tables(); }
    const QString& scoreFileName() const { return scores_.fileName(); }
    std::optional<SonabrixException> loadScores(const QString& name) { return scores_.load(name); }
    // Saves to the named file, or the current one when the name is empty; the named file becomes
    // the current one once it was written.
    std::optional<SonabrixException> saveScores(const QString& name = QString()) {
        return scores_.save(name);
    }

    // The settings into the profile.
    std::optional<SonabrixException> saveSettings() const;

private:
    // Seeds the generator with the milliseconds since the program was loaded.
    void seedFromClock();
    // The settings read from the profile; after a failure, the defaults in their order.
    std::optional<SonabrixException> readSettings();
    void takeDefaults();

    // The statistics and draws that make the next question.
    int exerciseSpan() const;
    float intervalWeights(float weights[intervalCount]) const;
    float successRatio() const;
    int drawInterval(float weights[intervalCount]);
    std::uint32_t tempoForRatio(float ratio) const;
    int nextCategory();

    void drawQuestion(ExerciseReport& report, bool afterAnswer);
    void playAgain(ExerciseReport& report);
    // After an answer was counted: a right one draws the next question, a wrong one plays this
    // one again. Either way the score line shows the ratio with the answer counted.
    void followAnswer(ExerciseReport& report, bool right);

    // Question playback, with the question's root and the settings' style.
    SoundGone playScale(int root, int row, int count, int descending);
    SoundGone playChord(int root, int category, int tones, int inversion, int arpeggio,
                        int descending);
    SoundGone playInterval(int root, int semitones);
    SoundGone playScaleFromSettings(int row, int count);
    SoundGone playChordFromSettings(int category);
    SoundGone playIntervalFromSettings(int semitones);
    SoundGone playQuestion();
    // The inversion to play now: Random draws one of the three.
    int inversionToPlay();

    ExerciseSettings settings_;
    CurrentQuestion question_;
    ScoreStore scores_;
    RandomGenerator random_;
    QuestionPlayer sound_; // after the settings it plays with
};
