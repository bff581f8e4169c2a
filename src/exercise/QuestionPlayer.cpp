#include "QuestionPlayer.h"

#include "MidiValues.h"
#include "MusicTables.h"
#include "SequencerDevice.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int maxScaleNotes = scaleStepCount;
constexpr int maxChordTones = chordStepCount;
constexpr int octave = 12;

// Values from a hand-edited profile must never read outside the tables.
// Like the draws, a scale row that is no scale is taken as Major.
int scaleRow(int row) {
    return row >= 0 && row < scaleCount ? row : 0;
}

int chordRow(int category) {
    return std::clamp(category, 0, categoryCount - 1);
}

// A root from a hand-edited note range stays a MIDI key, so no sum above it can overflow.
int rootKey(int root) {
    return clampedMidiValue(root);
}

} // namespace

QuestionPlayer::QuestionPlayer(const ExerciseSettings& settings,
                               std::unique_ptr<SequencerDevice> device)
    : settings_(settings), player_(std::move(device)) {}

SoundGone QuestionPlayer::playScale(int root, int row, int count, int descending) {
    root = rootKey(root);
    const auto& steps = scaleSteps[scaleRow(row)];
    const int notes = std::clamp(count, 1, maxScaleNotes);
    std::array<int, maxScaleNotes> keys{};
    int offset = 0;
    for (int i = 0; i < notes; ++i) {
        offset += steps[i];
        keys[i] = root + offset;
    }
    player_.startNoteTrack();
    appendInTurn(std::span<const int>(keys.data(), notes), descending);
    return playSong();
}

void QuestionPlayer::appendInTurn(std::span<const int> keys, int descending) {
    const auto count = keys.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            player_.addDelta(0);
        }
        const int key = descending == 0 ? keys[i] : keys[count - 1 - i];
        player_.addNote(key, settings_.volume, settings_.duration);
    }
}

SoundGone QuestionPlayer::playChord(int root, int category, int tones, int inversion, int arpeggio,
                                    int descending) {
    root = rootKey(root);
    player_.startNoteTrack();
    if (arpeggio == 0) {
        player_.addChord(root, category, tones, inversion, settings_.volume, settings_.duration);
    } else {
        const auto& steps = chordSteps[chordRow(category)];
        const int count = std::clamp(tones, 1, maxChordTones);
        std::array<int, maxChordTones> keys{};
        int offset = 0;
        for (int i = 0; i < count; ++i) {
            keys[i] = root + offset + (i < inversion ? octave : 0);
            offset += steps[i];
        }
        // An exchange sort: at most five keys, lowest first.
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                if (keys[j] < keys[i]) {
                    std::swap(keys[i], keys[j]);
                }
            }
        }
        appendInTurn(std::span<const int>(keys.data(), count), descending);
    }
    return playSong();
}

SoundGone QuestionPlayer::playInterval(int root, int semitones) {
    root = rootKey(root);
    semitones = std::clamp(semitones, -largestMidiValue, largestMidiValue);
    int first = root;
    int second = root + semitones;
    if (settings_.scaleDirection == 1) {
        std::swap(first, second);
    }
    player_.startNoteTrack();
    if (settings_.harmonicIntervals != 0) {
        player_.addTwoNotes(first, second, settings_.volume, settings_.duration);
    } else {
        player_.addNote(first, settings_.volume, settings_.duration)
            .addDelta(0)
            .addNote(second, settings_.volume, settings_.duration);
    }
    return playSong();
}

SoundGone QuestionPlayer::playSong() {
    try {
        player_.writeAndPlay();
    } catch (const SonabrixException& error) {
        // A sound server that went away may come back: the user hears why nothing sounds, and
        // the next play tries again.
        if (error.errorId() != SequencerDevice::outputUnavailableError) {
            throw;
        }
        return error;
    }
    return std::nullopt;
}
