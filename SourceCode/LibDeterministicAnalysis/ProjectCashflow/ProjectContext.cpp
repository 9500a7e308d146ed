/*
 * Derives a project's investment and operation dates from the periods in which its series are
 * non-zero, then passes them upwards. update starts from the span of the activity totals and stops
 * there, with no date changed, when that span is empty. Otherwise it widens the investment dates
 * by given operation dates or takes the operation dates from production. The parent's context and
 * the block's tax regime come last because both are handed this context and so must meet its
 * finished dates.
 */
#include "ProjectContext.h"

#include <algorithm>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <cstdint>

#include "LibDeterministicAnalysis/BlockCashflow/BlockContext.h"
#include "LibDeterministicAnalysis/BlockCashflow/PetroleumTaxRegime.h"
#include "LibFramework/FrameworkDocument.h"
#include "ActivityTotals.h"
#include "ProjectCashflow.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\ProjectContext";
const TErrorSite NO_PARENT_CONTEXT{117, "pParentContext == nullptr"};
const TErrorSite NO_PETROLEUM_TAX_REGIME{131, "m_pPetroleumTaxRegime == nullptr"};

// Both ends are inclusive days. A default-built span holds not-a-date-time values, which is what
// empty() tests, so TSpan{} stands for "nothing found".
struct TSpan {
    TDate begin;
    TDate last;
    bool empty() const { return begin.is_special(); }
};

// First to last period whose entry is not exactly 0.0 (a NaN counts as non-zero).
TSpan nonZeroSpan(const TMathVector& values, const std::vector<TDatePeriod>& periods) {
    const std::size_t n = std::min(values.size(), periods.size());
    std::size_t first = n;
    std::size_t last = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(values[i] == 0.0)) {
            if (first == n) {
                first = i;
            }
            last = i;
        }
    }
    // first still at n means no entry counted. Zeros inside the span do not split it: {0, 5, 0, 3,
    // 0} gives first = 1 and last = 3, hence the first day of period 1 to the last day of period
    // 3.
    if (first == n) {
        return TSpan{};
    }
    return TSpan{periods[first].begin(), periods[last].last()};
}

// nonZeroSpan of the project's activity totals. Their entries are read from each end, one
// period at a time, only as far as the first and last non-zero one; the whole vectors are
// worked out only where a series has another length than the timeline, for their size error.
TSpan activitySpan(const TProjectCashflow& project, const std::vector<TDatePeriod>& periods) {
    const TActivityTotals totals(project);
    const std::size_t n = project.getTimelineSize();
    if (!totals.haveEntries(n)) {
        return nonZeroSpan(project.getActivityTotals(), periods);
    }
    std::size_t first = 0;
    std::size_t last = 0;
    // The smaller length bounds the search, so both indices found are valid in periods.
    if (!totals.findNonZeroRange(std::min(n, periods.size()), first, last)) {
        return TSpan{};
    }
    return TSpan{periods[first].begin(), periods[last].last()};
}

// Equal dates pass as a one-day period; an unset date or a reversed pair does not.
bool formsPeriod(const TDate& begin, const TDate& last) {
    return !begin.is_special() && !last.is_special() && !(last < begin);
}

TDate firstDayOfYear(const TDate& day) { return TDate(day.year(), 1, 1); }
TDate lastDayOfYear(const TDate& day) { return TDate(day.year(), 12, 31); }

}  // namespace

TProjectContext::TProjectContext(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericContext(pOwnerDocument, name),
      projectName("projectName"),
      projectDescription("projectDescription"),
      projectEnumValue("projectEnumValue") {}

TProjectContext::~TProjectContext() = default;

void TProjectContext::reset() {
    TGenericContext::reset();
    resetProperty(projectName);
    resetProperty(projectDescription);
    resetProperty(projectEnumValue);
}

bool TProjectContext::isExplorationProject() const {
    const std::uint32_t type = projectEnumValue.getValue();
    return type == TProjectEnumProperty::MINIMUM_EXPLORATORY_PROGRAMME ||
           type == TProjectEnumProperty::ADDITIONAL_EXPLORATORY_ACTIVITY;
}

bool TProjectContext::isProductionProject() const {
    const std::uint32_t type = projectEnumValue.getValue();
    return type == TProjectEnumProperty::EARLY_PRODUCTION_SYSTEM ||
           type == TProjectEnumProperty::DEFINITIVE_PRODUCTION_SYSTEM;
}

void TProjectContext::update() {
    const TProjectCashflow* pProject = getAncestor<TProjectCashflow>();
    const std::vector<TDatePeriod>& periods = getDocument<TFrameworkDocument>()->getCashflowPeriods();

    const TSpan activity = activitySpan(*pProject, periods);
    if (activity.empty()) {
        return;
    }
    investmentBeginDate.setValue(activity.begin);
    investmentLastDate.setValue(activity.last);

    const TDate operationBegin = operationBeginDate.getValue();
    const TDate operationLast = operationLastDate.getValue();
    // A half-set or reversed pair counts as no operation dates and is replaced in the other
    // branch.
    if (formsPeriod(operationBegin, operationLast)) {
        // The investment dates are read back here, so they must already be set from the activity.
        // Activity from March 2025 to June 2030 with operation from May 2027 to February 2040
        // gives 1 January 2025 to 31 December 2040.
        investmentBeginDate.setValue(firstDayOfYear(std::min(investmentBeginDate.getValue(), operationBegin)));
        investmentLastDate.setValue(lastDayOfYear(std::max(investmentLastDate.getValue(), operationLast)));
    } else {
        // Without production the span is empty, and both operation dates are set to
        // not-a-date-time.
        const TSpan production = nonZeroSpan(pProject->getProductionTotals(), periods);
        operationBeginDate.setValue(production.begin);
        operationLastDate.setValue(production.last);
    }

    if (isProductionProject()) {
        // A parent that is no cash flow is passed over, while a cash-flow parent without a context
        // is an error. The first context found is the one widened.
        if (auto* pParent = dynamic_cast<TGenericCashflow*>(pProject->getParentNode())) {
            const std::vector<TGenericContext*>& contexts = pParent->getChildrenOf<TGenericContext>();
            TGenericContext* pParentContext = contexts.empty() ? nullptr : contexts.front();
            if (pParentContext == nullptr) {
                throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_PARENT_CONTEXT);
            }
            pParentContext->extendParentDates(*this);
        }
    }

    TPetroleumTaxRegime* pRegime = getUpwardAssetContext<TBlockContext>()->findPetroleumTaxRegime();
    // By now the project's dates, and perhaps its parent's, have been changed; this error does not
    // undo them.
    if (pRegime == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_PETROLEUM_TAX_REGIME);
    }
    pRegime->registerProject(*this);
}

}  // namespace Kestrava
