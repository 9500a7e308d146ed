#include "DiscountedCashflowReport.h"

#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticDiscountedCashflowReport.h"
#include "../../LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"
#include "../../LibDecisionAnalysis/FrameworkDocument.h"

namespace Kestrava {

namespace {

constexpr double VOLUME_DIVISOR = 1e6;  // volumes in millions of their unit

enum TLineUnit { VOLUME, MONEY };

// Each line with the cash-flow series it shows and its unit, in report order.
struct TLineRow {
    TMathVectorProperty TDiscountedCashflowReport::*line;
    TMathVectorProperty TGenericCashflow::*series;
    TLineUnit unit;
};
const TLineRow LINE_ROWS[] = {
    {&TDiscountedCashflowReport::marketedOilVolumeBbl, &TGenericCashflow::marketedOilVolumeBbl, VOLUME},
    {&TDiscountedCashflowReport::marketedGasVolumeM3, &TGenericCashflow::marketedGasVolumeM3, VOLUME},
    {&TDiscountedCashflowReport::volumetricMarketedTotalVolumeBoe, &TGenericCashflow::volumetricMarketedTotalVolumeBoe,
     VOLUME},
    {&TDiscountedCashflowReport::economicMarketedTotalVolumeBoe, &TGenericCashflow::economicMarketedTotalVolumeBoe,
     VOLUME},
    {&TDiscountedCashflowReport::producedOilVolumeBbl, &TGenericCashflow::producedOilVolumeBbl, VOLUME},
    {&TDiscountedCashflowReport::producedGasVolumeM3, &TGenericCashflow::producedGasVolumeM3, VOLUME},
    {&TDiscountedCashflowReport::volumetricProducedTotalVolumeBoe, &TGenericCashflow::volumetricProducedTotalVolumeBoe,
     VOLUME},
    {&TDiscountedCashflowReport::energeticProducedTotalVolumeBoe, &TGenericCashflow::energeticProducedTotalVolumeBoe,
     VOLUME},
    {&TDiscountedCashflowReport::directRevenue, &TGenericCashflow::directRevenue, MONEY},
    {&TDiscountedCashflowReport::indirectRevenue, &TGenericCashflow::indirectRevenue, MONEY},
    {&TDiscountedCashflowReport::investmentSignatureBonus, &TGenericCashflow::investmentSignatureBonus, MONEY},
    {&TDiscountedCashflowReport::investmentExplorationPhase, &TGenericCashflow::investmentExplorationPhase, MONEY},
    {&TDiscountedCashflowReport::investmentProductionPhase, &TGenericCashflow::investmentProductionPhase, MONEY},
    {&TDiscountedCashflowReport::investmentAbandonmentPhase, &TGenericCashflow::investmentAbandonmentPhase, MONEY},
    {&TDiscountedCashflowReport::residualValue, &TGenericCashflow::residualValue, MONEY},
    {&TDiscountedCashflowReport::operationalCost, &TGenericCashflow::operationalCost, MONEY},
    {&TDiscountedCashflowReport::otherExpenses, &TGenericCashflow::otherExpenses, MONEY},
    {&TDiscountedCashflowReport::petroleumTaxPayment, &TGenericCashflow::petroleumTaxPayment, MONEY},
    {&TDiscountedCashflowReport::incomeTaxPayment, &TGenericCashflow::incomeTaxPayment, MONEY},
    {&TDiscountedCashflowReport::creditTaxRecovery, &TGenericCashflow::creditTaxRecovery, MONEY},
    {&TDiscountedCashflowReport::totalRevenue, &TGenericCashflow::totalRevenue, MONEY},
    {&TDiscountedCashflowReport::totalExpense, &TGenericCashflow::totalExpense, MONEY},
    {&TDiscountedCashflowReport::netCashflow, &TGenericCashflow::netCashflow, MONEY}};

}  // namespace

TDiscountedCashflowReport::TDiscountedCashflowReport(TXmlDocument* pOwnerDocument, const std::string& name)
    : TReportElement(pOwnerDocument, name),
      marketedOilVolumeBbl("marketedOilVolumeBbl"),
      marketedGasVolumeM3("marketedGasVolumeM3"),
      volumetricMarketedTotalVolumeBoe("volumetricMarketedTotalVolumeBoe"),
      economicMarketedTotalVolumeBoe("economicMarketedTotalVolumeBoe"),
      producedOilVolumeBbl("producedOilVolumeBbl"),
      producedGasVolumeM3("producedGasVolumeM3"),
      volumetricProducedTotalVolumeBoe("volumetricProducedTotalVolumeBoe"),
      energeticProducedTotalVolumeBoe("energeticProducedTotalVolumeBoe"),
      cashflowDiscountFactor("cashflowDiscountFactor"),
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

TDiscountedCashflowReport::~TDiscountedCashflowReport() = default;

void TDiscountedCashflowReport::createChildren() {}

void TDiscountedCashflowReport::reset() {
    for (TMathVectorProperty* pSeries : {&marketedOilVolumeBbl,
                                         &marketedGasVolumeM3,
                                         &volumetricMarketedTotalVolumeBoe,
                                         &economicMarketedTotalVolumeBoe,
                                         &producedOilVolumeBbl,
                                         &producedGasVolumeM3,
                                         &volumetricProducedTotalVolumeBoe,
                                         &energeticProducedTotalVolumeBoe,
                                         &cashflowDiscountFactor,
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

void TDiscountedCashflowReport::calculate(double /*scenarioValue*/) {
    TGenericCashflow* pGenericCashflow = findReportedCashflow(*this);
    TAnalyticDiscountedCashflowReport lines(pGenericCashflow);
    lines.setVolumeDivisor(VOLUME_DIVISOR);
    lines.setMonetaryUnitDivisor(getDocument<TFrameworkDocument>()->getMonetaryUnitFactor());
    for (const TLineRow& row : LINE_ROWS) {
        if (row.unit == VOLUME) {
            lines.storeVolumeLine(pGenericCashflow->*row.series, this->*row.line);
        } else {
            lines.storeMoneyLine(pGenericCashflow->*row.series, this->*row.line);
        }
    }
    cashflowDiscountFactor.setValue(getDocument<TFrameworkDocument>()->getDiscountFactors());
}

}  // namespace Kestrava
