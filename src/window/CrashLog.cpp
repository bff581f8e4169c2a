/*
 * Keeps the program's first failure in function-local statics and writes a crash log from it. The
 * keep functions ignore later failures until take or rethrow empties the slot, after which a new
 * failure can be kept. writeCrashLog joins the lines with CR LF for the file. It also builds an LF
 * version that goes to standard error only when the file cannot be written whole.
 */
#include "CrashLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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
    // exchange empties the slot before the rethrow, so a second call does nothing.
    if (std::exception_ptr failure = std::exchange(foreignFailure(), nullptr)) {
        std::rethrow_exception(failure);
    }
}

std::optional<SonabrixException> takeKeptFailure() {
    std::optional<SonabrixException> failure;
    failure.swap(keptFailure());
    return failure;
}

namespace {

// Writes all the bytes; false, with errno set, when the file cannot take them.
bool writeWhole(const std::string& fileName, const std::string& bytes) {
    // O_TRUNC empties an existing log; mode 0600 applies only when the file is created.
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A write interrupted by a signal is retried from where it stopped.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as ENOSPC. errno is saved
            // before close, which may change it, and restored after.
            const int writeError = n < 0 ? errno : ENOSPC;
            ::close(fd);
            errno = writeError;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // A failing close also counts as a failure, with errno left by close.
    return ::close(fd) == 0;
}

} // namespace

void writeCrashLog(const SonabrixException& failure, const std::string& fileName) {
    const SonabrixException copy = failure;
    const std::string id = "critical error: " + std::to_string(copy.errorId());
    std::string bytes = id;
    std::string lines = id + "\n";
    for (std::size_t i = 0; i < copy.textCount(); ++i) {
        bytes += "\r\n";
        bytes += copy.text(i);
        lines += copy.text(i) + "\n";
    }
    // errno from writeWhole is still intact for strerror below, since nothing in between changes
    // it.
    if (writeWhole(fileName, bytes)) {
        return;
    }
    // A directory the program can't write would lose the reason it ended: a terminal or the
    // session's journal keeps it instead.
    const std::string report = "Sonabrix: the crash log " + fileName + " could not be written (" +
                               std::strerror(errno) + "). It reads:\n" + lines;
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::fflush(stderr);
}
