#pragma once

#include "../LibDeterministicAnalysis/XmlExportDeterministicAnalysis.h"

namespace Kestrava {

class TCashflowElement;

// The exporter of a sensitivity analysis: the deterministic answer of the same tree under
// the root "sensitivityAnalysis", each cash-flow element extended, after its deterministic
// report and indicator elements and before its child cash flows, by
//
//   <sensitivityAnalysisReport>
//     the nine reports in the container's order (SensitivityAnalysisReport.h), each written
//     by exportCashflowReport: 26 undated series, one "data" per scenario
//   </sensitivityAnalysisReport>
//
// The context with the settings is not written.
class TXmlExportSensitivityAnalysis : public TXmlExportDeterministicAnalysis {
public:
    using TXmlExportDeterministicAnalysis::TXmlExportDeterministicAnalysis;

    // The root element for the document's child of exactly the type TSensitivityAnalysis
    // (none: getChild's TException), with the attribute version, then exportAnalysis.
    void exportRoot() override;

    // Each level's hook: exportSensitivityReports.
    void exportPortfolioExtras(TRapidXmlNode* pElement, TPortfolioCashflow& cashflow) override;
    void exportSubportfolioExtras(TRapidXmlNode* pElement, TSubportfolioCashflow& cashflow) override;
    void exportBlockExtras(TRapidXmlNode* pElement, TBlockCashflow& cashflow) override;
    void exportFieldExtras(TRapidXmlNode* pElement, TFieldCashflow& cashflow) override;
    void exportProjectExtras(TRapidXmlNode* pElement, TProjectCashflow& cashflow) override;
    void exportProgramExtras(TRapidXmlNode* pElement, TProgramCashflow& cashflow) override;

    // The element's container (exactly TSensitivityAnalysisReport) and its nine reports; a
    // missing one: getChild's TException.
    void exportSensitivityReports(TRapidXmlNode* pElement, const TCashflowElement& cashflow);
};

}  // namespace Kestrava
