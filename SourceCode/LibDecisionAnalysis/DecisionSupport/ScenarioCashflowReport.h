#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "../../LibFramework/ReportElement.h"

namespace Kestrava {

// Base of the per-scenario reports of the analyses that recalculate the tree (Monte Carlo
// scenarios, sensitivity sweeps): a table with one row per scenario, 26 undated series
// that each grow by one entry per row. A row holds a key and the 25 totals of the cash
// flow above the report's container, as the analytic cores give them at the moment the
// row is appended:
//
//   row = (key, T(marketedOilVolumeBbl), ..., T(totalExpense), T(net line),
//          financialExposition, governmentTake)
//
//   nominal kind:    T(s) = 0.0 + sum over k of (s(k) * w(k)) / d(k)          net line netCashflow
//   discounted kind: T(s) = 0.0 + sum over k of ((s(k) * w(k)) / d(k)) * DF(k) net line netPresentValue
//
// w the scope weights, d 1e6 for the eight volume lines (millions) and the document's
// money-unit factors for the money lines, DF the document's discount factors as they stand
// when the row is appended (TAnalyticNominalCashflowIndicator,
// TAnalyticDiscountedCashflowIndicator).
//
// The layout, the index of getSeries (declared order):
//   0        the key series (named by the derived report)
//   1 .. 4   marketedOilVolumeBbl, marketedGasVolumeM3, volumetricMarketedTotalVolumeBoe,
//            economicMarketedTotalVolumeBoe
//   5 .. 8   producedOilVolumeBbl, producedGasVolumeM3, volumetricProducedTotalVolumeBoe,
//            energeticProducedTotalVolumeBoe
//   9 .. 22  directRevenue, indirectRevenue, investmentSignatureBonus,
//            investmentExplorationPhase, investmentProductionPhase, investmentAbandonmentPhase,
//            residualValue, operationalCost, otherExpenses, petroleumTaxPayment,
//            incomeTaxPayment, creditTaxRecovery, totalRevenue, totalExpense
//   23       the net line: netCashflow (nominal) or netPresentValue (discounted)
//   24, 25   financialExposition, governmentTake
// Only the value vectors are filled; inputs and saved inputs stay empty.
class TScenarioCashflowReport : public TReportElement {
public:
    static constexpr std::size_t SERIES_COUNT = 26;
    static constexpr std::size_t KEY_SERIES = 0;
    static constexpr std::size_t NET_SERIES = 23;

    enum class TKind { NOMINAL, DISCOUNTED };

    ~TScenarioCashflowReport() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Every series unlocked, its input, value and saved input emptied.
    void reset() override;

    // Room for rows more rows in every series, so that appending them never reallocates
    // (a locked series: "Cannot modify a locked property.").
    void reserveRows(std::size_t rows);
    // The report's rows moved to the end of rows, one vector per series in layout order; the
    // series are left empty.
    void takeRows(std::vector<TMathVector>& rows);
    // Rows taken by takeRows from the same report of another tree, the vectors rows[at] ..
    // rows[at + 25], appended in layout order to the 26 series and released; at moves past
    // them. A locked series: "Cannot modify a locked property.".
    void appendRows(std::vector<TMathVector>& rows, std::size_t& at);
    // Every unlocked series' storage released (the series left empty), once no longer read.
    void releaseRows();

    TKind getKind() const { return m_kind; }
    // The series at that place of the layout (index below SERIES_COUNT).
    const TMathVectorProperty& getSeries(std::size_t index) const;

    TMathVectorProperty marketedOilVolumeBbl;
    TMathVectorProperty marketedGasVolumeM3;
    TMathVectorProperty volumetricMarketedTotalVolumeBoe;
    TMathVectorProperty economicMarketedTotalVolumeBoe;
    TMathVectorProperty producedOilVolumeBbl;
    TMathVectorProperty producedGasVolumeM3;
    TMathVectorProperty volumetricProducedTotalVolumeBoe;
    TMathVectorProperty energeticProducedTotalVolumeBoe;
    TMathVectorProperty directRevenue;
    TMathVectorProperty indirectRevenue;
    TMathVectorProperty investmentSignatureBonus;
    TMathVectorProperty investmentExplorationPhase;
    TMathVectorProperty investmentProductionPhase;
    TMathVectorProperty investmentAbandonmentPhase;
    TMathVectorProperty residualValue;
    TMathVectorProperty operationalCost;
    TMathVectorProperty otherExpenses;
    TMathVectorProperty petroleumTaxPayment;
    TMathVectorProperty incomeTaxPayment;
    TMathVectorProperty creditTaxRecovery;
    TMathVectorProperty totalRevenue;
    TMathVectorProperty totalExpense;
    TMathVectorProperty financialExposition;
    TMathVectorProperty governmentTake;

protected:
    // The 26 series, empty and unlocked; the key series named keyName, the net line
    // "netCashflow" or "netPresentValue" by kind.
    TScenarioCashflowReport(TXmlDocument* pOwnerDocument, const std::string& name, TKind kind,
                            const std::string& keyName);

    // Appends one row: the core of the report's kind is built on the cash flow above the
    // container (none: the core's TException "pointer with null memory address", line 24 of
    // its source, nothing appended), then key and the 25 totals are appended in layout
    // order, each append refused on a locked series with "Cannot modify a locked property."
    // (the earlier series of the row keep their new entry).
    void appendScenario(double key);

    TMathVectorProperty m_keySeries;
    TMathVectorProperty m_netSeries;

private:
    // The members of the layout, in layout order.
    static TMathVectorProperty TScenarioCashflowReport::*const LAYOUT[SERIES_COUNT];

    TKind m_kind;
};

}  // namespace Kestrava
