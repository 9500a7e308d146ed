#pragma once

#include <cstddef>
#include <optional>

#include "LibDeterministicAnalysis/XmlExportDeterministicAnalysis.h"

namespace Kestrava {

class TCashflowElement;
class TProbabilisticAnalysis;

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
//
// The per-scenario series are the bulk of the answer (52 a cash-flow element, one entry a
// scenario), and formatting their numbers the bulk of the export: before the tree is written,
// their texts are formatted report by report on threads beside the caller's, as many as
// formattingThreadCount gives, and the writing then takes them as they are (the same bytes).
// Once they are all formatted, a document exported once (m_exportedOnce) releases the series.
class TXmlExportProbabilisticAnalysis : public TXmlExportDeterministicAnalysis {
public:
    explicit TXmlExportProbabilisticAnalysis(TDecisionDocument* pOwnerDocument);
    // With exactly this many formatting threads beside the caller's (0: the texts are formatted
    // as the tree is written).
    TXmlExportProbabilisticAnalysis(TDecisionDocument* pOwnerDocument, std::size_t formattingThreads);

    // The root element for the document's child of exactly the type TProbabilisticAnalysis
    // (none: getChild's TException), with the attribute version, then exportAnalysis.
    void exportRoot() override;

    // The formatting threads beside the caller's for this many per-scenario entries on a
    // machine with this many cores: none below 200,000 entries (some 30 ms of formatting),
    // else one per further core and no more than one per 100,000 entries.
    static std::size_t formattingThreadCount(std::size_t entries, unsigned cores);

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
    // The texts of every per-scenario report of the analysis formatted ahead (see above).
    void formatReportsAhead(TProbabilisticAnalysis& analysis);

    // The formatting threads asked for; none given: formattingThreadCount's.
    std::optional<std::size_t> m_formattingThreads;
};

}  // namespace Kestrava
