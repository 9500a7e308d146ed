#pragma once

#include "../LibDecisionAnalysis/XmlExportDecisionAnalysis.h"

namespace Kestrava {

class TBlockCashflow;
class TDeterministicAnalysis;
class TFieldCashflow;
class TGenericCashflow;
class TPortfolioCashflow;
class TProgramCashflow;
class TProjectCashflow;
class TSubportfolioCashflow;

// The exporter of a deterministic analysis. The answer is
//
//   <deterministicAnalysis version="...">          root, named like the analysis
//     <logSystemReport><timeProcessing value="0"/></logSystemReport>
//     <portfolioCashflow nodeId=".." nodeLabel="..">   every element named like its node
//       <deterministicAnalysisReport>..</deterministicAnalysisReport>
//       <deterministicAnalysisIndicator>..</deterministicAnalysisIndicator>
//       subportfolios and blocks in tree order; under a block its projects and fields in
//       tree order, under a field its projects, each written the same way
//     </portfolioCashflow>
//     <programCashflow ...>..</programCashflow>     every program, after the portfolio
//   </deterministicAnalysis>
//
// The report element holds the revenue, capex, opex and expense reports, the petroleum
// tax reports that the container has, the direct tax report and the nominal and
// discounted cash-flow reports (the indirect tax report is not written), each series as
// a dated series (non-zero entries only); when the document is exported once
// (m_exportedOnce), the report releases each line once it is written, so that the answer
// and the reports of a large tree are not held together; the indicator element holds the six
// indicators, each value as a double element. Contexts, accounts, items, regimes and
// inputs are not written. The probabilistic and sensitivity exporters derive from it
// and add their results through the six hooks, called after an element's indicators
// and before its child cash flows.
class TXmlExportDeterministicAnalysis : public TXmlExportDecisionAnalysis {
public:
    explicit TXmlExportDeterministicAnalysis(TDecisionDocument* pOwnerDocument);

    // The root element for the document's child of exactly the type TDeterministicAnalysis
    // (none: getChild's TException), with the attribute version, then exportAnalysis.
    void exportRoot() override;
    // logSystemReport, the portfolio (the analysis's child of exactly the type
    // TPortfolioCashflow; none: getChild's TException), then every program cash flow.
    virtual void exportAnalysis(TRapidXmlNode* pRootElement, TDeterministicAnalysis& analysis);

    // The hooks of the derived exporters, each with the element just written and its
    // cash flow; nothing here.
    virtual void exportPortfolioExtras(TRapidXmlNode* pElement, TPortfolioCashflow& cashflow);
    virtual void exportSubportfolioExtras(TRapidXmlNode* pElement, TSubportfolioCashflow& cashflow);
    virtual void exportBlockExtras(TRapidXmlNode* pElement, TBlockCashflow& cashflow);
    virtual void exportFieldExtras(TRapidXmlNode* pElement, TFieldCashflow& cashflow);
    virtual void exportProjectExtras(TRapidXmlNode* pElement, TProjectCashflow& cashflow);
    virtual void exportProgramExtras(TRapidXmlNode* pElement, TProgramCashflow& cashflow);

    // The level writers: nodeId, nodeLabel, reports, indicators, the level's hook, then
    // the child cash flows, into the element already appended for the cash flow.
    void exportPortfolioCashflow(TRapidXmlNode* pElement, TPortfolioCashflow& cashflow);
    void exportSubportfolioCashflow(TRapidXmlNode* pElement, TSubportfolioCashflow& cashflow);
    void exportBlockCashflow(TRapidXmlNode* pElement, TBlockCashflow& cashflow);
    void exportFieldCashflow(TRapidXmlNode* pElement, TFieldCashflow& cashflow);
    void exportProjectCashflow(TRapidXmlNode* pElement, TProjectCashflow& cashflow);
    void exportProgramCashflow(TRapidXmlNode* pElement, TProgramCashflow& cashflow);

    // The report element and the indicator element of the cash flow (its containers of
    // exactly those types, and their required children: getChild's TException when missing).
    // The report lines written are released when the document is exported once.
    void exportReports(TRapidXmlNode* pElement, const TGenericCashflow& cashflow);
    void exportIndicators(TRapidXmlNode* pElement, const TGenericCashflow& cashflow);

private:
    // nodeId and nodeLabel as attributes, then the reports and the indicators.
    void exportIdentityAndResults(TRapidXmlNode* pElement, const TGenericCashflow& cashflow);
    // The children of a portfolio or subportfolio: subportfolios and blocks in order.
    void exportPortfolioChildren(TRapidXmlNode* pElement, const TGenericCashflow& cashflow);
};

}  // namespace Kestrava
