/*
 * Checks how framework elements find each other and pass calls along, using a small hand-built
 * tree of test elements and no calculation run. Broadcasts and identifier searches go down the
 * tree, while document, analysis and context lookups start from an element and work through its
 * ancestors. A typed lookup that finds nothing throws, and the helpers capture that exception and
 * compare its details; the search by identifier returns null instead. Each test builds its own
 * tree, so nodes added in one test do not affect another.
 */
#include <gtest/gtest.h>

#include "LibDeterministicAnalysis/DeterministicDocument.h"
#include "LibProbabilisticAnalysis/ProbabilisticDocument.h"
#include "TestElements.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// Returns the exception by value so that the caller can compare its fields after the throw.
// Exceptions of other types are not caught and fail the test directly.
template <class F>
TException exceptionOf(F f) {
    try {
        f();
    } catch (const TException& e) {
        return e;
    }
    // When nothing is thrown, this placeholder matches none of the expected messages, so the
    // missing error shows up as a failed comparison in the caller.
    return TException("no error", "", 0);
}

// The failed lookups share one message and one source, so the position and the condition are what
// tell them apart.
void expectFrameworkError(const TException& e, int line, const char* condition) {
    EXPECT_STREQ(e.what(), "pointer with null memory address");
    EXPECT_EQ(e.getSourceFile(), "SourceCode\\LibFramework\\FrameworkElement");
    EXPECT_EQ(e.getLineNumber(), line);
    EXPECT_EQ(e.getCondition(), condition);
}

// analysis > context, portfolio > (portfolio context, subportfolio > (block > (block context,
// account, field > project)))
struct Tree {
    // Members are initialised in the order of declaration, and each one is appended to a parent
    // declared above it. Moving a child above its parent would use a pointer that is not yet set.
    TDeterministicDocument document{"deterministicDocument"};
    TTestAnalysis* analysis = appendNew<TTestAnalysis>(&document, &document, "deterministicAnalysis");
    // Only the analysis has the derived context type; the portfolio and the block have the plain
    // one. The lookup tests rely on this to tell which context was returned.
    TDerivedTestContext* analysisContext = appendNew<TDerivedTestContext>(analysis, &document, "context");
    TTestCashflow* portfolio = appendNew<TTestCashflow>(analysis, &document, "portfolioCashflow", "P");
    TTestContext* portfolioContext = appendNew<TTestContext>(portfolio, &document, "portfolioContext");
    TTestCashflow* subportfolio = appendNew<TTestCashflow>(portfolio, &document, "subportfolioCashflow", "S");
    TTestCashflow* block = appendNew<TTestCashflow>(subportfolio, &document, "blockCashflow", "B");
    TTestContext* blockContext = appendNew<TTestContext>(block, &document, "blockContext");
    TTestAccount* blockAccount = appendNew<TTestAccount>(block, &document, "capexAccount");
    TTestCashflow* field = appendNew<TTestCashflow>(block, &document, "fieldCashflow", "F");
    TTestCashflow* project = appendNew<TTestCashflow>(field, &document, "projectCashflow", "X");
};

}  // namespace

TEST(FrameworkElement, BroadcastReachesEveryElementThroughCashflowsAccountsAndContexts) {
    Tree t;
    auto* projectAccount = appendNew<TTestAccount>(t.project, &t.document, "capexAccount");
    auto* contextAccount = appendNew<TTestAccount>(t.blockContext, &t.document, "capexAccount");
    // A node that is not a framework element stops the walk for its subtree.
    TXmlNode* plain = t.field->appendChild(new TXmlNode(&t.document, "plain"));
    // This account has the right type and would record a lock if the walk reached it, so its empty
    // list shows that the walk stopped at the plain parent.
    auto* hidden = appendNew<TTestAccount>(plain, &t.document, "capexAccount");

    t.portfolio->lockInputs(CAPEX_LEVEL, true);
    for (TTestAccount* account : {t.blockAccount, projectAccount, contextAccount}) {
        // Exactly one entry also rules out a second visit to the same account by another route.
        ASSERT_EQ(account->locks.size(), 1u);
        EXPECT_EQ(account->locks[0], std::make_pair(CAPEX_LEVEL, true));
    }
    EXPECT_TRUE(hidden->locks.empty());
}

TEST(FrameworkElement, FindCashflowElementByIdSearchesCashflowsDepthFirst) {
    Tree t;
    EXPECT_EQ(t.analysis->findCashflowElementById("X"), t.project);
    EXPECT_EQ(t.portfolio->findCashflowElementById("B"), t.block);
    EXPECT_EQ(t.portfolio->findCashflowElementById("P"), nullptr);  // the start element itself is not compared
    // Identifiers are compared with case: the project is "X", so "x" finds nothing.
    EXPECT_EQ(t.portfolio->findCashflowElementById("x"), nullptr);

    // Under an account (not a cash flow) nothing is found.
    appendNew<TTestCashflow>(t.blockAccount, &t.document, "projectCashflow", "UNDER_ACCOUNT");
    EXPECT_EQ(t.portfolio->findCashflowElementById("UNDER_ACCOUNT"), nullptr);

    // Repeated identifiers: the first in pre-order wins.
    auto* later = appendNew<TTestCashflow>(t.portfolio, &t.document, "blockCashflow", "DUP");
    appendNew<TTestCashflow>(later, &t.document, "fieldCashflow", "DUP2");
    // Created after the other "DUP" but earlier in pre-order, because it lies below the
    // subportfolio, which is the portfolio's first cash flow child. A search level by level would
    // return the other one.
    auto* earlier = appendNew<TTestCashflow>(t.project, &t.document, "projectCashflow", "DUP");
    EXPECT_EQ(t.analysis->findCashflowElementById("DUP"), earlier);
}

TEST(FrameworkElement, ResetPropertyFollowsInputAndLock) {
    Tree t;
    t.document.setCashflowTimeline({"2020-01-01", "2021-01-01", "2022-01-01"});
    TMathVectorProperty series("oilMarketPrice");
    // Two values on a timeline of three dates: the reset has to resize the series as well as clear
    // it.
    series.setValue(TMathVector{9, 9});
    t.project->resetProperty(series);
    EXPECT_EQ(series.getValue(), TMathVector(3, 0.0));
    series.setInput(TMathVector{1, 2, 3});
    t.project->resetProperty(series);
    EXPECT_EQ(series.getValue(), (TMathVector{1, 2, 3}));
    series.setLocked(true);
    // A locked series still accepts a new input, but the reset leaves its value alone, so 1, 2, 3
    // stays although the input is now 4, 5, 6.
    series.setInput(TMathVector{4, 5, 6});
    t.project->resetProperty(series);
    EXPECT_EQ(series.getValue(), (TMathVector{1, 2, 3}));

    TStringProperty text("currencyISOCode");
    text.setValue("BRL");
    t.project->resetProperty(text);
    EXPECT_EQ(text.getValue(), "");
    text.assignInput("USD");
    text.setValue("X");
    t.project->resetProperty(text);
    EXPECT_EQ(text.getValue(), "USD");

    // A bare vector has neither input nor lock, so it is always zeroed and takes the timeline's
    // length, here from 1 to 3.
    TMathVector work{1};
    t.project->resetVectorToZero(work);
    EXPECT_EQ(work, TMathVector(3, 0.0));
}

TEST(FrameworkLookup, DocumentAndAnalysisAcceptDerivedTypes) {
    Tree t;
    EXPECT_EQ(t.project->getDocument<TFrameworkDocument>(), &t.document);
    EXPECT_EQ(t.project->getDocument<TDeterministicDocument>(), &t.document);
    expectFrameworkError(exceptionOf([&] { t.project->getDocument<TProbabilisticDocument>(); }), 407,
                         "pDocument == nullptr");
    // An element with no document fails with the same error as one whose document has the wrong
    // type.
    TTestCashflow orphan(nullptr, "orphan");
    expectFrameworkError(exceptionOf([&] { orphan.getDocument<TFrameworkDocument>(); }), 407,
                         "pDocument == nullptr");

    EXPECT_EQ(t.project->getAnalysis<TDecisionAnalysis>(), t.analysis);
    expectFrameworkError(exceptionOf([&] { t.project->getAnalysis<TTestCashflow>(); }), 421,
                         "pAnalysis == nullptr");
}

TEST(FrameworkLookup, GetContextSearchesTheRootElementsChildren) {
    Tree t;
    // The block context is nearer and also matches the type, yet the analysis context is returned:
    // this lookup ignores contexts inside the assets.
    EXPECT_EQ(t.project->getContext<TTestContext>(), t.analysisContext);  // derived accepted
    EXPECT_EQ(t.portfolio->getContext<TDerivedTestContext>(), t.analysisContext);
    TDeterministicDocument empty("deterministicDocument");
    auto* lone = appendNew<TTestAnalysis>(&empty, &empty, "deterministicAnalysis");
    expectFrameworkError(exceptionOf([&] { lone->getContext<TTestContext>(); }), 435, "pContext == nullptr");
}

TEST(FrameworkLookup, UpwardAssetContextStopsAtTheAnalysis) {
    Tree t;
    // The search begins with the element's own children, so the block finds its own context. The
    // project has none and neither does the field, so the search climbs to the block.
    EXPECT_EQ(t.block->getUpwardAssetContext<TTestContext>(), t.blockContext);
    EXPECT_EQ(t.project->getUpwardAssetContext<TTestContext>(), t.blockContext);
    EXPECT_EQ(t.subportfolio->getUpwardAssetContext<TTestContext>(), t.portfolioContext);
    // The analysis context is a child of the root element and is never returned.
    expectFrameworkError(exceptionOf([&] { t.project->getUpwardAssetContext<TDerivedTestContext>(); }), 502,
                         "pUpwardAssetContext == nullptr");
}

TEST(FrameworkLookup, RootAssetContextIsTheTopAssetsContext) {
    Tree t;
    // The nearer block context is passed over in favour of the one on the topmost cash flow.
    EXPECT_EQ(t.project->getRootAssetContext<TTestContext>(), t.portfolioContext);
    EXPECT_EQ(t.portfolio->getRootAssetContext<TTestContext>(), t.portfolioContext);
    // The analysis lies above the assets, so it has no top asset to take a context from.
    expectFrameworkError(exceptionOf([&] { t.analysis->getRootAssetContext<TTestContext>(); }), 469,
                         "pRootAssetContext == nullptr");
    // The portfolio's context is of the plain type, and a base object does not satisfy a request
    // for the derived type.
    expectFrameworkError(exceptionOf([&] { t.project->getRootAssetContext<TDerivedTestContext>(); }), 469,
                         "pRootAssetContext == nullptr");
}
