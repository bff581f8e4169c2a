/*
 * Builds a standard MIDI file from a tempo track and a note track, writes it to the named file and
 * has the sequencer device stop, load and play it. Chainable setters fill the note track, and
 * volume and instrument changes go to the device as they are made. writeAndPlay is called once the
 * notes are in. shutdown switches the device off only once, whether it is called directly or from
 * the destructor.
 */
#include "MidiPlayer.h"

#include "SonabrixException.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <utility>

namespace {

// 4/4 time: four beats to the bar, each a quarter note.
constexpr int timeSignatureNumerator = 4;
constexpr int timeSignatureDenominatorPower = 2; // 2^2: quarter notes
// MIDI clocks per metronome click and notated 32nd notes per quarter, in the order the
// time-signature event takes them.
constexpr int clocksPerClick = 24;
constexpr int thirtySecondsPerQuarter = 8;
constexpr int largestVolume = 100;

std::unique_ptr<std::ostream> openBinaryFile(const std::string& fileName) {
    return std::make_unique<std::ofstream>(fileName,
                                           std::ios::out | std::ios::binary | std::ios::trunc);
}

} // namespace

MidiPlayer::MidiPlayer(std::unique_ptr<SequencerDevice> sequencer, std::string fileName)
    : device(std::move(sequencer)), name(std::move(fileName)), openFile(openBinaryFile) {
    // Every later call reaches the device through this pointer, and shutdown calls it without a
    // check, so a null device is refused here.
    if (!device) {
        throw SonabrixException("MidiPlayer: no sequencer device.", 0, false);
    }
    // The tempo track gets its meta events before any note: a fixed time and key signature, then
    // the starting tempo.
    tempo
        .setTimeSignature(timeSignatureNumerator, timeSignatureDenominatorPower, clocksPerClick,
                          thirtySecondsPerQuarter)
        .setKeySignature(0, 0)
        .setTempo(firstTempo);
    notes.setName(trackName).writeProgramAndVolume();
    // The first instrument is made ready now, not on the audio thread at the first note.
    device->prepareProgram(notes.program());
}

MidiPlayer::~MidiPlayer() {
    try {
        shutdown();
    } catch (...) {
        // A device that fails while being switched off has nothing left to play; nothing to do.
    }
}

MidiPlayer& MidiPlayer::startNoteTrack() {
    // Clearing drops every event, so the track name and the program and volume events are written
    // again to start the track afresh, as the constructor does.
    notes.clear().setName(trackName).writeProgramAndVolume();
    return *this;
}

MidiPlayer& MidiPlayer::setInstrument(int program) {
    notes.setProgram(program);
    if (deviceAvailable()) {
        device->prepareProgram(notes.program());
    }
    return *this;
}

MidiPlayer& MidiPlayer::setMicrosecondsPerQuarter(std::uint32_t microseconds) {
    tempo.setTempo(microseconds);
    return *this;
}

MidiPlayer& MidiPlayer::addDelta(int ticks) {
    notes.addDelta(ticks);
    return *this;
}

MidiPlayer& MidiPlayer::addNote(int key, int velocity, int duration) {
    notes.addNote(key, velocity, duration);
    return *this;
}

MidiPlayer& MidiPlayer::addTwoNotes(int key1, int key2, int velocity, int duration) {
    notes.addTwoNotes(key1, key2, velocity, duration);
    return *this;
}

MidiPlayer& MidiPlayer::addChord(int root, int category, int tones, int inversion, int velocity,
                                 int duration) {
    notes.addChord(root, category, tones, inversion, velocity, duration);
    return *this;
}

MidiPlayer& MidiPlayer::setVolume(int percent) {
    if (deviceAvailable()) {
        // The value is clamped before it reaches the device: 150 becomes 100 and -5 becomes 0.
        device->setVolume(std::clamp(percent, 0, largestVolume));
    }
    return *this;
}

void MidiPlayer::writeAndPlay() {
    {
        // The file is complete and closed before the device touches it. When it cannot be
        // opened or written, the device plays what the file held before: no error is shown.
        const std::unique_ptr<std::ostream> file = openFile ? openFile(name) : nullptr;
        // An empty opener, or a stream that failed to open, skips all writing. The stream's
        // destructor at the closing brace closes the file.
        if (file && *file) {
            writeHeader(*file);
            tempo.write(*file);
            notes.write(*file);
            file->flush();
        }
    }
    if (!deviceAvailable()) {
        return;
    }
    // The device stops first, then loads the freshly written file and plays it. Without an
    // available device the file is still written, but nothing sounds.
    device->stop();
    device->load(name);
    device->play();
}

// The MThd chunk: the tag, then length, format, track count and division, each big-endian as the
// standard MIDI file format requires.
void MidiPlayer::writeHeader(std::ostream& out) const {
    out.write(headerType, sizeof headerType);
    writeBigEndian32(headerLength, out);
    writeBigEndian16(format, out);
    writeBigEndian16(trackCount, out);
    writeBigEndian16(division, out);
}

void MidiPlayer::shutdown() {
    if (isShutDown) {
        return;
    }
    // Set before either call, so a second shutdown does nothing even when the first one threw.
    isShutDown = true;
    std::exception_ptr failure;
    try {
        device->disableAudio();
    } catch (...) {
        failure = std::current_exception();
    }
    // release runs even when disableAudio threw; the first of the two failures is the one
    // rethrown.
    try {
        device->release();
    } catch (...) {
        if (!failure) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Replaces how writeAndPlay opens its file. An empty opener makes it skip writing and play the
// file as it already was.
MidiPlayer& MidiPlayer::setFileOpener(FileOpener opener) {
    openFile = std::move(opener);
    return *this;
}
