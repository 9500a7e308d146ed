#pragma once

// Cash-flow timelines of months and quarters for the regime tests, written straight into
// a test tree's document as the import and the context update would leave them.

#include <boost/date_time/gregorian/gregorian.hpp>
#include <string>
#include <vector>

#include "ModelTree.h"

namespace KestravaTest {

// count periods of monthsPerPeriod months, the first beginning on year-month-01; each
// period holds its first day up to the day before the next one begins.
inline std::vector<TDatePeriod> periodsOf(int year, int month, int count, int monthsPerPeriod) {
    std::vector<TDatePeriod> periods;
    TDate first = day(year, month, 1);
    for (int k = 0; k < count; ++k) {
        const TDate next = first + boost::gregorian::months(monthsPerPeriod);
        periods.emplace_back(first, next);
        first = next;
    }
    return periods;
}

// The periods and their labels (the first days, as ISO text) into the tree's document.
inline void setTimeline(TAnalysisTree& tree, const std::vector<TDatePeriod>& periods) {
    std::vector<std::string> labels;
    for (const TDatePeriod& period : periods) {
        labels.push_back(boost::gregorian::to_iso_extended_string(period.begin()));
    }
    tree.document.setCashflowTimeline(labels);
    tree.document.setCashflowPeriods(periods);
}

}  // namespace KestravaTest
