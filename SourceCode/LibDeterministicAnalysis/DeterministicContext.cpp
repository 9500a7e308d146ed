#include "DeterministicContext.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "../LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"
#include "DeterministicAnalysis.h"
#include "DeterministicDocument.h"
#include "PortfolioCashflow/PortfolioCashflow.h"
#include "PortfolioCashflow/PortfolioContext.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\DeterministicContext";
const TErrorSite EVALUATION_DATE_AFTER_TIME_FRAME{168, nullptr};

// YYYY-MM-DD, digits only, independent of any locale.
std::string toIsoExtendedText(const TDate& day) {
    const TDate::ymd_type ymd = day.year_month_day();
    const unsigned fields[3] = {static_cast<unsigned>(ymd.year), static_cast<unsigned>(ymd.month.as_number()),
                                static_cast<unsigned>(ymd.day)};
    char text[11];
    unsigned year = fields[0];
    for (int i = 3; i >= 0; --i) {
        text[i] = static_cast<char>('0' + year % 10);
        year /= 10;
    }
    text[4] = '-';
    text[5] = static_cast<char>('0' + fields[1] / 10);
    text[6] = static_cast<char>('0' + fields[1] % 10);
    text[7] = '-';
    text[8] = static_cast<char>('0' + fields[2] / 10);
    text[9] = static_cast<char>('0' + fields[2] % 10);
    text[10] = '\0';
    return std::string(text, 10);
}

double toDays(const boost::posix_time::time_duration& duration) {
    return static_cast<double>(duration.total_seconds()) / SECONDS_PER_DAY;
}

}  // namespace

TDeterministicContext::TDeterministicContext(TXmlDocument* pOwnerDocument, const std::string& name)
    : TDecisionContext(pOwnerDocument, name),
      incomeTaxEnumValue("incomeTaxEnumValue"),
      incomeTaxRate("incomeTaxRate"),
      socialContributionTaxRate("socialContributionTaxRate") {}

TDeterministicContext::~TDeterministicContext() = default;

void TDeterministicContext::reset() {
    TDecisionContext::reset();
    resetProperty(incomeTaxEnumValue);
    resetProperty(incomeTaxRate);
    resetProperty(socialContributionTaxRate);
}

void TDeterministicContext::update() { buildTimeFrame(); }

void TDeterministicContext::buildTimeFrame() {
    auto* pDocument = getDocument<TDeterministicDocument>();
    pDocument->setCashflowPeriods(buildPeriods());
    pDocument->setEvaluationWeights(buildEvaluationWeights(pDocument->getCashflowPeriods()));
    auto* pAnalysis = getAnalysis<TDeterministicAnalysis>();
    const auto* pPortfolioContext = pAnalysis->getChild<TPortfolioCashflow>()->getChild<TPortfolioContext>();
    pDocument->setDiscountFactors(getDiscountFactors(pPortfolioContext->minimumAttractiveRateReturn.getValue()));
    pDocument->setInflationIndex(buildInflationIndex());
}

std::vector<std::string> TDeterministicContext::buildPeriodLabels() const {
    const std::vector<TDate> begins = getPeriodBeginDates(getPeriodCount());
    std::vector<std::string> labels;
    labels.reserve(begins.size());
    for (const TDate& begin : begins) {
        labels.push_back(toIsoExtendedText(begin));
    }
    return labels;
}

std::vector<TDatePeriod> TDeterministicContext::buildPeriods() const {
    const std::size_t n = getPeriodCount();
    const std::vector<TDate> begins = getPeriodBeginDates(n + 1);
    std::vector<TDatePeriod> periods;
    periods.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        periods.emplace_back(begins[i], begins[i + 1]);
    }
    return periods;
}

TMathVector TDeterministicContext::buildEvaluationWeights() const { return buildEvaluationWeights(buildPeriods()); }

TMathVector TDeterministicContext::buildEvaluationWeights(const std::vector<TDatePeriod>& periods) const {
    TMathVector weights(periods.size(), 1.0);
    const TDate evaluation = evaluationDate.getValue();
    // The absent date compares after every day and is rejected here.
    if (!(evaluation < periods.back().end())) {
        throw TException("evaluationDate is out side of timeFrameWholePeriod", SOURCE_FILE,
                         EVALUATION_DATE_AFTER_TIME_FRAME);
    }
    if (evaluation <= periods.front().begin() ||
        cashflowScopeEnumValue.getValue() == TCashflowScopeEnumProperty::WHOLE_CASHFLOW) {
        return weights;
    }
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const TDate begin = periods[i].begin();
        const TDate end = periods[i].end();
        if (begin <= evaluation && evaluation <= end) {
            weights[i] = static_cast<double>((end - evaluation).days()) / static_cast<double>((end - begin).days());
            break;
        }
        weights[i] = 0.0;
    }
    return weights;
}

void TDeterministicContext::computeExposureDays(const std::vector<TDate>& begins, const TDatePeriod& period,
                                                const TCashInstant& instant, TMathVector& days) const {
    using boost::posix_time::ptime;
    const std::size_t n = begins.size() - 1;
    days.assign(n, 0.0);
    if (evaluationDate.getValue().is_special() || instant.is_special()) {
        days.fill(NOT_A_NUMBER);
        return;
    }
    const ptime e(evaluationDate.getValue());
    const ptime& t = instant;
    const ptime periodBegin(period.begin());
    const ptime periodEnd(period.end());
    for (std::size_t j = 0; j < n; ++j) {
        const ptime bj(begins[j]);
        const ptime bNext(begins[j + 1]);
        const bool holdsE = bj <= e && e < bNext;
        const bool holdsT = bj <= t && t < bNext;
        if (periodEnd <= e) {
            // The instant lies before E: exposure counts backwards from E to the instant.
            if (holdsE) {
                days[j] = toDays(bj - e);
            } else if (holdsT) {
                days[j] = toDays(t - bNext);
            } else if (t <= bj && bNext <= e) {
                days[j] = -toDays(bNext - bj);
            }
        } else if (periodBegin <= e) {
            // E lies inside period k.
            if (holdsE && holdsT) {
                days[j] = toDays(t - e);
            }
        } else {
            // Period k begins after E: exposure counts forwards from E (or from B_0 when E
            // precedes the time frame) to the instant.
            if (holdsE) {
                days[j] = toDays(bNext - e);
            } else if (holdsT) {
                days[j] = toDays(t - bj);
            } else if (e <= bj && bNext <= t) {
                days[j] = toDays(bNext - bj);
            }
        }
    }
}

TMathVector TDeterministicContext::getInflationExposureDays(const TDatePeriod& period,
                                                            const TCashInstant& instant) const {
    const std::vector<TDate> begins = getPeriodBeginDates(getPeriodCount() + 1);
    TMathVector days;
    computeExposureDays(begins, period, instant, days);
    return days;
}

namespace {

// prod_j (1 + inflation_j) ^ (days_j / 365.25) over j in order from 1.0, the factors of the
// exposure days that are 0 left out ((1 + pi)^0 is exactly 1 for every pi: skipping it
// changes no bit).
double inflationProduct(const TMathVector& inflation, const TMathVector& days) {
    double product = 1.0;
    for (std::size_t j = 0; j < days.size(); ++j) {
        if (days[j] != 0.0) {
            product *= std::pow(1.0 + inflation[j], days[j] / DAYS_PER_YEAR);
        }
    }
    return product;
}

// (1 + inflation) ^ (days / 365.25).
double inflationFactor(double inflation, double days) { return std::pow(1.0 + inflation, days / DAYS_PER_YEAR); }

}  // namespace

TMathVector TDeterministicContext::buildInflationIndex() const {
    using boost::posix_time::ptime;
    const std::size_t n = getPeriodCount();
    const TMathVector& inflation = foreignInflationRate.getValue();
    SeriesOperations::requireAtLeast(inflation, n, SeriesOperations::TIMES_ASSIGN_SIZE_ERROR);
    const std::vector<TDate> begins = getPeriodBeginDates(n + 1);
    const std::vector<TCashInstant> instants = getCashflowInstants();
    TMathVector index(n, 1.0);
    TMathVector days;
    // The index of period k by its exposure days, as the definition reads.
    const auto byExposureDays = [&](std::size_t k) {
        computeExposureDays(begins, TDatePeriod(begins[k], begins[k + 1]), instants[k], days);
        return inflationProduct(inflation, days);
    };
    if (n == 0) {
        return index;
    }
    if (evaluationDate.getValue().is_special()) {
        // Every exposure day of every period is not-a-number: one product for all.
        index.fill(byExposureDays(0));
        return index;
    }
    // The exposure of period k runs from E to its instant t_k, which lies in period k: through
    // the period holding E (when one does), the whole periods between them and period k. The
    // products are formed in period order from 1.0, each factor as the definition gives it:
    //  - after E (the period holding E, e, or E before the time frame): the factor of e, of the
    //    whole periods up to k - 1, then of t_k - B_k; the first factors are those of period
    //    k - 1's product, which therefore carries on to period k (one product per period);
    //  - the period holding E: (t_k - E) alone;
    //  - before e: (t_k - B_k+1), then the whole periods after k and the part of e before E,
    //    each product its own, of factors worked out once.
    const ptime e(evaluationDate.getValue());
    std::size_t holdingE = n;
    for (std::size_t j = 0; j < n; ++j) {
        if (ptime(begins[j]) <= e && e < ptime(begins[j + 1])) {
            holdingE = j;
            break;
        }
    }
    const bool afterTimeFrame = holdingE == n && !(e < ptime(begins[0]));
    const auto wholeDays = [&](std::size_t j) { return toDays(ptime(begins[j + 1]) - ptime(begins[j])); };
    // The factors of the whole periods before e, counted backwards, and of e's part before E.
    const std::size_t backwardsEnd = holdingE < n ? holdingE : (afterTimeFrame ? n : 0);
    std::vector<double> backwards(backwardsEnd, 1.0);
    for (std::size_t j = 0; j < backwardsEnd; ++j) {
        backwards[j] = inflationFactor(inflation[j], -wholeDays(j));
    }
    const double partBeforeE = holdingE < n ? toDays(ptime(begins[holdingE]) - e) : 0.0;

    double carried = 1.0;  // the product of the factors from e up to the period before k
    if (holdingE < n) {
        const double partAfterE = toDays(ptime(begins[holdingE + 1]) - e);
        if (partAfterE != 0.0) {
            carried *= inflationFactor(inflation[holdingE], partAfterE);
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        const ptime bk(begins[k]);
        const ptime bNext(begins[k + 1]);
        const ptime& t = instants[k];
        if (t.is_special() || t < bk || !(t < bNext)) {
            index[k] = byExposureDays(k);
        } else if (k == holdingE) {
            const double inside = toDays(t - e);
            index[k] = inside != 0.0 ? 1.0 * inflationFactor(inflation[k], inside) : 1.0;
        } else if (k < backwardsEnd) {
            double product = 1.0 * inflationFactor(inflation[k], toDays(t - bNext));
            for (std::size_t j = k + 1; j < backwardsEnd; ++j) {
                product *= backwards[j];
            }
            if (partBeforeE != 0.0) {
                product *= inflationFactor(inflation[holdingE], partBeforeE);
            }
            index[k] = product;
        } else {
            const double inside = toDays(t - bk);
            index[k] = inside != 0.0 ? carried * inflationFactor(inflation[k], inside) : carried;
        }
        if (k >= backwardsEnd && k != holdingE) {
            carried *= inflationFactor(inflation[k], wholeDays(k));
        }
    }
    return index;
}

}  // namespace Kestrava
