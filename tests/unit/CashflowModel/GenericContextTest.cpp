/*
 * Tests how a project's investment and operation dates spread upward through the contexts of the
 * enclosing cash flows, and how reset undoes computed values. The tests write dates into a project
 * context and then call extendParentDates on the context of the field above it. That call widens
 * the field first and climbs through block to portfolio, so a failure on the way leaves the inner
 * levels widened and the outer ones untouched.
 */
#include <gtest/gtest.h>

#include "ModelTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// portfolio > block > field > projects X and Y, every level with its context.
struct ContextTree : TAnalysisTree {
    TGenericCashflow* block = appendCashflow(portfolio, "blockCashflow", "B");
    TGenericCashflow* field = appendCashflow(block, "fieldCashflow", "F");
    TGenericContext* x = projectContext("X");
    TGenericContext* y = projectContext("Y");

    TGenericContext* projectContext(const std::string& id) {
        return contextOf(appendCashflow(field, "projectCashflow", id));
    }

    // Dates are written as computed values, not as inputs, so a later reset would clear them.
    static void setInvestment(TGenericContext* context, const TDate& begin, const TDate& last) {
        context->investmentBeginDate.setValue(begin);
        context->investmentLastDate.setValue(last);
    }
    static void setOperation(TGenericContext* context, const TDate& begin, const TDate& last) {
        context->operationBeginDate.setValue(begin);
        context->operationLastDate.setValue(last);
    }
    // Listed from the innermost level outward, the order in which the widening proceeds.
    std::vector<TGenericContext*> enclosing() { return {contextOf(field), contextOf(block), portfolioContext}; }
};

}  // namespace

// Projects 2021-03-01..2025-06-30 and 2020-01-01..2024-12-31 widen every enclosing
// context to the hull 2020-01-01..2025-06-30, in either order.
TEST(GenericContext, ExtendParentDatesWidensEveryEnclosingContextToTheHull) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        ContextTree t;
        ContextTree::setInvestment(t.x, day(2021, 3, 1), day(2025, 6, 30));
        ContextTree::setInvestment(t.y, day(2020, 1, 1), day(2024, 12, 31));
        ContextTree::setOperation(t.x, day(2022, 1, 1), day(2030, 1, 1));
        TGenericContext* fieldContext = TAnalysisTree::contextOf(t.field);
        fieldContext->extendParentDates(reversed ? *t.y : *t.x);
        fieldContext->extendParentDates(reversed ? *t.x : *t.y);
        for (TGenericContext* context : t.enclosing()) {
            SCOPED_TRACE(context->getName());
            // The begin comes from Y and the last date from X, so copying either project's
            // interval whole would fail one of the two checks.
            EXPECT_EQ(context->investmentBeginDate.getValue(), day(2020, 1, 1));
            EXPECT_EQ(context->investmentLastDate.getValue(), day(2025, 6, 30));
            // Y has no operation interval and leaves X's in place.
            EXPECT_EQ(context->operationBeginDate.getValue(), day(2022, 1, 1));
            EXPECT_EQ(context->operationLastDate.getValue(), day(2030, 1, 1));
            // Widening writes a computed value and does not turn it into an input, which is why a
            // reset can remove it again.
            EXPECT_FALSE(context->investmentBeginDate.hasInput());
        }
    }
}

TEST(GenericContext, ASingleDayAndAnInputIntervalAreExtendedOnlyBeyondTheirDays) {
    ContextTree t;
    TGenericContext* blockContext = TAnalysisTree::contextOf(t.block);
    blockContext->investmentBeginDate.assignInput(day(2019, 1, 1));
    blockContext->investmentLastDate.assignInput(day(2019, 12, 31));
    ContextTree::setInvestment(t.x, day(2019, 6, 1), day(2019, 6, 1));  // inside the block's interval
    TAnalysisTree::contextOf(t.field)->extendParentDates(*t.x);
    // The field had no dates yet, so it takes over the single day as both begin and last date.
    EXPECT_EQ(TAnalysisTree::contextOf(t.field)->investmentBeginDate.getValue(), day(2019, 6, 1));
    EXPECT_EQ(TAnalysisTree::contextOf(t.field)->investmentLastDate.getValue(), day(2019, 6, 1));
    EXPECT_EQ(blockContext->investmentBeginDate.getValue(), day(2019, 1, 1));
    EXPECT_EQ(blockContext->investmentLastDate.getValue(), day(2019, 12, 31));

    // The begin lies inside the block's interval and the last date beyond it, so the two ends are
    // judged separately: 2019-01-01 stays and 2019-12-31 moves to 2020-02-01, even though both
    // came from inputs.
    ContextTree::setInvestment(t.y, day(2019, 3, 1), day(2020, 2, 1));
    TAnalysisTree::contextOf(t.field)->extendParentDates(*t.y);
    EXPECT_EQ(blockContext->investmentBeginDate.getValue(), day(2019, 1, 1));
    EXPECT_EQ(blockContext->investmentLastDate.getValue(), day(2020, 2, 1));
    // The portfolio is widened by the project's dates, not by the block's interval; otherwise it
    // would begin on 2019-01-01.
    EXPECT_EQ(t.portfolioContext->investmentBeginDate.getValue(), day(2019, 3, 1));

    // An inverted project interval is empty and changes nothing.
    ContextTree::setInvestment(t.y, day(2030, 1, 1), day(2029, 1, 1));
    TAnalysisTree::contextOf(t.field)->extendParentDates(*t.y);
    // Taking each end on its own would have moved this date to 2029-01-01, so the interval has to
    // be tested for emptiness as a whole.
    EXPECT_EQ(blockContext->investmentLastDate.getValue(), day(2020, 2, 1));
}

TEST(GenericContext, ALockedDateOrAMissingContextStopsTheWidening) {
    ContextTree t;
    ContextTree::setInvestment(t.x, day(2020, 1, 1), day(2021, 1, 1));
    TGenericContext* blockContext = TAnalysisTree::contextOf(t.block);
    blockContext->investmentLastDate.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] { TAnalysisTree::contextOf(t.field)->extendParentDates(*t.x); }),
              "Cannot modify a locked property.");
    EXPECT_EQ(blockContext->investmentBeginDate.getValue(), day(2020, 1, 1));  // written before the last date
    EXPECT_TRUE(t.portfolioContext->investmentBeginDate.getValue().is_not_a_date());

    // A block without a context: the field is widened, then the walk fails.
    TAnalysisTree bare;
    // appendNew adds the cash flow alone, while appendCashflow would also give it a context.
    auto* block = appendNew<TGenericCashflow>(bare.portfolio, &bare.document, "blockCashflow", "B");
    auto* field = bare.appendCashflow(block, "fieldCashflow", "F");
    // The project context belongs to the other tree. It only supplies the dates; the climb starts
    // at the context the method is called on.
    expectError(exceptionOf([&] { TAnalysisTree::contextOf(field)->extendParentDates(*t.x); }),
                "pointer with null memory address", "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\GenericContext",
                125, "pParentContext == nullptr");
    EXPECT_EQ(TAnalysisTree::contextOf(field)->investmentLastDate.getValue(), day(2021, 1, 1));
}

TEST(GenericContext, ResetReturnsTheDatesToTheirInputs) {
    ContextTree t;
    t.x->operationBeginDate.assignInput(day(2020, 5, 5));
    t.x->operationBeginDate.setValue(day(2021, 1, 1));
    t.x->investmentBeginDate.setValue(day(2021, 1, 1));
    t.x->investmentLastDate.setValue(day(2021, 1, 1));
    // The lock has to follow setValue, which would fail on a locked property. Reset skips such a
    // property without an error.
    t.x->investmentLastDate.setLocked(true);
    t.x->reset();
    EXPECT_EQ(t.x->operationBeginDate.getValue(), day(2020, 5, 5));
    EXPECT_TRUE(t.x->investmentBeginDate.getValue().is_not_a_date());
    EXPECT_EQ(t.x->investmentLastDate.getValue(), day(2021, 1, 1));

    t.portfolioContext->minimumAttractiveRateReturn.assignInput(0.1);
    t.portfolioContext->minimumAttractiveRateReturn.setValue(0.2);
    t.portfolioContext->portfolioName.setValue("changed");
    t.portfolioContext->reset();
    // Exact equality is fine for this floating-point number, because reset restores the stored
    // input and computes nothing.
    EXPECT_EQ(t.portfolioContext->minimumAttractiveRateReturn.getValue(), 0.1);
    EXPECT_EQ(t.portfolioContext->portfolioName.getValue(), "");
}
