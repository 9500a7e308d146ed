// The concession and onerous-assignment project tax wrappers: the project series of the
// petroleum tax accounts (production, gross revenues and the special-participation
// deductions by item kind, flag and depreciation method), the units-of-production base, and
// their errors.

#include <gtest/gtest.h>

#include "DeterministicInput.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/DirectTaxAccount/Brazil/DirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ContingentExpenseItem.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/ProjectCashflow/Brazil/ConcessionTaxWrapper.h"
#include "LibDeterministicAnalysis/ProjectCashflow/Brazil/OnerousAssignmentTaxWrapper.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "ModelTree.h"

using namespace KestravaTest;
using namespace Kestrava::Brazil;

namespace {

constexpr double B = 6.28981;  // barrels per cubic metre
const char* const WRAPPER_SOURCE =
    "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\Brazil\\ConcessionTaxWrapper";
const std::string PETROLEUM_FLAG = "<enableDeductionPetroleumTax value=\"1\"/>";

// The base input with items for every deduction. P1 (production, operation 2020-07-01 to
// 2023-12-31): its intangible 1000 with the petroleum flag, an intangible 77 without it, a
// tangible 100 (2020) by units of production, an abandonment 400 less a credit of 40 (2023),
// the fixed opex 100 a year, a variable opex 50 a year less a credit of 5 (2020), a
// contingent expense 100 (2020) with a given depreciation 10, 10 (2021-2022), the obligation
// 5 (2020). P2 (exploration, no production): its intangible 200 and its tangible with the
// depreciation 30, 30 flagged, and a tangible 300 (2021) by units of production.
// Land-owner royalty rate 0.01.
std::string wrapperInput() {
    return applyEdits(
        readFixture("deterministic-base.xml"),
        {{"<governmentRoyaltyRate value=\"0.1\"/>",
          "<governmentRoyaltyRate value=\"0.1\"/><landSurfaceOwnerRoyaltyRate value=\"0.01\"/>"},
         {"<expectedValue><data date=\"2020-01-01\" value=\"200\"/></expectedValue>",
          "<expectedValue><data date=\"2020-01-01\" value=\"200\"/></expectedValue>" + PETROLEUM_FLAG},
         {"<depreciationMethod value=\"0\"/>", "<depreciationMethod value=\"0\"/>" + PETROLEUM_FLAG},
         {"</tangibleCapexItem>", "</tangibleCapexItem><tangibleCapexItem><depreciationMethod value=\"2\"/>" +
                                      yearlySeries("expectedValue", {0, 300}) + PETROLEUM_FLAG +
                                      "</tangibleCapexItem>"},
         {"<expectedValue><data date=\"2020-01-01\" value=\"1000\"/></expectedValue>",
          "<expectedValue><data date=\"2020-01-01\" value=\"1000\"/></expectedValue>" + PETROLEUM_FLAG},
         {"</intangibleCapexItem>",
          "</intangibleCapexItem><intangibleCapexItem>" + yearlySeries("expectedValue", {77}) +
              "<enableDeductionIncomeTax value=\"1\"/></intangibleCapexItem>"
              "<tangibleCapexItem><depreciationMethod value=\"2\"/>" +
              yearlySeries("expectedValue", {100}) + PETROLEUM_FLAG + "</tangibleCapexItem><abandonmentCapexItem>" +
              yearlySeries("expectedValue", {0, 0, 0, 400}) + yearlySeries("creditTaxRecovery", {0, 0, 0, 40}) +
              PETROLEUM_FLAG + "</abandonmentCapexItem>"},
         {"</fixedOpexItem>", PETROLEUM_FLAG + "</fixedOpexItem><variableOpexItem>" +
                                  yearlySeries("expectedValue", {50, 50, 50, 50}) +
                                  yearlySeries("creditTaxRecovery", {5}) + PETROLEUM_FLAG + "</variableOpexItem>"},
         {"<expenseAccount>", "<expenseAccount><contingentExpenseItem><usefulLife value=\"5\"/>" +
                                  yearlySeries("expectedValue", {100}) + yearlySeries("depreciation", {0, 10, 10}) +
                                  PETROLEUM_FLAG + "</contingentExpenseItem>"}});
}

std::vector<double> scaled(const std::vector<double>& v, double factor) {
    std::vector<double> result;
    for (double x : v) {
        result.push_back(x * factor);
    }
    return result;
}

}  // namespace

TEST(ProjectTaxWrappers, ConcessionDeductionsOfAProductionProject) {
    TImported tree(wrapperInput());
    tree.run();
    auto* project = tree.find<TProjectCashflow>("P1");
    const auto* a = project->getChild<TConcessionTaxAccount>();
    const auto* revenue = project->getChild<TRevenueAccount>();
    // P1 produces 10 m3/d on 184, 365, 365, 365 days; gross revenue at 50 USD a barrel.
    const std::vector<double> barrels = {10 * 184 * B, 10 * 365 * B, 10 * 365 * B, 10 * 365 * B};
    EXPECT_TRUE(nearSeries(barrels, a->energeticProducedOilVolumeBoe.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, a->energeticProducedGasVolumeBoe.getValue()));
    EXPECT_TRUE(nearSeries(scaled(barrels, 50), a->oilGrossRevenue.getValue()));
    EXPECT_TRUE(nearSeries(valuesOf(revenue->gasGrossRevenue), a->gasGrossRevenue.getValue()));

    // Only the flagged intangible (the 77 deducts only from the income tax base).
    EXPECT_TRUE(nearSeries({1000, 0, 0, 0}, a->deductionIntangibleInvestmentProductionPhase.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, a->deductionIntangibleInvestmentExplorationPhase.getValue()));
    EXPECT_TRUE(
        nearSeries({1077, 0, 0, 0},
                   project->getChild<TDirectTaxAccount>()->deductionIntangibleInvestmentProductionPhase.getValue()));
    // Units of production on the field's production in P1's producing periods (P1's own, as
    // it is calculated first): shares 184/1279, 365/1095, 365/730 of the remaining production,
    // times 2.5 from 2018 on and at most 1: 100 x 460/1279, then 5/6 of the rest, then the rest.
    EXPECT_TRUE(nearSeries(barrels, a->m_unitOfProductionBase));
    const double rest = 100.0 * 819.0 / 1279.0;
    EXPECT_TRUE(nearSeries({46000.0 / 1279.0, rest * 5 / 6, rest / 6, 0},
                           a->deductionTangibleDepreciationProductionPhase.getValue()));
    // The abandonment 400 - 40 of 2023 provisioned by day from 2020-07-01 to 2022-12-31 (914 days).
    EXPECT_TRUE(nearSeries({360.0 * 184 / 914, 360.0 * 365 / 914, 360.0 * 365 / 914, 0},
                           a->deductionProvisioningAbandonmentPhase.getValue()));
    EXPECT_TRUE(nearSeries({100, 100, 100, 100}, a->deductionFixedOperationalCost.getValue()));
    EXPECT_TRUE(nearSeries({45, 50, 50, 50}, a->deductionVariableOperationalCost.getValue()));
    // The contingent expense as incurred and, as well, its depreciation.
    EXPECT_TRUE(nearSeries({100, 0, 0, 0}, a->deductionNonDepreciableContingentExpense.getValue()));
    EXPECT_TRUE(nearSeries({0, 10, 10, 0}, a->deductionDepreciableContingentExpense.getValue()));
    // The expense account's charges and obligations, and the royalty the regime deducts.
    EXPECT_TRUE(nearSeries(scaled(barrels, 50 * 0.01), a->deductionLandSurfaceOwnerRoyalty.getValue()));
    EXPECT_TRUE(nearSeries(valuesOf(*project->getChild<TExpenseAccount>()->findSeries("landSurfaceOwnerRoyalty")),
                           a->deductionLandSurfaceOwnerRoyalty.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, a->deductionResearchDevelopmentIncentive.getValue()));
    EXPECT_TRUE(nearSeries({5, 0, 0, 0}, a->deductionOtherGovernmentObligation.getValue()));
    EXPECT_TRUE(nearSeries(scaled(barrels, 50 * 0.1), a->deductionGovernmentRoyaltyPayment.getValue()));
}

TEST(ProjectTaxWrappers, ConcessionDeductionsOfAnExplorationProject) {
    // P2 produces nothing: its units-of-production tangible is deducted when spent; its
    // given depreciation is taken as it stands; no abandonment or production deduction.
    TImported tree(wrapperInput());
    tree.run();
    const auto* a = tree.find("P2")->getChild<TConcessionTaxAccount>();
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, a->m_unitOfProductionBase));
    EXPECT_TRUE(nearSeries({200, 0, 0, 0}, a->deductionIntangibleInvestmentExplorationPhase.getValue()));
    EXPECT_TRUE(nearSeries({0, 300, 30, 30}, a->deductionTangibleDepreciationExplorationPhase.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, a->deductionTangibleDepreciationProductionPhase.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, a->deductionProvisioningAbandonmentPhase.getValue()));

    // The field's special-participation deductions are the fifteen series of both projects.
    const auto* p1 = tree.find("P1")->getChild<TConcessionTaxAccount>();
    std::vector<double> total(4, 0.0);
    for (const TConcessionTaxAccount* account : {p1, a}) {
        const auto& series = account->getSeriesList();
        for (std::size_t k = 4; k < 19; ++k) {
            for (std::size_t i = 0; i < 4; ++i) {
                total[i] += series[k]->getValue()[i];
            }
        }
    }
    EXPECT_TRUE(nearSeries(total, a->fieldDeductionSpecialParticipation.getValue()));
}

TEST(ProjectTaxWrappers, UnitOfProductionBaseIsTheFieldsProductionInTheProjectsProducingPeriods) {
    // P2 becomes a production project producing 10 m3/d from 2022 on: its base holds the
    // field's production (P1 + P2) in 2022 and 2023 only.
    const std::string input = applyEdits(
        readFixture("deterministic-base.xml"),
        {{"<projectEnumValue value=\"1\"/>",
          "<projectEnumValue value=\"3\"/><operationBeginDate date=\"2022-01-01\"/>"
          "<operationLastDate date=\"2024-01-01\"/>"},
         {"<capexAccount>\n            <intangibleCapexItem>\n              <expectedValue><data date=\"2020-01-01\" "
          "value=\"200\"/>",
          "<revenueAccount><oilRevenueItem>" + yearlySeries("oilMarketPrice", {50}) +
              yearlySeries("oilReferencePrice", {50}) + yearlySeries("producedOilRate", {0, 0, 10, 10}) +
              "</oilRevenueItem></revenueAccount><capexAccount><intangibleCapexItem><expectedValue><data "
              "date=\"2020-01-01\" value=\"200\"/>"}});
    TImported tree(input);
    tree.run();
    EXPECT_TRUE(nearSeries({0, 0, 20 * 365 * B, 20 * 365 * B},
                           tree.find("P2")->getChild<TConcessionTaxAccount>()->m_unitOfProductionBase));
}

TEST(ProjectTaxWrappers, OnerousAssignmentCopiesProductionAndGrossRevenueOnly) {
    TImported tree(applyEdits(readFixture("deterministic-base.xml"),
                              {{"<concessionTaxRegime>", "<onerousAssignmentTaxRegime>"},
                               {"</concessionTaxRegime>", "</onerousAssignmentTaxRegime>"}}));
    tree.run();
    auto* project = tree.find<TProjectCashflow>("P1");
    const auto* a = project->getChild<TOnerousAssignmentTaxAccount>();
    const auto* revenue = project->getChild<TRevenueAccount>();
    const std::vector<double> barrels = {10 * 184 * B, 10 * 365 * B, 10 * 365 * B, 10 * 365 * B};
    EXPECT_TRUE(nearSeries(barrels, a->volumetricProducedOilVolumeBoe.getValue()));
    EXPECT_TRUE(
        nearSeries(valuesOf(revenue->volumetricProducedGasVolumeBoe), a->volumetricProducedGasVolumeBoe.getValue()));
    EXPECT_TRUE(nearSeries(scaled(barrels, 50), a->oilGrossRevenue.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, a->gasGrossRevenue.getValue()));
    // The regime's royalty 0.1 x gross revenue, the field's series and the tax payment.
    EXPECT_TRUE(nearSeries(scaled(barrels, 5), a->incrementalGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(nearSeries(scaled(barrels, 5), a->fieldGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(nearSeries(scaled(barrels, 5), project->petroleumTaxPayment.getValue()));
    // The regime accumulates the field's volumetric production as the other regimes do, so
    // the income-tax units-of-production base is the same as under a concession.
    EXPECT_TRUE(nearSeries(barrels, project->getChild<TDirectTaxAccount>()->m_unitOfProductionBase));
}

TEST(ProjectTaxWrappers, ErrorsOfTheConcessionWrapper) {
    struct Case {
        const char* project;
        const char* item;  // "tangible" or "contingent"
        int line;
    };
    // A depreciation method outside 0 to 2 on a flagged item: exploration, production,
    // contingent expense.
    for (const Case& c : {Case{"P2", "tangible", 315}, Case{"P1", "tangible", 358}, Case{"P1", "contingent", 501}}) {
        SCOPED_TRACE(c.line);
        TImported tree(wrapperInput());
        auto* project = tree.find(c.project);
        if (std::string(c.item) == "tangible") {
            project->getChild<TCapexAccount>()->getChild<TTangibleCapexItem>()->depreciationMethod.setInput(3);
        } else {
            project->getChild<TExpenseAccount>()->getChild<TContingentExpenseItem>()->depreciationMethod.setInput(3);
        }
        expectError(exceptionOf([&] { tree.run(); }), "internal property value out of range", WRAPPER_SOURCE, c.line,
                    "");
    }
    {
        // A concession account in a block under another regime.
        TImported tree(applyEdits(readFixture("deterministic-base.xml"),
                                  {{"<concessionTaxRegime>", "<onerousAssignmentTaxRegime>"},
                                   {"</concessionTaxRegime>", "</onerousAssignmentTaxRegime>"}}));
        tree.run();
        auto* account = appendNew<TConcessionTaxAccount>(tree.find("P1"), &tree.document, "concessionTaxAccount");
        account->reset();
        expectError(exceptionOf([&] { TConcessionTaxWrapper(account).calculate(); }),
                    "pointer with null memory address", WRAPPER_SOURCE, 150, "pConcessionTaxRegime == nullptr");
    }
    expectError(exceptionOf([&] { TConcessionTaxWrapper(nullptr); }), "pointer with null memory address",
                WRAPPER_SOURCE, 40, "m_pConcessionTaxAccount == nullptr");
    expectError(exceptionOf([&] { TOnerousAssignmentTaxWrapper(nullptr); }), "pointer with null memory address",
                "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\Brazil\\OnerousAssignmentTaxWrapper", 24,
                "m_pOnerousAssignmentTaxAccount == nullptr");
}
