/*
 * Runs one item class through a range of levels and compares the effect on its series with the
 * names listed in a case record. Each level builds three new items, one each for locking,
 * multiplying and clearing, so no step sees what another changed. Every series starts with 1, 2,
 * 3, 4 as both input and value, and the expected results are fixed numbers derived from these.
 * Series are told apart by getName() alone, so two of one item sharing a name would merge in the
 * sets.
 */
#pragma once

// A table-driven check of the input-level protocol of an item class: which series each
// level locks, multiplies, and (at the reserve-analysis level) clears or folds.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LibFramework/SubaccountElement.h"

namespace KestravaTest {

using namespace Kestrava;

using TLevelSets = std::map<unsigned, std::set<std::string>>;

struct TItemLevelCase {
    std::string className;
    std::function<std::unique_ptr<TSubaccountElement>()> make;
    std::function<std::vector<TMathVectorProperty*>(TSubaccountElement&)> seriesOf;
    // A level without an entry here expects no series to be affected.
    TLevelSets locks;
    TLevelSets multiplies;
    std::set<std::string> cleared;  // at level 0
    // A name that is also in cleared is checked as cleared, because that branch comes first.
    std::set<std::string> folded;   // at level 0
};

// Replaces the contents of series with pointers obtained from the new item, so the caller keeps
// the returned item alive while using them.
inline std::unique_ptr<TSubaccountElement> makeFilledItem(const TItemLevelCase& c,
                                                          std::vector<TMathVectorProperty*>& series) {
    std::unique_ptr<TSubaccountElement> item = c.make();
    series = c.seriesOf(*item);
    for (TMathVectorProperty* s : series) {
        s->setInput(TMathVector{1.0, 2.0, 3.0, 4.0});
        s->setValue(TMathVector{1.0, 2.0, 3.0, 4.0});
    }
    return item;
}

inline std::set<std::string> setAt(const TLevelSets& sets, unsigned level) {
    auto it = sets.find(level);
    return it == sets.end() ? std::set<std::string>{} : it->second;
}

// Levels 0 to 10 (10 lies outside the protocol and must change nothing).
inline void checkItemLevels(const TItemLevelCase& c) {
    SCOPED_TRACE(c.className);
    const TMathVector original{1.0, 2.0, 3.0, 4.0};
    for (unsigned level = 0; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const TInputLevel inputLevel = static_cast<TInputLevel>(level);
        std::vector<TMathVectorProperty*> series;

        auto locking = makeFilledItem(c, series);
        locking->lockInputs(inputLevel, true);
        std::set<std::string> locked;
        for (TMathVectorProperty* s : series) {
            if (s->isLocked()) {
                locked.insert(s->getName());
            }
        }
        EXPECT_EQ(locked, setAt(c.locks, level)) << "locks";
        locking->lockInputs(inputLevel, false);
        // Covers every series, including those the level never locked.
        for (TMathVectorProperty* s : series) {
            EXPECT_FALSE(s->isLocked()) << s->getName();
        }

        auto multiplying = makeFilledItem(c, series);
        multiplying->multiplyValues(inputLevel, TMathVector{2.0, 2.0, 2.0, 2.0});
        std::set<std::string> multiplied;
        for (TMathVectorProperty* s : series) {
            if (s->getValue() == TMathVector{2.0, 4.0, 6.0, 8.0}) {
                multiplied.insert(s->getName());
            } else {
                // A series that is not exactly doubled must be untouched, so a partly scaled one
                // such as 2, 4, 3, 4 fails here.
                EXPECT_EQ(s->getValue(), original) << s->getName();
            }
            EXPECT_EQ(s->getInput(), original) << s->getName();  // inputs are never scaled
        }
        EXPECT_EQ(multiplied, setAt(c.multiplies, level)) << "multiplies";

        auto clearing = makeFilledItem(c, series);
        // The cut starts at index 1, so the first entry stays 1 in every outcome.
        clearing->clearInputsFrom(inputLevel, 1);
        for (TMathVectorProperty* s : series) {
            const bool cut = level == 0;
            if (cut && c.cleared.count(s->getName()) != 0) {
                EXPECT_EQ(s->getValue(), (TMathVector{1.0, 0.0, 0.0, 0.0})) << s->getName();
            } else if (cut && c.folded.count(s->getName()) != 0) {
                // Folding gathers the tail in the entry at the cut: 2 + 3 + 4 = 9, with zeros
                // after it.
                EXPECT_EQ(s->getValue(), (TMathVector{1.0, 9.0, 0.0, 0.0})) << s->getName();
            } else {
                EXPECT_EQ(s->getValue(), original) << s->getName();
            }
            EXPECT_EQ(s->getInput(), original) << s->getName();
        }
    }
}

}  // namespace KestravaTest
