/*
 * Fills and empties a container of sweep reports by walking the type list TSensitivityReports,
 * which sets the order for both.
 */
#include "SensitivityAnalysisReport.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibSensitivityAnalysis\\SensitivityReport\\SensitivityAnalysisReport";
const TErrorSite CALCULATE_CALLED{84, nullptr};

// The fold over the comma operator runs from left to right, so the children stand in the order of
// the list.
template <class... TReports>
void appendReports(TSensitivityAnalysisReport& container, TSensitivityReportList<TReports...>) {
    (container.appendChild(new TReports(container.getOwnerDocument(), getDefaultTag<TReports>())), ...);
}

}  // namespace

void TSensitivityAnalysisReport::createChildren() { appendReports(*this, TSensitivityReports{}); }

void TSensitivityAnalysisReport::reset() {
    forEachReport([](TScenarioCashflowReport& report) { report.reset(); });
}

void TSensitivityAnalysisReport::calculate(double /*scenarioValue*/) {
    throw TException(LOGIC_ERROR, SOURCE_FILE, CALCULATE_CALLED);
}

}  // namespace Kestrava
