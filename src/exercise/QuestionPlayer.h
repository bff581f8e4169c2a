#pragma once

#include "ExerciseSettings.h"
#include "MidiPlayer.h"
#include "SonabrixException.h"

#include <memory>
#include <optional>
#include <span>

class SequencerDevice;

// A play that found the sound output gone for now (a sound server that went away): the user is
// told, the exercise goes on and the next play tries again. Any other failure of the device is
// thrown.
using SoundGone = std::optional<SonabrixException>;

// Turns notes into sound: each play builds the note track of the one MidiPlayer afresh, writes
// the song and has the device play it without waiting. Notes sound with the settings' volume and
// duration; intervals follow the direction and the harmonic setting too. Notes that would pass
// the last key are played whole, as many octaves lower as they need.
class QuestionPlayer {
public:
    // Throws SonabrixException when there is no device.
    QuestionPlayer(const ExerciseSettings& settings, std::unique_ptr<SequencerDevice> device);

    // count notes of the scale row from root; descending plays them highest first.
    SoundGone playScale(int root, int row, int count, int descending);
    // The chord of the category; arpeggio 0 plays its tones together, any other value one after
    // another, lowest first or, when descending, highest first.
    SoundGone playChord(int root, int category, int tones, int inversion, int arpeggio,
                        int descending);
    SoundGone playInterval(int root, int semitones);

    MidiPlayer& player() { return player_; }

private:
    // Appends the keys one after another, lowest first or, when descending, highest first.
    void appendInTurn(std::span<const int> keys, int descending);
    SoundGone playSong();

    const ExerciseSettings& settings_;
    MidiPlayer player_;
};
