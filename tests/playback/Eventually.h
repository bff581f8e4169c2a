#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Waits for a condition that another thread makes true; false only when it stayed false for
// so long that only a hang explains it.
inline bool eventually(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}
