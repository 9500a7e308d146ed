// The project pipeline and the aggregation of the levels on the base input (four yearly
// periods 2020-2023, US dollars): block B1 (bonus 10 signed 2020-06-01, share 0.5), field F1
// (share 0.8), production project P1 and exploration project P2. Figures worked out by hand.

#include <gtest/gtest.h>

#include "DeterministicInput.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/DirectTaxAccount/Brazil/DirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/Brazil/IncomeTaxRegime.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "LibDeterministicAnalysis/ProjectCashflow/Brazil/DirectTaxWrapper.h"
#include "LibDeterministicAnalysis/ProjectCashflow/PetroleumTaxWraper.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "LibDeterministicAnalysis/ProjectCashflow/RevenueWrapper.h"
#include "ModelTree.h"

using namespace KestravaTest;

namespace {

constexpr double B = 6.28981;  // barrels per cubic metre
// P1 produces 10 m3/d from 2020-07-01 to 2023-12-31: 184 days in 2020, 365 in each later year.
const std::vector<double> P1_DAYS = {184, 365, 365, 365};

std::vector<double> p1Barrels(double share = 1.0) {
    std::vector<double> v;
    for (double d : P1_DAYS) {
        v.push_back(10.0 * d * B * share);
    }
    return v;
}

// direct revenue = barrels * 50 USD (the price given for 2020 fills the later periods)
std::vector<double> p1Revenue(double share = 1.0) {
    std::vector<double> v;
    for (double d : P1_DAYS) {
        v.push_back(10.0 * d * B * 50.0 * share);
    }
    return v;
}

std::vector<double> minus(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> v;
    for (std::size_t i = 0; i < a.size(); ++i) {
        v.push_back(a[i] - b[i]);
    }
    return v;
}

// expense + the petroleum and income taxes the project was charged (the tax figures
// themselves are worked out in the fiscal regime tests).
std::vector<double> plusTaxes(std::vector<double> expense, const TProjectCashflow& project) {
    for (std::size_t i = 0; i < expense.size(); ++i) {
        expense[i] += project.petroleumTaxPayment.getValue()[i] + project.incomeTaxPayment.getValue()[i];
    }
    return expense;
}

}  // namespace

TEST(ProjectPipeline, ProductionAndExplorationProjectsWithoutPartnership) {
    TImported tree(readFixture("deterministic-base.xml"));
    tree.run();
    auto* p1 = tree.find<TProjectCashflow>("P1");
    auto* p2 = tree.find<TProjectCashflow>("P2");

    EXPECT_TRUE(nearSeries(p1Barrels(), p1->producedOilVolumeBbl.getValue()));
    EXPECT_TRUE(nearSeries(p1Barrels(), p1->volumetricProducedTotalVolumeBoe.getValue()));
    EXPECT_TRUE(nearSeries(p1Revenue(), p1->directRevenue.getValue()));
    EXPECT_TRUE(nearSeries(p1Revenue(), p1->totalRevenue.getValue()));
    EXPECT_TRUE(nearSeries({1000, 0, 0, 0}, p1->investmentProductionPhase.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, p1->investmentExplorationPhase.getValue()));
    EXPECT_TRUE(nearSeries({100, 100, 100, 100}, p1->operationalCost.getValue()));
    EXPECT_TRUE(nearSeries({5, 0, 0, 0}, p1->otherExpenses.getValue()));
    // The royalty: 0.1 x the gross revenue (reference price 50 = market price, nothing lost).
    EXPECT_TRUE(nearSeries(p1Revenue(0.1), p1->petroleumTaxPayment.getValue()));
    // total expense = 1000 + 100 + 5 in 2020, then the fixed opex 100, and the taxes
    const std::vector<double> p1Expense = plusTaxes({1105, 100, 100, 100}, *p1);
    EXPECT_TRUE(nearSeries(p1Expense, p1->totalExpense.getValue()));
    EXPECT_TRUE(nearSeries(minus(p1Revenue(), p1Expense), p1->netCashflow.getValue()));

    // The exploration project: intangible 200 (2020) and tangible 300 (2021) in the exploration phase.
    EXPECT_TRUE(nearSeries({200, 300, 0, 0}, p2->investmentExplorationPhase.getValue()));
    const std::vector<double> p2Expense = plusTaxes({200, 300, 0, 0}, *p2);
    EXPECT_TRUE(nearSeries(minus({0, 0, 0, 0}, p2Expense), p2->netCashflow.getValue()));

    // Direct tax base: P1 deducts its intangible 1000, its fixed opex and the obligation 5;
    // P2 its intangible 200 and the given depreciation 30, 30 of its tangible item.
    const auto* d1 = p1->getChild<Brazil::TDirectTaxAccount>();
    EXPECT_TRUE(nearSeries(p1Revenue(), d1->directRevenue.getValue()));
    EXPECT_TRUE(nearSeries({1000, 0, 0, 0}, d1->deductionIntangibleInvestmentProductionPhase.getValue()));
    EXPECT_TRUE(nearSeries({100, 100, 100, 100}, d1->deductionFixedOperationalCost.getValue()));
    EXPECT_TRUE(nearSeries({5, 0, 0, 0}, d1->deductionOtherGovernmentObligation.getValue()));
    const auto* d2 = p2->getChild<Brazil::TDirectTaxAccount>();
    EXPECT_TRUE(nearSeries({200, 0, 0, 0}, d2->deductionIntangibleInvestmentExplorationPhase.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 30, 30}, d2->deductionTangibleDepreciationExplorationPhase.getValue()));

    // Field = P1 + P2; block = field with the bonus 10 of 2020; portfolio = block.
    const std::vector<double> fieldNet = minus(minus(p1Revenue(), p1Expense), p2Expense);
    EXPECT_TRUE(nearSeries(fieldNet, tree.find("F1")->netCashflow.getValue()));
    auto* block = tree.find("B1");
    EXPECT_TRUE(nearSeries({10, 0, 0, 0}, block->investmentSignatureBonus.getValue()));
    EXPECT_TRUE(nearSeries(plusTaxes(plusTaxes({1315, 400, 100, 100}, *p1), *p2), block->totalExpense.getValue()));
    EXPECT_TRUE(nearSeries(minus(fieldNet, {10, 0, 0, 0}), block->netCashflow.getValue()));
    auto* portfolio = tree.find<TPortfolioCashflow>("PF");
    EXPECT_TRUE(nearSeries(minus(fieldNet, {10, 0, 0, 0}), portfolio->netCashflow.getValue()));
    EXPECT_TRUE(nearSeries(p1Revenue(), portfolio->getChild<TRevenueAccount>()->oilDirectRevenue.getValue()));

    // The income tax regime saw the block's bonus and P1's production.
    const auto* incomeTax = portfolio->getChild<Brazil::TIncomeTaxRegime>();
    EXPECT_TRUE(nearSeries({10, 0, 0, 0}, incomeTax->m_signatureBonus));
    EXPECT_TRUE(nearSeries(p1Barrels(), incomeTax->m_volumetricProduction));
}

TEST(ProjectPipeline, WorkingInterestAndPartnershipModes) {
    // Block share 0.75, field share 0.8: the projects' share is 0.6 (mode 1) or 1 - 0.6 = 0.4
    // (mode 2); the block's bonus 10 is scaled by 0.75 or 0.25. P1 has the partnership inputs
    // 7 (revenue) and 3 (expense) in 2020.
    struct Case {
        int mode;
        double projectShare;
        double bonusShare;
        double partnershipRevenue;
        double partnershipExpense;
    };
    const Case cases[] = {{1, 0.75 * 0.8, 0.75, 7, 3}, {2, 1.0 - 0.75 * 0.8, 1.0 - 0.75, 3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TImported tree(
            applyEdits(readFixture("deterministic-base.xml"),
                       {{"<partnershipAnalysisEnumValue value=\"0\"/>",
                         "<partnershipAnalysisEnumValue value=\"" + std::to_string(c.mode) + "\"/>"},
                        {"<data date=\"2020-01-01\" value=\"0.5\"/><data date=\"2021-01-01\" value=\"0.5\"/>\n"
                         "          <data date=\"2022-01-01\" value=\"0.5\"/><data date=\"2023-01-01\" value=\"0.5\"/>",
                         "<data date=\"2020-01-01\" value=\"0.75\"/><data date=\"2021-01-01\" value=\"0.75\"/>"
                         "<data date=\"2022-01-01\" value=\"0.75\"/><data date=\"2023-01-01\" value=\"0.75\"/>"},
                        {"</oilRevenueItem>", "</oilRevenueItem>" + yearlySeries("indirectRevenuePartnership", {7})},
                        {"<otherGovernmentObligation>",
                         yearlySeries("indirectExpensePartnership", {3}) + "<otherGovernmentObligation>"}}));
        tree.run();
        auto* p1 = tree.find<TProjectCashflow>("P1");
        const double s = c.projectShare;
        EXPECT_TRUE(nearSeries(p1Revenue(s), p1->directRevenue.getValue()));
        EXPECT_TRUE(nearSeries({1000 * s, 0, 0, 0}, p1->investmentProductionPhase.getValue()));
        // The partnership series come unscaled, exchanged in mode 2.
        EXPECT_TRUE(nearSeries({c.partnershipRevenue, 0, 0, 0}, p1->indirectRevenue.getValue()));
        EXPECT_TRUE(nearSeries({5 * s + c.partnershipExpense, 0, 0, 0}, p1->otherExpenses.getValue()));
        const auto* d1 = p1->getChild<Brazil::TDirectTaxAccount>();
        EXPECT_TRUE(nearSeries({c.partnershipRevenue, 0, 0, 0}, d1->indirectRevenuePartnership.getValue()));
        EXPECT_TRUE(nearSeries({c.partnershipExpense, 0, 0, 0}, d1->deductionIndirectExpensePartnership.getValue()));
        EXPECT_TRUE(nearSeries(p1Revenue(s), d1->directRevenue.getValue()));
        // total revenue = s * direct + partnership; total expense = s * (1105, 100, ...) + partnership
        std::vector<double> revenue = p1Revenue(s);
        revenue[0] += c.partnershipRevenue;
        EXPECT_TRUE(nearSeries(revenue, p1->totalRevenue.getValue()));
        EXPECT_TRUE(nearSeries(plusTaxes({1105 * s + c.partnershipExpense, 100 * s, 100 * s, 100 * s}, *p1),
                               p1->totalExpense.getValue()));
        // The royalty is charged on the whole field and scaled with the project.
        EXPECT_TRUE(nearSeries(p1Revenue(0.1 * s), p1->petroleumTaxPayment.getValue()));

        auto* block = tree.find("B1");
        EXPECT_TRUE(nearSeries({10 * c.bonusShare, 0, 0, 0}, block->investmentSignatureBonus.getValue()));
        const auto* incomeTax = tree.find<TPortfolioCashflow>("PF")->getChild<Brazil::TIncomeTaxRegime>();
        EXPECT_TRUE(nearSeries({10 * c.bonusShare, 0, 0, 0}, incomeTax->m_signatureBonus));
        EXPECT_TRUE(nearSeries(p1Barrels(s), incomeTax->m_volumetricProduction));
        // The exploration project is scaled too: its investments 200, 300.
        EXPECT_TRUE(nearSeries({200 * s, 300 * s, 0, 0}, tree.find("P2")->investmentExplorationPhase.getValue()));
    }
}

TEST(ProjectPipeline, PartnershipWithoutPartnershipInputsTakesZeros) {
    TImported tree(
        applyEdits(readFixture("deterministic-base.xml"),
                   {{"<partnershipAnalysisEnumValue value=\"0\"/>", "<partnershipAnalysisEnumValue value=\"2\"/>"}}));
    tree.run();
    auto* p1 = tree.find<TProjectCashflow>("P1");
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, p1->indirectRevenue.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, p1->getChild<TExpenseAccount>()->indirectExpensePartnership.getValue()));
    EXPECT_TRUE(nearSeries(p1Revenue(1.0 - 0.4), p1->totalRevenue.getValue()));
}

TEST(ProjectPipeline, PartnershipSeriesAreZeroWithoutPartnershipAnalysis) {
    TImported tree(
        applyEdits(readFixture("deterministic-base.xml"),
                   {{"</oilRevenueItem>", "</oilRevenueItem>" + yearlySeries("indirectRevenuePartnership", {7})}}));
    tree.run();
    auto* p1 = tree.find<TProjectCashflow>("P1");
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, p1->indirectRevenue.getValue()));
    EXPECT_TRUE(nearSeries(p1Revenue(), p1->totalRevenue.getValue()));
}

TEST(ProjectPipeline, RepeatedRunsGiveTheSameSeries) {
    TImported tree(readFixture("deterministic-base.xml"));
    tree.run();
    const std::vector<double> first = valuesOf(tree.find("PF")->netCashflow);
    tree.run();
    EXPECT_EQ(first, valuesOf(tree.find("PF")->netCashflow));
}

TEST(ProjectPipeline, SignatureOutsideTheTimeFrameGivesNoBonus) {
    // The bonus is placed only in a period holding the signature date; the field's declaration
    // date moves with it so that the input stays valid.
    TImported tree(applyEdits(readFixture("deterministic-base.xml"),
                              {{"<signatureDate date=\"2020-06-01\"/>", "<signatureDate date=\"2019-06-01\"/>"}}));
    tree.run();
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, tree.find("B1")->investmentSignatureBonus.getValue()));
    const auto* incomeTax = tree.find<TPortfolioCashflow>("PF")->getChild<Brazil::TIncomeTaxRegime>();
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, incomeTax->m_signatureBonus));
}

TEST(ProjectPipeline, UnitsOfProductionWithoutProductionDeductsTheNetCostOfAnExplorationProject) {
    // P2 produces nothing: its tangible item of method 2 deducts its net cost 300 when spent.
    TImported tree(applyEdits(readFixture("deterministic-base.xml"),
                              {{"<depreciationMethod value=\"0\"/>", "<depreciationMethod value=\"2\"/>"}}));
    tree.run();
    const auto* d2 = tree.find("P2")->getChild<Brazil::TDirectTaxAccount>();
    EXPECT_TRUE(nearSeries({0, 300, 0, 0}, d2->deductionTangibleDepreciationExplorationPhase.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, d2->m_unitOfProductionBase));
}

TEST(ProjectPipeline, WrapperChecksRaiseTheirErrors) {
    const std::string wrappers = "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\";
    {
        // A depreciation method outside 0..2 (the reader refuses it; set here on the tree).
        TImported tree(readFixture("deterministic-base.xml"));
        tree.find("P2")->getChild<TCapexAccount>()->getChild<TTangibleCapexItem>()->depreciationMethod.assignInput(3);
        expectError(exceptionOf([&] { tree.run(); }), "internal property value out of range",
                    wrappers + "Brazil\\DirectTaxWrapper", 385, "");
    }
    {
        // A signature bonus in a project's capex account.
        TImported tree(readFixture("deterministic-base.xml"));
        tree.find("P1")->getChild<TCapexAccount>()->investmentSignatureBonus.setInput(TMathVector{5, 0, 0, 0});
        expectError(exceptionOf([&] { tree.run(); }), "misuse of the variable: investmentSignatureBonus",
                    wrappers + "CapexWrapper", 54, "m_pCapexAccount->investmentSignatureBonus.sum() != 0");
    }
    {
        // +5 and -5 sum to exactly 0: accepted.
        TImported tree(readFixture("deterministic-base.xml"));
        tree.find("P1")->getChild<TCapexAccount>()->investmentSignatureBonus.setInput(TMathVector{5, -5, 0, 0});
        EXPECT_NO_THROW(tree.run());
    }
    {
        // The dispatch matches the exact account type only.
        class TDerivedAccount : public Brazil::TConcessionTaxAccount {
        public:
            using Brazil::TConcessionTaxAccount::TConcessionTaxAccount;
        };
        TDeterministicDocument document("d");
        TDerivedAccount account(&document, "concessionTaxAccount");
        expectError(exceptionOf([&] { TPetroleumTaxWrapper(&account).calculate(); }),
                    "pointer with invalid memory address", wrappers + "PetroleumTaxWraper", 55, "");
        expectError(exceptionOf([&] { TPetroleumTaxWrapper(nullptr); }), "pointer with null memory address",
                    wrappers + "PetroleumTaxWraper", 25, "m_pPetroleumTaxAccount == nullptr");
        expectError(exceptionOf([&] { TRevenueWrapper(nullptr); }), "pointer with null memory address",
                    wrappers + "RevenueWrapper", 30, "m_pRevenueAccount == nullptr");
        expectError(exceptionOf([&] { Brazil::TDirectTaxWrapper(nullptr); }), "pointer with null memory address",
                    wrappers + "Brazil\\DirectTaxWrapper", 51, "m_pDirectTaxAccount == nullptr");
    }
}
