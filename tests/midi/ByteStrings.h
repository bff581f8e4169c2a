#pragma once

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>

// Byte strings written and shown as pairs of hexadecimal digits ("00 FF 2F 00"), so a failing
// comparison shows exactly which byte differs.
inline std::string fromHex(const std::string& text) {
    std::istringstream in(text);
    std::string pair;
    std::string bytes;
    while (in >> pair) {
        if (pair.size() != 2) {
            throw std::invalid_argument("not a byte: " + pair);
        }
        bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
    }
    return bytes;
}

inline std::string hexOf(const std::string& bytes) {
    std::string text;
    for (const char byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(byte));
        if (!text.empty()) {
            text += ' ';
        }
        text += pair;
    }
    return text;
}
