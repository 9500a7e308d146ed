/*
 * Writes a sensitivity analysis as XML by reusing the deterministic export and adding the scenario
 * reports to each cash-flow element. exportRoot writes the root element and hands over to the
 * inherited exportAnalysis. The hooks overridden for the six cash-flow levels all lead to
 * exportSensitivityReports, so the levels share one layout.
 */
#include "XmlExportSensitivityAnalysis.h"

#include "../LibDeterministicAnalysis/BlockCashflow/BlockCashflow.h"
#include "../LibDeterministicAnalysis/FieldCashflow/FieldCashflow.h"
#include "../LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "../LibDeterministicAnalysis/ProgramCashflow/ProgramCashflow.h"
#include "../LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "../LibDeterministicAnalysis/SubportfolioCashflow/SubportfolioCashflow.h"
#include "SensitivityAnalysis.h"
#include "SensitivityReport/SensitivityAnalysisReport.h"

namespace Kestrava {

namespace {
const char* const VERSION_ATTRIBUTE = "version";
}  // namespace

void TXmlExportSensitivityAnalysis::exportRoot() {
    TSensitivityAnalysis& analysis = *m_pOwnerDocument->getChild<TSensitivityAnalysis>();
    // The tag comes from the analysis node's own name, the same source the importer takes its root
    // tag from.
    TRapidXmlNode* pRootElement = appendElement(&m_rapidXmlDocument, analysis.getName());
    // The version is the document's m_version at the time of the export, so it must be set before
    // then.
    appendAttribute(pRootElement, VERSION_ATTRIBUTE, m_pOwnerDocument->m_version);
    exportAnalysis(pRootElement, analysis);
}

void TXmlExportSensitivityAnalysis::exportPortfolioExtras(TRapidXmlNode* pElement, TPortfolioCashflow& cashflow) {
    exportSensitivityReports(pElement, cashflow);
}

void TXmlExportSensitivityAnalysis::exportSubportfolioExtras(TRapidXmlNode* pElement, TSubportfolioCashflow& cashflow) {
    exportSensitivityReports(pElement, cashflow);
}

void TXmlExportSensitivityAnalysis::exportBlockExtras(TRapidXmlNode* pElement, TBlockCashflow& cashflow) {
    exportSensitivityReports(pElement, cashflow);
}

void TXmlExportSensitivityAnalysis::exportFieldExtras(TRapidXmlNode* pElement, TFieldCashflow& cashflow) {
    exportSensitivityReports(pElement, cashflow);
}

void TXmlExportSensitivityAnalysis::exportProjectExtras(TRapidXmlNode* pElement, TProjectCashflow& cashflow) {
    exportSensitivityReports(pElement, cashflow);
}

void TXmlExportSensitivityAnalysis::exportProgramExtras(TRapidXmlNode* pElement, TProgramCashflow& cashflow) {
    exportSensitivityReports(pElement, cashflow);
}

void TXmlExportSensitivityAnalysis::exportSensitivityReports(TRapidXmlNode* pElement,
                                                             const TCashflowElement& cashflow) {
    // The result of getChild is dereferenced at once: every cash flow that reaches a hook must
    // already hold its report container.
    const TSensitivityAnalysisReport& container = *cashflow.getChild<TSensitivityAnalysisReport>();
    TRapidXmlNode* pContainer = appendElement(pElement, container.getName());
    // The container element is appended first so that the reports nest inside it. forEachReport
    // decides their order, and the lambda only passes each one on to the inherited writer.
    container.forEachReport(
        [this, pContainer](const TScenarioCashflowReport& report) { exportCashflowReport(pContainer, report); });
}

}  // namespace Kestrava
