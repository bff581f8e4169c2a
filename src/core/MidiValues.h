#pragma once

// The values that one MIDI data byte carries: keys, velocities, durations in ticks and program
// numbers are 0 to 127. A value above would read as a status byte.
inline constexpr int largestMidiValue = 127;

// Whether the value fits a data byte, as a key, a velocity or a program number does.
constexpr bool isMidiValue(long long value) {
    return value >= 0 && value <= largestMidiValue;
}

// The value held within 0 to 127.
constexpr int clampedMidiValue(long long value) {
    if (value < 0) {
        return 0;
    }
    return value > largestMidiValue ? largestMidiValue : static_cast<int>(value);
}

// The program the player starts with (Trombone) until a setting names another; the instrument
// dialog falls back to it.
inline constexpr int firstProgram = 57;
