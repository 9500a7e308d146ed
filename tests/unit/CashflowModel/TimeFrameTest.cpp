#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "ModelTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const char* const DECISION_CONTEXT_SOURCE = "SourceCode\\LibDecisionAnalysis\\DecisionContext";
const char* const DETERMINISTIC_CONTEXT_SOURCE = "SourceCode\\LibDeterministicAnalysis\\DeterministicContext";

TCashInstant at(int year, int month, int dayOfMonth, int hour = 0) {
    return TCashInstant(day(year, month, dayOfMonth), boost::posix_time::hours(hour));
}

std::string rangeErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const TException&) {
        return "TException";
    } catch (const std::out_of_range& e) {
        return e.what();
    }
    return "no error";
}

// Two yearly periods, 2020 (366 days) and 2021 (365 days), evaluated on 2020-01-01,
// discounted at 10 %, foreign inflation 5 % then 4 %.
struct TwoYearFrame : TAnalysisTree {
    explicit TwoYearFrame(std::uint32_t cashPosition, const TDate& evaluation = day(2020, 1, 1)) {
        setTimeFrame(2, 12, 2020, evaluation);
        context->cashPositionEnumValue.assignInput(cashPosition);
        setSeries(context->foreignInflationRate, {0.05, 0.04});
        setSeries(context->brentOilPrice, {80.0, 90.0});
        portfolioContext->minimumAttractiveRateReturn.assignInput(0.1);
    }
};

struct CashPositionCase {
    std::uint32_t cashPosition;
    TCashInstant instants[2];
    double days[2];
    double inflationIndex[2];
};

}  // namespace

// Instants, day distances, discount factors and inflation index under each cash
// position. Day distances from 2020-01-01 00:00:
//   begin:    2020-01-01 -> 0;  2021-01-01 -> 366
//   midpoint: 2020 has 366 days, half is 183 -> 2020-07-02 00:00, 183;
//             2021 has 365 days, half is 182.5 -> 2021-07-02 12:00, 366 + 182.5 = 548.5
//   last day: 2020-12-31 -> 365;  2021-12-31 -> 366 + 364 = 730
// Inflation exposure: period 0's instant lies inside the evaluation period, so only
// (t - E) of period 0 counts; period 1's instant lies after it, so the whole of 2020
// after E (366 days) at 5 % and (t - 2021-01-01) at 4 %.
TEST(TimeFrame, CashPositionsGiveInstantsDaysDiscountFactorsAndInflationIndex) {
    const CashPositionCase cases[] = {
        {0, {at(2020, 1, 1), at(2021, 1, 1)}, {0.0, 366.0}, {1.0, std::pow(1.05, 366.0 / 365.25)}},
        {1,
         {at(2020, 7, 2), at(2021, 7, 2, 12)},
         {183.0, 548.5},
         {std::pow(1.05, 183.0 / 365.25), std::pow(1.05, 366.0 / 365.25) * std::pow(1.04, 182.5 / 365.25)}},
        {2,
         {at(2020, 12, 31), at(2021, 12, 31)},
         {365.0, 730.0},
         {std::pow(1.05, 365.0 / 365.25), std::pow(1.05, 366.0 / 365.25) * std::pow(1.04, 364.0 / 365.25)}},
    };
    for (const CashPositionCase& c : cases) {
        SCOPED_TRACE(c.cashPosition);
        TwoYearFrame t(c.cashPosition);
        const std::vector<TCashInstant> instants = t.context->getCashflowInstants();
        ASSERT_EQ(instants.size(), 2u);
        EXPECT_EQ(instants[0], c.instants[0]);
        EXPECT_EQ(instants[1], c.instants[1]);
        const TMathVector days = t.context->getDaysFromEvaluationDate();
        EXPECT_EQ(days, TMathVector({c.days[0], c.days[1]}));

        // DF_i = 1.1 ^ -(d_i / 365.25); at the midpoint about 0.953369 and 0.866643.
        t.context->reset();
        t.context->update();
        EXPECT_TRUE(nearSeries({std::pow(1.1, -(c.days[0] / 365.25)), std::pow(1.1, -(c.days[1] / 365.25))},
                               t.document.getDiscountFactors()));
        EXPECT_TRUE(nearSeries({c.inflationIndex[0], c.inflationIndex[1]}, t.document.getInflationIndex()));
        EXPECT_EQ(t.document.getEvaluationWeights(), TMathVector({1.0, 1.0}));  // E on the first day
        ASSERT_EQ(t.document.getCashflowPeriods().size(), 2u);
        EXPECT_EQ(t.document.getCashflowPeriods()[0], TDatePeriod(day(2020, 1, 1), day(2021, 1, 1)));
        EXPECT_EQ(t.document.getCashflowPeriods()[1].last(), day(2021, 12, 31));
    }
    // The midpoint factors quoted above.
    TwoYearFrame midpoint(1);
    const TMathVector factors = midpoint.context->getDiscountFactors(0.1);
    EXPECT_NEAR(factors[0], 0.953369, 5e-7);
    EXPECT_NEAR(factors[1], 0.866643, 5e-7);
}

// Evaluation on 2021-07-01 with instants at period begin:
//   days: 2020-01-01 - 2021-07-01 = -(366 + 181) = -547; 2021-01-01 - 2021-07-01 = -181
//   weights: 2020 lies before the evaluation period -> 0; 2021: (2022-01-01 - 2021-07-01) / 365 = 184 / 365
//   inflation: period 0 ends before E: -366 days in 2020 and -181 in 2021 (B_1 - E);
//              period 1 holds E: t - E = -181 days, all in 2021.
TEST(TimeFrame, InstantsBeforeTheEvaluationDateAreDeflated) {
    TwoYearFrame t(0, day(2021, 7, 1));
    t.context->reset();
    t.context->update();
    EXPECT_EQ(t.context->getDaysFromEvaluationDate(), TMathVector({-547.0, -181.0}));
    EXPECT_TRUE(
        nearSeries({std::pow(1.1, 547.0 / 365.25), std::pow(1.1, 181.0 / 365.25)}, t.document.getDiscountFactors()));
    EXPECT_TRUE(nearSeries({0.0, 184.0 / 365.0}, t.document.getEvaluationWeights()));
    EXPECT_TRUE(
        nearSeries({std::pow(1.05, -366.0 / 365.25) * std::pow(1.04, -181.0 / 365.25), std::pow(1.04, -181.0 / 365.25)},
                   t.document.getInflationIndex()));
    EXPECT_EQ(t.context->getInflationExposureDays(TDatePeriod(day(2020, 1, 1), day(2021, 1, 1)), at(2020, 1, 1)),
              TMathVector({-366.0, -181.0}));
}

// An evaluation date before the time frame: every weight is 1 and exposure counts
// from the first period's begin only (period 1's instant, 2021-01-01: 366 days of 2020).
TEST(TimeFrame, EvaluationBeforeTheTimeFrameCountsExposureFromItsBegin) {
    TwoYearFrame t(0, day(2019, 7, 1));
    t.context->reset();
    t.context->update();
    EXPECT_EQ(t.document.getEvaluationWeights(), TMathVector({1.0, 1.0}));
    EXPECT_TRUE(nearSeries({1.0, std::pow(1.05, 366.0 / 365.25)}, t.document.getInflationIndex()));
    // 2020-01-01 - 2019-07-01 = 184 days.
    EXPECT_EQ(t.context->getDaysFromEvaluationDate(), TMathVector({184.0, 550.0}));
}

// The inflation index of every period is the product, in period order, of the factors of its
// exposure days (those of 0 days left out), bit for bit: for frames of years, months and
// five-month periods, evaluation dates before, on the first day of, inside, on a period
// boundary of, near the end of and after the frame or absent, and every cash position.
TEST(TimeFrame, TheInflationIndexIsTheProductOfTheFactorsOfItsExposureDays) {
    struct Frame {
        int years;
        int periodMonths;
    };
    const Frame frames[] = {{6, 12}, {3, 1}, {4, 5}};
    const TDate evaluations[] = {day(2017, 3, 9),   day(2020, 1, 1), day(2021, 7, 17),
                                 day(2022, 1, 1),   day(2022, 6, 1), day(2023, 11, 30),
                                 day(2025, 12, 31), day(2031, 1, 1), TDate(boost::gregorian::not_a_date_time)};
    for (const Frame& frame : frames) {
        for (const TDate& evaluation : evaluations) {
            for (const std::uint32_t cashPosition : {0u, 1u, 2u}) {
                SCOPED_TRACE(testing::Message() << frame.periodMonths << " months, evaluation "
                                                << (evaluation.is_special() ? 0 : evaluation.day_number())
                                                << ", cash position " << cashPosition);
                TAnalysisTree t;
                t.setTimeFrame(frame.years, frame.periodMonths, 2020, evaluation);
                t.context->cashPositionEnumValue.assignInput(cashPosition);
                const std::size_t n = static_cast<std::size_t>(frame.years * 12 / frame.periodMonths);
                std::vector<double> rates(n);
                for (std::size_t j = 0; j < n; ++j) {
                    rates[j] = j % 7 == 3 ? 0.0 : 0.01 + 0.013 * static_cast<double>(j % 5) - (j % 4 == 1 ? 0.03 : 0.0);
                }
                setSeries(t.context->foreignInflationRate, rates);
                t.context->reset();
                const TMathVector index = t.context->buildInflationIndex();
                const std::vector<TDatePeriod> periods = t.context->buildPeriods();
                const std::vector<TCashInstant> instants = t.context->getCashflowInstants();
                ASSERT_EQ(index.size(), n);
                for (std::size_t k = 0; k < n; ++k) {
                    const TMathVector exposure = t.context->getInflationExposureDays(periods[k], instants[k]);
                    double product = 1.0;
                    for (std::size_t j = 0; j < n; ++j) {
                        if (exposure[j] != 0.0) {
                            product *= std::pow(1.0 + rates[j], exposure[j] / 365.25);
                        }
                    }
                    ASSERT_EQ(std::memcmp(&index[k], &product, sizeof(double)), 0) << "period " << k;
                }
            }
        }
    }
}

// Weights of the two-year frame by evaluation date and scope.
TEST(TimeFrame, EvaluationWeightsFollowTheEvaluationPeriod) {
    struct Case {
        TDate evaluation;
        std::uint32_t scope;
        std::vector<double> weights;
    };
    const Case cases[] = {
        {day(2020, 7, 1), 0, {184.0 / 366.0, 1.0}},  // 2020-07-01 .. 2020-12-31: 184 of 366 days
        {day(2020, 7, 1), 1, {1.0, 1.0}},            // whole-life scope
        {day(2020, 1, 1), 0, {1.0, 1.0}},            // on the first day
        {day(2021, 1, 1), 0, {0.0, 1.0}},            // the end of 2020 is matched first and weighs 0
        {day(2021, 12, 31), 0, {0.0, 1.0 / 365.0}},  // the last day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.evaluation.day_number());
        TwoYearFrame t(0, c.evaluation);
        t.context->cashflowScopeEnumValue.assignInput(c.scope);
        EXPECT_TRUE(nearSeries(c.weights, t.context->buildEvaluationWeights()));
    }
}

TEST(TimeFrame, EvaluationDateOnOrAfterTheEndOfTheTimeFrameFails) {
    for (const TDate& evaluation : {day(2022, 1, 1), day(2030, 5, 5), TDate()}) {
        TwoYearFrame t(0, evaluation);
        t.context->reset();
        expectError(exceptionOf([&] { t.context->update(); }), "evaluationDate is out side of timeFrameWholePeriod",
                    DETERMINISTIC_CONTEXT_SOURCE, 168, "");
        // The periods are already replaced, the weights and later vectors are not written.
        EXPECT_EQ(t.document.getCashflowPeriods().size(), 2u);
        EXPECT_TRUE(t.document.getEvaluationWeights().empty());
        EXPECT_TRUE(t.document.getDiscountFactors().empty());
    }
}

// n = (timeHorizonLength * 12) / timePeriodLength, integer division.
TEST(TimeFrame, PeriodsLabelsAndCountsOfTheHorizon) {
    TAnalysisTree t;
    t.setTimeFrame(1, 5, 2020, day(2020, 1, 1));  // 12 / 5 = 2: January-May, June-October
    EXPECT_EQ(t.context->getPeriodCount(), 2u);
    EXPECT_EQ(t.context->buildPeriodLabels(), (std::vector<std::string>{"2020-01-01", "2020-06-01"}));
    const std::vector<TDatePeriod> periods = t.context->buildPeriods();
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].begin(), day(2020, 1, 1));
    EXPECT_EQ(periods[0].last(), day(2020, 5, 31));
    EXPECT_EQ(periods[1].begin(), day(2020, 6, 1));
    EXPECT_EQ(periods[1].last(), day(2020, 10, 31));

    t.setTimeFrame(10, 7, 2020, day(2020, 1, 1));  // 120 / 7 = 17; period 16 begins 16 * 7 = 112 months on
    const std::vector<std::string> labels = t.context->buildPeriodLabels();
    ASSERT_EQ(labels.size(), 17u);
    EXPECT_EQ(labels[1], "2020-08-01");
    EXPECT_EQ(labels[16], "2029-05-01");
}

// A period length that is absent (0), zero or negative, a horizon longer than the
// calendar (1400 to 9999 holds 8599 years of periods and the day after them) or one
// that holds no whole period, is rejected before any period arithmetic or allocation.
// The largest 32-bit horizon would ask for 2147483647 yearly periods (17 GB of doubles
// per series); 178956970 years of monthly periods is the largest whose month count still
// fits 32 bits.
TEST(TimeFrame, PeriodLengthAndHorizonWithoutPeriodsAreRejected) {
    struct Case {
        int horizon;
        int periodLength;
        const char* message;
        int line;
        const char* condition;
    };
    const char* const BEYOND_CALENDAR = "domain error condition : timeHorizonLength must be at most 8599";
    const Case cases[] = {
        {2, 0, "domain error condition : timePeriodLength", 131, "timePeriodLength < 1"},
        {2, -12, "domain error condition : timePeriodLength", 131, "timePeriodLength < 1"},
        {0, 12, "domain error condition : timeHorizonLength", 133, "nPeriods < 1"},
        {-2, 12, "domain error condition : timeHorizonLength", 133, "nPeriods < 1"},
        {1, 13, "domain error condition : timeHorizonLength", 133, "nPeriods < 1"},
        {8600, 12, BEYOND_CALENDAR, 135, "timeHorizonLength > 8599"},
        {8600, 1, BEYOND_CALENDAR, 135, "timeHorizonLength > 8599"},
        {2147483647, 12, BEYOND_CALENDAR, 135, "timeHorizonLength > 8599"},
        {178956970, 1, BEYOND_CALENDAR, 135, "timeHorizonLength > 8599"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.horizon) + " / " + std::to_string(c.periodLength));
        TwoYearFrame t(0);
        t.context->timeHorizonLength.assignInput(c.horizon);
        t.context->timePeriodLength.assignInput(c.periodLength);
        t.context->reset();
        expectError(exceptionOf([&] { t.context->update(); }), c.message, DECISION_CONTEXT_SOURCE, c.line, c.condition);
        EXPECT_TRUE(t.document.getCashflowPeriods().empty());
        expectError(exceptionOf([&] { t.context->buildPeriodLabels(); }), c.message, DECISION_CONTEXT_SOURCE, c.line,
                    c.condition);
        expectError(exceptionOf([&] { t.context->getDiscountFactors(0.1); }), c.message, DECISION_CONTEXT_SOURCE,
                    c.line, c.condition);
        expectError(exceptionOf([&] { t.context->getEvaluationDateIndex(); }), c.message, DECISION_CONTEXT_SOURCE,
                    c.line, c.condition);
    }
}

// The largest horizon accepted, in monthly periods from the calendar's first year:
// 8599 * 12 = 103188 periods, the last one December 9998, the day after it 9999-01-01.
TEST(TimeFrame, LongestHorizonOfTheCalendarIsAccepted) {
    TAnalysisTree t;
    t.setTimeFrame(8599, 1, 1400, day(1400, 1, 1));
    t.context->reset();
    EXPECT_EQ(t.context->getPeriodCount(), 103188u);
    const std::vector<TDatePeriod> periods = t.context->buildPeriods();
    ASSERT_EQ(periods.size(), 103188u);
    EXPECT_EQ(periods.front().begin(), day(1400, 1, 1));
    EXPECT_EQ(periods.back().begin(), day(9998, 12, 1));
    EXPECT_EQ(periods.back().last(), day(9998, 12, 31));
    const std::vector<TCashInstant> instants = t.context->getCashflowInstants();
    ASSERT_EQ(instants.size(), 103188u);
    EXPECT_EQ(instants.back(), at(9998, 12, 1));
}

TEST(TimeFrame, YearsOutsideTheCalendarRaiseTheDateLibrarysRangeError) {
    const std::string rangeError = "Year is out of valid range: 1400..9999";
    for (int year : {1399, 10000, 70000, -5}) {
        SCOPED_TRACE(year);
        TAnalysisTree t;
        t.setTimeFrame(2, 12, year, day(2020, 1, 1));
        EXPECT_EQ(rangeErrorOf([&] { t.context->buildPeriodLabels(); }), rangeError);
        EXPECT_EQ(rangeErrorOf([&] { t.context->getCashflowInstants(); }), rangeError);
    }
    // A frame ending on 9999-12-31 has its labels, but its last period needs 10000-01-01.
    TAnalysisTree t;
    t.setTimeFrame(1, 12, 9999, day(9999, 1, 1));
    EXPECT_EQ(t.context->buildPeriodLabels(), std::vector<std::string>{"9999-01-01"});
    EXPECT_EQ(rangeErrorOf([&] { t.context->buildPeriods(); }), rangeError);
}

TEST(TimeFrame, ForeignInflationShorterThanThePeriodsIsASizeError) {
    TwoYearFrame t(0);
    setSeries(t.context->foreignInflationRate, {0.05});
    t.context->reset();
    EXPECT_EQ(runtimeErrorOf([&] { t.context->update(); }), "size mismatch in operator *=");
    EXPECT_EQ(runtimeErrorOf([&] { t.context->buildInflationIndex(); }), "size mismatch in operator *=");
}

// A second update after the assumptions changed replaces every vector.
TEST(TimeFrame, UpdateReplacesTheDocumentVectors) {
    TwoYearFrame t(0);
    t.context->reset();
    t.context->update();
    t.context->timeHorizonLength.assignInput(3);
    setSeries(t.context->foreignInflationRate, {0.05, 0.04, 0.03});
    t.context->reset();
    t.context->update();
    EXPECT_EQ(t.document.getCashflowPeriods().size(), 3u);
    EXPECT_EQ(t.document.getEvaluationWeights().size(), 3u);
    EXPECT_EQ(t.document.getDiscountFactors().size(), 3u);
    EXPECT_EQ(t.document.getInflationIndex().size(), 3u);
}

TEST(TimeFrame, UpdateNeedsThePortfolioCashflow) {
    TDeterministicDocument bare("deterministicDocument");
    auto* analysis = appendNew<TDeterministicAnalysis>(&bare, &bare, "deterministicAnalysis");
    auto* context = appendNew<TDeterministicContext>(analysis, &bare, "deterministicContext");
    context->timeHorizonLength.assignInput(2);
    context->timePeriodLength.assignInput(12);
    context->initialCashflowYear.assignInput(2020);
    context->evaluationDate.assignInput(day(2020, 1, 1));
    expectError(exceptionOf([&] { context->update(); }),
                "null pointer result for object search : class Kestrava::TPortfolioCashflow",
                "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
}

// k + 1 for the period k holding the evaluation date, when a period follows it.
TEST(TimeFrame, EvaluationDateIndexNeedsAFollowingPeriod) {
    TwoYearFrame t(0, day(2020, 9, 15));
    t.context->reset();
    t.context->update();
    EXPECT_EQ(t.context->getEvaluationDateIndex(), 1u);

    for (const TDate& evaluation : {day(2021, 3, 1), day(2019, 6, 30), TDate()}) {
        t.context->evaluationDate.assignInput(evaluation);
        expectError(exceptionOf([&] { t.context->getEvaluationDateIndex(); }),
                    "TDecisionContext::getEvaluationDateIndex: out of range", DECISION_CONTEXT_SOURCE, 223, "k >= n");
    }

    TwoYearFrame three(0, day(2021, 3, 1));
    three.context->timeHorizonLength.assignInput(3);
    setSeries(three.context->foreignInflationRate, {0.0, 0.0, 0.0});
    three.context->reset();
    three.context->update();
    EXPECT_EQ(three.context->getEvaluationDateIndex(), 2u);
}

TEST(TimeFrame, AbsentEvaluationDateGivesNoDayDistances) {
    TwoYearFrame t(0, TDate());
    const TMathVector days = t.context->getDaysFromEvaluationDate();
    ASSERT_EQ(days.size(), 2u);
    EXPECT_TRUE(std::isnan(days[0]) && std::isnan(days[1]));
}

// ---- the decision context as an element ----

TEST(DecisionContext, ResetReturnsEveryUnlockedPropertyToItsInput) {
    TwoYearFrame t(1);
    t.setYearlyTimeline(2020, 2);
    t.context->currencyISOCode.assignInput("BRL");
    t.context->currencyISOCode.setValue("USD");
    t.context->analysisName.setValue("changed");
    t.context->monetaryUnitFactor.setValue(7);
    t.context->cashPositionEnumValue.setValue(2);
    t.context->assumptionDate.setValue(day(2020, 2, 2));
    t.context->incomeTaxRate.setValue(0.34);
    t.context->incomeTaxEnumValue.setValue(1);
    t.context->exchangeRate.setValue(TMathVector{9.0});
    t.context->reset();
    EXPECT_EQ(t.context->currencyISOCode.getValue(), "BRL");
    EXPECT_EQ(t.context->analysisName.getValue(), "");
    EXPECT_EQ(t.context->monetaryUnitFactor.getValue(), 0);
    EXPECT_EQ(t.context->timeHorizonLength.getValue(), 2);
    EXPECT_EQ(t.context->cashPositionEnumValue.getValue(), 1u);
    EXPECT_TRUE(t.context->assumptionDate.getValue().is_not_a_date());
    EXPECT_EQ(t.context->evaluationDate.getValue(), day(2020, 1, 1));
    EXPECT_EQ(t.context->incomeTaxRate.getValue(), 0.0);
    EXPECT_EQ(t.context->incomeTaxEnumValue.getValue(), 0u);
    EXPECT_EQ(valuesOf(t.context->exchangeRate), (std::vector<double>{0.0, 0.0}));  // zeros of the timeline
    EXPECT_EQ(valuesOf(t.context->brentOilPrice), (std::vector<double>{80.0, 90.0}));

    t.context->analysisName.setValue("kept");
    t.context->analysisName.setLocked(true);
    t.context->reset();
    EXPECT_EQ(t.context->analysisName.getValue(), "kept");
}

TEST(DecisionContext, BrentPriceFollowsThePriceLevelsOnly) {
    TwoYearFrame t(0);
    const TMathVector doubling{2.0, 2.0};
    for (TInputLevel level : {RESERVE_ANALYSIS_LEVEL, PRODUCTION_LEVEL, CAPEX_LEVEL, OPEX_LEVEL, ALL_INPUTS_LEVEL,
                              static_cast<TInputLevel>(10)}) {
        t.context->multiplyValues(level, doubling);
    }
    EXPECT_EQ(valuesOf(t.context->brentOilPrice), (std::vector<double>{80.0, 90.0}));
    t.context->multiplyValues(SIMULATED_PRICE_LEVEL, doubling);
    t.context->multiplyValues(BRENT_PRICE_LEVEL, TMathVector{0.5, 1.0});
    EXPECT_EQ(valuesOf(t.context->brentOilPrice), (std::vector<double>{80.0, 180.0}));
    EXPECT_EQ(runtimeErrorOf([&] { t.context->multiplyValues(PRICE_LEVEL, TMathVector{2.0}); }),
              "size mismatch in operator *=");

    t.context->lockInputs(PRICE_LEVEL, true);
    EXPECT_EQ(runtimeErrorOf([&] { t.context->multiplyValues(SIMULATED_PRICE_LEVEL, doubling); }),
              "Cannot modify a locked property.");
    t.context->reset();  // locked: kept
    EXPECT_EQ(valuesOf(t.context->brentOilPrice), (std::vector<double>{80.0, 180.0}));
    t.context->lockInputs(CAPEX_LEVEL, false);  // another level leaves the lock
    EXPECT_TRUE(t.context->brentOilPrice.isLocked());
    t.context->lockInputs(ALL_INPUTS_LEVEL, false);
    t.context->reset();
    EXPECT_EQ(valuesOf(t.context->brentOilPrice), (std::vector<double>{80.0, 90.0}));
}

TEST(DecisionAnalysis, ReserveAnalysisIsReadFromTheContext) {
    TwoYearFrame t(0);
    EXPECT_FALSE(t.analysis->isReserveAnalysis());
    t.context->reserveAnalysisEnumValue.assignInput(1);
    EXPECT_TRUE(t.analysis->isReserveAnalysis());

    TDeterministicDocument bare("deterministicDocument");
    auto* analysis = appendNew<TDeterministicAnalysis>(&bare, &bare, "deterministicAnalysis");
    expectError(exceptionOf([&] { analysis->isReserveAnalysis(); }), "pointer with null memory address",
                "SourceCode\\LibDecisionAnalysis\\DecisionAnalysis", 100, "pDecisionContext == nullptr");
}
