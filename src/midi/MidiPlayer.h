#pragma once

#include "MidiTrack.h"
#include "SequencerDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

// The program's one source of sound: a two-track song in memory (a tempo track and a note
// track) that it writes as a Standard MIDI File of format 1 and hands to the sequencer device.
class MidiPlayer {
public:
    // Opens the stream the song is written to; a null or failed stream means the file could not
    // be opened, and the device then plays whatever the file held before.
    using FileOpener = std::function<std::unique_ptr<std::ostream>(const std::string& fileName)>;

    static constexpr char headerType[4] = {'M', 'T', 'h', 'd'};
    static constexpr std::uint32_t headerLength = 6;
    static constexpr std::uint16_t format = 1; // the tracks play simultaneously
    static constexpr std::uint16_t trackCount = 2;
    static constexpr std::uint16_t division = 120; // ticks per quarter note
    static constexpr std::uint32_t firstTempo = 1381893;
    static constexpr const char* trackName = "T-Bone";

    // Throws SonabrixException when there is no device.
    explicit MidiPlayer(std::unique_ptr<SequencerDevice> device,
                        std::string fileName = "default.mid");
    ~MidiPlayer();

    MidiPlayer(const MidiPlayer&) = delete;
    MidiPlayer& operator=(const MidiPlayer&) = delete;

    // A fresh note track: port, name, the program set last, channel volume, Note On status.
    MidiPlayer& startNoteTrack();
    // Sets the note track's program (0..127) and lets the device prepare that instrument.
    MidiPlayer& setInstrument(int program);
    MidiPlayer& setMicrosecondsPerQuarter(std::uint32_t microseconds);
    MidiPlayer& addDelta(int ticks);
    MidiPlayer& addNote(int key, int velocity, int duration);
    MidiPlayer& addTwoNotes(int key1, int key2, int velocity, int duration);
    MidiPlayer& addChord(int root, int category, int tones, int inversion, int velocity,
                         int duration);
    // The device's volume in percent, clamped to 0..100.
    MidiPlayer& setVolume(int percent);

    // Writes the song to the file and closes it, then stops the device (waiting), loads the file
    // (waiting) and starts playing it (not waiting). A file that cannot be written is passed
    // over silently; a failing device operation throws SonabrixException.
    void writeAndPlay();
    void writeHeader(std::ostream& out) const;
    // Switches the device's audio off and releases it; once only. May throw SonabrixException,
    // but the device is released even when switching the audio off fails. Afterwards the device
    // is left alone: a later playback only writes the file.
    void shutdown();

    // The seam through which the song file is opened (tests make the opening fail with it).
    MidiPlayer& setFileOpener(FileOpener opener);

    const MidiTrack& tempoTrack() const { return tempo_; }
    const MidiTrack& noteTrack() const { return notes_; }
    const std::string& fileName() const { return name_; }

private:
    bool deviceAvailable() const { return !isShutDown_; }

    std::unique_ptr<SequencerDevice> device_;
    std::string name_;
    FileOpener openFile_;
    MidiTrack tempo_;
    MidiTrack notes_;
    bool isShutDown_ = false;
};
