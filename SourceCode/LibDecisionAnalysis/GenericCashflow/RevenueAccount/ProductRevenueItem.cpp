/*
 * Converts daily rates into period volumes for the revenue items and gives them their shared
 * lookups and currency step. The conversion climbs from the item through its account to the cash
 * flow, reads the operation window from the first generic context there, and multiplies each rate
 * by the producing days of its period. The day counts are kept in mutable members, so repeated
 * conversions skip the date arithmetic until the periods or the window change.
 */
#include "ProductRevenueItem.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "../../../LibFramework/FrameworkDocument.h"
#include "../../DecisionContext.h"
#include "../GenericCashflow.h"
#include "../GenericContext.h"
#include "../SeriesOperations.h"
#include "RevenueAccount.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\RevenueAccount\\ProductRevenueItem";
const TErrorSite NO_GENERIC_CASHFLOW{107, "pGenericCashflow == nullptr"};
const TErrorSite NO_GENERIC_CONTEXT{111, "pGenericContext == nullptr"};

// A day as an integer for interval arithmetic: a real day is its day number; the
// absent date (and the positive infinity) lies after every day.
std::int64_t dayKey(const TDate& day) {
    // Must be tested before is_special, which is also true for negative infinity and would place
    // it after every day.
    if (day.is_neg_infinity()) {
        return std::numeric_limits<std::int64_t>::min() / 2;
    }
    if (day.is_special()) {
        // Half the integer range leaves room for the + 1 on a period's last day and for the
        // difference of two keys, which would otherwise overflow.
        return std::numeric_limits<std::int64_t>::max() / 2;
    }
    return static_cast<std::int64_t>(day.day_number());
}

}  // namespace

TMathVector TProductRevenueItem::getPeriodVolume(const TMathVector& dailyRate) const {
    TMathVector volume;
    getPeriodVolume(dailyRate, volume);
    return volume;
}

void TProductRevenueItem::getPeriodVolume(const TMathVector& dailyRate, TMathVector& volume) const {
    // Works on a copy, so the caller's rates survive the in-place conversion.
    volume = dailyRate;
    toPeriodVolume(volume);
}

void TProductRevenueItem::toPeriodVolume(TMathVector& rateThenVolume) const {
    const auto* pDocument = getDocument<TFrameworkDocument>();
    const std::size_t n = pDocument->getCashflowTimeline().size();
    const std::vector<TDatePeriod>& periods = pDocument->getCashflowPeriods();

    const TXmlNode* pAccount = getParentNode();
    const TXmlNode* pOwner = pAccount != nullptr ? pAccount->getParentNode() : nullptr;
    // The owner's kind is checked once: a node keeps its parent and its type.
    if (pOwner == nullptr ||
        (pOwner != m_pCheckedCashflow && dynamic_cast<const TGenericCashflow*>(pOwner) == nullptr)) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_GENERIC_CASHFLOW);
    }
    // Stored only after the checks passed. It spares later calls the dynamic_cast, not the null
    // test.
    m_pCheckedCashflow = pOwner;
    const std::vector<TGenericContext*>& contexts = pOwner->getChildrenOf<TGenericContext>();
    if (contexts.empty()) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_GENERIC_CONTEXT);
    }
    const TGenericContext* pGenericContext = contexts.front();
    // Both the rates and the period list must cover the timeline: V_i = d_i * rate_i.
    SeriesOperations::requireAtLeast(rateThenVolume, n, SeriesOperations::TIMES_SIZE_ERROR);
    // The period list must match the timeline exactly, while a longer rate series is accepted and
    // cut by the resize below. Both checks run before the vector is changed.
    if (periods.size() != n) {
        throw std::runtime_error(SeriesOperations::TIMES_SIZE_ERROR);
    }

    // The window [operationBeginDate, operationLastDate) in day numbers.
    const std::int64_t windowBegin = dayKey(pGenericContext->operationBeginDate.getValue());
    const std::int64_t windowEnd = dayKey(pGenericContext->operationLastDate.getValue());
    if (m_daysPeriodsRevision != pDocument->getCashflowPeriodsRevision() || m_daysWindowBegin != windowBegin ||
        m_daysWindowEnd != windowEnd || m_periodDays.size() != n) {
        m_periodDays.assign(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t begin = std::max(dayKey(periods[i].begin()), windowBegin);
            // last() is the final day of the period, so + 1 makes the end exclusive like
            // windowEnd. For a period of 1 to 31 January and a window from the 11th to the 26th,
            // end - begin is 26 - 11 = 15 days.
            const std::int64_t end = std::min(dayKey(periods[i].last()) + 1, windowEnd);
            const std::int64_t days = end - begin;
            // A period wholly outside the window gives a negative difference, which counts as no
            // producing days.
            m_periodDays[i] = days > 0 ? static_cast<double>(days) : 0.0;
        }
        m_daysPeriodsRevision = pDocument->getCashflowPeriodsRevision();
        m_daysWindowBegin = windowBegin;
        m_daysWindowEnd = windowEnd;
    }
    rateThenVolume.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double days = m_periodDays[i];
        // Testing the days instead of just multiplying keeps an infinite or NaN rate in an idle
        // period from turning the volume into NaN.
        rateThenVolume[i] = days > 0.0 ? days * rateThenVolume[i] : 0.0;
    }
}

bool TProductRevenueItem::isUsdCurrency() const { return getDecisionContext().currencyISOCode.getValue() == "USD"; }

void TProductRevenueItem::convertToAnalysisCurrency(TMathVector& money) const {
    const TDecisionContext& context = getDecisionContext();
    if (context.currencyISOCode.getValue() != "USD") {
        money *= context.exchangeRate.getValue();
    }
}

const TDecisionContext& TProductRevenueItem::getDecisionContext() const { return *getContext<TDecisionContext>(); }

const TRevenueAccount& TProductRevenueItem::getRevenueAccount() const { return *getAncestor<TRevenueAccount>(); }

void TProductRevenueItem::divideByAverageOilPrice(TMathVector& boe) const {
    // The price is worked out afresh on each call; the member only saves the allocation. Periods
    // with an average price of zero leave non-finite values in boe for the caller to handle.
    getRevenueAccount().getAverageOilPrice(m_averageOilPrice);
    boe /= m_averageOilPrice;
}

}  // namespace Kestrava
