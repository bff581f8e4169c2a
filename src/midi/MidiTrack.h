#pragma once

#include "MidiValues.h"

#include <cstdint>
#include <ostream>
#include <string>

// The fixed bytes that open the events a track sets once and afterwards rewrites in place. Each
// track holds its own copies, so a setting on one track never touches another.
struct TempoPrefix {
    TempoPrefix();
    std::string bytes; // 00 FF 51 03: Set Tempo, 3 data bytes
};

struct KeySignaturePrefix {
    KeySignaturePrefix();
    std::string bytes; // 00 FF 59 02: Key Signature, 2 data bytes
};

struct TimeSignaturePrefix {
    TimeSignaturePrefix();
    std::string bytes; // 00 FF 58 04: Time Signature, 4 data bytes
};

struct TrackNamePrefix {
    TrackNamePrefix();
    std::string bytes; // 00 FF 21 01 00 (MIDI port 0), then 00 FF 03: Track Name, length and text
};

struct ProgramPrefix {
    ProgramPrefix();
    std::string bytes; // 00 C0: Program Change on channel 1, program byte follows
};

// One track of a Standard MIDI File, kept as the bytes of its delta times and events (without
// the chunk header and the end-of-track event). Channel events all go to channel 1; notes use
// running status under the Note On status that ends the program block.
//
// Values that do not fit their byte are limited so that no data byte ever gets bit 7: keys,
// velocities, durations and programs are clamped to 0..127, names cut to 127 bytes, tempi of
// 2^24 microseconds or more become the largest tempo FF FF FF, and chord arguments are clamped
// to the chord table (tones 1..5, category 0..4, inversion 0..tones).
class MidiTrack {
public:
    static constexpr std::uint32_t largestTempo = 0xFFFFFF;

    MidiTrack() = default;

    // Empties the events; the program stays.
    MidiTrack& clear();
    // Stores the program (0..127) and writes the program block.
    MidiTrack& setProgram(int program);
    // Program change, channel volume 127 and the Note On status, set once and rewritten in place.
    MidiTrack& writeProgramAndVolume();
    // Appends the port event and the track name.
    MidiTrack& setName(const std::string& name);
    // Each argument is one data byte (its low 8 bits).
    MidiTrack& setTimeSignature(int numerator, int denominatorPower, int clocksPerClick,
                                int thirtySecondsPerQuarter);
    // sharpsOrFlats is signed (negative for flats) and stored as its low 8 bits; mode 0 major.
    MidiTrack& setKeySignature(int sharpsOrFlats, int mode);
    MidiTrack& setTempo(std::uint32_t microsecondsPerQuarter);
    // A delta time of ticks modulo 65536.
    MidiTrack& addDelta(int ticks);
    MidiTrack& addNote(int key, int velocity, int duration);
    // Both keys start together and are released together, key2 first.
    MidiTrack& addTwoNotes(int key1, int key2, int velocity, int duration);
    // A chord of the Category's steps; inversion m raises the m lowest tones by an octave.
    MidiTrack& addChord(int root, int category, int tones, int inversion, int velocity,
                        int duration);

    // Writes the complete track chunk; the track is unchanged.
    const MidiTrack& write(std::ostream& out) const;

    const std::string& bytes() const { return events_; }
    int program() const { return programNumber_; }

private:
    friend MidiTrack& writeVariableLength(std::uint32_t value, MidiTrack& track);

    void setAfterPrefix(const std::string& prefix, const std::string& data);

    std::string events_;
    TempoPrefix tempoPrefix_;
    KeySignaturePrefix keySignaturePrefix_;
    TimeSignaturePrefix timeSignaturePrefix_;
    TrackNamePrefix trackNamePrefix_;
    ProgramPrefix programPrefix_;
    int programNumber_ = firstProgram;
};

// Appends value as a variable-length quantity. Values above 0x0FFFFFFF, the largest a Standard
// MIDI File allows, are written as 0x0FFFFFFF.
MidiTrack& writeVariableLength(std::uint32_t value, MidiTrack& track);
// Most significant byte first, whatever the host's byte order.
std::ostream& writeBigEndian16(std::uint16_t value, std::ostream& out);
std::ostream& writeBigEndian32(std::uint32_t value, std::ostream& out);
