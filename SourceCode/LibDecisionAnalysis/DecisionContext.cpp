/*
 * Turns the assumptions of an analysis into the dates, day counts and discount factors of its
 * cash-flow periods. The time model is a chain: the checked period count sizes a list of
 * month-start dates, these give one cash instant per period, the instants become day distances
 * from evaluationDate, and the distances become factors. Nothing along the chain is stored, so a
 * call works from the property values of that moment. The rest of the class resets, locks and
 * scales those properties, with brentOilPrice singled out as the series that price factors change.
 */
#include "DecisionContext.h"

#include <algorithm>
#include <boost/throw_exception.hpp>
#include <cmath>
#include <cstdint>
#include <limits>

#include "../LibFramework/FrameworkDocument.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionContext";
const TErrorSite PERIOD_LENGTH_NOT_POSITIVE{131, "timePeriodLength < 1"};
const TErrorSite HORIZON_WITHOUT_PERIOD{133, "nPeriods < 1"};
const TErrorSite HORIZON_BEYOND_CALENDAR{135, "timeHorizonLength > 8599"};
const TErrorSite EVALUATION_DATE_INDEX_OUT_OF_RANGE{223, "k >= n"};

// Valid calendar years of the date library.
constexpr std::int64_t FIRST_YEAR = 1400;
constexpr std::int64_t LAST_YEAR = 9999;
// The longest horizon the calendar holds: a time frame from 1 January 1400 whose
// following day (the begin of period n) is 1 January 9999. Any longer horizon leaves the
// calendar whatever its first year, so it is refused before a period is counted or a
// series allocated; this also bounds n by 8599 * 12 periods.
constexpr std::int64_t MAXIMUM_HORIZON_YEARS = LAST_YEAR - FIRST_YEAR;
// HORIZON_BEYOND_CALENDAR spells the limit out as a literal, so changing a year bound breaks the
// build until that text is changed too.
static_assert(MAXIMUM_HORIZON_YEARS == 8599, "the condition text of HORIZON_BEYOND_CALENDAR");

// The first day of the month `months` months after January of `year`: the date
// library's month arithmetic on the first day of a month, done in 64-bit integers so
// that no period length can wrap it. A year outside the library's range raises the
// library's own error.
TDate firstDayOfMonthAfter(std::int64_t year, std::int64_t months) {
    // Year 2020 with 30 months gives 2020 + 2 and month 30 % 12 + 1 = 7, that is 1 July 2022.
    // months must not be negative: the remainder of -1 would give month 0.
    const std::int64_t y = year + months / 12;
    // Checked on the 64-bit year, before the narrowing cast: an unsigned short would turn 67556
    // into a plausible 2020.
    if (y < FIRST_YEAR || y > LAST_YEAR) {
        boost::throw_exception(boost::gregorian::bad_year());
    }
    return TDate(static_cast<unsigned short>(y), static_cast<unsigned short>(months % 12 + 1), 1);
}

}  // namespace

TDecisionContext::TDecisionContext(TXmlDocument* pOwnerDocument, const std::string& name)
    : TContextElement(pOwnerDocument, name),
      analysisName("analysisName"),
      analysisDescription("analysisDescription"),
      uiLayoutLanguageCode("uiLayoutLanguageCode"),
      countryISOCode("countryISOCode"),
      currencyISOCode("currencyISOCode"),
      monetaryUnitFactor("monetaryUnitFactor"),
      timeHorizonLength("timeHorizonLength"),
      timePeriodLength("timePeriodLength"),
      initialCashflowYear("initialCashflowYear"),
      cashflowInflationEnumValue("cashflowInflationEnumValue"),
      cashflowScopeEnumValue("cashflowScopeEnumValue"),
      cashPositionEnumValue("cashPositionEnumValue"),
      calculationOptionEnumValue("calculationOptionEnumValue"),
      economicAnalysisEnumValue("economicAnalysisEnumValue"),
      reserveAnalysisEnumValue("reserveAnalysisEnumValue"),
      partnershipAnalysisEnumValue("partnershipAnalysisEnumValue"),
      evaluationDate("evaluationDate"),
      assumptionDate("assumptionDate"),
      simulationDate("simulationDate"),
      foreignInflationRate("foreignInflationRate"),
      nationalInflationRate("nationalInflationRate"),
      exchangeRate("exchangeRate"),
      brentOilPrice("brentOilPrice") {}

TDecisionContext::~TDecisionContext() = default;

void TDecisionContext::lockInputs(TInputLevel level, bool locked) {
    TContextElement::lockInputs(level, locked);
    // Two levels set the lock, fewer than the levels at which multiplyValues scales the same
    // series.
    if (level == PRICE_LEVEL || level == ALL_INPUTS_LEVEL) {
        brentOilPrice.setLocked(locked);
    }
}

void TDecisionContext::multiplyValues(TInputLevel level, const TMathVector& factors) {
    if (isPriceLevel(level)) {
        // Scales in place, so repeated calls compound (2 and then 3 make 6 times the input) until
        // a reset restores the series.
        brentOilPrice.getValueForUpdate() *= factors;
    }
}

// A new property needs its own line here, otherwise its value carries over from one calculation to
// the next.
void TDecisionContext::reset() {
    resetProperty(analysisName);
    resetProperty(analysisDescription);
    resetProperty(uiLayoutLanguageCode);
    resetProperty(countryISOCode);
    resetProperty(currencyISOCode);
    resetProperty(monetaryUnitFactor);
    resetProperty(timeHorizonLength);
    resetProperty(timePeriodLength);
    resetProperty(initialCashflowYear);
    resetProperty(cashflowInflationEnumValue);
    resetProperty(cashflowScopeEnumValue);
    resetProperty(cashPositionEnumValue);
    resetProperty(calculationOptionEnumValue);
    resetProperty(economicAnalysisEnumValue);
    resetProperty(reserveAnalysisEnumValue);
    resetProperty(partnershipAnalysisEnumValue);
    resetProperty(evaluationDate);
    resetProperty(assumptionDate);
    resetProperty(simulationDate);
    resetProperty(foreignInflationRate);
    resetProperty(nationalInflationRate);
    resetProperty(exchangeRate);
    resetProperty(brentOilPrice);
}

void TDecisionContext::update() {}

std::size_t TDecisionContext::getPeriodCount() const {
    const std::int64_t periodLength = timePeriodLength.getValue();
    // Comes before the division below, which a zero length would make undefined.
    if (periodLength < 1) {
        throw TException(std::string(DOMAIN_ERROR) + " : " + timePeriodLength.getName(), SOURCE_FILE,
                         PERIOD_LENGTH_NOT_POSITIVE);
    }
    const std::int64_t horizonLength = timeHorizonLength.getValue();
    // A negative horizon passes this test and is refused by the nPeriods check instead.
    if (horizonLength > MAXIMUM_HORIZON_YEARS) {
        throw TException(std::string(DOMAIN_ERROR) + " : " + timeHorizonLength.getName() + " must be at most " +
                             std::to_string(MAXIMUM_HORIZON_YEARS),
                         SOURCE_FILE, HORIZON_BEYOND_CALENDAR);
    }
    // Two years in periods of 5 months give 24 / 5 = 4 periods, and the last 4 months are dropped;
    // one year in periods of 18 months gives 0 and is refused.
    const std::int64_t nPeriods = horizonLength * 12 / periodLength;
    if (nPeriods < 1) {
        throw TException(std::string(DOMAIN_ERROR) + " : " + timeHorizonLength.getName(), SOURCE_FILE,
                         HORIZON_WITHOUT_PERIOD);
    }
    return static_cast<std::size_t>(nPeriods);
}

std::vector<TDate> TDecisionContext::getPeriodBeginDates(std::size_t count) const {
    // Uses the period length unchecked. getCashflowInstants calls getPeriodCount first, which
    // refuses lengths below 1.
    const std::int64_t year = initialCashflowYear.getValue();
    const std::int64_t periodLength = timePeriodLength.getValue();
    std::vector<TDate> begins;
    // The walk fails with the range error before it leaves the calendar, so it never
    // holds more begin days than the calendar has months.
    begins.reserve(std::min<std::size_t>(count, static_cast<std::size_t>(MAXIMUM_HORIZON_YEARS * 12 + 1)));
    for (std::size_t i = 0; i < count; ++i) {
        // Counted from the first January rather than from the previous entry: with periods of 3
        // months from 2020, i = 5 is 15 months on, 1 April 2021.
        begins.push_back(firstDayOfMonthAfter(year, static_cast<std::int64_t>(i) * periodLength));
    }
    return begins;
}

std::vector<TCashInstant> TDecisionContext::getCashflowInstants() const {
    const std::size_t n = getPeriodCount();
    // One begin date more than there are periods, so that begins[i + 1] exists for the last period
    // too.
    const std::vector<TDate> begins = getPeriodBeginDates(n + 1);
    std::vector<TCashInstant> instants(n);
    const std::uint32_t cashPosition = cashPositionEnumValue.getValue();
    for (std::size_t i = 0; i < n; ++i) {
        const TCashInstant begin(begins[i]);
        const TCashInstant next(begins[i + 1]);
        if (cashPosition == TCashPositionEnumProperty::PERIOD_BEGIN) {
            instants[i] = begin;
        } else if (cashPosition == TCashPositionEnumProperty::PERIOD_MIDPOINT) {
            // A period covering a January of 31 days has its midpoint 15.5 days after the begin,
            // on 16 January at 12:00.
            instants[i] = begin + (next - begin) / 2;
        } else {
            instants[i] = TCashInstant(begins[i + 1] - boost::gregorian::days(1));
        }
    }
    return instants;
}

TMathVector TDecisionContext::getDaysFromEvaluationDate() const {
    const std::vector<TCashInstant> instants = getCashflowInstants();
    TMathVector days(instants.size(), NOT_A_NUMBER);
    // A special date has no usable distance, so the entries keep the not-a-number they were filled
    // with.
    if (evaluationDate.getValue().is_special()) {
        return days;
    }
    const TCashInstant evaluation(evaluationDate.getValue());
    for (std::size_t i = 0; i < instants.size(); ++i) {
        // The distance is signed, and negative for instants before the evaluation date. From 1
        // January 00:00 to 16 January 12:00 it is 1339200 / 86400 = 15.5 days.
        days[i] = static_cast<double>((instants[i] - evaluation).total_seconds()) / SECONDS_PER_DAY;
    }
    return days;
}

TMathVector TDecisionContext::getDiscountFactors(double rate) const {
    TMathVector factors = getDaysFromEvaluationDate();
    for (double& entry : factors) {
        // At a rate of 0.10, 365.25 days after the evaluation date give 1 / 1.1, about 0.909, and
        // 365.25 days before it give 1.1, so earlier amounts are compounded forward.
        entry = std::pow(1.0 + rate, -(entry / DAYS_PER_YEAR));
    }
    return factors;
}

std::size_t TDecisionContext::getEvaluationDateIndex() const {
    const std::size_t n = getPeriodCount();
    const TDate e = evaluationDate.getValue();
    // The scan reads the document's period list while n comes from the properties, so the list
    // must have been built from the same time frame.
    const std::vector<TDatePeriod>& periods = getDocument<TFrameworkDocument>()->getCashflowPeriods();
    std::size_t k = 0;
    // Both ends count as inside, since last() is the final day of the period and not the day after
    // it.
    while (k < periods.size() && !(periods[k].begin() <= e && e <= periods[k].last())) {
        ++k;
    }
    // With 12 periods, k = 10 returns 11, while k = 11 (the last period) and k = 12 (no period
    // holds the date) both go on to the exception.
    if (k + 1 < n) {
        return k + 1;
    }
    throw TException("TDecisionContext::getEvaluationDateIndex: out of range", SOURCE_FILE,
                     EVALUATION_DATE_INDEX_OUT_OF_RANGE);
}

}  // namespace Kestrava
