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

// The root of a question whose highest key lies reach semitones above it. It stays a MIDI key,
// so no sum above it can overflow, and it goes down by whole octaves while that highest key would
// pass the last one: at the top of the note range a chord's raised tones reach past 127, and the
// question keeps its shape rather than folding those tones onto 127.
int fittedRoot(int root, int reach) {
    int fitted = clampedMidiValue(root);
    while (fitted + reach > largestMidiValue && fitted >= octave) {
        fitted -= octave;
    }
    return fitted;
}

// The chord's keys above its root, lowest first: each tone a step above the one before, and as
// many of the lowest tones as the inversion counts an octave up.
struct ChordOffsets {
    std::array<int, maxChordTones> keys{};
    int count = 0;
};

ChordOffsets chordOffsets(int category, int tones, int inversion) {
    const auto& steps = chordSteps[chordRow(category)];
    ChordOffsets chord;
    chord.count = std::clamp(tones, 1, maxChordTones);
    int offset = 0;
    for (int i = 0; i < chord.count; ++i) {
        chord.keys[i] = offset + (i < inversion ? octave : 0);
        offset += steps[i];
    }
    // An exchange sort: at most five keys.
    for (int i = 0; i < chord.count; ++i) {
        for (int j = i + 1; j < chord.count; ++j) {
            if (chord.keys[j] < chord.keys[i]) {
                std::swap(chord.keys[i], chord.keys[j]);
            }
        }
    }
    return chord;
}

} // namespace

QuestionPlayer::QuestionPlayer(const ExerciseSettings& settings,
                               std::unique_ptr<SequencerDevice> device)
    : settings_(settings), player_(std::move(device)) {}

SoundGone QuestionPlayer::playScale(int root, int row, int count, int descending) {
    const auto& steps = scaleSteps[scaleRow(row)];
    const int notes = std::clamp(count, 1, maxScaleNotes);
    std::array<int, maxScaleNotes> keys{};
    int offset = 0;
    for (int i = 0; i < notes; ++i) {
        offset += steps[i];
        keys[i] = offset;
    }
    root = fittedRoot(root, offset);
    for (int i = 0; i < notes; ++i) {
        keys[i] += root;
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
    ChordOffsets chord = chordOffsets(category, tones, inversion);
    root = fittedRoot(root, chord.keys[chord.count - 1]);
    player_.startNoteTrack();
    if (arpeggio == 0) {
        player_.addChord(root, category, tones, inversion, settings_.volume, settings_.duration);
    } else {
        for (int i = 0; i < chord.count; ++i) {
            chord.keys[i] += root;
        }
        appendInTurn(std::span<const int>(chord.keys.data(), chord.count), descending);
    }
    return playSong();
}

SoundGone QuestionPlayer::playInterval(int root, int semitones) {
    semitones = std::clamp(semitones, -largestMidiValue, largestMidiValue);
    root = fittedRoot(root, std::max(semitones, 0));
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
