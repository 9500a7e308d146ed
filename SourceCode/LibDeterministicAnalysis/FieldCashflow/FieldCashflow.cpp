/*
 * Combines a field's own cash flow with those of its projects, and on locking for reserve analysis
 * works out from which period inputs are cleared. That cut-off depends on netCashflow as it
 * stands, so calculate must have run before lockInputs for it to reflect current inputs.
 */
#include "FieldCashflow.h"

#include <stdexcept>

#include "FieldContext.h"
#include "LibDeterministicAnalysis/CashflowWalk.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "LibFramework/FrameworkDocument.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\FieldCashflow\\FieldCashflow";
const TErrorSite NO_POSITIVE_CASHFLOW{113, nullptr};
const char* const INVALID_ABANDON_DATE = ": invalid abandon date for reserve analysis";
}  // namespace

TFieldCashflow::TFieldCashflow(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericCashflow(pOwnerDocument, name) {
    // Appended only if absent, so a context already present is not doubled.
    if (findChild<TFieldContext>() == nullptr) {
        appendChild(new TFieldContext(pOwnerDocument, getDefaultTag<TFieldContext>()));
    }
}

TFieldCashflow::~TFieldCashflow() = default;

void TFieldCashflow::calculate() {
    // The field's own result comes first, as the projects are added onto it. Children that are not
    // project cash flows are skipped.
    TGenericCashflow::calculate();
    for (TGenericCashflow* pNode : getChildrenOf<TGenericCashflow>()) {
        if (auto* pProject = dynamic_cast<TProjectCashflow*>(pNode)) {
            calculateAndAddChild(*this, *pProject);
        }
    }
}

void TFieldCashflow::lockInputs(TInputLevel level, bool locked) {
    TGenericCashflow::lockInputs(level, locked);
    // Unlocking, or locking another level, ends with the base class behaviour.
    if (level != RESERVE_ANALYSIS_LEVEL || !locked) {
        return;
    }
    const TMathVector& cashflow = netCashflow.getValue();
    std::size_t cut = 0;
    if (!cashflow.empty()) {
        std::size_t k = cashflow.size();
        // Searches backwards for the last period with a strictly positive net cash flow; k equal
        // to the size means none was found. The test precedes the decrement, so the unsigned index
        // stops at 0.
        for (std::size_t i = cashflow.size(); i-- > 0;) {
            if (cashflow[i] > 0.0) {
                k = i;
                break;
            }
        }
        if (k == cashflow.size()) {
            throw TException(std::string(DOMAIN_ERROR) + INVALID_ABANDON_DATE, SOURCE_FILE, NO_POSITIVE_CASHFLOW);
        }
        const std::vector<TDatePeriod>& periods = getDocument<TFrameworkDocument>()->getCashflowPeriods();
        if (k >= periods.size()) {
            throw std::runtime_error(INDEX_SIZE_ERROR);
        }
        // Abandonment is the day after that period ends. With net values -5, 3, 2, -1, -4 over
        // adjoining periods, k is 2 and cut becomes 3. If no period contains the day, as when the
        // last one is positive, cut stays at the period count.
        const TDate abandonment = periods[k].last() + boost::gregorian::days(1);
        cut = periods.size();
        for (std::size_t j = 0; j < periods.size(); ++j) {
            if (periods[j].begin() <= abandonment && abandonment <= periods[j].last()) {
                cut = j;
                break;
            }
        }
    }
    // An empty net cash flow skips the search and arrives here with cut 0.
    TGenericCashflow::clearInputsFrom(RESERVE_ANALYSIS_LEVEL, cut);
}

}  // namespace Kestrava
