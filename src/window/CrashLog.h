#pragma once

#include "SonabrixException.h"

#include <exception>
#include <optional>
#include <string>

// Keeps the first failure that could not leave through Qt's own code (an event callback, a
// destructor), so that main can write it to the crash log once the window is gone.
void keepFailure(const SonabrixException& failure);
std::optional<SonabrixException> takeKeptFailure();
// Any other exception is kept too, and main rethrows it: the program then ends without a log.
void keepForeignFailure(std::exception_ptr failure);
void rethrowForeignFailure();

// Writes "critical error: <id>" and then each text line after CR LF, with no line end at the end.
// The file is created with owner read and write only, or emptied. When it cannot be written
// whole, the same lines go to the standard error stream with the reason.
void writeCrashLog(const SonabrixException& failure, const std::string& fileName = "Sonabrix.log");
