#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "FiscalTestSupport.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/SurfaceRentalCalculator.h"

using Kestrava::TDate;
using Kestrava::TDatePeriod;
using Kestrava::TMathVector;
using Kestrava::Brazil::TSurfaceRentalCalculator;
using KestravaTest::absentPeriod;
using KestravaTest::day;
using KestravaTest::isClose;
using KestravaTest::monthlyPeriods;
using KestravaTest::period;

namespace {
// Monthly periods March 2015 to December 2021 (82 months). A rate of 366.25 a year on areas of 1, 2 and 3
// makes a day cost 1, 2 or 3 in the exploration, development and production phases.
constexpr int MONTHS = 82;

std::size_t monthIndex(int year, int month) { return static_cast<std::size_t>((year - 2015) * 12 + month - 3); }

TSurfaceRentalCalculator surfaceRental() {
    TSurfaceRentalCalculator calculator(monthlyPeriods(2015, 3, MONTHS));
    calculator.m_validityPeriod = period(day(1998, 8, 6), day(9999, 12, 30));
    calculator.m_signatureDate = day(2015, 3, 10);
    calculator.m_commercialDeclarationDate = day(2018, 6, 20);
    calculator.m_investmentPeriod = period(day(2015, 1, 1), day(2021, 12, 31));
    calculator.m_operationPeriod = period(day(2021, 1, 1), day(2030, 12, 31));
    calculator.m_explorationSurfaceRentalRate = 366.25;
    calculator.m_explorationFieldArea = 1.0;
    calculator.m_developmentSurfaceRentalRate = 366.25;
    calculator.m_developmentFieldArea = 2.0;
    calculator.m_productionSurfaceRentalRate = 366.25;
    calculator.m_productionFieldArea = 3.0;
    calculator.m_exchangeRate = TMathVector(MONTHS, 2.0);
    return calculator;
}
}  // namespace

TEST(SurfaceRental, EachMonthPaysItsDaysOver366Point25OfThePhaseRateTimesArea) {
    TSurfaceRentalCalculator calculator = surfaceRental();
    calculator.calculate();
    struct Case {
        int year, month;
        double value;
    };
    const Case cases[] = {
        {2015, 3, 22.0},       // 10 to 31 March 2015: one piece of 22 days at the exploration rate
        {2015, 4, 30.0},       // exploration
        {2018, 5, 31.0},       // exploration: May 2018 ends before 2018-06-19, the last exploration day
        {2018, 6, 2 * 30.0},   // June 2018 ends after it: development, the whole month
        {2020, 12, 2 * 31.0},  // development until the operation begins
        {2021, 1, 3 * 31.0},   // production
        {2021, 12, 3 * 31.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_TRUE(isClose(calculator.m_result[monthIndex(c.year, c.month)], c.value));
    }
    const TDatePeriod exploration = calculator.getExplorationPeriod();
    EXPECT_EQ(exploration.begin(), day(2015, 3, 10));
    EXPECT_EQ(exploration.last(), day(2018, 6, 19));
}

TEST(SurfaceRental, AMonthEndingAfterTheInvestmentPeriodIsNotCharged) {
    TSurfaceRentalCalculator calculator = surfaceRental();
    calculator.m_investmentPeriod = period(day(2015, 1, 1), day(2021, 12, 15));
    calculator.calculate();
    EXPECT_TRUE(isClose(calculator.m_result[monthIndex(2021, 11)], 90.0));
    EXPECT_EQ(calculator.m_result[monthIndex(2021, 12)], 0.0);
}

TEST(SurfaceRental, ANegativeRateChargesNothingForItsPhase) {
    TSurfaceRentalCalculator calculator = surfaceRental();
    calculator.m_developmentSurfaceRentalRate = -366.25;
    calculator.calculate();
    EXPECT_EQ(calculator.m_result[monthIndex(2018, 6)], 0.0);
    EXPECT_EQ(calculator.m_result[monthIndex(2020, 12)], 0.0);
    EXPECT_TRUE(isClose(calculator.m_result[monthIndex(2018, 5)], 31.0));
    EXPECT_TRUE(isClose(calculator.m_result[monthIndex(2021, 1)], 93.0));
}

TEST(SurfaceRental, WithoutCommercialDeclarationExplorationLastsTheWholeInvestmentPeriod) {
    TSurfaceRentalCalculator calculator = surfaceRental();
    calculator.m_commercialDeclarationDate = TDate(boost::gregorian::not_a_date_time);
    calculator.calculate();
    EXPECT_TRUE(isClose(calculator.m_result[monthIndex(2018, 6)], 30.0));
    EXPECT_TRUE(isClose(calculator.m_result[monthIndex(2021, 12)], 31.0));
}

TEST(SurfaceRental, DollarResultsAreDividedByTheExchangeRateAndAZeroRateGivesZero) {
    TSurfaceRentalCalculator calculator = surfaceRental();
    calculator.m_currencyCode = "USD";
    calculator.m_exchangeRate[monthIndex(2015, 4)] = 0.0;
    calculator.calculate();
    EXPECT_TRUE(isClose(calculator.m_result[monthIndex(2015, 3)], 11.0));  // 22 / 2
    EXPECT_EQ(calculator.m_result[monthIndex(2015, 4)], 0.0);              // 30 / 0 is infinite
    // Another code is not converted; an exchange rate of the wrong length is the size error.
    TSurfaceRentalCalculator real = surfaceRental();
    real.m_currencyCode = "usd";
    real.calculate();
    EXPECT_TRUE(isClose(real.m_result[monthIndex(2015, 3)], 22.0));
    TSurfaceRentalCalculator shortRate = surfaceRental();
    shortRate.m_currencyCode = "USD";
    shortRate.m_exchangeRate = TMathVector{2.0};
    EXPECT_EQ(KestravaTest::runtimeErrorOf([&] { shortRate.calculate(); }), "size mismatch in operator /=");
}

TEST(SurfaceRental, NoSignatureOrNoInvestmentPeriodChargesNothing) {
    const TDate absent(boost::gregorian::not_a_date_time);
    TSurfaceRentalCalculator withoutSignature = surfaceRental();
    withoutSignature.m_signatureDate = absent;
    withoutSignature.calculate();
    EXPECT_EQ(withoutSignature.m_result, TMathVector(MONTHS, 0.0));
    for (const TDatePeriod& investment : {absentPeriod(), TDatePeriod(day(2015, 1, 1), absent)}) {
        TSurfaceRentalCalculator calculator = surfaceRental();
        calculator.m_investmentPeriod = investment;
        calculator.calculate();
        EXPECT_EQ(calculator.m_result, TMathVector(MONTHS, 0.0));
    }
}

// The walk stops where no later piece lands in a period: an investment period far past the
// timeline gives the result of one that ends with it, and one that ends in the date library's
// last year still walks to its end, where the library raises its range error as it always did.
TEST(SurfaceRental, AWalkPastTheTimelineChangesNothingUntilTheDateLibrarysLastYear) {
    TSurfaceRentalCalculator reference = surfaceRental();
    reference.calculate();
    for (const TDate last : {day(2040, 1, 1), day(7928, 1, 1), day(9998, 12, 31)}) {
        SCOPED_TRACE(last.day_number());
        TSurfaceRentalCalculator calculator = surfaceRental();
        calculator.m_investmentPeriod = period(day(2015, 1, 1), last);
        calculator.calculate();
        EXPECT_EQ(calculator.m_result, reference.m_result);
    }
    TSurfaceRentalCalculator calculator = surfaceRental();
    calculator.m_investmentPeriod = period(day(2015, 1, 1), day(9999, 12, 31));
    EXPECT_THROW(calculator.calculate(), std::out_of_range);
}

// A phase charges only when its rate and its area have the same strict sign (a negative rate on
// a negative area is a positive value); with no phase that charges, nothing is charged, but the
// walk to the date library's last year still raises its range error.
TEST(SurfaceRental, APhaseChargesOnlyWhenItsRateAndAreaHaveTheSameSign) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double rate;
        double area;
        double june2018;  // a development month of 30 days: 30 x (rate / 366.25) x area
    };
    const Case cases[] = {{366.25, 2.0, 60.0}, {-366.25, -2.0, 60.0}, {366.25, -2.0, 0.0},
                          {-366.25, 2.0, 0.0}, {0.0, 2.0, 0.0},       {NaN, 2.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " x " << c.area);
        TSurfaceRentalCalculator calculator = surfaceRental();
        calculator.m_developmentSurfaceRentalRate = c.rate;
        calculator.m_developmentFieldArea = c.area;
        calculator.calculate();
        EXPECT_TRUE(isClose(calculator.m_result[monthIndex(2018, 6)], c.june2018));
        EXPECT_TRUE(isClose(calculator.m_result[monthIndex(2021, 1)], 93.0));  // production, 31 x 3
        // Without the other phases: only this one may charge.
        calculator = surfaceRental();
        calculator.m_developmentSurfaceRentalRate = c.rate;
        calculator.m_developmentFieldArea = c.area;
        calculator.m_explorationFieldArea = 0.0;
        calculator.m_productionSurfaceRentalRate = 0.0;
        calculator.calculate();
        // Development from June 2018 to December 2020: 30 + 184 + 365 + 366 = 945 days at 2 a day.
        EXPECT_TRUE(isClose(calculator.m_result.sum(), c.june2018 == 0.0 ? 0.0 : 2.0 * 945.0));
        calculator.m_investmentPeriod = period(day(2015, 1, 1), day(9999, 12, 31));
        EXPECT_THROW(calculator.calculate(), std::out_of_range);
    }
}
