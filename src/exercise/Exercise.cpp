/*
 * Runs the ear-training exercise: it owns the settings, score tables, current question, random
 * generator and sound player, and turns each user action into a report. start loads scores and
 * settings, and firstQuestion seeds the generator and draws a question. Each answer updates the
 * score tables, then either draws and plays a new question or replays the current one. Previews
 * play other material but leave the question as it was.
 */
#include "Exercise.h"

#include "Ids.h"
#include "MusicTables.h"
#include "SettingsProfile.h"
#include "Statistics.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// Taken when the program is loaded: the random generator is seeded with the time since then.
const auto programStart = std::chrono::steady_clock::now();

// Random roots for category previews are drawn from 0 to 97.
constexpr int categoryRootRange = 98;
constexpr int fullVolume = 100; // the device's, in percent

int safeCategory(int category) {
    return std::clamp(category, 0, categoryCount - 1);
}

// The notes of the category's scale from the root up to the octave above it.
int octaveCount(int category) {
    // An out-of-range category falls back to row 0 here, where safeCategory would clamp to the
    // nearest end.
    const int row = category >= 0 && category < categoryCount ? category : 0;
    return scaleNoteCount(categoryScales[row], octaveScaleNotes);
}

} // namespace

Exercise::Exercise(std::unique_ptr<SequencerDevice> device)
    : sound_(settings_, std::move(device)) {}

// Scores and settings are read separately, so a failure of either lands in its own field of the
// report.
StartReport Exercise::start() {
    StartReport report;
    report.scoreFile = scores_.load(scores_.fileName());
    sound_.player().setVolume(fullVolume);
    report.profile = readSettings();
    return report;
}

ExerciseReport Exercise::firstQuestion() {
    // Seeding at the first question makes the sequence depend on how long the program had run by
    // then.
    seedFromClock();
    return next();
}

std::optional<SonabrixException> Exercise::readSettings() {
    const SettingsRead read = readSettingsProfile(profileFileName);
    // Each value read goes through set, so side effects such as a new instrument reach the player.
    // On a failure, takeDefaults then overwrites those settings listed in defaultsOrder.
    for (const auto& [setting, value] : read.values) {
        set(setting, value);
    }
    if (read.failure) {
        takeDefaults();
    }
    return read.failure;
}

void Exercise::takeDefaults() {
    // The values read before the failure give way to the defaults; Instrument, which is not
    // among them, keeps the program it has.
    const ExerciseSettings defaults;
    for (const Setting setting : defaultsOrder) {
        set(setting, defaults.*settingKey(setting).field);
    }
}

std::optional<SonabrixException> Exercise::saveSettings() const {
    return writeSettingsProfile(profileFileName, settings_);
}

NewQuestion Exercise::set(Setting setting, std::int32_t value) {
    // scaleNotes returns before the generic store below, so it is never written through its member
    // pointer and never asks for a new question.
    if (setting == Setting::scaleNotes) {
        // Octave is kept as the count of the current category's scale.
        settings_.scaleNotes =
            standsForOctave(value) ? octaveCount(question_.currentCategory) : value;
        return NewQuestion::none;
    }
    if (setting == Setting::arpeggioChords) {
        value = heldArpeggioChords(value);
    }
    // Every other setting is written through the member pointer that settingKey gives.
    settings_.*settingKey(setting).field = value;
    switch (setting) {
    case Setting::instrument:
        sound_.player().setInstrument(value);
        return NewQuestion::none;
    case Setting::learningMode:
        // The question of the old mode stays until the mode's command is over.
        return NewQuestion::afterCommand;
    case Setting::tempo:
        // Heard at once, in a question of its own.
        return NewQuestion::now;
    default:
        return NewQuestion::none;
    }
}

// Any nonzero value counts as on, so 2 toggles to 0.
void Exercise::toggleHarmonicIntervals() {
    set(Setting::harmonicIntervals, settings_.harmonicIntervals != 0 ? 0 : 1);
}

std::optional<CategoryAnswers> Exercise::categoryAnswers() const {
    const int mode = settings_.learningMode;
    if (mode == intervalsMode) {
        return std::nullopt;
    }
    CategoryAnswers answers;
    // In chords mode the seventh-chord answers need more than three tones. In the other modes
    // scaleNotes decides instead: 5 notes allow diminished but not seventh chords, 6 allow both.
    answers.seventhChords = settings_.tones > 3;
    if (mode != chordsMode) {
        answers.diminished = settings_.scaleNotes >= 5;
        answers.seventhChords = settings_.scaleNotes > 5;
    }
    return answers;
}

int Exercise::exerciseSpan() const {
    return ::exerciseSpan(settings_, question_);
}

float Exercise::intervalWeights(float weights[intervalCount]) const {
    return ::intervalWeights(settings_, scores(), weights);
}

float Exercise::successRatio() const {
    return ::successRatio(settings_, scores());
}

int Exercise::drawInterval(float weights[intervalCount]) {
    question_.currentInterval = ::drawInterval(settings_, weights, random_);
    return question_.currentInterval;
}

std::uint32_t Exercise::tempoForRatio(float ratio) const {
    return ::tempoForRatio(settings_, ratio);
}

int Exercise::nextCategory() {
    const int category = ::nextCategory(settings_, random_);
    setCategory(category);
    return category;
}

void Exercise::setCategory(int category) {
    question_.currentCategory = category;
}

void Exercise::seedFromClock() {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - programStart);
    // The millisecond count is cut to 32 bits, so it wraps after about 49.7 days.
    random_.seed(static_cast<std::uint32_t>(elapsed.count()));
}

ExerciseReport Exercise::next() {
    ExerciseReport report;
    drawQuestion(report, false);
    return report;
}

void Exercise::drawQuestion(ExerciseReport& report, bool afterAnswer) {
    report.newQuestion = true;
    // The root is drawn first, from a span worked out with question_ as it stands, before this
    // call draws the new interval or category.
    question_.rootNote = drawRoot(settings_, exerciseSpan(), random_);

    float ratio = 0.0F;
    if (settings_.learningMode == intervalsMode) {
        report.status = guessIntervalText;
        float weights[intervalCount] = {};
        // The weights are filled from the scores before the draw, and the ratio returned with them
        // sets the tempo below.
        ratio = intervalWeights(weights);
        drawInterval(weights);
    } else {
        report.status = settings_.learningMode == chordsMode ? guessChordText : guessScaleText;
        ratio = successRatio();
        nextCategory();
    }
    // After a right answer the line shows the ratio unrounded, as after a wrong one.
    report.ratio =
        afterAnswer ? unroundedSuccessRatio(settings_, scores()) : static_cast<double>(ratio);
    // The tempo follows the ratio returned above, even when the report shows unroundedSuccessRatio
    // instead.
    sound_.player().setMicrosecondsPerQuarter(tempoForRatio(ratio));
    report.soundGone = playQuestion();
}

ExerciseReport Exercise::replay() {
    ExerciseReport report;
    playAgain(report);
    return report;
}

void Exercise::playAgain(ExerciseReport& report) {
    report.status = hearAgainText;
    report.soundGone = playQuestion();
}

ExerciseReport Exercise::answerInterval(int answered) {
    ExerciseReport report;
    if (settings_.learningMode != intervalsMode) {
        // Answering an interval in a chord or scale mode counts nothing; the report only tells
        // which kind of answer is wanted.
        report.verdict = Verdict::otherKind;
        report.status = answerCategoryText;
        return report;
    }
    const int asked = question_.currentInterval;
    // An index out of range returns a default report without touching the tables.
    if (asked < 0 || asked >= intervalCount || answered < 0 || answered >= intervalCount) {
        return report;
    }
    ScoreTables& tables = scores_.tables();
    // Example: asked 4 and answered 4 adds 1 to both correct and tries; answered 3 adds 1 to tries
    // only.
    tables.scores[asked] += ScorePair{answered == asked ? 1 : 0, 1};
    auto& confusion = tables.intervalConfusion[asked][answered];
    confusion = addCounts(confusion, 1);
    followAnswer(report, answered == asked);
    return report;
}

ExerciseReport Exercise::answerCategory(int answered) {
    ExerciseReport report;
    if (settings_.learningMode == intervalsMode) {
        report.verdict = Verdict::otherKind;
        report.status = answerIntervalText;
        return report;
    }
    const int asked = question_.currentCategory;
    if (asked < 0 || asked >= categoryCount || answered < 0 || answered >= categoryCount) {
        return report;
    }
    ScoreTables& tables = scores_.tables();
    // Chord and scale answers keep separate confusion tables, rows by asked category and columns
    // by answer, so right answers sit on the diagonal.
    auto& counts =
        settings_.learningMode == chordsMode ? tables.chordConfusion : tables.scaleConfusion;
    counts[asked][answered] = addCounts(counts[asked][answered], 1);
    // The praise or the hint gives way at once to the line of the question that follows.
    report.status = answered == asked ? rightCategoryText : wrongCategoryText;
    followAnswer(report, answered == asked);
    return report;
}

void Exercise::followAnswer(ExerciseReport& report, bool right) {
    // A right answer draws and plays a new question at once. A wrong one keeps the question, sets
    // the unrounded ratio and plays it again.
    report.verdict = right ? Verdict::right : Verdict::wrong;
    if (right) {
        drawQuestion(report, true);
    } else {
        report.ratio = unroundedSuccessRatio(settings_, scores());
        playAgain(report);
    }
}

ExerciseReport Exercise::showAnswer() const {
    ExerciseReport report;
    report.status = showAnswerText;
    // Clamping makes a stale or unset index still name some answer rather than read outside the
    // tables.
    report.shownAnswer =
        settings_.learningMode == intervalsMode
            ? intervalAnswer(std::clamp(question_.currentInterval, 0, intervalCount - 1))
            : categoryName(safeCategory(question_.currentCategory));
    return report;
}

ExerciseReport Exercise::playIntervalScale() {
    ExerciseReport report;
    report.status = intervalScaleText;
    // The note count comes from the current interval, counted in the scale that scaleMode selects.
    report.soundGone = playScaleFromSettings(
        settings_.scaleMode, scaleNoteCount(settings_.scaleMode, question_.currentInterval));
    return report;
}

PreviewReport Exercise::previewInterval(int semitones, bool randomRoot) {
    // Example: semitones 12 with highestRangeNote 112 draws a root from 0 to 99, putting the upper
    // note at most at 111. The report carries no status text.
    semitones = std::clamp(semitones, 0, intervalCount - 1);
    // A random root keeps the upper note below the top of the note range.
    const int root =
        randomRoot ? random_.next() % (highestRangeNote - semitones) : question_.rootNote;
    return {std::nullopt, playInterval(root, semitones)};
}

PreviewReport Exercise::previewCategory(int category, bool randomRoot) {
    category = safeCategory(category);
    // The preview may move the root; the question keeps its own, even if playback fails.
    struct RootRestorer {
        int& root;
        int saved;
        ~RootRestorer() { root = saved; }
    } restorer{question_.rootNote, question_.rootNote};
    if (randomRoot) {
        question_.rootNote = random_.next() % categoryRootRange;
    }
    if (settings_.learningMode == scalesMode) {
        return {scalePreviewText, playScale(question_.rootNote, categoryScales[category],
                                            settings_.scaleNotes, settings_.scaleDirection)};
    }
    // inversionToPlay may draw a random inversion, so repeated previews can differ.
    const int inversion = inversionToPlay();
    return {chordPreviewText, playChord(question_.rootNote, category, settings_.tones, inversion,
                                        settings_.arpeggioChords, settings_.scaleDirection)};
}

AnswerCounts Exercise::intervalCounts(int semitones) const {
    const ScorePair& pair = scores().scores[std::clamp(semitones, 0, intervalCount - 1)];
    // Counted in unsigned 32 bits, so a count edited by hand into the score file shows as its
    // 32-bit pattern rather than with a sign.
    return {static_cast<std::uint32_t>(pair.correct), static_cast<std::uint32_t>(pair.tries)};
}

AnswerCounts Exercise::categoryCounts(int category) const {
    category = safeCategory(category);
    const auto& counts =
        settings_.learningMode == chordsMode ? scores().chordConfusion : scores().scaleConfusion;
    std::int64_t tries = 0; // hand-edited counts must not overflow the sum
    for (int answered = 0; answered < categoryCount; ++answered) {
        // Tries are the row's sum over every answer; right answers are the diagonal cell. Example:
        // a row of 3, 1 and zeros for category 0 gives 3 right out of 4.
        tries += counts[category][answered];
    }
    return {static_cast<std::uint32_t>(counts[category][category]),
            static_cast<std::uint32_t>(tries)};
}

SoundGone Exercise::playScale(int root, int row, int count, int descending) {
    return sound_.playScale(root, row, count, descending);
}

SoundGone Exercise::playChord(int root, int category, int tones, int inversion, int arpeggio,
                              int descending) {
    return sound_.playChord(root, category, tones, inversion, arpeggio, descending);
}

SoundGone Exercise::playInterval(int root, int semitones) {
    return sound_.playInterval(root, semitones);
}

SoundGone Exercise::playScaleFromSettings(int row, int count) {
    return playScale(question_.rootNote, row, count, settings_.scaleDirection);
}

SoundGone Exercise::playChordFromSettings(int category) {
    const int inversion = inversionToPlay();
    return playChord(question_.rootNote, category, settings_.tones, inversion,
                     settings_.arpeggioChords, settings_.scaleDirection);
}

SoundGone Exercise::playIntervalFromSettings(int semitones) {
    return playInterval(question_.rootNote, semitones);
}

SoundGone Exercise::playQuestion() {
    // Only the current question is played; a mode outside the three returns std::nullopt without
    // playing.
    switch (settings_.learningMode) {
    case scalesMode:
        return playScaleFromSettings(categoryScales[safeCategory(question_.currentCategory)],
                                     settings_.scaleNotes);
    case chordsMode:
        return playChordFromSettings(question_.currentCategory);
    case intervalsMode:
        return playIntervalFromSettings(question_.currentInterval);
    default:
        return std::nullopt;
    }
}

int Exercise::inversionToPlay() {
    // Settings of 3 or more draw 0, 1 or 2 at each call, so a replay of the same chord may use
    // another inversion.
    if (settings_.inversion >= 3) {
        return random_.next() % 3;
    }
    return settings_.inversion;
}
