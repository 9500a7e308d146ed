#include "NominalCashflowReport.h"

#include "../../LibDecisionAnalysis/DecisionSupport/AnalitycNominalCashflowReport.h"
#include "../../LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"
#include "../../LibDecisionAnalysis/FrameworkDocument.h"

namespace Kestrava {

namespace {

constexpr double VOLUME_DIVISOR = 1e6;  // volumes in millions of their unit

enum TLineUnit { VOLUME, MONEY };

// Each line with the cash-flow series it shows and its unit, in report order.
struct TLineRow {
    TMathVectorProperty TNominalCashflowReport::*line;
    TMathVectorProperty TGenericCashflow::*series;
    TLineUnit unit;
};
const TLineRow LINE_ROWS[] = {
    {&TNominalCashflowReport::marketedOilVolumeBbl, &TGenericCashflow::marketedOilVolumeBbl, VOLUME},
    {&TNominalCashflowReport::marketedGasVolumeM3, &TGenericCashflow::marketedGasVolumeM3, VOLUME},
    {&TNominalCashflowReport::volumetricMarketedTotalVolumeBoe, &TGenericCashflow::volumetricMarketedTotalVolumeBoe,
     VOLUME},
    {&TNominalCashflowReport::economicMarketedTotalVolumeBoe, &TGenericCashflow::economicMarketedTotalVolumeBoe,
     VOLUME},
    {&TNominalCashflowReport::producedOilVolumeBbl, &TGenericCashflow::producedOilVolumeBbl, VOLUME},
    {&TNominalCashflowReport::producedGasVolumeM3, &TGenericCashflow::producedGasVolumeM3, VOLUME},
    {&TNominalCashflowReport::volumetricProducedTotalVolumeBoe, &TGenericCashflow::volumetricProducedTotalVolumeBoe,
     VOLUME},
    {&TNominalCashflowReport::energeticProducedTotalVolumeBoe, &TGenericCashflow::energeticProducedTotalVolumeBoe,
     VOLUME},
    {&TNominalCashflowReport::directRevenue, &TGenericCashflow::directRevenue, MONEY},
    {&TNominalCashflowReport::indirectRevenue, &TGenericCashflow::indirectRevenue, MONEY},
    {&TNominalCashflowReport::investmentSignatureBonus, &TGenericCashflow::investmentSignatureBonus, MONEY},
    {&TNominalCashflowReport::investmentExplorationPhase, &TGenericCashflow::investmentExplorationPhase, MONEY},
    {&TNominalCashflowReport::investmentProductionPhase, &TGenericCashflow::investmentProductionPhase, MONEY},
    {&TNominalCashflowReport::investmentAbandonmentPhase, &TGenericCashflow::investmentAbandonmentPhase, MONEY},
    {&TNominalCashflowReport::residualValue, &TGenericCashflow::residualValue, MONEY},
    {&TNominalCashflowReport::operationalCost, &TGenericCashflow::operationalCost, MONEY},
    {&TNominalCashflowReport::otherExpenses, &TGenericCashflow::otherExpenses, MONEY},
    {&TNominalCashflowReport::petroleumTaxPayment, &TGenericCashflow::petroleumTaxPayment, MONEY},
    {&TNominalCashflowReport::incomeTaxPayment, &TGenericCashflow::incomeTaxPayment, MONEY},
    {&TNominalCashflowReport::creditTaxRecovery, &TGenericCashflow::creditTaxRecovery, MONEY},
    {&TNominalCashflowReport::totalRevenue, &TGenericCashflow::totalRevenue, MONEY},
    {&TNominalCashflowReport::totalExpense, &TGenericCashflow::totalExpense, MONEY},
    {&TNominalCashflowReport::netCashflow, &TGenericCashflow::netCashflow, MONEY}};

}  // namespace

TNominalCashflowReport::TNominalCashflowReport(TXmlDocument* pOwnerDocument, const std::string& name)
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

TNominalCashflowReport::~TNominalCashflowReport() = default;

void TNominalCashflowReport::createChildren() {}

void TNominalCashflowReport::reset() {
    for (TMathVectorProperty* pSeries : {&marketedOilVolumeBbl,
                                         &marketedGasVolumeM3,
                                         &volumetricMarketedTotalVolumeBoe,
                                         &economicMarketedTotalVolumeBoe,
                                         &producedOilVolumeBbl,
                                         &producedGasVolumeM3,
                                         &volumetricProducedTotalVolumeBoe,
                                         &energeticProducedTotalVolumeBoe,
                                         &directRevenue,
                                         &indirectRevenue,
                                         &investmentSignatureBonus,
                                         &investmentExplorationPhase,
                                         &investmentProductionPhase,
                                         &investmentAbandonmentPhase,
                                         &residualValue,
                                         &operationalCost,
                                         &otherExpenses,
                                         &petroleumTaxPayment,
                                         &incomeTaxPayment,
                                         &creditTaxRecovery,
                                         &totalRevenue,
                                         &totalExpense,
                                         &netCashflow}) {
        resetProperty(*pSeries);
    }
}

void TNominalCashflowReport::calculate(double /*scenarioValue*/) {
    TGenericCashflow* pGenericCashflow = findReportedCashflow(*this);
    TAnalyticNominalCashflowReport lines(pGenericCashflow);
    lines.setVolumeDivisor(VOLUME_DIVISOR);
    lines.setMonetaryUnitDivisor(getDocument<TFrameworkDocument>()->getMonetaryUnitFactor());
    for (const TLineRow& row : LINE_ROWS) {
        if (row.unit == VOLUME) {
            lines.storeVolumeLine(pGenericCashflow->*row.series, this->*row.line);
        } else {
            lines.storeMoneyLine(pGenericCashflow->*row.series, this->*row.line);
        }
    }
}

}  // namespace Kestrava
