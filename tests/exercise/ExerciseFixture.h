#pragma once

#include "Exercise.h"
#include "NoteBytes.h"
#include "QStringPrinting.h"
#include "RecordingSequencer.h"
#include "WorkingDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A SonabrixException has no ==; its first text line says which one it is.
inline std::string textOf(const std::optional<SonabrixException>& error) {
    return error ? std::string(error->what()) : std::string("<none>");
}

// An exercise in a fresh working directory, with a recording sequencer in place of the
// synthesizer. No window and no QApplication.
class ExerciseFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(directory.isValid()); }

    void TearDown() override { exercise.reset(); }

    // An exercise not started: its defaults, no files read, no question drawn.
    Exercise& create() {
        exercise = std::make_unique<Exercise>(std::make_unique<RecordingSequencer>(log));
        return *exercise;
    }

    // Started as the window starts it, up to its first question. The directory holds no profile,
    // so the defaults hold unless a test wrote one.
    Exercise& startWithQuestion() {
        Exercise& started = create();
        const StartReport report = started.start();
        EXPECT_EQ(textOf(report.scoreFile), "<none>");
        started.firstQuestion();
        return started;
    }

    std::vector<int> lastNotesPlayed() const { return notesOfLastSong(log->loadedFiles); }
    int loadCount() const { return static_cast<int>(log->loadedFiles.size()); }

    TemporaryWorkingDirectory directory;
    std::shared_ptr<SequencerLog> log = std::make_shared<SequencerLog>();
    std::unique_ptr<Exercise> exercise;
};
