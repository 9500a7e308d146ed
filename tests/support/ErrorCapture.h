#pragma once

// The library's own error as a test sees it.

#include <gtest/gtest.h>

#include <string>

#include "LibFoundation/XmlCore/Exception.h"

namespace KestravaTest {

// The TException f throws; a marker exception ("no error", no source, line 0) when it
// throws none.
template <class F>
Kestrava::TException exceptionOf(F f) {
    try {
        f();
    } catch (const Kestrava::TException& e) {
        return e;
    }
    return Kestrava::TException("no error", "", 0);
}

// The error's message, source, line and condition.
inline void expectError(const Kestrava::TException& e, const std::string& message, const std::string& source, int line,
                        const std::string& condition = "") {
    EXPECT_EQ(e.getMessage(), message);
    EXPECT_EQ(e.getSourceFile(), source);
    EXPECT_EQ(e.getLineNumber(), line);
    EXPECT_EQ(e.getCondition(), condition);
}

}  // namespace KestravaTest
