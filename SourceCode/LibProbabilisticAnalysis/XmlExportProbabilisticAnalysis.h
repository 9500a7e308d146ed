#pragma once

#include "LibDeterministicAnalysis/XmlExportDeterministicAnalysis.h"

namespace Kestrava {

class TCashflowElement;

// The exporter of a Monte Carlo analysis: the deterministic answer of the same tree under
// the root "probabilisticAnalysis", each cash-flow element extended, after its deterministic
// report and indicator and before its child cash flows, by
//
//   <probabilisticAnalysisReport>
//     <nominalCashflowProbabilisticReport>     26 undated series, one data per scenario
//     <discountedCashflowProbabilisticReport>  (exportCashflowReport)
//   <probabilisticAnalysisIndicator>
//     <probabilisticEconomicIndicator>         16 values
//     <probabilisticReserveIndicator>          12 values
//
// The context, the settings, the price model and the simulated paths are not written.
class TXmlExportProbabilisticAnalysis : public TXmlExportDeterministicAnalysis {
public:
    explicit TXmlExportProbabilisticAnalysis(TDecisionDocument* pOwnerDocument);

    // The root element for the document's child of exactly the type TProbabilisticAnalysis
    // (none: getChild's TException), with the attribute version, then exportAnalysis.
    void exportRoot() override;

    // Every hook writes the element's probabilistic results.
    void exportPortfolioExtras(TRapidXmlNode* pElement, TPortfolioCashflow& cashflow) override;
    void exportSubportfolioExtras(TRapidXmlNode* pElement, TSubportfolioCashflow& cashflow) override;
    void exportBlockExtras(TRapidXmlNode* pElement, TBlockCashflow& cashflow) override;
    void exportFieldExtras(TRapidXmlNode* pElement, TFieldCashflow& cashflow) override;
    void exportProjectExtras(TRapidXmlNode* pElement, TProjectCashflow& cashflow) override;
    void exportProgramExtras(TRapidXmlNode* pElement, TProgramCashflow& cashflow) override;

    // The two halves of the hooks' body; a missing container or report: getChild's TException.
    void exportProbabilisticReports(TRapidXmlNode* pElement, const TCashflowElement& cashflow);
    void exportProbabilisticIndicators(TRapidXmlNode* pElement, const TCashflowElement& cashflow);

private:
    void exportProbabilisticResults(TRapidXmlNode* pElement, const TCashflowElement& cashflow);
};

}  // namespace Kestrava
