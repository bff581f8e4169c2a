/*
 * Builds a two-track song in memory and plays it by writing it to a file that the sequencer device
 * then loads. The constructor fills the tempo track and starts the note track. Callers add notes
 * through the chained methods, and writeAndPlay writes the header, the tempo track and the note
 * track before handing the file to the device. Once shutdown has run, deviceAvailable is false and
 * every device call is skipped, while the file is still written.
 */
#include "MidiPlayer.h"

#include "SonabrixException.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <utility>

namespace {

// Time signature 4/4 (numerator 4, denominator 2^2), with 24 MIDI clocks per metronome click and 8
// notated thirty-second notes per quarter: the four data bytes of the time-signature meta event.
constexpr int timeSignatureNumerator = 4;
constexpr int timeSignatureDenominatorPower = 2; // 2^2: quarter notes
constexpr int clocksPerClick = 24;
constexpr int thirtySecondsPerQuarter = 8;
// setVolume clamps to 0..this, so -5 becomes 0 and 150 becomes 100.
constexpr int largestVolume = 100;

// trunc makes each write start from an empty file, so a shorter song keeps no bytes of a longer
// earlier one.
std::unique_ptr<std::ostream> openBinaryFile(const std::string& fileName) {
    return std::make_unique<std::ofstream>(fileName,
                                           std::ios::out | std::ios::binary | std::ios::trunc);
}

} // namespace

MidiPlayer::MidiPlayer(std::unique_ptr<SequencerDevice> sequencer, std::string fileName)
    : device_(std::move(sequencer)), name_(std::move(fileName)), openFile_(openBinaryFile) {
    // Checked here because the later device calls use device_ without testing it.
    if (!device_) {
        throw SonabrixException("MidiPlayer: no sequencer device.", 0, false);
    }
    // Key signature 0, 0 is no sharps or flats in major, and the tempo starts at firstTempo
    // microseconds per quarter note.
    tempo_
        .setTimeSignature(timeSignatureNumerator, timeSignatureDenominatorPower, clocksPerClick,
                          thirtySecondsPerQuarter)
        .setKeySignature(0, 0)
        .setTempo(firstTempo);
    notes_.setName(trackName).writeProgramAndVolume();
    // The first instrument is made ready now, not on the audio thread at the first note.
    device_->prepareProgram(notes_.program());
}

MidiPlayer::~MidiPlayer() {
    // shutdown may rethrow a device failure; a destructor is noexcept by default, so letting it
    // escape would call std::terminate.
    try {
        shutdown();
    } catch (...) {
        // A device that fails while being switched off has nothing left to play; nothing to do.
    }
}

MidiPlayer& MidiPlayer::startNoteTrack() {
    // clear drops the earlier name and program events, so both are written again; the program
    // number kept in notes_ is the one set last.
    notes_.clear().setName(trackName).writeProgramAndVolume();
    return *this;
}

MidiPlayer& MidiPlayer::setInstrument(int program) {
    notes_.setProgram(program);
    // After shutdown only the track changes; the device is not asked to prepare anything.
    if (deviceAvailable()) {
        device_->prepareProgram(notes_.program());
    }
    return *this;
}

MidiPlayer& MidiPlayer::setMicrosecondsPerQuarter(std::uint32_t microseconds) {
    tempo_.setTempo(microseconds);
    return *this;
}

MidiPlayer& MidiPlayer::addDelta(int ticks) {
    notes_.addDelta(ticks);
    return *this;
}

MidiPlayer& MidiPlayer::addNote(int key, int velocity, int duration) {
    notes_.addNote(key, velocity, duration);
    return *this;
}

MidiPlayer& MidiPlayer::addTwoNotes(int key1, int key2, int velocity, int duration) {
    notes_.addTwoNotes(key1, key2, velocity, duration);
    return *this;
}

MidiPlayer& MidiPlayer::addChord(int root, int category, int tones, int inversion, int velocity,
                                 int duration) {
    notes_.addChord(root, category, tones, inversion, velocity, duration);
    return *this;
}

MidiPlayer& MidiPlayer::setVolume(int percent) {
    if (deviceAvailable()) {
        device_->setVolume(std::clamp(percent, 0, largestVolume));
    }
    return *this;
}

void MidiPlayer::writeAndPlay() {
    {
        // The file is complete and closed before the device touches it. When it cannot be
        // opened or written, the device plays what the file held before: no error is shown.
        const std::unique_ptr<std::ostream> file = openFile_ ? openFile_(name_) : nullptr;
        if (file && *file) {
            writeHeader(*file);
            tempo_.write(*file);
            notes_.write(*file);
            file->flush();
        }
    }
    if (!deviceAvailable()) {
        return;
    }
    // Stopping first cuts off a song that is still playing before the new file replaces it.
    device_->stop();
    device_->load(name_);
    device_->play();
}

// The header chunk is "MThd", length 6, format 1, two tracks and 120 ticks per quarter note, all
// big-endian: 14 bytes in all.
void MidiPlayer::writeHeader(std::ostream& out) const {
    out.write(headerType, sizeof headerType);
    writeBigEndian32(headerLength, out);
    writeBigEndian16(format, out);
    writeBigEndian16(trackCount, out);
    writeBigEndian16(division, out);
}

void MidiPlayer::shutdown() {
    if (isShutDown_) {
        return;
    }
    // Set before the device calls, so a call that throws still leaves the player shut down, and
    // the destructor's second call returns at once.
    isShutDown_ = true;
    std::exception_ptr failure;
    try {
        device_->disableAudio();
    } catch (...) {
        // Held in an exception_ptr so that release still runs; if release also throws, its
        // exception is dropped in favour of this one.
        failure = std::current_exception();
    }
    try {
        device_->release();
    } catch (...) {
        if (!failure) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

MidiPlayer& MidiPlayer::setFileOpener(FileOpener opener) {
    // A null opener is allowed: writeAndPlay then writes nothing and plays the file as it already
    // stands.
    openFile_ = std::move(opener);
    return *this;
}
