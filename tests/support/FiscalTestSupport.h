#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/Exception.h"
#include "LibFoundation/XmlCore/MathVector.h"

// Helpers of the fiscal calculator tests: period lists, error capture, tolerant comparison.
namespace KestravaTest {

// Contiguous cash-flow period lists: each period begins on the first day of a month and
// lasts a whole number of months, both ends included.

inline Kestrava::TDate day(int year, int month, int dayOfMonth) {
    return Kestrava::TDate(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                           static_cast<unsigned short>(dayOfMonth));
}

// A period from its first to its last day, both included.
inline Kestrava::TDatePeriod period(Kestrava::TDate first, Kestrava::TDate last) {
    return Kestrava::TDatePeriod(first, last + boost::gregorian::days(1));
}

// count periods of monthsPerPeriod months each, the first beginning on year-month-01.
inline std::vector<Kestrava::TDatePeriod> periodList(int year, int month, int count, int monthsPerPeriod) {
    std::vector<Kestrava::TDatePeriod> periods;
    Kestrava::TDate first = day(year, month, 1);
    for (int k = 0; k < count; ++k) {
        const Kestrava::TDate next = first + boost::gregorian::months(monthsPerPeriod);
        periods.emplace_back(first, next);
        first = next;
    }
    return periods;
}

inline std::vector<Kestrava::TDatePeriod> monthlyPeriods(int year, int month, int count) {
    return periodList(year, month, count, 1);
}
inline std::vector<Kestrava::TDatePeriod> quarterlyPeriods(int year, int month, int count) {
    return periodList(year, month, count, 3);
}
inline std::vector<Kestrava::TDatePeriod> yearlyPeriods(int year, int count) { return periodList(year, 1, count, 12); }

inline Kestrava::TDatePeriod absentPeriod() {
    const Kestrava::TDate absent(boost::gregorian::not_a_date_time);
    return Kestrava::TDatePeriod(absent, absent);
}

// The text of the std::runtime_error that f throws ("no error" when it throws none).
template <class F>
std::string runtimeErrorOf(F f) {
    try {
        f();
    } catch (const Kestrava::TException&) {
        return "TException";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

// The TException that f throws; a failure when it throws none.
template <class F>
Kestrava::TException exceptionOf(F f) {
    try {
        f();
    } catch (const Kestrava::TException& e) {
        return e;
    }
    ADD_FAILURE() << "no TException";
    return Kestrava::TException("", "", 0);
}

// |actual - expected| <= relative x |expected| (an absolute 1e-300 around zero).
inline ::testing::AssertionResult isClose(double actual, double expected, double relative = 1e-12) {
    const double tolerance = std::max(relative * std::fabs(expected), 1e-300);
    if (std::fabs(actual - expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " differs from " << expected << " by more than " << tolerance;
}

// Element-wise isClose of two series of the same length.
inline ::testing::AssertionResult isClose(const Kestrava::TMathVector& actual, const std::vector<double>& expected,
                                          double relative = 1e-12) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << "length " << actual.size() << " instead of " << expected.size();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ::testing::AssertionResult entry = isClose(actual[i], expected[i], relative);
        if (!entry) {
            return ::testing::AssertionFailure() << "entry " << i << ": " << entry.message();
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace KestravaTest
