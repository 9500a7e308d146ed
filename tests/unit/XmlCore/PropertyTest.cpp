/*
 * Exercises the single-value and series properties, which keep a value and an input side by side
 * together with a lock. The lock stops ordinary writes to the value, while the input and its flag
 * stay writable; two series operations bypass it on purpose. Series also remember whether they
 * still hold the zeros of a reset, which lets an addition be skipped, and the later tests check
 * when that state is gained and lost. Errors are compared by their message, and after a refused
 * write the old content is checked again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "LibFoundation/XmlCore/EnumProperty.h"
#include "LibFoundation/XmlCore/Property.h"

using namespace Kestrava;

namespace {

// Turns the outcome of a call into text. A call that does not throw gives "no error" and so fails
// the comparison with a readable message; exceptions that are not runtime errors pass through and
// fail the test themselves.
template <class F>
std::string runtimeErrorOf(F f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(Property, InitialValuesByKind) {
    EXPECT_EQ(TStringProperty("s").getValue(), "");
    EXPECT_EQ(TIntProperty("i").getValue(), 0);
    EXPECT_FALSE(TBoolProperty("b").getValue());
    EXPECT_EQ(TDoubleProperty("d").getValue(), 0.0);
    EXPECT_TRUE(TDateProperty("t").getValue().is_not_a_date());
    EXPECT_EQ(TProjectEnumProperty("projectEnumValue").getValue(), 0u);
    // Const, so the getters below have to be callable on a property that cannot be modified.
    const TDoubleProperty d("monetaryUnitFactor");
    EXPECT_EQ(d.getName(), "monetaryUnitFactor");
    EXPECT_FALSE(d.isLocked());
    EXPECT_FALSE(d.hasInput());
}

TEST(Property, LockedValueCannotChangeButInputAndFlagsCan) {
    TDoubleProperty p("rate");
    // assignInput sets the input, its flag and the value in one step, which is why the lock
    // refuses it below although setInput alone is allowed.
    p.assignInput(0.5);
    EXPECT_TRUE(p.hasInput());
    EXPECT_EQ(p.getValue(), 0.5);
    p.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] { p.setValue(1.0); }), "Cannot modify a locked property.");
    EXPECT_EQ(runtimeErrorOf([&] { p.assignInput(2.0); }), "Cannot modify a locked property.");
    EXPECT_EQ(p.getValue(), 0.5);
    p.setInput(3.0);
    // Clearing the flag does not erase the input: 3.0 can still be read afterwards.
    p.setHasInput(false);
    EXPECT_EQ(p.getInput(), 3.0);
    p.setLocked(false);
    p.setValue(1.0);
    EXPECT_EQ(p.getValue(), 1.0);
}

TEST(Property, EnumerationClassesCarryTheirRanges) {
    EXPECT_EQ(TEconomicAnalysisEnumProperty::MAX_CODE, 2u);
    EXPECT_EQ(TReserveAnalysisEnumProperty::MAX_CODE, 1u);
    EXPECT_EQ(TPartnershipAnalysisEnumProperty::MAX_CODE, 2u);
    EXPECT_EQ(TCashflowInflationEnumType::MAX_CODE, 1u);
    EXPECT_EQ(TIncomeTaxEnumType::MAX_CODE, 1u);
    EXPECT_EQ(TCashflowScopeEnumProperty::MAX_CODE, 1u);
    EXPECT_EQ(TCashPositionEnumProperty::MAX_CODE, 2u);
    EXPECT_EQ(TCalculationOptionEnumProperty::MAX_CODE, 1u);
    EXPECT_EQ(TProjectEnumProperty::MAX_CODE, 3u);
    EXPECT_EQ(TDepreciationEnumProperty::MAX_CODE, 2u);
    // CLASS_NAME is a C string, so its characters are compared; EXPECT_EQ would compare addresses.
    EXPECT_STREQ(TProjectEnumProperty::CLASS_NAME, "TProjectEnumProperty");
}

TEST(SeriesProperty, LockGuardsEveryValueWrite) {
    TMathVectorProperty p("oilMarketPrice");
    p.setValue(TMathVector{1, 2});
    p.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] { p.setValue(TMathVector{3, 4}); }), "Cannot modify a locked property.");
    // This call hands out a reference to write through, and later writes cannot be intercepted, so
    // the lock has to be checked when the reference is requested.
    EXPECT_EQ(runtimeErrorOf([&] { p.getValueForUpdate(); }), "Cannot modify a locked property.");
    EXPECT_EQ(p.getValue(), (TMathVector{1, 2}));
    p.setInput(TMathVector{5, 6});  // inputs stay writable
    EXPECT_EQ(p.getInput(), (TMathVector{5, 6}));
}

TEST(SeriesProperty, FoldValuesFrom) {
    TMathVectorProperty p("s");
    p.setValue(TMathVector{1, 2, 3, 4, 5});
    // Entry 2 takes the sum of itself and all later entries, 3 + 4 + 5 = 12, and the later ones
    // become 0; the length and the total are unchanged.
    p.foldValuesFrom(2);
    EXPECT_EQ(p.getValue(), (TMathVector{1, 2, 12, 0, 0}));
    p.foldValuesFrom(4);  // at the last entry: nothing changes
    // An index past the end is accepted and does nothing.
    p.foldValuesFrom(9);
    EXPECT_EQ(p.getValue(), (TMathVector{1, 2, 12, 0, 0}));

    TMathVectorProperty locked("s");
    locked.setValue(TMathVector{1, 2, 3, 4, 5});
    locked.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] { locked.foldValuesFrom(2); }), "Cannot modify a locked property.");
    EXPECT_EQ(locked.getValue(), (TMathVector{1, 2, 3, 4, 5}));
    // The reserve-analysis cut acts whatever the lock.
    locked.foldValuesFromIgnoringLock(2);
    EXPECT_EQ(locked.getValue(), (TMathVector{1, 2, 12, 0, 0}));
    // Unlike folding, clearing drops the amounts: entries 1 and 2 become 0 and their sum of 14 is
    // carried nowhere.
    locked.clearValuesFromIgnoringLock(1);
    EXPECT_EQ(locked.getValue(), (TMathVector{1, 0, 0, 0, 0}));
}

TEST(SeriesProperty, RestoreInputData) {
    TMathVectorProperty p("indirectRevenuePartnership");
    p.setInput(TMathVector{1, 2, 3});
    p.saveInputData();
    // Clearing keeps the length at 3, which is what allows the restore below.
    p.clearInputFrom(1);
    EXPECT_EQ(p.getInput(), (TMathVector{1, 0, 0}));
    p.restoreInputData();
    EXPECT_EQ(p.getInput(), (TMathVector{1, 2, 3}));

    p.setInput(TMathVector{7, 8});
    // With two entries in place of three the restore is refused, and the newer input {7, 8} is
    // kept.
    EXPECT_EQ(runtimeErrorOf([&] { p.restoreInputData(); }), "TMathVectorProperty::restoreInputData: size mismatch.");
    EXPECT_EQ(p.getInput(), (TMathVector{7, 8}));
}

// Adding series: a series and an addend that both still hold the zeros of their resets stay
// untouched; once either was written the entries are added (-0.0 + 0.0 = +0.0), and the lock
// and the lengths are checked whatever the values.
TEST(SeriesProperty, AddValueOfAddsUnlessBothHoldTheirResetZeros) {
    TMathVectorProperty target("totalRevenue");
    TMathVectorProperty addend("totalRevenue");
    target.resetValue(2);
    addend.resetValue(2);
    target.addValueOf(addend);
    EXPECT_TRUE(target.holdsResetZeros());
    EXPECT_EQ(target.getValue(), (TMathVector{0, 0}));

    // Writing through the reference ends the reset state of the target, so the next addition
    // really runs. Since -0.0 equals 0.0 in the vector comparison, the sign bit is the proof that
    // it did.
    target.getValueForUpdate() = TMathVector{-0.0, 1};
    target.addValueOf(addend);
    EXPECT_FALSE(std::signbit(target.getValue()[0]));
    EXPECT_EQ(target.getValue(), (TMathVector{0, 1}));
    EXPECT_FALSE(target.holdsResetZeros());

    target.resetValue(2);
    // The mirrored case: only the addend was written. Copying it into the zero target instead of
    // adding would leave -0.0 in entry 0.
    addend.setValue(TMathVector{-0.0, 3});
    target.addValueOf(addend);
    EXPECT_FALSE(std::signbit(target.getValue()[0]));
    EXPECT_EQ(target.getValue(), (TMathVector{0, 3}));

    TMathVectorProperty shorter("totalRevenue");
    shorter.resetValue(1);
    target.resetValue(2);
    // Both series hold reset zeros here, so the shortcut would apply, yet lengths 2 and 1 are
    // still compared first.
    EXPECT_EQ(runtimeErrorOf([&] { target.addValueOf(shorter); }), "size mismatch in operator +=");
    target.resetValue(2);
    target.setLocked(true);
    // Adding a locked series of reset zeros to itself would change nothing and is refused all the
    // same.
    EXPECT_EQ(runtimeErrorOf([&] { target.addValueOf(target); }), "Cannot modify a locked property.");
}

// A written value found to be all +0.0 is held as reset zeros only where a reset would give
// the same: without an input and at the timeline's length.
TEST(SeriesProperty, WrittenPositiveZerosAreHeldAsResetZerosOnlyWhereAResetGivesThem) {
    struct Case {
        const char* name;
        TMathVector value;
        TMathVector input;
        std::size_t timeline;
        bool zeros;
        bool held;
    };
    // The columns zeros and held differ in the last two rows: the value is all +0.0, but a reset
    // would not reproduce the property because of its input or its length.
    const Case cases[] = {
        {"zeros of the timeline", {0, 0}, {}, 2, true, true},
        {"a negative zero", {0, -0.0}, {}, 2, false, false},
        {"a non-zero entry", {0, 1}, {}, 2, false, false},
        {"an input of zeros", {0, 0}, {0, 0}, 2, true, false},
        {"another length", {0, 0}, {}, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMathVectorProperty p("royaltyPayment");
        p.setInput(c.input);
        p.setValue(c.value);
        // The order of these three checks matters: writing leaves the reset state off, and
        // holdsPositiveZeros, asked next, is the call that may turn it on.
        EXPECT_FALSE(p.holdsResetZeros());
        EXPECT_EQ(p.holdsPositiveZeros(c.timeline), c.zeros);
        EXPECT_EQ(p.holdsResetZeros(), c.held);
    }
}
