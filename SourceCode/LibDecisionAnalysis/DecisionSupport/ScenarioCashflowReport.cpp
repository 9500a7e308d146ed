/*
 * Builds a table with one row per scenario, held as 26 parallel series: a key followed by 25
 * totals. appendScenario picks the nominal or discounted core from the report's kind; appendRow
 * builds that core on the cash flow above the report and pushes one value onto each series. LAYOUT
 * fixes the series order for all the loops here, and CORE_TOTALS must list its getters in the same
 * order without the key. The row methods move whole blocks of series between reports and a
 * caller's list, relying on that same order.
 */
#include "ScenarioCashflowReport.h"

#include <stdexcept>

#include "../../LibFramework/FrameworkDocument.h"
#include "AnalyticDiscountedCashflowIndicator.h"
#include "AnalyticNominalCashflowIndicator.h"
#include "ReportedCashflow.h"

namespace Kestrava {

namespace {

constexpr double VOLUME_DIVISOR = 1e6;  // volumes in millions of their unit

const char* const NET_CASHFLOW_NAME = "netCashflow";
const char* const NET_PRESENT_VALUE_NAME = "netPresentValue";

// Lines 1 .. 25 of the layout are the totals of a core.
constexpr std::size_t TOTAL_COUNT = TScenarioCashflowReport::SERIES_COUNT - 1;
// Totals are called through this pointer type, so each getter listed for a core must be const,
// take no argument and return double.
template <class TCore>
using TTotal = double (TCore::*)() const;

// The totals of lines 1 .. 25 of the layout from a core of type C whose net line is NET.
template <class C, TTotal<C> NET>
constexpr TTotal<C> CORE_TOTALS[TOTAL_COUNT] = {&C::getMarketedOilVolumeBbl,
                                                &C::getMarketedGasVolumeM3,
                                                &C::getVolumetricMarketedTotalVolumeBoe,
                                                &C::getEconomicMarketedTotalVolumeBoe,
                                                &C::getProducedOilVolumeBbl,
                                                &C::getProducedGasVolumeM3,
                                                &C::getVolumetricProducedTotalVolumeBoe,
                                                &C::getEnergeticProducedTotalVolumeBoe,
                                                &C::getDirectRevenue,
                                                &C::getIndirectRevenue,
                                                &C::getInvestmentSignatureBonus,
                                                &C::getInvestmentExplorationPhase,
                                                &C::getInvestmentProductionPhase,
                                                &C::getInvestmentAbandonmentPhase,
                                                &C::getResidualValue,
                                                &C::getOperationalCost,
                                                &C::getOtherExpenses,
                                                &C::getPetroleumTaxPayment,
                                                &C::getIncomeTaxPayment,
                                                &C::getCreditTaxRecovery,
                                                &C::getTotalRevenue,
                                                &C::getTotalExpense,
                                                NET,
                                                &C::getFinancialExposition,
                                                &C::getGovernmentTake};

// Pushes onto the stored vector itself, so adding a value does not rebuild the series from a copy.
void appendEntry(TMathVectorProperty& series, double value) { series.getValueForUpdate().push_back(value); }

// One row of the report from the core of type TCore built on the cash flow above its
// container (none: the core's error).
template <class TCore, TTotal<TCore> NET>
void appendRow(const TScenarioCashflowReport& report,
               TMathVectorProperty* const (&series)[TScenarioCashflowReport::SERIES_COUNT], double key) {
    // The core is built before the first append, so a cash flow that it rejects adds no entry to
    // any series.
    TCore core(findReportedCashflow(report));
    // Both divisors are set before the first total is read, so that the whole row is expressed in
    // the same units.
    core.setVolumeDivisor(VOLUME_DIVISOR);
    core.setMonetaryUnitDivisor(report.getDocument<TFrameworkDocument>()->getMonetaryUnitFactor());
    appendEntry(*series[TScenarioCashflowReport::KEY_SERIES], key);
    for (std::size_t i = 0; i < TOTAL_COUNT; ++i) {
        // The offset of one skips the key: total 0, the marketed oil volume, goes to series 1, NET
        // at index 22 goes to series 23, and the government take at index 24 goes to series 25.
        appendEntry(*series[i + 1], (core.*CORE_TOTALS<TCore, NET>[i])());
    }
}

}  // namespace

// These are pointers to members, not to objects, so one table serves every report. The entries all
// have the same type, so the compiler cannot notice a swapped pair; an order that differs from
// CORE_TOTALS would file totals under the wrong names.
TMathVectorProperty TScenarioCashflowReport::*const TScenarioCashflowReport::LAYOUT[SERIES_COUNT] = {
    &TScenarioCashflowReport::m_keySeries,
    &TScenarioCashflowReport::marketedOilVolumeBbl,
    &TScenarioCashflowReport::marketedGasVolumeM3,
    &TScenarioCashflowReport::volumetricMarketedTotalVolumeBoe,
    &TScenarioCashflowReport::economicMarketedTotalVolumeBoe,
    &TScenarioCashflowReport::producedOilVolumeBbl,
    &TScenarioCashflowReport::producedGasVolumeM3,
    &TScenarioCashflowReport::volumetricProducedTotalVolumeBoe,
    &TScenarioCashflowReport::energeticProducedTotalVolumeBoe,
    &TScenarioCashflowReport::directRevenue,
    &TScenarioCashflowReport::indirectRevenue,
    &TScenarioCashflowReport::investmentSignatureBonus,
    &TScenarioCashflowReport::investmentExplorationPhase,
    &TScenarioCashflowReport::investmentProductionPhase,
    &TScenarioCashflowReport::investmentAbandonmentPhase,
    &TScenarioCashflowReport::residualValue,
    &TScenarioCashflowReport::operationalCost,
    &TScenarioCashflowReport::otherExpenses,
    &TScenarioCashflowReport::petroleumTaxPayment,
    &TScenarioCashflowReport::incomeTaxPayment,
    &TScenarioCashflowReport::creditTaxRecovery,
    &TScenarioCashflowReport::totalRevenue,
    &TScenarioCashflowReport::totalExpense,
    &TScenarioCashflowReport::m_netSeries,
    &TScenarioCashflowReport::financialExposition,
    &TScenarioCashflowReport::governmentTake};

// The key series takes its name from the caller. The name of the net series follows the same kind
// that later selects the core in appendScenario, so name and content agree. The choice reads the
// parameter and not m_kind, so it does not depend on the order in which members are initialized.
TScenarioCashflowReport::TScenarioCashflowReport(TXmlDocument* pOwnerDocument, const std::string& name, TKind kind,
                                                 const std::string& keyName)
    : TReportElement(pOwnerDocument, name),
      marketedOilVolumeBbl("marketedOilVolumeBbl"),
      marketedGasVolumeM3("marketedGasVolumeM3"),
      volumetricMarketedTotalVolumeBoe("volumetricMarketedTotalVolumeBoe"),
      economicMarketedTotalVolumeBoe("economicMarketedTotalVolumeBoe"),
      producedOilVolumeBbl("producedOilVolumeBbl"),
      producedGasVolumeM3("producedGasVolumeM3"),
      volumetricProducedTotalVolumeBoe("volumetricProducedTotalVolumeBoe"),
      energeticProducedTotalVolumeBoe("energeticProducedTotalVolumeBoe"),
      directRevenue("directRevenue"),
      indirectRevenue("indirectRevenue"),
      investmentSignatureBonus("investmentSignatureBonus"),
      investmentExplorationPhase("investmentExplorationPhase"),
      investmentProductionPhase("investmentProductionPhase"),
      investmentAbandonmentPhase("investmentAbandonmentPhase"),
      residualValue("residualValue"),
      operationalCost("operationalCost"),
      otherExpenses("otherExpenses"),
      petroleumTaxPayment("petroleumTaxPayment"),
      incomeTaxPayment("incomeTaxPayment"),
      creditTaxRecovery("creditTaxRecovery"),
      totalRevenue("totalRevenue"),
      totalExpense("totalExpense"),
      financialExposition("financialExposition"),
      governmentTake("governmentTake"),
      m_keySeries(keyName),
      m_netSeries(kind == TKind::NOMINAL ? NET_CASHFLOW_NAME : NET_PRESENT_VALUE_NAME),
      m_kind(kind) {}

TScenarioCashflowReport::~TScenarioCashflowReport() = default;

// Creates nothing, because the report's data sits in its series members and not in child elements.
void TScenarioCashflowReport::createChildren() {}

void TScenarioCashflowReport::reset() {
    for (TMathVectorProperty TScenarioCashflowReport::*const member : LAYOUT) {
        TMathVectorProperty& series = this->*member;
        // Each series, the key included, is unlocked before it is written. The save comes last,
        // once both input and value have been emptied.
        series.setLocked(false);
        series.setInput(TMathVector());
        series.setValue(TMathVector());
        series.saveInputData();
    }
}

void TScenarioCashflowReport::reserveRows(std::size_t rows) {
    for (TMathVectorProperty TScenarioCashflowReport::*const member : LAYOUT) {
        TMathVector& value = (this->*member).getValueForUpdate();
        // The count is in addition to the rows already present: with 40 rows held and 10 asked
        // for, room is made for 50. The length does not change, and the next 10 appends need no
        // reallocation.
        value.reserve(value.size() + rows);
    }
}

void TScenarioCashflowReport::takeRows(std::vector<TMathVector>& rows) {
    for (TMathVectorProperty TScenarioCashflowReport::*const member : LAYOUT) {
        TMathVector taken;
        // Swapping moves the numbers out without copying them and leaves the series empty, ready
        // for new rows. The vectors are added behind whatever the list already holds, so several
        // reports can be taken into one list in turn.
        taken.swap((this->*member).getValueForUpdate());
        rows.push_back(std::move(taken));
    }
}

// The cursor is passed by reference and advances by one per series, 26 for a report. A caller can
// therefore hand the same cursor to the next report, provided the reports come in the order in
// which takeRows was called on them.
void TScenarioCashflowReport::appendRows(std::vector<TMathVector>& rows, std::size_t& at) {
    for (TMathVectorProperty TScenarioCashflowReport::*const member : LAYOUT) {
        TMathVector& value = (this->*member).getValueForUpdate();
        // The checked at() throws when the list holds fewer vectors than the layout needs.
        TMathVector& appended = rows.at(at++);
        value.insert(value.end(), appended.begin(), appended.end());
        // Swapping with a temporary frees the block as soon as it is copied, where clear() would
        // keep its capacity, so the copied blocks do not pile up in memory during a long merge.
        TMathVector().swap(appended);
    }
}

void TScenarioCashflowReport::releaseRows() {
    for (TMathVectorProperty TScenarioCashflowReport::*const member : LAYOUT) {
        (this->*member).releaseValue();
    }
}

const TMathVectorProperty& TScenarioCashflowReport::getSeries(std::size_t index) const {
    // Valid indices follow LAYOUT: 0 is the key, 23 the net line and 25 the government take, while
    // 26 throws.
    if (index >= SERIES_COUNT) {
        throw std::out_of_range("TScenarioCashflowReport::getSeries: index out of range");
    }
    return this->*LAYOUT[index];
}

void TScenarioCashflowReport::appendScenario(double key) {
    TMathVectorProperty* series[SERIES_COUNT];
    for (std::size_t i = 0; i < SERIES_COUNT; ++i) {
        // The member pointers are resolved for this object here, so appendRow can work on plain
        // addresses for either core.
        series[i] = &(this->*LAYOUT[i]);
    }
    // Each branch instantiates appendRow with its own core type and net getter, which fixes what
    // series 23 receives: the net cash flow or the net present value. Any kind other than NOMINAL
    // takes the discounted branch, just as it takes the net present value name in the constructor.
    if (m_kind == TKind::NOMINAL) {
        appendRow<TAnalyticNominalCashflowIndicator, &TAnalyticNominalCashflowIndicator::getNetCashflow>(*this, series,
                                                                                                         key);
    } else {
        appendRow<TAnalyticDiscountedCashflowIndicator, &TAnalyticDiscountedCashflowIndicator::getNetPresentValue>(
            *this, series, key);
    }
}

}  // namespace Kestrava
