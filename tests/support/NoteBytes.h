#pragma once

#include <string>
#include <vector>

// The bytes of the note track's notes in a song file: what follows the set-up block (which ends
// 00 90) up to the end-of-track event.
inline std::string noteBytesOf(const std::string& file) {
    // The set-up block of the note track ends with control change 7 and the note-on status.
    const std::string setupEnd("\x00\xB0\x07\x7F\x00\x90", 6);
    const std::size_t start = file.find(setupEnd);
    if (start == std::string::npos || file.size() < 4) {
        return {};
    }
    const std::size_t first = start + setupEnd.size();
    const std::size_t end = file.size() - 4; // 00 FF 2F 00
    return first <= end ? file.substr(first, end - first) : std::string();
}

// The keys that start sounding, in order, read from note bytes in running status.
inline std::vector<int> notesStartedIn(const std::string& noteBytes) {
    // Running status: key, velocity, delta; a velocity above 0 starts a note.
    std::vector<int> keys;
    for (std::size_t i = 0; i + 1 < noteBytes.size(); i += 3) {
        const int key = static_cast<unsigned char>(noteBytes[i]);
        const int velocity = static_cast<unsigned char>(noteBytes[i + 1]);
        if (velocity > 0) {
            keys.push_back(key);
        }
    }
    return keys;
}

// The keys of the last song the sequencer loaded, from its note-on events in order.
inline std::vector<int> notesOfLastSong(const std::vector<std::string>& loadedFiles) {
    return loadedFiles.empty() ? std::vector<int>()
                               : notesStartedIn(noteBytesOf(loadedFiles.back()));
}
