#pragma once

// The what() of the standard error of a given type that a call raises.

#include <string>

namespace KestravaTest {

// The text of the TError the call throws; "no error" when it throws none (an error of
// another type leaves the test).
template <class TError, class TCall>
std::string errorText(TCall call) {
    try {
        call();
    } catch (const TError& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace KestravaTest
