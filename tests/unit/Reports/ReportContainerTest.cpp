// The deterministic report container: which reports it creates, in which order, and how
// it resets and calculates them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"
#include "LibDeterministicAnalysis/DeterministicReport/Brazil/ConcessionTaxReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/DeterministicAnalysisReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/DiscountedCashflowReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/NominalCashflowReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/RevenueReport.h"
#include "ReportTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// An account of a class derived from the concession account: not of exactly its type.
class TDerivedConcessionTaxAccount : public Brazil::TConcessionTaxAccount {
public:
    using Brazil::TConcessionTaxAccount::TConcessionTaxAccount;
};

// DERIVED_CONCESSION is appended under the same tag as CONCESSION, so the two differ in class
// alone. That lets the test tell a match by exact type from a match by tag.
enum class Account { CONCESSION, ONEROUS_ASSIGNMENT, PRODUCTION_SHARING, DERIVED_CONCESSION };

// A cash flow under the portfolio, three yearly periods, holding the given petroleum tax
// accounts in the given order, and its report container with its children.
struct TContainerTree : TAnalysisTree {
    TGenericCashflow* cashflow;
    TDeterministicAnalysisReport* container;

    // The accounts have to be in the tree before createChildren() runs, because the set of reports
    // depends on them. The weight, discount and money-unit vectors hold three entries, one for
    // each yearly period, so a change to the period count has to change them too.
    explicit TContainerTree(const std::vector<Account>& accounts) {
        setYearlyTimeline(2021, 3);
        document.setEvaluationWeights(TMathVector(3, 1.0));
        // With these factors a series that doubles each period, such as 4, 8, 16, discounts to a
        // constant 4, 4, 4. Powers of two keep the products exact, so results can be compared
        // without a tolerance.
        document.setDiscountFactors(TMathVector{1.0, 0.5, 0.25});
        document.setMonetaryUnitFactor(TMathVector(3, 1.0));
        cashflow = appendCashflow(portfolio, "blockCashflow", "B");
        // A repeated entry appends a second account node under the same tag, which is what the
        // case with two accounts of one regime relies on.
        for (Account account : accounts) {
            switch (account) {
                case Account::CONCESSION:
                    appendNew<Brazil::TConcessionTaxAccount>(cashflow, &document, "concessionTaxAccount");
                    break;
                case Account::ONEROUS_ASSIGNMENT:
                    appendNew<Brazil::TOnerousAssignmentTaxAccount>(cashflow, &document, "onerousAssignmentTaxAccount");
                    break;
                case Account::PRODUCTION_SHARING:
                    appendNew<Brazil::TProductionSharingTaxAccount>(cashflow, &document, "productionSharingTaxAccount");
                    break;
                case Account::DERIVED_CONCESSION:
                    appendNew<TDerivedConcessionTaxAccount>(cashflow, &document, "concessionTaxAccount");
                    break;
            }
        }
        // The container is not in the tree yet, so this reset cannot reach the reports. Tests that
        // calculate reset them through the container first.
        cashflow->reset();
        container = appendNew<TDeterministicAnalysisReport>(cashflow, &document, "deterministicAnalysisReport");
        container->createChildren();
    }

    // Follows the sibling links from the first child, so the tags come back in tree order and one
    // comparison checks both which reports exist and how they are ordered. A container without
    // children gives an empty vector.
    std::vector<std::string> childTags() const {
        std::vector<std::string> tags;
        for (TXmlNode* node = container->getFirstChild(); node != nullptr; node = node->getNextSibling()) {
            tags.push_back(node->getName());
        }
        return tags;
    }
};

const std::string REVENUE = "revenueReport", CAPEX = "capexReport", OPEX = "opexReport", EXPENSE = "expenseReport",
                  CONCESSION = "concessionTaxReport", ONEROUS = "onerousAssignmentTaxReport",
                  SHARING = "productionSharingTaxReport", DIRECT = "directTaxReport", INDIRECT = "indirectTaxReport",
                  NOMINAL = "nominalCashflowReport", DISCOUNTED = "discountedCashflowReport";

}  // namespace

TEST(ReportContainer, OneReportPerPetroleumTaxAccountOfExactlyItsType) {
    struct Case {
        const char* description;
        std::vector<Account> accounts;
        std::vector<std::string> tags;
    };
    // Eight tags are the same in each case; tax reports go between EXPENSE and DIRECT, giving
    // eleven when all three regimes are present. Their order is concession, onerous assignment,
    // production sharing, whatever order the accounts were appended in.
    const Case cases[] = {
        {"no petroleum tax account", {}, {REVENUE, CAPEX, OPEX, EXPENSE, DIRECT, INDIRECT, NOMINAL, DISCOUNTED}},
        {"all three",
         {Account::CONCESSION, Account::ONEROUS_ASSIGNMENT, Account::PRODUCTION_SHARING},
         {REVENUE, CAPEX, OPEX, EXPENSE, CONCESSION, ONEROUS, SHARING, DIRECT, INDIRECT, NOMINAL, DISCOUNTED}},
        {"production sharing only",
         {Account::PRODUCTION_SHARING},
         {REVENUE, CAPEX, OPEX, EXPENSE, SHARING, DIRECT, INDIRECT, NOMINAL, DISCOUNTED}},
        {"accounts in reverse order",
         {Account::PRODUCTION_SHARING, Account::CONCESSION},
         {REVENUE, CAPEX, OPEX, EXPENSE, CONCESSION, SHARING, DIRECT, INDIRECT, NOMINAL, DISCOUNTED}},
        {"two accounts of one regime give one report",
         {Account::ONEROUS_ASSIGNMENT, Account::ONEROUS_ASSIGNMENT},
         {REVENUE, CAPEX, OPEX, EXPENSE, ONEROUS, DIRECT, INDIRECT, NOMINAL, DISCOUNTED}},
        {"a class derived from an account class does not count",
         {Account::DERIVED_CONCESSION},
         {REVENUE, CAPEX, OPEX, EXPENSE, DIRECT, INDIRECT, NOMINAL, DISCOUNTED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // A new tree for each case keeps accounts and reports of one case out of the next.
        TContainerTree t(c.accounts);
        EXPECT_EQ(t.childTags(), c.tags);
    }
    EXPECT_STREQ(getDefaultTag<TDeterministicAnalysisReport>(), "deterministicAnalysisReport");
}

TEST(ReportContainer, ResetAndCalculateReachEveryReport) {
    TContainerTree t({Account::CONCESSION});
    setSeries(t.cashflow->netCashflow, {4.0, 8.0, 16.0});
    // Source values are set after the constructor has reset the cash flow and before the container
    // is reset. The later expectations therefore also show that resetting the reports leaves the
    // cash flow's own series alone.
    setSeries(t.cashflow->getChild<Brazil::TConcessionTaxAccount>()->oilGrossRevenue, {1.0, 2.0, 3.0});
    t.container->reset();
    const auto* discounted = t.container->getChild<TDiscountedCashflowReport>();
    const auto* concession = t.container->getChild<Brazil::TConcessionTaxReport>();
    EXPECT_EQ(valuesOf(discounted->netCashflow), std::vector<double>(3, 0.0));
    t.container->calculate(0.0);
    EXPECT_EQ(valuesOf(t.container->getChild<TNominalCashflowReport>()->netCashflow),
              (std::vector<double>{4.0, 8.0, 16.0}));
    // The discount factors turn 4, 8, 16 into 4 * 1, 8 * 0.5 and 16 * 0.25. Weights and money
    // factors are 1 here, so nothing else changes the values.
    EXPECT_EQ(valuesOf(discounted->netCashflow), (std::vector<double>{4.0, 4.0, 4.0}));
    EXPECT_EQ(valuesOf(concession->oilGrossRevenue), (std::vector<double>{1.0, 2.0, 3.0}));
    // This second reset starts from the calculated values 1, 2, 3, so the zeros below prove that
    // old results are cleared.
    t.container->reset();
    EXPECT_EQ(valuesOf(concession->oilGrossRevenue), std::vector<double>(3, 0.0));
}

TEST(ReportContainer, MissingFixedReportIsAnErrorMissingTaxReportIsNot) {
    TContainerTree t({});
    EXPECT_NO_THROW(t.container->reset());
    EXPECT_NO_THROW(t.container->calculate(0.0));
    // This second container never gets createChildren(), so it has no reports at all. The error
    // names the revenue report because that is the first lookup to fail.
    auto* empty = appendNew<TDeterministicAnalysisReport>(t.cashflow, &t.document, "deterministicAnalysisReport");
    expectError(exceptionOf([&] { empty->reset(); }),
                "null pointer result for object search : class Kestrava::TRevenueReport",
                "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
    // The failed reset does not change the outcome: calculate() stops at the same missing report.
    expectError(exceptionOf([&] { empty->calculate(0.0); }),
                "null pointer result for object search : class Kestrava::TRevenueReport",
                "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
}
