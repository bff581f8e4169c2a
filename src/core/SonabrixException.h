#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

// The program's one exception: an error id, text lines and a recoverable flag. Failures of the
// sound device, the profile, the menu and the string table travel as this, and become a message
// box or the crash log only at the window's edge.
class SonabrixException : public std::exception {
public:
    explicit SonabrixException(std::string text, std::uint32_t errorId = 0,
                               bool recoverable = true);

    // An exception that carries an error id and no text line at all.
    static SonabrixException withoutText(std::uint32_t errorId, bool recoverable = true);

    SonabrixException& addText(std::string line);

    std::uint32_t errorId() const { return id_; }
    std::size_t textCount() const { return lines_.size(); }
    const std::string& text(std::size_t index) const { return lines_.at(index); }
    bool isRecoverable() const { return recoverable_; }

    // The first text line, or an empty text when there is none.
    const char* what() const noexcept override;

private:
    std::vector<std::string> lines_;
    std::uint32_t id_;
    bool recoverable_;
};
