/*
 * Holds the exception's text lines in order, behind its id and recoverable flag; what() reports
 * only the first line.
 */
#include "SonabrixException.h"

#include <utility>

SonabrixException::SonabrixException(std::string text, std::uint32_t errorId, bool recoverable)
    : id_(errorId), recoverable_(recoverable) {
    lines_.push_back(std::move(text));
}

SonabrixException& SonabrixException::addText(std::string line) {
    lines_.push_back(std::move(line));
    return *this;
}

const char* SonabrixException::what() const noexcept {
    return lines_.empty() ? "" : lines_.front().c_str();
}

SonabrixException SonabrixException::withoutText(std::uint32_t errorId, bool recoverable) {
    SonabrixException exception(std::string(), errorId, recoverable);
    // The constructor always pushes one line, so clearing here leaves textCount() at 0 and what()
    // empty.
    exception.lines_.clear();
    return exception;
}
