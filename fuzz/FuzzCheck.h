#pragma once

#include "SonabrixException.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

// A property that does not hold is a finding: say which one and abort, so that libFuzzer keeps
// the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__,           \
                         #condition);                                                              \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// Runs the step; only our own exception may leave it. Gives whether it returned normally, and
// hands what it raised to the caller's check.
inline bool raisesOnlyOurs(const std::function<void()>& step,
                           const std::function<void(const SonabrixException&)>& checkRaised) {
    try {
        step();
        return true;
    } catch (const SonabrixException& error) {
        checkRaised(error);
        return false;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fuzz check failed: an exception not our own: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "fuzz check failed: something thrown that is not an exception\n");
    }
    std::abort();
}
