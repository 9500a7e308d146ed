#include "XmlExportProbabilisticAnalysis.h"

#include "LibDeterministicAnalysis/BlockCashflow/BlockCashflow.h"
#include "LibDeterministicAnalysis/FieldCashflow/FieldCashflow.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "LibDeterministicAnalysis/ProgramCashflow/ProgramCashflow.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "LibDeterministicAnalysis/SubportfolioCashflow/SubportfolioCashflow.h"
#include "ProbabilisticAnalysis.h"
#include "ProbabilisticIndicator/ProbabilisticAnalysisIndicator.h"
#include "ProbabilisticIndicator/ProbabilisticEconomicIndicator.h"
#include "ProbabilisticIndicator/ProbabilisticReserveIndicator.h"
#include "ProbabilisticReport/CashflowProbabilisticReport.h"
#include "ProbabilisticReport/ProbabilisticAnalysisReport.h"

namespace Kestrava {

namespace {

const char* const VERSION_ATTRIBUTE = "version";

// The indicator's element under the container's element, with its values in declared order.
template <class TIndicator>
void writeIndicatorValues(TXmlExportDecisionAnalysis& exporter, TRapidXmlNode* pParent, const TIndicator& indicator) {
    TRapidXmlNode* pElement = exporter.appendElement(pParent, indicator.getName());
    for (std::size_t i = 0; i < TIndicator::VALUE_COUNT; ++i) {
        exporter.writeDoubleProperty(pElement, indicator.getValue(i));
    }
}

}  // namespace

TXmlExportProbabilisticAnalysis::TXmlExportProbabilisticAnalysis(TDecisionDocument* pOwnerDocument)
    : TXmlExportDeterministicAnalysis(pOwnerDocument) {}

void TXmlExportProbabilisticAnalysis::exportRoot() {
    TProbabilisticAnalysis& analysis = *m_pOwnerDocument->getChild<TProbabilisticAnalysis>();
    TRapidXmlNode* pRootElement = appendElement(&m_rapidXmlDocument, analysis.getName());
    appendAttribute(pRootElement, VERSION_ATTRIBUTE, m_pOwnerDocument->m_version);
    exportAnalysis(pRootElement, analysis);
}

void TXmlExportProbabilisticAnalysis::exportPortfolioExtras(TRapidXmlNode* pElement, TPortfolioCashflow& cashflow) {
    exportProbabilisticResults(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportSubportfolioExtras(TRapidXmlNode* pElement,
                                                               TSubportfolioCashflow& cashflow) {
    exportProbabilisticResults(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportBlockExtras(TRapidXmlNode* pElement, TBlockCashflow& cashflow) {
    exportProbabilisticResults(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportFieldExtras(TRapidXmlNode* pElement, TFieldCashflow& cashflow) {
    exportProbabilisticResults(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportProjectExtras(TRapidXmlNode* pElement, TProjectCashflow& cashflow) {
    exportProbabilisticResults(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportProgramExtras(TRapidXmlNode* pElement, TProgramCashflow& cashflow) {
    exportProbabilisticResults(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportProbabilisticResults(TRapidXmlNode* pElement,
                                                                 const TCashflowElement& cashflow) {
    exportProbabilisticReports(pElement, cashflow);
    exportProbabilisticIndicators(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportProbabilisticReports(TRapidXmlNode* pElement,
                                                                 const TCashflowElement& cashflow) {
    const TProbabilisticAnalysisReport& container = *cashflow.getChild<TProbabilisticAnalysisReport>();
    TRapidXmlNode* pContainer = appendElement(pElement, container.getName());
    exportCashflowReport(pContainer, *container.getChild<TNominalCashflowProbabilisticReport>());
    exportCashflowReport(pContainer, *container.getChild<TDiscountedCashflowProbabilisticReport>());
}

void TXmlExportProbabilisticAnalysis::exportProbabilisticIndicators(TRapidXmlNode* pElement,
                                                                    const TCashflowElement& cashflow) {
    const TProbabilisticAnalysisIndicator& container = *cashflow.getChild<TProbabilisticAnalysisIndicator>();
    TRapidXmlNode* pContainer = appendElement(pElement, container.getName());
    writeIndicatorValues(*this, pContainer, *container.getChild<TProbabilisticEconomicIndicator>());
    writeIndicatorValues(*this, pContainer, *container.getChild<TProbabilisticReserveIndicator>());
}

}  // namespace Kestrava
