// The answer of a deterministic analysis: its structure, element by element, its number
// format, and the figures of a small input worked out from the inputs; every example
// answered completely.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "AnswerTree.h"
#include "CommaDecimalLocale.h"
#include "DeterministicInput.h"
#include "LibDeterministicAnalysis/DeterministicReport/DeterministicAnalysisReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/NominalCashflowReport.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "ReportTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

using TNames = std::vector<std::string>;

// The name lists are compared as whole vectors, so they fix spelling, number and order of the
// elements: a series added to a report, or moved within it, must be added or moved here as well.
const TNames REVENUE_SERIES = {"oilDirectRevenue",           "gasDirectRevenue",       "lngDirectRevenue",
                               "lpgDirectRevenue",           "c5plusDirectRevenue",    "nglDirectRevenue",
                               "otherDirectRevenue",         "indirectTaxableRevenue", "indirectNonTaxableRevenue",
                               "indirectRevenuePartnership", "totalDirectRevenue",     "totalIndirectRevenue"};
// The residual value is split by phase here, whereas the nominal report carries a single
// residualValue series.
const TNames CAPEX_SERIES = {"investmentSignatureBonus",      "investmentExplorationPhase",
                             "investmentProductionPhase",     "investmentAbandonmentPhase",
                             "residualValueExplorationPhase", "residualValueProductionPhase"};
const TNames OPEX_SERIES = {"fixedOperationalCost", "variableOperationalCost", "importedGasVariableCost"};
const TNames EXPENSE_SERIES = {
    "researchDevelopmentIncentive", "landSurfaceOwnerRoyalty",        "otherGovernmentObligation",
    "otherTaxablePenalty",          "otherNonTaxablePenalty",         "totalLocalContentPenalty",
    "totalContingentExpense",       "residualValueContingentExpense", "indirectExpensePartnership"};
// Expected below the portfolio in the concession inputs, and in the portfolio and the program
// whatever the regime of the block.
const TNames CONCESSION_SERIES = {"energeticProducedOilVolumeBoe",
                                  "energeticProducedGasVolumeBoe",
                                  "oilGrossRevenue",
                                  "gasGrossRevenue",
                                  "incrementalGovernmentRoyaltyPayment",
                                  "incrementalLandSurfaceRentalPayment",
                                  "deductionIntangibleInvestmentExplorationPhase",
                                  "deductionTangibleDepreciationExplorationPhase",
                                  "deductionIntangibleInvestmentProductionPhase",
                                  "deductionTangibleDepreciationProductionPhase",
                                  "deductionProvisioningAbandonmentPhase",
                                  "deductionFixedOperationalCost",
                                  "deductionVariableOperationalCost",
                                  "deductionImportedGasVariableCost",
                                  "deductionNonDepreciableContingentExpense",
                                  "deductionDepreciableContingentExpense",
                                  "deductionResearchDevelopmentIncentive",
                                  "deductionLandSurfaceOwnerRoyalty",
                                  "deductionOtherGovernmentObligation",
                                  "deductionGovernmentRoyaltyPayment",
                                  "deductionOtherSpecialParticipation",
                                  "fieldFiscalizedProductionVolumeMm3",
                                  "fieldProductionYearNumber",
                                  "fieldSpecialParticipationTaxRate",
                                  "fieldProductionGrossRevenue",
                                  "fieldDeductionSpecialParticipation",
                                  "fieldFiscalizedProductionNetRevenue",
                                  "fieldBalanceProductionNetRevenue",
                                  "fieldDeductionProductionNetRevenue",
                                  "fieldSpecialParticipationTaxBase",
                                  "fieldSpecialParticipationPayment",
                                  "incrementalSpecialParticipationPayment"};
// The two volume series begin with "volumetric" here, while the concession and sharing lists begin
// with "energetic"; the lists cannot be copied from one another.
const TNames ONEROUS_SERIES = {"volumetricProducedOilVolumeBoe",
                               "volumetricProducedGasVolumeBoe",
                               "oilGrossRevenue",
                               "gasGrossRevenue",
                               "fieldProductionGrossRevenue",
                               "fieldGovernmentRoyaltyPayment",
                               "incrementalGovernmentRoyaltyPayment"};
// The names are matched character by character against the answer, so their spelling is part of
// the format being tested.
const TNames SHARING_SERIES = {"energeticProducedOilVolumeBoe",
                               "energeticProducedGasVolumeBoe",
                               "oilGrossRevenue",
                               "gasGrossRevenue",
                               "recoveryInvestmentExplorationPhase",
                               "recoveryInvestmentProductionPhase",
                               "recoveryProvisioningAbandonmentPhase",
                               "recoveryFixedOperationalCost",
                               "recoveryVariableOperationalCost",
                               "recoveryImportedGasVariableCost",
                               "recoveryConsumedGasVariableCost",
                               "recoveryContingentExpense",
                               "recoveryIncreaseDeltaCostOil",
                               "recoveryDecreaseDeltaCostOil",
                               "producerWellsNumber",
                               "fieldAverageWellProductionBopd",
                               "fieldProfitOilGovernmentPercentage",
                               "fieldProductionGrossRevenue",
                               "fieldGovernmentRoyaltyPayment",
                               "fieldCostOilExpenseRecognized",
                               "fieldCostOilRecoveryPercentage",
                               "fieldCostOilEffectivelyRecovered",
                               "fieldCostOilAccumulatedBalance",
                               "fieldProfitOilProducionSharing",
                               "fieldProfitOilGovernmentPayment",
                               "incrementalGovernmentRoyaltyPayment",
                               "incrementalProfitOilGovernmentPayment"};
// Revenue comes first, then the deductions, then the corporate figures and finally the incremental
// ones; the comparison depends on that order.
const TNames DIRECT_TAX_SERIES = {"directRevenue",
                                  "indirectTaxableRevenue",
                                  "indirectRevenuePartnership",
                                  "deductionIntangibleInvestmentExplorationPhase",
                                  "deductionTangibleDepreciationExplorationPhase",
                                  "deductionIntangibleInvestmentProductionPhase",
                                  "deductionTangibleDepreciationProductionPhase",
                                  "deductionInvestmentAbandonmentPhase",
                                  "deductionFixedOperationalCost",
                                  "deductionVariableOperationalCost",
                                  "deductionImportedGasVariableCost",
                                  "deductionNonDepreciableContingentExpense",
                                  "deductionDepreciableContingentExpense",
                                  "deductionResearchDevelopmentIncentive",
                                  "deductionLandSurfaceOwnerRoyalty",
                                  "deductionOtherGovernmentObligation",
                                  "deductionLocalContentPenalty",
                                  "deductionOtherTaxablePenalty",
                                  "deductionIndirectExpensePartnership",
                                  "deductionPetroleumTax",
                                  "deductionOtherIncomeTax",
                                  "corporateOperationalRevenue",
                                  "corporateOperationalExpense",
                                  "corporateSignatureBonusTaxBenefit",
                                  "corporateOperationalProfit",
                                  "corporateIncomeTaxLossCompensation",
                                  "corporateIncomeTaxLossBalance",
                                  "corporateIncomeTaxableProfit",
                                  "incrementalIncomeTaxableProfit",
                                  "incrementalIncomeTax",
                                  "incrementalSocialContributionTax"};
// Serves two reports: the nominal one as it stands, and the discounted one with
// cashflowDiscountFactor put in front.
const TNames NOMINAL_SERIES = {"producedOilVolumeBbl",
                               "producedGasVolumeM3",
                               "volumetricProducedTotalVolumeBoe",
                               "energeticProducedTotalVolumeBoe",
                               "marketedOilVolumeBbl",
                               "marketedGasVolumeM3",
                               "volumetricMarketedTotalVolumeBoe",
                               "economicMarketedTotalVolumeBoe",
                               "directRevenue",
                               "indirectRevenue",
                               "investmentSignatureBonus",
                               "investmentExplorationPhase",
                               "investmentProductionPhase",
                               "investmentAbandonmentPhase",
                               "residualValue",
                               "operationalCost",
                               "otherExpenses",
                               "petroleumTaxPayment",
                               "incomeTaxPayment",
                               "creditTaxRecovery",
                               "totalRevenue",
                               "totalExpense",
                               "netCashflow"};

// Close to the nominal series but not interchangeable with them: totalRevenue follows
// indirectRevenue here instead of standing next to totalExpense, and financialExposition and
// governmentTake exist only as indicators.
const TNames CASHFLOW_VALUES = {"producedOilVolumeBbl",
                                "producedGasVolumeM3",
                                "volumetricProducedTotalVolumeBoe",
                                "energeticProducedTotalVolumeBoe",
                                "marketedOilVolumeBbl",
                                "marketedGasVolumeM3",
                                "volumetricMarketedTotalVolumeBoe",
                                "economicMarketedTotalVolumeBoe",
                                "directRevenue",
                                "indirectRevenue",
                                "totalRevenue",
                                "investmentSignatureBonus",
                                "investmentExplorationPhase",
                                "investmentProductionPhase",
                                "investmentAbandonmentPhase",
                                "residualValue",
                                "operationalCost",
                                "otherExpenses",
                                "petroleumTaxPayment",
                                "incomeTaxPayment",
                                "creditTaxRecovery",
                                "totalExpense",
                                "netCashflow",
                                "financialExposition",
                                "governmentTake"};
const TNames PROFITABILITY_VALUES = {"internalRateReturn", "unitProfitPerBoe", "investmentProfitabilityIndex",
                                     "expenseProfitabilityIndex"};
const TNames PAYBACK_VALUES = {"paybackPeriodBeginInvestment", "paybackPeriodBeginOperation",
                               "productionBreakevenPoint", "productionBreakevenRatio"};
// Shared by the Brent and the oil indicator, whose elements differ in their figures but not in
// their names.
const TNames UNIT_COST_VALUES = {"constantUnitPrice",
                                 "productionUnitCost",
                                 "directUnitRevenue",
                                 "indirectUnitRevenue",
                                 "investmentSignatureBonusUnitCost",
                                 "investmentExplorationPhaseUnitCost",
                                 "investmentProductionPhaseUnitCost",
                                 "investmentAbandonmentPhaseUnitCost",
                                 "residualValueUnitCost",
                                 "operationalUnitCost",
                                 "expenseUnitCost",
                                 "petroleumTaxPaymentUnitCost",
                                 "incomeTaxPaymentUnitCost",
                                 "creditTaxRecoveryUnitCost"};

// The list is taken by value, so the constant passed in stays unchanged and can still serve the
// nominal report.
TNames withFirst(const std::string& first, TNames rest) {
    rest.insert(rest.begin(), first);
    return rest;
}
// Works on a copy and keeps positions, so the renamed element is expected exactly where the old
// one stood. If the name does not occur, the list comes back unchanged.
TNames replaced(TNames names, const std::string& from, const std::string& to) {
    for (std::string& name : names) {
        if (name == from) {
            name = to;
        }
    }
    return names;
}

// The order in which the reports must appear. A cash flow with a single regime has the same list
// with two of the three petroleum tax reports left out.
const TNames REPORTS_ALL_REGIMES = {"revenueReport",
                                    "capexReport",
                                    "opexReport",
                                    "expenseReport",
                                    "concessionTaxReport",
                                    "onerousAssignmentTaxReport",
                                    "productionSharingTaxReport",
                                    "directTaxReport",
                                    "nominalCashflowReport",
                                    "discountedCashflowReport"};
// The order must agree with valuesOf in expectResultElements, which pairs value lists with
// indicators by position and not by name.
const TNames INDICATORS = {
    "nominalCashflowIndicator", "discountedCashflowIndicator",         "profitabilityIndicator",
    "paybackIndicator",         "brentProductionUnitaryCostIndicator", "oilProductionUnitaryCostIndicator"};

// The series element names of every report element, the value names of every indicator
// element, and that every series holds dated entries and every value one "value".
void expectResultElements(const TAnswerNode* cashflow, const TNames& reports) {
    const TAnswerNode* report = childOf(cashflow, "deterministicAnalysisReport");
    const TAnswerNode* indicator = childOf(cashflow, "deterministicAnalysisIndicator");
    // A fatal assertion leaves only this helper; the calling test continues with its next
    // statement, so one incomplete cash flow does not hide the results of the others.
    ASSERT_TRUE(report != nullptr && indicator != nullptr);
    EXPECT_TRUE(attributesOf(report).empty());
    EXPECT_EQ(childNames(report), reports);
    // Holds pointers to the constants above, which outlive the call. The discounted report is left
    // out on purpose, because its list is built locally and serves as the default in the loop.
    const std::vector<std::pair<std::string, const TNames*>> seriesOf = {
        {"revenueReport", &REVENUE_SERIES},
        {"capexReport", &CAPEX_SERIES},
        {"opexReport", &OPEX_SERIES},
        {"expenseReport", &EXPENSE_SERIES},
        {"concessionTaxReport", &CONCESSION_SERIES},
        {"onerousAssignmentTaxReport", &ONEROUS_SERIES},
        {"productionSharingTaxReport", &SHARING_SERIES},
        {"directTaxReport", &DIRECT_TAX_SERIES},
        {"nominalCashflowReport", &NOMINAL_SERIES}};
    // Built before the loop and kept in a named variable because the loop stores its address.
    const TNames discountedSeries = withFirst("cashflowDiscountFactor", NOMINAL_SERIES);
    for (const TAnswerNode* r = report->first_node(); r != nullptr; r = r->next_sibling()) {
        SCOPED_TRACE(nameOf(r));
        // A report whose name is not in the table is compared with the discounted list. An unknown
        // name therefore gives a second failure here, after the check of the report names.
        const TNames* expected = &discountedSeries;
        for (const auto& entry : seriesOf) {
            if (entry.first == nameOf(r)) {
                expected = entry.second;
            }
        }
        EXPECT_EQ(childNames(r), *expected);
        for (const TAnswerNode* series = r->first_node(); series != nullptr; series = series->next_sibling()) {
            EXPECT_TRUE(attributesOf(series).empty());
            // The returned entries are dropped; the call is made for the reading of the series
            // itself, since the expected values differ from cash flow to cash flow and are tested
            // elsewhere.
            entriesOf(series);
        }
    }
    EXPECT_EQ(childNames(indicator), INDICATORS);
    // One list per indicator, in the order of INDICATORS. The discounted indicator has the nominal
    // names except that netPresentValue takes the place of netCashflow.
    const std::vector<TNames> valuesOf = {
        CASHFLOW_VALUES,      replaced(CASHFLOW_VALUES, "netCashflow", "netPresentValue"),
        PROFITABILITY_VALUES, PAYBACK_VALUES,
        UNIT_COST_VALUES,     UNIT_COST_VALUES};
    std::size_t i = 0;
    // The bound on i keeps the index inside valuesOf when the answer holds too many indicators;
    // that surplus has already been reported by the name comparison, which does not stop the
    // function.
    for (const TAnswerNode* v = indicator->first_node(); v != nullptr && i < valuesOf.size(); v = v->next_sibling()) {
        SCOPED_TRACE(nameOf(v));
        EXPECT_EQ(childNames(v), valuesOf[i++]);
        for (const TAnswerNode* value = v->first_node(); value != nullptr; value = value->next_sibling()) {
            EXPECT_EQ(value->first_node(), nullptr);
            valueTextOf(value);
        }
    }
}

// The element of a cash flow: nodeId and nodeLabel only, the report and the indicator
// elements, then its child cash flows.
void expectCashflowElement(const TAnswerNode* element, const std::string& tag, const std::string& id,
                           const std::string& label, const TNames& children, const TNames& reports) {
    SCOPED_TRACE(id);
    // Stops before the element is dereferenced, so a missing cash flow fails with its id from the
    // trace instead of crashing the test program.
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(nameOf(element), tag);
    // The whole attribute list is compared, so an extra attribute or a changed order fails as well
    // as a wrong value.
    EXPECT_EQ(attributesOf(element),
              (std::vector<std::pair<std::string, std::string>>{{"nodeId", id}, {"nodeLabel", label}}));
    // Child cash flows are expected after the report and the indicator. An empty children list
    // therefore asserts that the cash flow is a leaf.
    TNames expected = {"deterministicAnalysisReport", "deterministicAnalysisIndicator"};
    expected.insert(expected.end(), children.begin(), children.end());
    EXPECT_EQ(childNames(element), expected);
    expectResultElements(element, reports);
}

// Walks down three levels by name. Use the result with expectSeries for computed figures, or with
// entriesOf where the exact text or a gap between periods matters.
const TAnswerNode* seriesIn(const TAnswerNode* cashflow, const std::string& report, const std::string& series) {
    return childOf(childOf(childOf(cashflow, "deterministicAnalysisReport"), report), series);
}

// Returns the text as written, for figures whose exact form is tested, such as "2000000", "-0" or
// "nan"; numberIn is the counterpart for computed figures.
std::string valueIn(const TAnswerNode* cashflow, const std::string& indicator, const std::string& value) {
    return valueTextOf(childOf(childOf(childOf(cashflow, "deterministicAnalysisIndicator"), indicator), value));
}

double numberIn(const TAnswerNode* cashflow, const std::string& indicator, const std::string& value) {
    const std::string text = valueIn(cashflow, indicator, value);
    // Reading the text and writing it again with 17 significant digits must reproduce it.
    // Seventeen digits identify a double uniquely, so a figure written with fewer digits than it
    // needs is caught here.
    EXPECT_EQ(text17(numberOf(text)), text) << "17 significant digits";
    return numberOf(text);
}

// A dated series: the three yearly labels and each value near the expected one, every
// text with 17 significant digits.
void expectSeries(const TAnswerNode* series, const std::vector<double>& expected, double tolerance = 1e-12) {
    ASSERT_NE(series, nullptr);
    SCOPED_TRACE(nameOf(series));
    const auto entries = entriesOf(series);
    // Must be fatal, because the loop indexes expected by the number of entries. As periods of
    // zero are not written, this helper suits series that are non-zero in all three years.
    ASSERT_EQ(entries.size(), expected.size());
    // Entries are matched to labels by position from 2020 on, so callers may pass at most three
    // expected values.
    const char* labels[] = {"2020-01-01", "2021-01-01", "2022-01-01"};
    for (std::size_t k = 0; k < entries.size(); ++k) {
        EXPECT_EQ(entries[k].first, labels[k]);
        EXPECT_EQ(text17(numberOf(entries[k].second)), entries[k].second) << "17 significant digits";
        EXPECT_TRUE(near(expected[k], numberOf(entries[k].second), tolerance));
    }
}

using TEntries = std::vector<std::pair<std::string, std::string>>;

// The small input, worked by hand. Each year the project produces 10 m3/d for 365 days
// (from 2020-01-02), 3650 m3 = 3650 * 6.28981 = 22957.8065 bbl, sold at 50: revenue
// 1147890.325. Expenses: 2,000,000 capex in 2020 and 100 opex a year; the block adds its
// bonus of 10 in 2020. Cash at the start of each period, evaluated on 2020-01-01 at 10 %:
// DF = 1.1^(-t / 365.25), t = 0, 366, 731 days. Brent 60, so the Brent-equivalent
// volume is 50 / 60 of the barrels; every tax is 0.
struct TSmallFigures {
    // Members are initialised in the order of declaration, so barrels has to stay ahead of
    // revenue, which is computed from it.
    const double barrels = 3650.0 * 6.28981;
    const double revenue = 50.0 * barrels;
    // The capex of 2000000 and the opex of 100 fall together in 2020; the later years carry the
    // opex alone. The bonus of the block is not included, as these are the project's figures.
    const std::vector<double> expense = {2000100.0, 100.0, 100.0};
    // The distance from 2020-01-01 to each 1 January: 2020 is a leap year with 366 days, and the
    // 365 days of 2021 bring the total to 731.
    const std::vector<double> days = {0.0, 366.0, 731.0};
    std::vector<double> factor, net;
    double npv = 0.0, discountedBarrels = 0.0, discountedExpense = 0.0;

    // The member initialisers have run by the time the body starts. The factors come to 1, about
    // 0.9089 and about 0.8263; the net cash flow is -852209.675 in 2020 and 1147790.325 in the two
    // later years, so npv is about 1.139 million.
    TSmallFigures() {
        for (std::size_t k = 0; k < 3; ++k) {
            factor.push_back(std::pow(1.1, -days[k] / 365.25));
            net.push_back(revenue - expense[k]);
            npv += net[k] * factor[k];
            discountedBarrels += barrels * factor[k];
            discountedExpense += expense[k] * factor[k];
        }
    }
};

}  // namespace

TEST(DeterministicExport, AnswerStructureElementByElement) {
    const TAnswer answer(readFixture("answer-small.xml"));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the whole answer.
    EXPECT_EQ(answer.text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><deterministicAnalysis", 0), 0u);
    // The answer is a single line: neither the declaration nor the elements are followed by a line
    // break.
    EXPECT_EQ(answer.text.find('\n'), std::string::npos);
    const TAnswerNode* root = answer.root();
    EXPECT_EQ(nameOf(root), "deterministicAnalysis");
    EXPECT_EQ(attributesOf(root), (TEntries{{"version", "1.0.9147.3678"}}));
    // The program, written before the portfolio in the input, follows it.
    EXPECT_EQ(childNames(root), (TNames{"logSystemReport", "portfolioCashflow", "programCashflow"}));
    const TAnswerNode* log = childOf(root, "logSystemReport");
    EXPECT_EQ(childNames(log), TNames{"timeProcessing"});
    // The time is expected as a fixed text, so a figure that varied from run to run would fail
    // here.
    EXPECT_EQ(valueTextOf(childOf(log, "timeProcessing")), "0");

    // The list for all regimes without the onerous assignment and sharing reports, since the
    // block, its field and its project are expected to carry the concession regime alone.
    const TNames concessionReports = {"revenueReport",
                                      "capexReport",
                                      "opexReport",
                                      "expenseReport",
                                      "concessionTaxReport",
                                      "directTaxReport",
                                      "nominalCashflowReport",
                                      "discountedCashflowReport"};
    // Each level is looked up inside the one above it, so the nesting is verified along with the
    // content of the elements.
    const TAnswerNode* portfolio = childOf(root, "portfolioCashflow");
    expectCashflowElement(portfolio, "portfolioCashflow", "PF", "Portfolio", {"blockCashflow"}, REPORTS_ALL_REGIMES);
    const TAnswerNode* block = childOf(portfolio, "blockCashflow");
    expectCashflowElement(block, "blockCashflow", "B1", "Block 1", {"fieldCashflow"}, concessionReports);
    const TAnswerNode* field = childOf(block, "fieldCashflow");
    expectCashflowElement(field, "fieldCashflow", "F1", "Field 1", {"projectCashflow"}, concessionReports);
    expectCashflowElement(childOf(field, "projectCashflow"), "projectCashflow", "P1", "Production", {},
                          concessionReports);
    // The program has no child cash flow in the answer, although its figures are those of project
    // P1, as the figure tests below expect.
    expectCashflowElement(childOf(root, "programCashflow"), "programCashflow", "PG", "Program", {},
                          REPORTS_ALL_REGIMES);
}

TEST(DeterministicExport, ReportFiguresOfTheSmallInput) {
    const TAnswer answer(readFixture("answer-small.xml"));
    const TSmallFigures f;
    const TAnswerNode* project = findCashflow(answer.root(), "P1");
    ASSERT_NE(project, nullptr);
    // Volumes are written in millions: 22957.8065 barrels a year become 0.0229578065. The project
    // sells all the oil it produces and has no gas, so the six volume series coincide.
    const std::vector<double> millions(3, f.barrels / 1e6);
    for (const char* volume :
         {"producedOilVolumeBbl", "volumetricProducedTotalVolumeBoe", "energeticProducedTotalVolumeBoe",
          "marketedOilVolumeBbl", "volumetricMarketedTotalVolumeBoe", "economicMarketedTotalVolumeBoe"}) {
        expectSeries(seriesIn(project, "nominalCashflowReport", volume), millions);
    }
    // Zero in every period: an empty element.
    for (const char* zero : {"producedGasVolumeM3", "marketedGasVolumeM3", "indirectRevenue", "residualValue",
                             "petroleumTaxPayment", "incomeTaxPayment", "creditTaxRecovery"}) {
        EXPECT_EQ(seriesIn(project, "nominalCashflowReport", zero)->first_node(), nullptr) << zero;
    }
    // The same 1147890.325 a year has to arrive in three reports: the nominal cash flow, the
    // revenue by product and the base of the direct tax.
    expectSeries(seriesIn(project, "nominalCashflowReport", "directRevenue"), std::vector<double>(3, f.revenue));
    expectSeries(seriesIn(project, "revenueReport", "oilDirectRevenue"), std::vector<double>(3, f.revenue));
    expectSeries(seriesIn(project, "directTaxReport", "directRevenue"), std::vector<double>(3, f.revenue));
    expectSeries(seriesIn(project, "nominalCashflowReport", "netCashflow"), f.net);
    // Only the non-zero periods are written; round figures are written as such.
    EXPECT_EQ(entriesOf(seriesIn(project, "capexReport", "investmentProductionPhase")),
              (TEntries{{"2020-01-01", "2000000"}}));
    // Compared as text, since these sums are whole numbers that a double holds exactly; a
    // tolerance would only weaken the test.
    EXPECT_EQ(entriesOf(seriesIn(project, "nominalCashflowReport", "totalExpense")),
              (TEntries{{"2020-01-01", "2000100"}, {"2021-01-01", "100"}, {"2022-01-01", "100"}}));
    EXPECT_EQ(entriesOf(seriesIn(project, "opexReport", "fixedOperationalCost")),
              (TEntries{{"2020-01-01", "100"}, {"2021-01-01", "100"}, {"2022-01-01", "100"}}));
    // The opex of each year appears unchanged as a deduction in the tax report, even though the
    // tax itself is zero in this input.
    EXPECT_EQ(entriesOf(seriesIn(project, "directTaxReport", "deductionFixedOperationalCost")),
              (TEntries{{"2020-01-01", "100"}, {"2021-01-01", "100"}, {"2022-01-01", "100"}}));
    expectSeries(seriesIn(project, "discountedCashflowReport", "cashflowDiscountFactor"), f.factor);
    // The first instant is the evaluation date, so the exponent is 0 and the factor is exactly 1;
    // the text must be "1" and not a neighbouring value.
    EXPECT_EQ(entriesOf(seriesIn(project, "discountedCashflowReport", "cashflowDiscountFactor"))[0].second, "1");
    std::vector<double> discountedNet;
    for (std::size_t k = 0; k < 3; ++k) {
        // Period by period, with no running sum: for 2021, 1147790.325 times about 0.9089 gives
        // roughly 1.043 million.
        discountedNet.push_back(f.net[k] * f.factor[k]);
    }
    expectSeries(seriesIn(project, "discountedCashflowReport", "netCashflow"), discountedNet);

    // The block adds its bonus; the portfolio holds the block.
    for (const char* id : {"B1", "PF"}) {
        const TAnswerNode* level = findCashflow(answer.root(), id);
        EXPECT_EQ(entriesOf(seriesIn(level, "capexReport", "investmentSignatureBonus")),
                  (TEntries{{"2020-01-01", "10"}}));
        // The total for 2020 is 2000000 of capex, 100 of opex and 10 of bonus; the bonus must be
        // counted once at each of the two levels.
        EXPECT_EQ(entriesOf(seriesIn(level, "nominalCashflowReport", "totalExpense")),
                  (TEntries{{"2020-01-01", "2000110"}, {"2021-01-01", "100"}, {"2022-01-01", "100"}}));
    }
    // The program holds the project.
    expectSeries(seriesIn(findCashflow(answer.root(), "PG"), "nominalCashflowReport", "netCashflow"), f.net);
}

TEST(DeterministicExport, IndicatorFiguresOfTheSmallInput) {
    const TAnswer answer(readFixture("answer-small.xml"));
    const TSmallFigures f;
    // The program holds this one project, so both ids must give the same indicators and the block
    // runs twice with identical expectations.
    for (const char* id : {"P1", "PG"}) {
        SCOPED_TRACE(id);
        const TAnswerNode* p = findCashflow(answer.root(), id);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(near(3.0 * f.barrels / 1e6, numberIn(p, "nominalCashflowIndicator", "producedOilVolumeBbl")));
        // The undiscounted sum: -852209.675 plus twice 1147790.325 is 1443370.975.
        EXPECT_TRUE(near(f.net[0] + f.net[1] + f.net[2], numberIn(p, "nominalCashflowIndicator", "netCashflow")));
        EXPECT_EQ(valueIn(p, "nominalCashflowIndicator", "investmentProductionPhase"), "2000000");
        // Equal to the net cash flow of 2020, which is also the lowest running total, as 2021
        // already lifts it to 295580.65. The comparison is by text, so the figure must agree to
        // the last digit.
        EXPECT_EQ(valueIn(p, "nominalCashflowIndicator", "financialExposition"), text17(f.net[0]));
        EXPECT_EQ(valueIn(p, "nominalCashflowIndicator", "governmentTake"), "0");
        EXPECT_EQ(valueIn(p, "nominalCashflowIndicator", "incomeTaxPayment"), "0");
        EXPECT_TRUE(near(f.npv, numberIn(p, "discountedCashflowIndicator", "netPresentValue")));

        // The rate of return zeroes the net present value within the search's tolerance.
        const double irr = numberIn(p, "profitabilityIndicator", "internalRateReturn");
        // The net present value is rebuilt at the reported rate, because with 366 and 731 days the
        // exponents are not whole and the root has no simple closed form. The rate is near 101 %.
        double npvAtRate = 0.0;
        for (std::size_t k = 0; k < 3; ++k) {
            npvAtRate += f.net[k] * std::pow(1.0 + irr, -f.days[k] / 365.25);
        }
        EXPECT_LE(std::fabs(npvAtRate), 0.1);
        // Per single barrel, although the volume series are written in millions: about 1.139
        // million over about 62795 discounted barrels is roughly 18.15.
        EXPECT_TRUE(near(f.npv / f.discountedBarrels, numberIn(p, "profitabilityIndicator", "unitProfitPerBoe")));
        // The whole investment falls in 2020 at a factor of 1, so its discounted value is still
        // 2000000 and the index is about 0.57.
        EXPECT_TRUE(near(f.npv / 2e6, numberIn(p, "profitabilityIndicator", "investmentProfitabilityIndex")));
        EXPECT_TRUE(
            near(f.npv / f.discountedExpense, numberIn(p, "profitabilityIndicator", "expenseProfitabilityIndex")));

        // Payback in 2021: the deficit of 2020 recovered by the fraction |x0| / x1 of its
        // 365 days, counted in whole days from 2021-01-01 (366 days after 2020-01-01).
        const double x1 = f.net[1] * f.factor[1];
        // The 2020 deficit needs no factor because its factor is 1. About 852210 / 1043242 * 365
        // is 298.16, cut to 298 whole days, which puts the payback on 2021-10-26.
        const double paybackDays = std::trunc(-f.net[0] / x1 * 365.0);
        // Counted from the investment on 2020-01-01: 366 + 298 = 664 days, about 1.818 years of
        // 365.25 days.
        EXPECT_TRUE(
            near((366.0 + paybackDays) / 365.25, numberIn(p, "paybackIndicator", "paybackPeriodBeginInvestment")));
        // Production starts on 2020-01-02, one day after the investment, so the span is 663 days
        // instead of 664.
        EXPECT_TRUE(
            near((365.0 + paybackDays) / 365.25, numberIn(p, "paybackIndicator", "paybackPeriodBeginOperation")));
        // The volume of 2020 in full plus 298/365 of the discounted volume of 2021, in millions:
        // about 0.02296 + 0.01704 = 0.03999. The truncated day count is used again, so rounding it
        // differently would shift this figure too.
        const double point = f.barrels / 1e6 + paybackDays / 365.0 * (f.barrels / 1e6 * f.factor[1]);
        EXPECT_TRUE(near(point, numberIn(p, "paybackIndicator", "productionBreakevenPoint")));
        // The break-even volume as a share of the whole discounted volume, both in millions: about
        // 0.03999 / 0.06280, or 0.637.
        EXPECT_TRUE(
            near(point / (f.discountedBarrels / 1e6), numberIn(p, "paybackIndicator", "productionBreakevenRatio")));

        // Brent: NPV(p) = p * V - discounted expense with V the discounted Brent-equivalent
        // volume, so the break-even is expense / V (the search stops within 0.1 of a zero
        // value: within 0.1 / V of the price); at it the direct revenue is p * V.
        const double brentVolume = f.discountedBarrels * 50.0 / 60.0;
        // Found by a search, so it is compared with a tolerance; the unit cost further down is a
        // plain quotient and gets the closer comparison.
        const double brentPrice = numberIn(p, "brentProductionUnitaryCostIndicator", "constantUnitPrice");
        // About 2000273.5 / 52329.5 = 38.22. Since a change of one in the price moves the value by
        // the whole volume, an error of 0.1 in the value is less than 2e-6 in the price.
        EXPECT_NEAR(brentPrice, f.discountedExpense / brentVolume, 0.1 / brentVolume);
        EXPECT_TRUE(near(f.discountedExpense / brentVolume,
                         numberIn(p, "brentProductionUnitaryCostIndicator", "productionUnitCost")));
        // Compared with the price the search found and not with the closed formula, so the
        // remaining error of the search does not enter the comparison.
        EXPECT_TRUE(near(brentPrice, numberIn(p, "brentProductionUnitaryCostIndicator", "directUnitRevenue")));
        EXPECT_TRUE(near(2e6 / brentVolume,
                         numberIn(p, "brentProductionUnitaryCostIndicator", "investmentProductionPhaseUnitCost")));
        // The opex of 100 is discounted year by year before the division: about 273.5 over 52329.5
        // barrels, or roughly 0.0052.
        EXPECT_TRUE(near((100.0 * (f.factor[0] + f.factor[1] + f.factor[2])) / brentVolume,
                         numberIn(p, "brentProductionUnitaryCostIndicator", "operationalUnitCost")));
        // The residual value's sign is reversed, so no residual value is written "-0".
        EXPECT_EQ(valueIn(p, "brentProductionUnitaryCostIndicator", "residualValueUnitCost"), "-0");
        // Here the zero keeps its plain sign. The distinction from "-0" can be seen in the text
        // alone, since the two compare equal as numbers.
        EXPECT_EQ(valueIn(p, "brentProductionUnitaryCostIndicator", "indirectUnitRevenue"), "0");

        // Oil: the same with the average oil price and the discounted economic volume.
        const double oilPrice = numberIn(p, "oilProductionUnitaryCostIndicator", "constantUnitPrice");
        // The discounted barrels are used without the 50/60 factor, so the price is 5/6 of the
        // Brent one: about 31.85 against 38.22.
        EXPECT_NEAR(oilPrice, f.discountedExpense / f.discountedBarrels, 0.1 / f.discountedBarrels);
        EXPECT_TRUE(near(f.discountedExpense / f.discountedBarrels,
                         numberIn(p, "oilProductionUnitaryCostIndicator", "productionUnitCost")));
        EXPECT_TRUE(near(oilPrice, numberIn(p, "oilProductionUnitaryCostIndicator", "directUnitRevenue")));
    }
    // The portfolio pays the bonus as well.
    const TAnswerNode* portfolio = findCashflow(answer.root(), "PF");
    // The bonus is paid in 2020 at a factor of 1, so it lowers the net present value by exactly
    // its amount and adds nothing to the volume.
    EXPECT_TRUE(near(f.npv - 10.0, numberIn(portfolio, "discountedCashflowIndicator", "netPresentValue")));
    EXPECT_TRUE(near((f.discountedExpense + 10.0) / f.discountedBarrels,
                     numberIn(portfolio, "oilProductionUnitaryCostIndicator", "productionUnitCost")));
}

// Every cash flow of each example's tree has its element in the answer, with its report
// and indicator elements complete. The portfolio and the program hold a petroleum tax
// account of each regime, so they carry the three tax reports; the block, its field and
// its projects hold the block regime's account and carry its report only.
TEST(DeterministicExport, EveryExampleIsAnsweredCompletely) {
    struct Example {
        const char* file;
        const char* regimeReport;
    };
    const Example examples[] = {{"concession-portfolio.xml", "concessionTaxReport"},
                                {"onerous-assignment-portfolio.xml", "onerousAssignmentTaxReport"},
                                {"production-sharing-portfolio.xml", "productionSharingTaxReport"}};
    for (const Example& example : examples) {
        SCOPED_TRACE(example.file);
        // The same text is answered and also imported as a tree. The tree supplies the list of
        // cash flows that the answer must contain.
        const TAnswer answer(readExample(example.file));
        TImported imported(readExample(example.file));
        std::vector<std::string> ids;
        // A stack of nodes whose children are still to be visited. Only cash flows are pushed
        // after the first node, so a cash flow below some other kind of element would not be
        // found.
        std::vector<const TXmlNode*> pending = {imported.analysis()};
        while (!pending.empty()) {
            const TXmlNode* node = pending.back();
            pending.pop_back();
            for (const TXmlNode* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
                if (auto* cashflow = dynamic_cast<const TGenericCashflow*>(child)) {
                    ids.push_back(cashflow->nodeId.getValue());
                    pending.push_back(cashflow);
                }
            }
        }
        // The stack visits siblings' subtrees in reverse order; sorting makes the comparison
        // independent of the walk.
        std::sort(ids.begin(), ids.end());
        // Also guards the loop over ids below, which would pass without testing anything if the
        // walk found no cash flow.
        EXPECT_EQ(ids, (TNames{"BLOCK-1", "DEV-1", "EXP-1", "FIELD-1", "PORTFOLIO", "PROGRAM-1"}));
        // Rebuilt for each example because the tax report in the middle depends on the regime of
        // the block; the reports around it stay the same.
        const TNames blockReports = {"revenueReport",
                                     "capexReport",
                                     "opexReport",
                                     "expenseReport",
                                     example.regimeReport,
                                     "directTaxReport",
                                     "nominalCashflowReport",
                                     "discountedCashflowReport"};
        for (const std::string& id : ids) {
            SCOPED_TRACE(id);
            const TAnswerNode* element = findCashflow(answer.root(), id);
            ASSERT_NE(element, nullptr);
            const bool allRegimes = id == "PORTFOLIO" || id == "PROGRAM-1";
            expectResultElements(element, allRegimes ? REPORTS_ALL_REGIMES : blockReports);
        }
        // The exploration project has no production: no unit cost is found.
        EXPECT_EQ(
            valueIn(findCashflow(answer.root(), "EXP-1"), "brentProductionUnitaryCostIndicator", "constantUnitPrice"),
            "nan");
        // The counterpart of the check on EXP-1: the development project must yield a price,
        // though its amount is not tested here.
        EXPECT_NE(
            valueIn(findCashflow(answer.root(), "DEV-1"), "brentProductionUnitaryCostIndicator", "constantUnitPrice"),
            "nan");
    }
}

// A host whose process runs under a locale with a decimal comma gets the same bytes:
// every number of the input is read, and every number of the answer written, in the
// classic notation.
TEST(DeterministicExport, AnswersDoNotDependOnTheProcessLocale) {
    for (const char* example :
         {"concession-portfolio.xml", "onerous-assignment-portfolio.xml", "production-sharing-portfolio.xml"}) {
        SCOPED_TRACE(example);
        const std::string input = readExample(example);
        std::string classic;
        // The reference answer, produced before the comma locale is set up; the order matters,
        // since the second run has to differ from it in the locale alone.
        executeEconomicAnalysis(input, classic);
        std::string comma;
        {
            // The extra braces limit the lifetime of this object to the second run, so the
            // comparisons and the next example are outside it.
            const TCommaDecimalLocale commaLocale;
            executeEconomicAnalysis(input, comma);
        }
        // Reports the two lengths on a failure, a first hint whether characters were added or
        // merely exchanged.
        EXPECT_EQ(classic.size(), comma.size());
        // A plain truth test instead of EXPECT_EQ, so that a failure prints the short message and
        // not two complete answers.
        EXPECT_TRUE(classic == comma) << "the answer changes with the process locale";
    }
}

namespace {

// The report lines go into the answer once when the document is exported once (as the
// facade does): the export releases each line it writes, and a second export of the same
// tree finds them empty (the writing layer's size error) until the reports are reset and
// calculated again, when it writes the same bytes. Otherwise a tree is exported again alike.
TEST(DeterministicExport, ReportLinesAreReleasedOnceWrittenByAnExportOnce) {
    TImported imported(readFixture("deterministic-base.xml"));
    imported.document.m_version = "1.0.9147.3678";
    imported.run();
    // A reference to the series inside the tree and not a copy, so its size can be watched as the
    // exports release it. The tree must therefore outlive it.
    const TMathVectorProperty& netCashflow = imported.analysis()
                                                 ->getChild<TPortfolioCashflow>()
                                                 ->getChild<TDeterministicAnalysisReport>()
                                                 ->getChild<TNominalCashflowReport>()
                                                 ->netCashflow;
    std::string first;
    imported.document.exportToXml(first);
    // With the flag still unset the export must leave the four yearly values in place; the next
    // export depends on them.
    ASSERT_EQ(netCashflow.size(), 4u);
    std::string again;
    imported.document.exportToXml(again);
    EXPECT_EQ(again, first);

    // From here on each export consumes the report lines, so the order of the remaining steps
    // matters.
    imported.document.m_exportedOnce = true;
    std::string once;
    imported.document.exportToXml(once);
    EXPECT_EQ(once, first);
    EXPECT_EQ(netCashflow.size(), 0u);
    // Emptying a vector with clear would keep its memory; a capacity of zero shows that the
    // storage itself was given back.
    EXPECT_EQ(netCashflow.getValue().capacity(), 0u);
    std::string second;
    EXPECT_THROW(imported.document.exportToXml(second), TException);
    // The reports alone are reset and calculated again, with no new run of the analysis, so
    // releasing the lines must not have touched the data they are computed from.
    imported.analysis()->resetReports();
    imported.analysis()->calculateReports();
    std::string third;
    // The flag is still set, so this export releases the lines once more; its bytes must match the
    // first export nevertheless.
    imported.document.exportToXml(third);
    EXPECT_EQ(third, first);
}

}  // namespace
