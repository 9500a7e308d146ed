/*
 * Fills a container element with one nominal and one discounted cash-flow report and resets them
 * in that order. createChildren has to run before reset, which looks both reports up, while
 * calculate does nothing but throw a logic error.
 */
#include "ProbabilisticAnalysisReport.h"

#include "CashflowProbabilisticReport.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticReport\\ProbabilisticAnalysisReport";
const TErrorSite CALCULATE_CALLED{53, nullptr};

template <class T>
void appendReport(TProbabilisticAnalysisReport& container) {
    // The report is created for the container's own document, and no pointer is kept here: later
    // access goes through getChild.
    container.appendChild(new T(container.getOwnerDocument(), getDefaultTag<T>()));
}

}  // namespace

void TProbabilisticAnalysisReport::createChildren() {
    appendReport<TNominalCashflowProbabilisticReport>(*this);
    appendReport<TDiscountedCashflowProbabilisticReport>(*this);
}

void TProbabilisticAnalysisReport::reset() {
    getChild<TNominalCashflowProbabilisticReport>()->reset();
    getChild<TDiscountedCashflowProbabilisticReport>()->reset();
}

void TProbabilisticAnalysisReport::calculate(double /*scenarioValue*/) {
    throw TException(LOGIC_ERROR, SOURCE_FILE, CALCULATE_CALLED);
}

}  // namespace Kestrava
