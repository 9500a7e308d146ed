/*
 * Reads the produced volumes of a cash flow's scenarios and stores three percentiles of each as
 * its 1P, 2P and 3P reserves. A table ties each report series to its three properties, and reset,
 * getValue and calculate all follow it. calculate takes the series from the nominal per-scenario
 * report beside its container, so the scenarios must have been appended before it runs.
 */
#include "ProbabilisticReserveIndicator.h"

#include <stdexcept>
#include <vector>

#include "LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/IndicatorValue.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/CashflowProbabilisticReport.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/ProbabilisticAnalysisReport.h"
#include "ScenarioStatistics.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticIndicator\\ProbabilisticReserveIndicator";
const TErrorSite NO_CASHFLOW{89, "pGenericCashflow == nullptr"};

// The levels of the 1P, 2P and 3P reserves.
constexpr double RESERVE_LEVELS[] = {0.1, 0.5, 0.9};

using TValueMember = TDoubleProperty TProbabilisticReserveIndicator::*;

// Each produced volume of the nominal report with its 1P, 2P and 3P values, in declared order.
struct TReserveRow {
    // Points into the report, while values points into the indicator, so calculate applies each to
    // a different object.
    TMathVectorProperty TScenarioCashflowReport::*series;
    TValueMember values[3];
};
// Row and column order together give the index order of getValue, and VALUE_COUNT has to stay
// three times the number of rows. Within a row the order must match RESERVE_LEVELS.
const TReserveRow RESERVE_ROWS[] = {
    {&TScenarioCashflowReport::producedOilVolumeBbl,
     {&TProbabilisticReserveIndicator::producedOilVolumeBbl1P, &TProbabilisticReserveIndicator::producedOilVolumeBbl2P,
      &TProbabilisticReserveIndicator::producedOilVolumeBbl3P}},
    {&TScenarioCashflowReport::producedGasVolumeM3,
     {&TProbabilisticReserveIndicator::producedGasVolumeM31P, &TProbabilisticReserveIndicator::producedGasVolumeM32P,
      &TProbabilisticReserveIndicator::producedGasVolumeM33P}},
    {&TScenarioCashflowReport::volumetricProducedTotalVolumeBoe,
     {&TProbabilisticReserveIndicator::volumetricProducedTotalVolumeBoe1P,
      &TProbabilisticReserveIndicator::volumetricProducedTotalVolumeBoe2P,
      &TProbabilisticReserveIndicator::volumetricProducedTotalVolumeBoe3P}},
    {&TScenarioCashflowReport::energeticProducedTotalVolumeBoe,
     {&TProbabilisticReserveIndicator::energeticProducedTotalVolumeBoe1P,
      &TProbabilisticReserveIndicator::energeticProducedTotalVolumeBoe2P,
      &TProbabilisticReserveIndicator::energeticProducedTotalVolumeBoe3P}}};

}  // namespace

TProbabilisticReserveIndicator::TProbabilisticReserveIndicator(TXmlDocument* pOwnerDocument, const std::string& name)
    : TIndicatorElement(pOwnerDocument, name),
      producedOilVolumeBbl1P("producedOilVolumeBbl1P"),
      producedOilVolumeBbl2P("producedOilVolumeBbl2P"),
      producedOilVolumeBbl3P("producedOilVolumeBbl3P"),
      producedGasVolumeM31P("producedGasVolumeM31P"),
      producedGasVolumeM32P("producedGasVolumeM32P"),
      producedGasVolumeM33P("producedGasVolumeM33P"),
      volumetricProducedTotalVolumeBoe1P("volumetricProducedTotalVolumeBoe1P"),
      volumetricProducedTotalVolumeBoe2P("volumetricProducedTotalVolumeBoe2P"),
      volumetricProducedTotalVolumeBoe3P("volumetricProducedTotalVolumeBoe3P"),
      energeticProducedTotalVolumeBoe1P("energeticProducedTotalVolumeBoe1P"),
      energeticProducedTotalVolumeBoe2P("energeticProducedTotalVolumeBoe2P"),
      energeticProducedTotalVolumeBoe3P("energeticProducedTotalVolumeBoe3P") {}

TProbabilisticReserveIndicator::~TProbabilisticReserveIndicator() = default;

void TProbabilisticReserveIndicator::createChildren() {}

void TProbabilisticReserveIndicator::reset() {
    for (const TReserveRow& row : RESERVE_ROWS) {
        // The member pointers are copied, but this->*value still names the property itself, so the
        // reset reaches the real value.
        for (const TValueMember value : row.values) {
            resetIndicatorValue(this->*value, 0.0);
        }
    }
}

const TDoubleProperty& TProbabilisticReserveIndicator::getValue(std::size_t index) const {
    if (index >= VALUE_COUNT) {
        throw std::out_of_range("TProbabilisticReserveIndicator::getValue: index out of range");
    }
    // Three values to a row: index 7 gives row 7 / 3 = 2 and column 7 % 3 = 1, which is
    // volumetricProducedTotalVolumeBoe2P.
    return this->*RESERVE_ROWS[index / 3].values[index % 3];
}

void TProbabilisticReserveIndicator::calculate(double /*scenarioValue*/) {
    TGenericCashflow* pGenericCashflow = findReportedCashflow(*this);
    // The search starts at this indicator and finds nothing when its container does not hang below
    // a cash flow.
    if (pGenericCashflow == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_CASHFLOW);
    }
    const TNominalCashflowProbabilisticReport& report =
        *pGenericCashflow->getChild<TProbabilisticAnalysisReport>()->getChild<TNominalCashflowProbabilisticReport>();
    for (const TReserveRow& row : RESERVE_ROWS) {
        // A copy, because sorting the report's own series would break the match between its rows
        // and the scenarios, which the other series share.
        std::vector<double> sorted = (report.*row.series).getValue();
        // One sort serves all three percentiles. Each series is sorted by itself, so the 1P oil
        // and 1P gas volumes may stem from different scenarios.
        sortScenarioValues(sorted);
        // The index i pairs level and property: 0 stores level 0.1 as 1P, 1 stores 0.5 as 2P and 2
        // stores 0.9 as 3P.
        for (std::size_t i = 0; i < 3; ++i) {
            (this->*row.values[i]).setValue(getPercentile(sorted, RESERVE_LEVELS[i]));
        }
    }
}

}  // namespace Kestrava
