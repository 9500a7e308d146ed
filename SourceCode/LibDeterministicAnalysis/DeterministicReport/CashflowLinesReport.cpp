/*
 * Fills and resets the standard cash-flow lines that the nominal and the discounted report have in
 * common. One table, LINE_ROWS, ties each report line to its source series and its unit, and both
 * reset and storeLines walk that table. A derived report's calculate picks a calculator type and
 * calls storeLines with it; the cash flow is looked up from the report, and the calculator scales
 * each series into the report's own property. Nothing here calls the cash flow's calculate, so its
 * series are read as they stand at that moment.
 */
#include "CashflowLinesReport.h"

#include "../../LibDecisionAnalysis/DecisionSupport/AnalitycNominalCashflowReport.h"
#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticDiscountedCashflowReport.h"
#include "../../LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"
#include "../../LibFramework/FrameworkDocument.h"

namespace Kestrava {

namespace {

// Chooses the calculator method in storeLines, and with it the divisor: VOLUME goes to
// storeVolumeLine, any other value to storeMoneyLine.
enum TLineUnit { VOLUME, MONEY };

// Each line with the cash-flow series it shows and its unit, in report order.
struct TLineRow {
    // Pointers to members, not to objects: the same row serves every report and cash-flow
    // instance, and is bound to one with this->* or pGenericCashflow->*.
    TMathVectorProperty TCashflowLinesReport::*line;
    TMathVectorProperty TGenericCashflow::*series;
    TLineUnit unit;
};
// A line must have a row here to be reset and calculated; one that is only declared and
// constructed would be skipped by both without an error. The unit must suit the series, since it
// alone decides the scaling. Row order is also the order of writing, so it settles which lines
// already hold new values if a later one throws.
const TLineRow LINE_ROWS[] = {
    {&TCashflowLinesReport::marketedOilVolumeBbl, &TGenericCashflow::marketedOilVolumeBbl, VOLUME},
    {&TCashflowLinesReport::marketedGasVolumeM3, &TGenericCashflow::marketedGasVolumeM3, VOLUME},
    {&TCashflowLinesReport::volumetricMarketedTotalVolumeBoe, &TGenericCashflow::volumetricMarketedTotalVolumeBoe,
     VOLUME},
    {&TCashflowLinesReport::economicMarketedTotalVolumeBoe, &TGenericCashflow::economicMarketedTotalVolumeBoe, VOLUME},
    {&TCashflowLinesReport::producedOilVolumeBbl, &TGenericCashflow::producedOilVolumeBbl, VOLUME},
    {&TCashflowLinesReport::producedGasVolumeM3, &TGenericCashflow::producedGasVolumeM3, VOLUME},
    {&TCashflowLinesReport::volumetricProducedTotalVolumeBoe, &TGenericCashflow::volumetricProducedTotalVolumeBoe,
     VOLUME},
    {&TCashflowLinesReport::energeticProducedTotalVolumeBoe, &TGenericCashflow::energeticProducedTotalVolumeBoe,
     VOLUME},
    {&TCashflowLinesReport::directRevenue, &TGenericCashflow::directRevenue, MONEY},
    {&TCashflowLinesReport::indirectRevenue, &TGenericCashflow::indirectRevenue, MONEY},
    {&TCashflowLinesReport::investmentSignatureBonus, &TGenericCashflow::investmentSignatureBonus, MONEY},
    {&TCashflowLinesReport::investmentExplorationPhase, &TGenericCashflow::investmentExplorationPhase, MONEY},
    {&TCashflowLinesReport::investmentProductionPhase, &TGenericCashflow::investmentProductionPhase, MONEY},
    {&TCashflowLinesReport::investmentAbandonmentPhase, &TGenericCashflow::investmentAbandonmentPhase, MONEY},
    {&TCashflowLinesReport::residualValue, &TGenericCashflow::residualValue, MONEY},
    {&TCashflowLinesReport::operationalCost, &TGenericCashflow::operationalCost, MONEY},
    {&TCashflowLinesReport::otherExpenses, &TGenericCashflow::otherExpenses, MONEY},
    {&TCashflowLinesReport::petroleumTaxPayment, &TGenericCashflow::petroleumTaxPayment, MONEY},
    {&TCashflowLinesReport::incomeTaxPayment, &TGenericCashflow::incomeTaxPayment, MONEY},
    {&TCashflowLinesReport::creditTaxRecovery, &TGenericCashflow::creditTaxRecovery, MONEY},
    {&TCashflowLinesReport::totalRevenue, &TGenericCashflow::totalRevenue, MONEY},
    {&TCashflowLinesReport::totalExpense, &TGenericCashflow::totalExpense, MONEY},
    {&TCashflowLinesReport::netCashflow, &TGenericCashflow::netCashflow, MONEY}};

}  // namespace

// Each property is given its own member name as text, so the strings must stay in step with the
// members when one is added or renamed.
TCashflowLinesReport::TCashflowLinesReport(TXmlDocument* pOwnerDocument, const std::string& name)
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
      netCashflow("netCashflow") {}

TCashflowLinesReport::~TCashflowLinesReport() = default;

void TCashflowLinesReport::createChildren() {}

// Walks the same table as storeLines, so the two cover the same lines. A derived report with
// further series must reset those itself.
void TCashflowLinesReport::reset() {
    for (const TLineRow& row : LINE_ROWS) {
        resetProperty(this->*row.line);
    }
}

template <class TLines>
void TCashflowLinesReport::storeLines() {
    // The pointer is not tested here. The calculator's constructor throws when there is no cash
    // flow, so it has to be built before the loop dereferences the pointer.
    TGenericCashflow* pGenericCashflow = findReportedCashflow(*this);
    TLines lines(pGenericCashflow);
    lines.setVolumeDivisor(VOLUME_UNIT_DIVISOR);
    lines.setMonetaryUnitDivisor(getDocument<TFrameworkDocument>()->getMonetaryUnitFactor());
    for (const TLineRow& row : LINE_ROWS) {
        if (row.unit == VOLUME) {
            lines.storeVolumeLine(pGenericCashflow->*row.series, this->*row.line);
        } else {
            lines.storeMoneyLine(pGenericCashflow->*row.series, this->*row.line);
        }
    }
}

// The template's body is in this source file, so derived reports elsewhere can link only to the
// calculator types instantiated here. A report with another calculator needs its own line.
template void TCashflowLinesReport::storeLines<TAnalyticNominalCashflowReport>();
template void TCashflowLinesReport::storeLines<TAnalyticDiscountedCashflowReport>();

}  // namespace Kestrava
