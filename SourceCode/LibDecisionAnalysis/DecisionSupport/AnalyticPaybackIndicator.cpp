/*
 * Turns one cash flow into a payback date and a break-even volume, all inside the constructor. The
 * net cash flow and the economic volume are first scaled into two per-period lines, and the two
 * compute steps then read those lines together with the document's period list. The date has to
 * come first, because the break-even step tests it and stops at it. A special (default) date
 * stands for "no payback" in both steps.
 */
#include "AnalyticPaybackIndicator.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "../../LibFramework/FrameworkDocument.h"
#include "../GenericCashflow/GenericCashflow.h"
#include "../GenericCashflow/GenericContext.h"
#include "../GenericCashflow/SeriesOperations.h"
#include "LineScaling.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticPaybackIndicator";
const TErrorSite NULL_CASHFLOW{24, "m_pGenericCashflow == nullptr"};
const TErrorSite NULL_CONTEXT{26, "m_pGenericContext == nullptr"};

// The series and the period list are sized independently, so the index is tested here before the
// list is read.
const TDatePeriod& periodAt(const std::vector<TDatePeriod>& periods, std::size_t k) {
    if (k >= periods.size()) {
        throw std::runtime_error(INDEX_SIZE_ERROR);
    }
    return periods[k];
}

// Days from `from` to `to` as a double.
double daysBetween(TDate from, TDate to) { return static_cast<double>((to - from).days()); }

}  // namespace

TAnalyticPaybackIndicator::TAnalyticPaybackIndicator(TGenericCashflow* pGenericCashflow)
    : m_paybackDate(), m_productionBreakevenPoint(NOT_A_NUMBER), m_pGenericCashflow(pGenericCashflow) {
    if (m_pGenericCashflow == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_CASHFLOW);
    }
    // The cast result is assigned in the condition, so a loop that finds no context leaves the
    // member null for the test below. The first matching child wins.
    for (TXmlNode* pNode = m_pGenericCashflow->getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if ((m_pGenericContext = dynamic_cast<TGenericContext*>(pNode)) != nullptr) {
            break;
        }
    }
    if (m_pGenericContext == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_CONTEXT);
    }
    const TFrameworkDocument& document = *m_pGenericCashflow->getDocument<TFrameworkDocument>();
    const TMathVector& weights = document.getEvaluationWeights();
    const TMathVector& discountFactors = document.getDiscountFactors();
    // The money-unit factors divide whether or not they are empty.
    TLineScaling(weights, &document.getMonetaryUnitFactor(), &discountFactors)
        .fill(m_pGenericCashflow->netCashflow.getValue(), m_discountedCashflow);

    const TMathVector& volume = m_pGenericCashflow->economicMarketedTotalVolumeBoe.getValue();
    // The loop below indexes all three vectors without a bounds test, so their lengths must agree
    // before it starts.
    SeriesOperations::requireSameSize(volume, weights, SeriesOperations::TIMES_ASSIGN_SIZE_ERROR);
    SeriesOperations::requireSameSize(volume, discountFactors, SeriesOperations::TIMES_ASSIGN_SIZE_ERROR);
    m_discountedVolume.resize(volume.size());
    for (std::size_t k = 0; k < volume.size(); ++k) {
        // Weight, divisor and discount factor are applied in the same order as in TLineScaling. A
        // volume of 2,000,000 with weight 0.5 and factor 0.9 gives 0.9.
        m_discountedVolume[k] = ((volume[k] * weights[k]) / VOLUME_UNIT_DIVISOR) * discountFactors[k];
    }

    computePaybackDate();
    computeProductionBreakeven();
}

void TAnalyticPaybackIndicator::computePaybackDate() {
    // Cleared first, so each early return below means no payback.
    m_paybackDate = TDate();
    const TMathVector& x = m_discountedCashflow;
    if (x.empty()) {
        return;
    }
    double largest = x[0];
    double smallest = x[0];
    for (double entry : x) {
        if (largest < entry) {
            largest = entry;
        }
        if (entry < smallest) {
            smallest = entry;
        }
    }
    // Written as negated tests so that a not-a-number in the first entry, which no comparison
    // replaces, also ends here.
    if (!(largest > 0.0) || !(smallest < 0.0)) {
        return;
    }

    // Running sums, the first smallest (i) and the first largest (j).
    TMathVector cumulative(x.size());
    cumulative[0] = x[0];
    std::size_t i = 0;
    std::size_t j = 0;
    for (std::size_t k = 1; k < x.size(); ++k) {
        cumulative[k] = cumulative[k - 1] + x[k];
        // Strict comparisons keep the earliest period among equal sums, and a not-a-number sum
        // never moves i or j.
        if (cumulative[k] < cumulative[i]) {
            i = k;
        }
        if (cumulative[j] < cumulative[k]) {
            j = k;
        }
    }
    // A smallest cumulative that is positive carries no deficit to pay back.
    if (!(cumulative[i] <= 0.0)) {
        return;
    }
    // When the peak comes before the trough the loop does not run and k > j reports no payback:
    // entries 50, -80, 20 run 50, -30, -10, so i = 1 and j = 0.
    std::size_t k = i;
    while (k <= j && !(cumulative[k] > 0.0)) {
        ++k;
    }
    if (k > j) {
        return;
    }
    // c(k-1) <= 0 < c(k), so k > i >= 0 and the fraction lies in [0, 1].
    const double fraction = std::fabs(cumulative[k - 1]) / x[k];
    // With entries -100, 60, 80 the sums are -100, -40, 40, so k = 2 and the fraction is 40 / 80 =
    // 0.5.
    const TDatePeriod& period =
        periodAt(m_pGenericCashflow->getDocument<TFrameworkDocument>()->getCashflowPeriods(), k);
    // The last day belongs to the period, hence the extra day: the 1st to the 30th counts 30 days.
    const double periodDays = daysBetween(period.begin(), period.last()) + 1.0;
    // Truncation keeps whole days only: half of a 31-day period is 15.5 days and moves the date by
    // 15.
    m_paybackDate = period.begin() + boost::gregorian::days(static_cast<long>(std::trunc(fraction * periodDays)));
}

void TAnalyticPaybackIndicator::computeProductionBreakeven() {
    if (m_paybackDate.is_special()) {
        m_productionBreakevenPoint = NOT_A_NUMBER;
        return;
    }
    const std::vector<TDatePeriod>& periods =
        m_pGenericCashflow->getDocument<TFrameworkDocument>()->getCashflowPeriods();
    double point = 0.0;
    for (std::size_t k = 0; k < m_discountedVolume.size(); ++k) {
        const TDatePeriod& period = periodAt(periods, k);
        const TDate end = period.last() + boost::gregorian::days(1);
        // The end is the day after the last one, so a payback date equal to it takes the whole
        // volume of this period. If no period reaches the date, the result is the sum of them all.
        if (end >= m_paybackDate) {
            // With volumes 2, 2, 4 and payback 15 days into a third period of 30 days, the share
            // is 15 * 4 / 30 = 2 and the point is 6.
            point =
                daysBetween(period.begin(), m_paybackDate) * m_discountedVolume[k] / daysBetween(period.begin(), end) +
                point;
            break;
        }
        point += m_discountedVolume[k];
    }
    m_productionBreakevenPoint = point;
}

}  // namespace Kestrava
