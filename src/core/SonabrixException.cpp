#include "SonabrixException.h"

#include <utility>

SonabrixException::SonabrixException(std::string text, std::uint32_t errorId, bool recoverable)
    : id(errorId), recoverable(recoverable) {
    lines.push_back(std::move(text));
}

SonabrixException& SonabrixException::addText(std::string line) {
    lines.push_back(std::move(line));
    return *this;
}

const char* SonabrixException::what() const noexcept {
    return lines.empty() ? "" : lines.front().c_str();
}

SonabrixException SonabrixException::withoutText(std::uint32_t errorId, bool recoverable) {
    SonabrixException exception(std::string(), errorId, recoverable);
    exception.lines.clear();
    return exception;
}
