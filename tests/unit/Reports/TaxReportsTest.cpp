// The tax reports: each series copies the account series of its name, weighted by the scope
// weight and divided by the money-unit factor (money), by 1e6 (volumes) or by nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibDecisionAnalysis/GenericCashflow/DirectTaxAccount/Brazil/DirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/IndirectTaxAccount/Brazil/IndirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"
#include "LibDeterministicAnalysis/DeterministicReport/Brazil/ConcessionTaxReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/Brazil/DirectTaxReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/Brazil/IndirectTaxReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/Brazil/OnerousAssignmentTaxReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/Brazil/ProductionSharingTaxReport.h"
#include "ReportTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// The scope weight applies to all three kinds, PLAIN included: a plain value of 15.5 in a period
// of weight 0.25 is expected as 3.875, even where the series is a rate, a count or a percentage.
enum class Scale { MONEY, VOLUME, PLAIN };

// One entry serves two checks: its position and name must match the report's series list, and the
// same name finds the source series in the account.
struct Line {
    const char* name;
    Scale scale;
};

// The reports' series in report order with their scaling.
const std::vector<Line> DIRECT_TAX_LINES = {{"directRevenue", Scale::MONEY},
                                            {"indirectTaxableRevenue", Scale::MONEY},
                                            {"indirectRevenuePartnership", Scale::MONEY},
                                            {"deductionIntangibleInvestmentExplorationPhase", Scale::MONEY},
                                            {"deductionIntangibleInvestmentProductionPhase", Scale::MONEY},
                                            {"deductionTangibleDepreciationExplorationPhase", Scale::MONEY},
                                            {"deductionTangibleDepreciationProductionPhase", Scale::MONEY},
                                            {"deductionInvestmentAbandonmentPhase", Scale::MONEY},
                                            {"deductionFixedOperationalCost", Scale::MONEY},
                                            {"deductionVariableOperationalCost", Scale::MONEY},
                                            {"deductionImportedGasVariableCost", Scale::MONEY},
                                            {"deductionResearchDevelopmentIncentive", Scale::MONEY},
                                            {"deductionLandSurfaceOwnerRoyalty", Scale::MONEY},
                                            {"deductionOtherGovernmentObligation", Scale::MONEY},
                                            {"deductionLocalContentPenalty", Scale::MONEY},
                                            {"deductionOtherTaxablePenalty", Scale::MONEY},
                                            {"deductionNonDepreciableContingentExpense", Scale::MONEY},
                                            {"deductionDepreciableContingentExpense", Scale::MONEY},
                                            {"deductionPetroleumTax", Scale::MONEY},
                                            {"deductionOtherIncomeTax", Scale::MONEY},
                                            {"deductionIndirectExpensePartnership", Scale::MONEY},
                                            {"corporateOperationalRevenue", Scale::MONEY},
                                            {"corporateOperationalExpense", Scale::MONEY},
                                            {"corporateSignatureBonusTaxBenefit", Scale::MONEY},
                                            {"corporateOperationalProfit", Scale::MONEY},
                                            {"corporateIncomeTaxLossCompensation", Scale::MONEY},
                                            {"corporateIncomeTaxLossBalance", Scale::MONEY},
                                            {"corporateIncomeTaxableProfit", Scale::MONEY},
                                            {"incrementalIncomeTaxableProfit", Scale::MONEY},
                                            {"incrementalIncomeTax", Scale::MONEY},
                                            {"incrementalSocialContributionTax", Scale::MONEY}};

// The entries are laid out two to a row and read across, then down. The position in the list is
// compared, so reformatting must keep that reading order.
const std::vector<Line> INDIRECT_TAX_LINES = {
    {"indirectTaxIpiPayment", Scale::MONEY},  {"indirectTaxPisCofinsPayment", Scale::MONEY},
    {"indirectTaxIcmsPayment", Scale::MONEY}, {"indirectTaxIcmsDifalPayment", Scale::MONEY},
    {"indirectTaxPayment", Scale::MONEY},     {"creditTaxRecovery", Scale::MONEY}};

// The deductions alternate intangible and tangible within each phase, unlike the direct tax list,
// which puts both intangible lines first, so the two lists cannot share a block. The kind cannot
// be read off the name either: fieldFiscalizedProductionVolumeMm3 is PLAIN and is not divided by
// 1e6, while the two Boe volumes are.
const std::vector<Line> CONCESSION_LINES = {{"energeticProducedOilVolumeBoe", Scale::VOLUME},
                                            {"energeticProducedGasVolumeBoe", Scale::VOLUME},
                                            {"oilGrossRevenue", Scale::MONEY},
                                            {"gasGrossRevenue", Scale::MONEY},
                                            {"incrementalGovernmentRoyaltyPayment", Scale::MONEY},
                                            {"incrementalLandSurfaceRentalPayment", Scale::MONEY},
                                            {"deductionIntangibleInvestmentExplorationPhase", Scale::MONEY},
                                            {"deductionTangibleDepreciationExplorationPhase", Scale::MONEY},
                                            {"deductionIntangibleInvestmentProductionPhase", Scale::MONEY},
                                            {"deductionTangibleDepreciationProductionPhase", Scale::MONEY},
                                            {"deductionProvisioningAbandonmentPhase", Scale::MONEY},
                                            {"deductionFixedOperationalCost", Scale::MONEY},
                                            {"deductionVariableOperationalCost", Scale::MONEY},
                                            {"deductionImportedGasVariableCost", Scale::MONEY},
                                            {"deductionNonDepreciableContingentExpense", Scale::MONEY},
                                            {"deductionDepreciableContingentExpense", Scale::MONEY},
                                            {"deductionResearchDevelopmentIncentive", Scale::MONEY},
                                            {"deductionLandSurfaceOwnerRoyalty", Scale::MONEY},
                                            {"deductionOtherGovernmentObligation", Scale::MONEY},
                                            {"deductionGovernmentRoyaltyPayment", Scale::MONEY},
                                            {"deductionOtherSpecialParticipation", Scale::MONEY},
                                            {"fieldFiscalizedProductionVolumeMm3", Scale::PLAIN},
                                            {"fieldProductionYearNumber", Scale::PLAIN},
                                            {"fieldSpecialParticipationTaxRate", Scale::PLAIN},
                                            {"fieldProductionGrossRevenue", Scale::MONEY},
                                            {"fieldDeductionSpecialParticipation", Scale::MONEY},
                                            {"fieldFiscalizedProductionNetRevenue", Scale::MONEY},
                                            {"fieldBalanceProductionNetRevenue", Scale::MONEY},
                                            {"fieldDeductionProductionNetRevenue", Scale::MONEY},
                                            {"fieldSpecialParticipationTaxBase", Scale::MONEY},
                                            {"fieldSpecialParticipationPayment", Scale::MONEY},
                                            {"incrementalSpecialParticipationPayment", Scale::MONEY}};

// PLAIN lines stand between MONEY lines here, for example fieldCostOilRecoveryPercentage between
// the recognized and the recovered cost oil. A line inserted in the report needs its entry at the
// same position, or the names from there on no longer match.
const std::vector<Line> PRODUCTION_SHARING_LINES = {{"energeticProducedOilVolumeBoe", Scale::VOLUME},
                                                    {"energeticProducedGasVolumeBoe", Scale::VOLUME},
                                                    {"oilGrossRevenue", Scale::MONEY},
                                                    {"gasGrossRevenue", Scale::MONEY},
                                                    {"recoveryInvestmentExplorationPhase", Scale::MONEY},
                                                    {"recoveryInvestmentProductionPhase", Scale::MONEY},
                                                    {"recoveryProvisioningAbandonmentPhase", Scale::MONEY},
                                                    {"recoveryFixedOperationalCost", Scale::MONEY},
                                                    {"recoveryVariableOperationalCost", Scale::MONEY},
                                                    {"recoveryImportedGasVariableCost", Scale::MONEY},
                                                    {"recoveryConsumedGasVariableCost", Scale::MONEY},
                                                    {"recoveryContingentExpense", Scale::MONEY},
                                                    {"recoveryIncreaseDeltaCostOil", Scale::MONEY},
                                                    {"recoveryDecreaseDeltaCostOil", Scale::MONEY},
                                                    {"producerWellsNumber", Scale::PLAIN},
                                                    {"fieldAverageWellProductionBopd", Scale::PLAIN},
                                                    {"fieldProfitOilGovernmentPercentage", Scale::PLAIN},
                                                    {"fieldProductionGrossRevenue", Scale::MONEY},
                                                    {"fieldGovernmentRoyaltyPayment", Scale::MONEY},
                                                    {"fieldCostOilExpenseRecognized", Scale::MONEY},
                                                    {"fieldCostOilRecoveryPercentage", Scale::PLAIN},
                                                    {"fieldCostOilEffectivelyRecovered", Scale::MONEY},
                                                    {"fieldCostOilAccumulatedBalance", Scale::MONEY},
                                                    {"fieldProfitOilProducionSharing", Scale::MONEY},
                                                    {"fieldProfitOilGovernmentPayment", Scale::MONEY},
                                                    {"incrementalGovernmentRoyaltyPayment", Scale::MONEY},
                                                    {"incrementalProfitOilGovernmentPayment", Scale::MONEY}};

// The error test below relies on this order too: it locks gasGrossRevenue and expects
// oilGrossRevenue, before it, to be calculated and fieldProductionGrossRevenue, after it, to be
// still zero.
const std::vector<Line> ONEROUS_ASSIGNMENT_LINES = {{"volumetricProducedOilVolumeBoe", Scale::VOLUME},
                                                    {"volumetricProducedGasVolumeBoe", Scale::VOLUME},
                                                    {"oilGrossRevenue", Scale::MONEY},
                                                    {"gasGrossRevenue", Scale::MONEY},
                                                    {"fieldProductionGrossRevenue", Scale::MONEY},
                                                    {"fieldGovernmentRoyaltyPayment", Scale::MONEY},
                                                    {"incrementalGovernmentRoyaltyPayment", Scale::MONEY}};

// Weight 0 must blank a period whatever its value, 0.25 must scale it and 1 must pass it through.
// In the first period all three kinds of scaling give zero, so the other two periods are the ones
// that tell them apart.
const std::vector<double> WEIGHTS = {0.0, 0.25, 1.0};
// The factor differs from the 1e6 used for volumes, so a line scaled as the wrong kind gives a
// different result: a weighted 3.875 becomes 0.003875 as money but 0.000003875 as a volume.
const std::vector<double> MONEY_FACTORS = {1000.0, 1000.0, 1000.0};

// Three yearly periods, weights 0, 0.25 and 1, money unit 1000; the cash flow holds the
// three petroleum tax accounts, and every series of each account a value of its own:
// series j holds (j + 1) * (3, 5, 7) + 0.5.
struct TTaxReportTree : TReportTree {
    // The expected values in this file are built from the first and third list passed to
    // setFrame(); the second, all ones, does not enter them. Each list has one entry for each of
    // the three periods.
    TTaxReportTree() : TReportTree(3, 2021) {
        setFrame(WEIGHTS, {1.0, 1.0, 1.0}, MONEY_FACTORS);
        // These calls have to come before the getChild() calls below, which look the accounts up
        // by type. The direct and indirect tax accounts have no such call here; the lookups count
        // on the cash flow holding them already.
        cashflow->ensureConcessionTaxAccount();
        cashflow->ensureOnerousAssignmentTaxAccount();
        cashflow->ensureProductionSharingTaxAccount();
        // The five account types are gathered through their common base, so one loop can number
        // the series of each.
        for (TAccountElement* account : std::vector<TAccountElement*>{
                 cashflow->getChild<Brazil::TDirectTaxAccount>(), cashflow->getChild<Brazil::TIndirectTaxAccount>(),
                 cashflow->getChild<Brazil::TConcessionTaxAccount>(),
                 cashflow->getChild<Brazil::TOnerousAssignmentTaxAccount>(),
                 cashflow->getChild<Brazil::TProductionSharingTaxAccount>()}) {
            // The numbering starts again for each account, so values are distinct within an
            // account, while series at the same position in two accounts hold the same numbers.
            double j = 1.0;
            // The position in the account's own list fixes the values: the first series holds 3.5,
            // 5.5, 7.5 and the third 9.5, 15.5, 21.5. The literals 15.5, 21.5 and 7.5 in the tests
            // below depend on it, so a series inserted ahead of those in the account changes what
            // they must be.
            for (TMathVectorProperty* series : account->getSeriesList()) {
                setSeries(*series, {3.0 * j + 0.5, 5.0 * j + 0.5, 7.0 * j + 0.5});
                j += 1.0;
            }
        }
    }
};

// Each report series: the expected name and, per period, the account series of that name
// scaled as its kind says: (a * w) / 1000, (a * w) / 1e6 or a * w.
template <class TReport, class TAccount>
void expectLines(TTaxReportTree& t, const std::string& tag, const std::vector<Line>& lines) {
    SCOPED_TRACE(tag);
    // The report type and the account type are separate template arguments and nothing ties them
    // together at compile time. A wrong pair shows up at run time, as a failed name lookup or as
    // differing values.
    auto* report = t.addReport<TReport>(tag);
    report->reset();
    report->calculate(12.5);  // the argument is not used
    // The source is read after the calculation, so the expected values hold as long as calculate()
    // leaves the account unchanged. The reset test below checks that for one series.
    const TAccount& account = *t.cashflow->getChild<TAccount>();
    const std::vector<TMathVectorProperty*> series = report->getSeriesList();
    // This has to be an ASSERT because the loop indexes the series by the position in lines. It
    // returns from this function alone, so the caller still goes on to the remaining reports.
    ASSERT_EQ(series.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].name);
        EXPECT_EQ(series[i]->getName(), lines[i].name);
        // The lookup goes by name, so the account may keep its series in another order than the
        // report.
        const TMathVectorProperty* source = account.findSeries(lines[i].name);
        // A missing source ends the check of this report here, before the pointer is dereferenced
        // in the period loop.
        ASSERT_NE(source, nullptr);
        std::vector<double> expected;
        for (std::size_t k = 0; k < 3; ++k) {
            // The weight is multiplied in before the division, the order in which the reports are
            // expected to work. Dividing the weight first could round differently in the last bit
            // and fail the exact comparison below.
            const double weighted = source->getValue()[k] * WEIGHTS[k];
            // For the third series of an account in the second period the weighted value is 15.5 *
            // 0.25 = 3.875. That gives 0.003875 as money, 0.000003875 as a volume and 3.875 as a
            // plain value.
            expected.push_back(lines[i].scale == Scale::MONEY    ? weighted / MONEY_FACTORS[k]
                               : lines[i].scale == Scale::VOLUME ? weighted / 1e6
                                                                 : weighted);
        }
        // The vectors are compared exactly, without a tolerance, so the length must be three as
        // well.
        EXPECT_EQ(valuesOf(*series[i]), expected);
    }
}

}  // namespace

// EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
TEST(TaxReports, TagsOfTheReports) {
    EXPECT_STREQ(getDefaultTag<Brazil::TDirectTaxReport>(), "directTaxReport");
    EXPECT_STREQ(getDefaultTag<Brazil::TIndirectTaxReport>(), "indirectTaxReport");
    EXPECT_STREQ(getDefaultTag<Brazil::TConcessionTaxReport>(), "concessionTaxReport");
    EXPECT_STREQ(getDefaultTag<Brazil::TProductionSharingTaxReport>(), "productionSharingTaxReport");
    EXPECT_STREQ(getDefaultTag<Brazil::TOnerousAssignmentTaxReport>(), "onerousAssignmentTaxReport");
}

// The five reports share one tree. That works because they read from the accounts and write to
// their own series, so no call disturbs the source values of the next.
TEST(TaxReports, EverySeriesCopiesItsAccountSeriesScaledByItsKind) {
    TTaxReportTree t;
    expectLines<Brazil::TDirectTaxReport, Brazil::TDirectTaxAccount>(t, "directTaxReport", DIRECT_TAX_LINES);
    expectLines<Brazil::TIndirectTaxReport, Brazil::TIndirectTaxAccount>(t, "indirectTaxReport", INDIRECT_TAX_LINES);
    expectLines<Brazil::TConcessionTaxReport, Brazil::TConcessionTaxAccount>(t, "concessionTaxReport",
                                                                             CONCESSION_LINES);
    expectLines<Brazil::TProductionSharingTaxReport, Brazil::TProductionSharingTaxAccount>(
        t, "productionSharingTaxReport", PRODUCTION_SHARING_LINES);
    expectLines<Brazil::TOnerousAssignmentTaxReport, Brazil::TOnerousAssignmentTaxAccount>(
        t, "onerousAssignmentTaxReport", ONEROUS_ASSIGNMENT_LINES);
}

// The zeros are checked straight after reset(), before any calculation, so they cannot be results
// of the zero weight in the first period.
TEST(TaxReports, ResetGivesZerosOfTheTimelineAndCalculateLeavesTheAccount) {
    TTaxReportTree t;
    auto* report = t.addReport<Brazil::TConcessionTaxReport>("concessionTaxReport");
    report->reset();
    for (const TMathVectorProperty* series : report->getSeriesList()) {
        EXPECT_EQ(valuesOf(*series), std::vector<double>(3, 0.0)) << series->getName();
    }
    const auto* account = t.cashflow->getChild<Brazil::TConcessionTaxAccount>();
    // valuesOf() is stored in a vector of its own, so the comparison after calculate() is against
    // the earlier numbers and not against the live series.
    const std::vector<double> before = valuesOf(account->oilGrossRevenue);
    report->calculate(0.0);
    EXPECT_EQ(valuesOf(account->oilGrossRevenue), before);
    // A second calculation overwrites the first, it does not add to it.
    report->calculate(0.0);
    // The account's oilGrossRevenue holds 9.5, 15.5, 21.5, its third series. Weight 0 blanks the
    // first period, the second gives 0.003875 and the third 0.0215; adding up two calculations
    // would give 0.00775 and 0.043 instead.
    EXPECT_EQ(valuesOf(report->oilGrossRevenue), (std::vector<double>{0.0, 15.5 * 0.25 / 1000.0, 21.5 / 1000.0}));
}

// Each block builds its own tree, so a locked series or shortened weights cannot carry over into
// another case.
TEST(TaxReports, Errors) {
    {
        // No account of the report's regime under the cash flow.
        TReportTree t;
        // The plain TReportTree is used because TTaxReportTree would add the production sharing
        // account in its constructor. The report needs no reset, since the account lookup fails
        // before any series matters.
        auto* report = t.addReport<Brazil::TProductionSharingTaxReport>("productionSharingTaxReport");
        expectError(exceptionOf([&] { report->calculate(0.0); }),
                    "null pointer result for object search : class Kestrava::Brazil::TProductionSharingTaxAccount",
                    "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
    }
    {
        // No cash flow above the container.
        TReportTree t;
        // The report is appended directly to the context instead of through addReport(), which
        // leaves it without a cash flow among its ancestors. The error then comes from the
        // report's own null check on the cash flow, with another message than a failed account
        // lookup.
        auto* report = appendNew<Brazil::TDirectTaxReport>(t.context, &t.document, "directTaxReport");
        expectError(exceptionOf([&] { report->calculate(0.0); }), "pointer with null memory address",
                    "SourceCode\\LibDeterministicAnalysis\\DeterministicReport\\Brazil\\DirectTaxReport", 22,
                    "pGenericCashflow == nullptr");
    }
    {
        TTaxReportTree t;
        auto* report = t.addReport<Brazil::TOnerousAssignmentTaxReport>("onerousAssignmentTaxReport");
        // The reset supplies the zeros that the series after the locked one are compared with
        // further down.
        report->reset();
        report->gasGrossRevenue.setLocked(true);
        // The series are filled one after another in report order, so the exception leaves the
        // report half calculated: nothing is rolled back.
        EXPECT_EQ(runtimeErrorOf([&] { report->calculate(0.0); }), "Cannot modify a locked property.");
        // The series before the locked one are complete, those after it untouched.
        EXPECT_EQ(valuesOf(report->oilGrossRevenue)[2], 21.5 / 1000.0);
        // fieldProductionGrossRevenue comes right after the locked series in the report, so its
        // zeros show that the calculation stopped there.
        EXPECT_EQ(valuesOf(report->fieldProductionGrossRevenue), std::vector<double>(3, 0.0));
        // The lock has to go before the next cases, otherwise it could still stop a calculation
        // that is meant to fail on a vector length.
        report->gasGrossRevenue.setLocked(false);
        // Weights shorter than the series: a size error, never a read past their end.
        t.document.setEvaluationWeights(TMathVector{1.0});
        // One weight meets series of three values. The operator named in the message tells that
        // the weighting step failed, not the division by the money factor.
        EXPECT_EQ(runtimeErrorOf([&] { report->calculate(0.0); }), "size mismatch in operator *=");
        // The full weights are put back and the money factors cut to one entry, so the weighting
        // succeeds and the division is the step that fails.
        t.setFrame(WEIGHTS, {1.0, 1.0, 1.0}, {1000.0});
        EXPECT_EQ(runtimeErrorOf([&] { report->calculate(0.0); }), "size mismatch in operator /=");
        // The volume lines need no money-unit factor, the money lines stop at the first one.
        EXPECT_EQ(valuesOf(report->volumetricProducedOilVolumeBoe)[2], 7.5 / 1e6);
    }
}
