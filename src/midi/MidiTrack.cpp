#include "MidiTrack.h"

#include "MusicTables.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

namespace {

std::string byteString(std::initializer_list<unsigned char> values) {
    return std::string(values.begin(), values.end());
}

// The low 8 bits, for meta-event data where any byte value is allowed.
char lowByte(int value) {
    return static_cast<char>(static_cast<unsigned char>(value & 0xFF));
}

// A MIDI data byte: anything outside 0..127 would read as a status byte, so it is clamped.
char dataByte(long long value) {
    return static_cast<char>(clampedMidiValue(value));
}

constexpr std::size_t largestNameLength = 127;
constexpr std::uint32_t largestVariableLength = 0x0FFFFFFF;
constexpr int octave = 12;

} // namespace

TempoPrefix::TempoPrefix() : bytes(byteString({0x00, 0xFF, 0x51, 0x03})) {}
KeySignaturePrefix::KeySignaturePrefix() : bytes(byteString({0x00, 0xFF, 0x59, 0x02})) {}
TimeSignaturePrefix::TimeSignaturePrefix() : bytes(byteString({0x00, 0xFF, 0x58, 0x04})) {}
TrackNamePrefix::TrackNamePrefix()
    : bytes(byteString({0x00, 0xFF, 0x21, 0x01, 0x00, 0x00, 0xFF, 0x03})) {}
ProgramPrefix::ProgramPrefix() : bytes(byteString({0x00, 0xC0})) {}

MidiTrack& MidiTrack::clear() {
    events_.clear();
    return *this;
}

MidiTrack& MidiTrack::setProgram(int program) {
    programNumber_ = clampedMidiValue(program);
    return writeProgramAndVolume();
}

MidiTrack& MidiTrack::writeProgramAndVolume() {
    // Program, then delta 0 and control change 7 (channel volume) at 127, then delta 0 and the
    // Note On status that the notes run under.
    std::string data(1, dataByte(programNumber_));
    data += byteString({0x00, 0xB0, 0x07, 0x7F, 0x00, 0x90});
    setAfterPrefix(programPrefix_.bytes, data);
    return *this;
}

MidiTrack& MidiTrack::setName(const std::string& name) {
    const std::string text = name.substr(0, largestNameLength);
    events_ += trackNamePrefix_.bytes;
    events_ += static_cast<char>(text.size());
    events_ += text;
    return *this;
}

MidiTrack& MidiTrack::setTimeSignature(int numerator, int denominatorPower, int clocksPerClick,
                                       int thirtySecondsPerQuarter) {
    std::string data;
    data += lowByte(numerator);
    data += lowByte(denominatorPower);
    data += lowByte(clocksPerClick);
    data += lowByte(thirtySecondsPerQuarter);
    setAfterPrefix(timeSignaturePrefix_.bytes, data);
    return *this;
}

MidiTrack& MidiTrack::setKeySignature(int sharpsOrFlats, int mode) {
    std::string data;
    data += lowByte(sharpsOrFlats);
    data += lowByte(mode);
    setAfterPrefix(keySignaturePrefix_.bytes, data);
    return *this;
}

MidiTrack& MidiTrack::setTempo(std::uint32_t microsecondsPerQuarter) {
    // Three bytes hold at most 2^24 - 1; a slower tempo plays at the slowest one they can hold
    // rather than at whatever its low 24 bits happen to say.
    const std::uint32_t tempo = std::min(microsecondsPerQuarter, largestTempo);
    std::string data;
    data += lowByte(static_cast<int>(tempo >> 16));
    data += lowByte(static_cast<int>(tempo >> 8));
    data += lowByte(static_cast<int>(tempo));
    setAfterPrefix(tempoPrefix_.bytes, data);
    return *this;
}

MidiTrack& MidiTrack::addDelta(int ticks) {
    return writeVariableLength(static_cast<std::uint16_t>(ticks), *this);
}

MidiTrack& MidiTrack::addNote(int key, int velocity, int duration) {
    const char k = dataByte(key);
    events_ += k;
    events_ += dataByte(velocity);
    events_ += dataByte(duration);
    events_ += k;
    events_ += '\0';
    return *this;
}

MidiTrack& MidiTrack::addTwoNotes(int key1, int key2, int velocity, int duration) {
    const char k1 = dataByte(key1);
    const char k2 = dataByte(key2);
    const char v = dataByte(velocity);
    events_ += {k1, v, '\0', k2, v, dataByte(duration), k2, '\0', '\0', k1, '\0'};
    return *this;
}

MidiTrack& MidiTrack::addChord(int root, int category, int tones, int inversion, int velocity,
                               int duration) {
    const int toneCount = std::clamp(tones, 1, chordStepCount);
    const int raised = std::clamp(inversion, 0, toneCount);
    const std::int32_t* steps = chordSteps[std::clamp(category, 0, categoryCount - 1)];

    char keys[chordStepCount] = {};
    long long offset = root;
    for (int i = 0; i < toneCount; ++i) {
        keys[i] = dataByte(offset + (i < raised ? octave : 0));
        offset += steps[i];
    }
    const char v = dataByte(velocity);
    for (int i = 0; i < toneCount; ++i) {
        events_ += {keys[i], v, '\0'};
    }
    // All tones start together: the release delta goes behind the last Note On.
    events_.back() = dataByte(duration);
    for (int i = toneCount - 1; i >= 0; --i) {
        events_ += {keys[i], '\0'};
        if (i > 0) {
            events_ += '\0';
        }
    }
    return *this;
}

const MidiTrack& MidiTrack::write(std::ostream& out) const {
    out.write("MTrk", 4);
    // The chunk length counts the end-of-track event, which the events never hold.
    writeBigEndian32(static_cast<std::uint32_t>(events_.size() + 4), out);
    out.write(events_.data(), static_cast<std::streamsize>(events_.size()));
    const std::string endOfTrack = byteString({0x00, 0xFF, 0x2F, 0x00});
    out.write(endOfTrack.data(), static_cast<std::streamsize>(endOfTrack.size()));
    return *this;
}

// The first occurrence of the prefix gets the data written behind it, in place; without one,
// prefix and data are appended. So a meta event keeps its place when it is set again.
void MidiTrack::setAfterPrefix(const std::string& prefix, const std::string& data) {
    const std::size_t found = events_.find(prefix);
    if (found == std::string::npos) {
        events_ += prefix;
        events_ += data;
        return;
    }
    const std::size_t start = found + prefix.size();
    events_.replace(start, std::min(data.size(), events_.size() - start), data);
}

MidiTrack& writeVariableLength(std::uint32_t value, MidiTrack& track) {
    const std::uint32_t quantity = std::min(value, largestVariableLength);
    // Seven bits per byte, most significant group first; every byte but the last has bit 7 set.
    char groups[4];
    int count = 0;
    std::uint32_t rest = quantity;
    do {
        groups[count++] = static_cast<char>(rest & 0x7F);
        rest >>= 7;
    } while (rest != 0);
    while (count > 1) {
        track.events_ += static_cast<char>(groups[--count] | 0x80);
    }
    track.events_ += groups[0];
    return track;
}

std::ostream& writeBigEndian16(std::uint16_t value, std::ostream& out) {
    out.put(static_cast<char>((value >> 8) & 0xFF));
    out.put(static_cast<char>(value & 0xFF));
    return out;
}

std::ostream& writeBigEndian32(std::uint32_t value, std::ostream& out) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.put(static_cast<char>((value >> shift) & 0xFF));
    }
    return out;
}
