#pragma once

#include "SonabrixException.h"

#include <gtest/gtest.h>

// The exception a call throws, or a failed test when it throws none.
template <typename Call> SonabrixException thrownBy(Call call) {
    try {
        call();
    } catch (const SonabrixException& error) {
        return error;
    }
    ADD_FAILURE() << "no SonabrixException was thrown";
    return SonabrixException("");
}
