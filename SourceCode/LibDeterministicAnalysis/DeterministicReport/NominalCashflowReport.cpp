/*
 * Stores the standard lines through the nominal calculator, without discounting; construction and
 * reset of the lines come from the base class.
 */
#include "NominalCashflowReport.h"

#include "../../LibDecisionAnalysis/DecisionSupport/AnalitycNominalCashflowReport.h"

namespace Kestrava {

TNominalCashflowReport::TNominalCashflowReport(TXmlDocument* pOwnerDocument, const std::string& name)
    : TCashflowLinesReport(pOwnerDocument, name) {}

TNominalCashflowReport::~TNominalCashflowReport() = default;

void TNominalCashflowReport::calculate(double /*scenarioValue*/) { storeLines<TAnalyticNominalCashflowReport>(); }

}  // namespace Kestrava
