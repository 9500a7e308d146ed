/*
 * Turns the net present values of a cash flow's scenarios into summary statistics stored as
 * properties. One table pairs each property with its statistic, and reset, getValue and calculate
 * all work through it. calculate reads its input from two siblings of its container, the
 * per-scenario report and the deterministic indicator, so both must be filled before it runs.
 */
#include "ProbabilisticEconomicIndicator.h"

#include <stdexcept>
#include <vector>

#include "LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/DeterministicAnalysisIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/DiscountedCashflowIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/IndicatorValue.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/CashflowProbabilisticReport.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/ProbabilisticAnalysisReport.h"
#include "ScenarioStatistics.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticIndicator\\ProbabilisticEconomicIndicator";
// The numbers are fixed parts of the reported error and do not follow the position of the throw
// statements in this file.
const TErrorSite NO_CASHFLOW{89, "pGenericCashflow == nullptr"};
const TErrorSite NO_SCENARIO{104, "npvMonteCarloSimulations.empty()"};

const char* const NO_SCENARIO_MESSAGE = "npvMonteCarloSimulations.empty()";

// Each value with the statistic it takes, in declared order.
struct TStatisticRow {
    // Pointers to members, so that one static table serves every indicator object and every
    // statistics result.
    TDoubleProperty TProbabilisticEconomicIndicator::*value;
    double TNpvStatistics::*statistic;
};
// The row order is the index order of getValue. A row too many does not compile, but a row too few
// does: the rest of the array is then filled with null member pointers, which reset and calculate
// would go on to use. Change VALUE_COUNT together with the rows.
constexpr TStatisticRow STATISTIC_ROWS[TProbabilisticEconomicIndicator::VALUE_COUNT] = {
    {&TProbabilisticEconomicIndicator::npvMeanValue, &TNpvStatistics::mean},
    {&TProbabilisticEconomicIndicator::npvStandardDeviation, &TNpvStatistics::standardDeviation},
    {&TProbabilisticEconomicIndicator::npvSkewnessCoefficient, &TNpvStatistics::skewness},
    {&TProbabilisticEconomicIndicator::npvKurtosisCoefficient, &TNpvStatistics::kurtosis},
    {&TProbabilisticEconomicIndicator::npvVariationCoefficient, &TNpvStatistics::variationCoefficient},
    {&TProbabilisticEconomicIndicator::npvMeanMinusStandardDeviation, &TNpvStatistics::meanMinusStandardDeviation},
    {&TProbabilisticEconomicIndicator::npvMeanPlusStandardDeviation, &TNpvStatistics::meanPlusStandardDeviation},
    {&TProbabilisticEconomicIndicator::npvProbabilityOneStandarDeviation,
     &TNpvStatistics::probabilityOneStandardDeviation},
    {&TProbabilisticEconomicIndicator::npvProbabilityLessThanZero, &TNpvStatistics::probabilityLessThanZero},
    {&TProbabilisticEconomicIndicator::npvProbabilityLessThanDeterministicNPV,
     &TNpvStatistics::probabilityLessThanDeterministic},
    {&TProbabilisticEconomicIndicator::npv0thPercentile, &TNpvStatistics::percentile0},
    {&TProbabilisticEconomicIndicator::npv10thPercentile, &TNpvStatistics::percentile10},
    {&TProbabilisticEconomicIndicator::npv50thPercentile, &TNpvStatistics::percentile50},
    {&TProbabilisticEconomicIndicator::npv90thPercentile, &TNpvStatistics::percentile90},
    {&TProbabilisticEconomicIndicator::npv100thPercentile, &TNpvStatistics::percentile100},
    {&TProbabilisticEconomicIndicator::npvOmegaRatio, &TNpvStatistics::omegaRatio}};

}  // namespace

// Each property gets its name as a separate string, which the compiler does not check against the
// member it belongs to.
TProbabilisticEconomicIndicator::TProbabilisticEconomicIndicator(TXmlDocument* pOwnerDocument, const std::string& name)
    : TIndicatorElement(pOwnerDocument, name),
      npvMeanValue("npvMeanValue"),
      npvStandardDeviation("npvStandardDeviation"),
      npvSkewnessCoefficient("npvSkewnessCoefficient"),
      npvKurtosisCoefficient("npvKurtosisCoefficient"),
      npvVariationCoefficient("npvVariationCoefficient"),
      npvMeanMinusStandardDeviation("npvMeanMinusStandardDeviation"),
      npvMeanPlusStandardDeviation("npvMeanPlusStandardDeviation"),
      npvProbabilityOneStandarDeviation("npvProbabilityOneStandarDeviation"),
      npvProbabilityLessThanZero("npvProbabilityLessThanZero"),
      npvProbabilityLessThanDeterministicNPV("npvProbabilityLessThanDeterministicNPV"),
      npv0thPercentile("npv0thPercentile"),
      npv10thPercentile("npv10thPercentile"),
      npv50thPercentile("npv50thPercentile"),
      npv90thPercentile("npv90thPercentile"),
      npv100thPercentile("npv100thPercentile"),
      npvOmegaRatio("npvOmegaRatio") {}

TProbabilisticEconomicIndicator::~TProbabilisticEconomicIndicator() = default;

void TProbabilisticEconomicIndicator::createChildren() {}

void TProbabilisticEconomicIndicator::reset() {
    // Goes through resetIndicatorValue rather than setValue, since a locked value must be passed
    // over here and not raise an error.
    for (const TStatisticRow& row : STATISTIC_ROWS) {
        resetIndicatorValue(this->*row.value, 0.0);
    }
}

const TDoubleProperty& TProbabilisticEconomicIndicator::getValue(std::size_t index) const {
    // The index is unsigned, so this one test also stops a negative argument, which arrives as a
    // very large number.
    if (index >= VALUE_COUNT) {
        throw std::out_of_range("TProbabilisticEconomicIndicator::getValue: index out of range");
    }
    return this->*STATISTIC_ROWS[index].value;
}

// Gathers all input first, then computes, then stores. A missing cash flow, an empty series or a
// missing child therefore throws while the values are still as reset left them.
void TProbabilisticEconomicIndicator::calculate(double /*scenarioValue*/) {
    TGenericCashflow* pGenericCashflow = findReportedCashflow(*this);
    if (pGenericCashflow == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_CASHFLOW);
    }
    const std::vector<double> npvMonteCarloSimulations = pGenericCashflow->getChild<TProbabilisticAnalysisReport>()
                                                             ->getChild<TDiscountedCashflowProbabilisticReport>()
                                                             ->netPresentValue.getValue();
    // Tested ahead of the statistics, since zero scenarios have no mean or percentile. A single
    // scenario passes.
    if (npvMonteCarloSimulations.empty()) {
        throw TException(NO_SCENARIO_MESSAGE, SOURCE_FILE, NO_SCENARIO);
    }
    // Only the probability of falling below the deterministic value needs this number. It comes
    // from the deterministic run, which has to be complete by now.
    const double deterministicNetPresentValue = pGenericCashflow->getChild<TDeterministicAnalysisIndicator>()
                                                    ->getChild<TDiscountedCashflowIndicator>()
                                                    ->netPresentValue.getValue();
    // For the series -10, 10, 30 the mean is 10 and the omega ratio (10 + 30) / 10 = 4. Without a
    // negative value, as in 5, 15, the divisor is 0 and the ratio is stored as infinite.
    const TNpvStatistics statistics = computeNpvStatistics(npvMonteCarloSimulations, deterministicNetPresentValue);
    // Rows are stored one by one, so a locked value stops the loop with the rows before it already
    // updated and those after it unchanged.
    for (const TStatisticRow& row : STATISTIC_ROWS) {
        (this->*row.value).setValue(statistics.*row.statistic);
    }
}

}  // namespace Kestrava
