/*
 * Keeps the first program failure and the first foreign exception in function-local statics, and
 * writes a failure to a crash log file. While one is kept, later ones are dropped. Taking or
 * rethrowing clears the slot for a new one.
 */
#include "CrashLog.h"

#include <exception>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::optional<SonabrixException>& keptFailure() {
    static std::optional<SonabrixException> failure;
    return failure;
}

std::exception_ptr& foreignFailure() {
    static std::exception_ptr failure;
    return failure;
}

} // namespace

void keepFailure(const SonabrixException& failure) {
    if (!keptFailure()) {
        keptFailure() = failure;
    }
}

void keepForeignFailure(std::exception_ptr failure) {
    if (!foreignFailure()) {
        foreignFailure() = std::move(failure);
    }
}

void rethrowForeignFailure() {
    if (std::exception_ptr failure = std::exchange(foreignFailure(), nullptr)) {
        std::rethrow_exception(failure);
    }
}

std::optional<SonabrixException> takeKeptFailure() {
    std::optional<SonabrixException> failure;
    failure.swap(keptFailure());
    return failure;
}

void writeCrashLog(const SonabrixException& failure, const std::string& fileName) {
    const SonabrixException copy = failure;
    // The log is "critical error: " with the id, then each text on its own line after a CRLF.
    std::string bytes = "critical error: " + std::to_string(copy.errorId());
    for (std::size_t i = 0; i < copy.textCount(); ++i) {
        bytes += "\r\n";
        bytes += copy.text(i);
    }
    // O_TRUNC replaces any earlier log, and only the owner may read it. A failed open returns
    // silently.
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    std::size_t written = 0;
    // write may store fewer bytes than asked, so the loop resumes where it stopped; an error or a
    // zero-byte write ends it.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}
