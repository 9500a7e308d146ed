#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "FiscalTestSupport.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ConcessionQuarterWalk.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/VolumeBandTable.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/VolumeUnits.h"

using Kestrava::TDate;
using Kestrava::TDatePeriod;
using Kestrava::TMathVector;
using Kestrava::Brazil::TConcessionQuarterWalk;
using Kestrava::Brazil::TConcessionResearchDevelopmentCalculator;
using Kestrava::Brazil::TSpecialParticipationCalculator;
using Kestrava::Brazil::TSpecialParticipationTable;
using KestravaTest::absentPeriod;
using KestravaTest::day;
using KestravaTest::isClose;
using KestravaTest::period;
using KestravaTest::quarterlyPeriods;
using KestravaTest::runtimeErrorOf;
using KestravaTest::yearlyPeriods;

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// Barrels of oil equivalent per quarter giving a fiscalized volume of v thousand m3.
double barrelsFor(double thousandM3) { return thousandM3 / 0.000158987; }
}  // namespace

// ---------------------------------------------------------------- table

TEST(VolumeBandTable, RateAndDeductionOfTheFirstYearOnshore) {
    const TSpecialParticipationTable table;
    struct Case {
        double volume;
        double rate;
        double deduction;
    };
    // Thresholds 450, 900, 1350, 1800, 2250 with the rates 0.10, 0.20, 0.30, 0.35, 0.40.
    const Case cases[] = {
        {0.0, 0.0, 0.0},
        {400.0, 0.0, 0.0},
        {450.0, 0.10, 450.0},
        // 900 - (0.10 / 0.20) x 450 = 675: 0.20 x (1000 - 675) = 65 = 0.10 x 450 + 0.20 x 100.
        {1000.0, 0.20, 675.0},
        // 1350 - (0.20 / 0.30) x 450 - (0.10 / 0.30) x 450 = 900: 0.30 x 600 = 45 + 90 + 45.
        {1500.0, 0.30, 900.0},
        // 1800 - 450 x (0.30 + 0.20 + 0.10) / 0.35 = 1800 - 5400 / 7: 0.35 x (2000 - D) = 340
        // = 45 + 90 + 135 + 0.35 x 200.
        {2000.0, 0.35, 1800.0 - 5400.0 / 7.0},
        // 2250 - 450 x (0.35 + 0.30 + 0.20 + 0.10) / 0.40 = 1181.25.
        {3000.0, 0.40, 1181.25},
        {-1.0, 0.0, 0.0},
        {NaN, 0.0, 0.0},
        {INF, 0.0, 0.0},
        {std::numeric_limits<double>::max(), 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        double deduction = -1.0;
        EXPECT_DOUBLE_EQ(table.getRate(0, 0.0, c.volume, deduction), c.rate);
        EXPECT_TRUE(isClose(deduction, c.deduction));
    }
}

TEST(VolumeBandTable, FirstTaxedBandOfEachProductionYearAndDepthClass) {
    const TSpecialParticipationTable table;
    // Band-1 thresholds of the decree's table (thousand m3 per quarter) and a depth in each class.
    const double firstThreshold[4][3] = {{450, 900, 1350}, {350, 750, 1050}, {250, 500, 750}, {150, 300, 450}};
    const double depths[3] = {0.0, 400.0, 400.5};
    for (int year = 0; year < 4; ++year) {
        for (int depthClass = 0; depthClass < 3; ++depthClass) {
            SCOPED_TRACE(testing::Message() << "year " << year << " class " << depthClass);
            const double t1 = firstThreshold[year][depthClass];
            double deduction = -1.0;
            // Just below the band: exempt.
            EXPECT_EQ(table.getRate(year, depths[depthClass], t1 - 1.0, deduction), 0.0);
            EXPECT_EQ(deduction, 0.0);
            // Band 1: 10 % above t1, deduction t1.
            EXPECT_EQ(table.getRate(year, depths[depthClass], t1 + 100.0, deduction), 0.10);
            EXPECT_EQ(deduction, t1);
            // Band 2 from t1 + 450: 20 %, deduction (t1 + 450) - 0.5 x 450 = t1 + 225.
            EXPECT_EQ(table.getRate(year, depths[depthClass], t1 + 550.0, deduction), 0.20);
            EXPECT_TRUE(isClose(deduction, t1 + 225.0));
            // Band 5 from t1 + 1800: 40 %.
            EXPECT_EQ(table.getRate(year, depths[depthClass], t1 + 1800.0, deduction), 0.40);
        }
    }
}

TEST(VolumeBandTable, DepthClassesAndYearIndexRange) {
    EXPECT_EQ(TSpecialParticipationTable::getDepthClass(-10.0), 0u);
    EXPECT_EQ(TSpecialParticipationTable::getDepthClass(0.0), 0u);
    EXPECT_EQ(TSpecialParticipationTable::getDepthClass(0.5), 1u);
    EXPECT_EQ(TSpecialParticipationTable::getDepthClass(400.0), 1u);
    EXPECT_EQ(TSpecialParticipationTable::getDepthClass(400.5), 2u);
    EXPECT_EQ(TSpecialParticipationTable::getDepthClass(NaN), 2u);
    const TSpecialParticipationTable table;
    double deduction = 0.0;
    EXPECT_THROW(table.getRate(4, 0.0, 1000.0, deduction), std::out_of_range);
    EXPECT_THROW(table.getRate(-1, 0.0, 1000.0, deduction), std::out_of_range);
}

// ---------------------------------------------------------------- calculator

namespace {
// Quarterly periods of 2020 and 2021, onshore, producing since 2019.
TSpecialParticipationCalculator specialParticipation(int quarters = 8) {
    TSpecialParticipationCalculator calculator(quarterlyPeriods(2020, 1, quarters));
    calculator.m_validityPeriod = period(day(1998, 8, 6), day(9999, 12, 30));
    calculator.m_investmentPeriod = period(day(2019, 1, 1), day(2035, 12, 31));
    calculator.m_firstProductionDate = day(2019, 1, 1);
    calculator.m_operationPeriods = {period(day(2019, 1, 1), day(2035, 12, 31))};
    calculator.m_waterDepth = 0.0;
    calculator.m_energeticProduction = TMathVector(static_cast<std::size_t>(quarters), barrelsFor(1000.0));
    return calculator;
}
}  // namespace

TEST(QuarterlyLevy, TaxesAQuarterOnItsNetRevenueLessTheDeduction) {
    TSpecialParticipationCalculator calculator = specialParticipation();
    const TSpecialParticipationTable table;
    TMathVector gross(8, 0.0);
    gross[0] = 2500.0;
    TMathVector deductions(8, 0.0);
    deductions[0] = 500.0;
    calculator.calculate(gross, deductions, table);
    // Q1 2020, first production year (the counter spans 91 days, 3 months): V = 1000, B = 2000,
    // rate 0.20, deduction volume 675, deduction revenue 675 x 2000 / 1000 = 1350, base 650, payment 130.
    EXPECT_TRUE(isClose(calculator.m_netRevenue[0], 2000.0));
    EXPECT_TRUE(isClose(calculator.m_fiscalizedVolume[0], 1000.0, 1e-9));
    EXPECT_EQ(calculator.m_productionYearNumber[0], 1.0);
    EXPECT_EQ(calculator.m_taxRate[0], 0.20);
    EXPECT_TRUE(isClose(calculator.m_balanceNetRevenue[0], 2000.0, 1e-9));
    EXPECT_TRUE(isClose(calculator.m_deductionNetRevenue[0], 1350.0, 1e-9));
    EXPECT_TRUE(isClose(calculator.m_taxBase[0], 650.0, 1e-9));
    EXPECT_TRUE(isClose(calculator.m_payment[0], 130.0, 1e-9));
    // Quarters without net revenue store nothing.
    EXPECT_EQ(calculator.m_payment[1], 0.0);
    EXPECT_EQ(calculator.m_fiscalizedVolume[1], 0.0);
}

TEST(QuarterlyLevy, ANegativeQuarterReducesTheNextQuartersBase) {
    TSpecialParticipationCalculator calculator = specialParticipation();
    const TSpecialParticipationTable table;
    TMathVector gross(8, 0.0);
    gross[0] = -500.0;
    gross[1] = 800.0;
    calculator.calculate(gross, TMathVector(8, 0.0), table);
    // Q1: B = -500, carried, nothing stored. Q2: B = 300, rate 0.20, deduction revenue 675 x 300 / 1000
    // = 202.5, base 97.5, payment 19.5.
    EXPECT_EQ(calculator.m_balanceNetRevenue[0], 0.0);
    EXPECT_EQ(calculator.m_payment[0], 0.0);
    EXPECT_TRUE(isClose(calculator.m_balanceNetRevenue[1], 300.0, 1e-9));
    EXPECT_TRUE(isClose(calculator.m_deductionNetRevenue[1], 202.5, 1e-9));
    EXPECT_TRUE(isClose(calculator.m_payment[1], 19.5, 1e-9));
}

TEST(QuarterlyLevy, APositiveBalanceBeforeProductionDaysAreCountedIsDropped) {
    TSpecialParticipationCalculator calculator = specialParticipation();
    calculator.m_firstProductionDate = day(2020, 2, 15);
    calculator.m_operationPeriods = {period(day(2020, 2, 15), day(2035, 12, 31))};
    const TSpecialParticipationTable table;
    TMathVector gross(8, 0.0);
    gross[0] = 2000.0;
    gross[1] = 800.0;
    calculator.calculate(gross, TMathVector(8, 0.0), table);
    // Q1 2020 begins before the first production: no days counted, the 2000 are dropped. Q2 is taxed on
    // 800 alone: (800 - 675 x 800 / 1000) x 0.20 = 52.
    EXPECT_EQ(calculator.m_payment[0], 0.0);
    EXPECT_EQ(calculator.m_balanceNetRevenue[0], 0.0);
    EXPECT_TRUE(isClose(calculator.m_balanceNetRevenue[1], 800.0, 1e-9));
    EXPECT_TRUE(isClose(calculator.m_payment[1], 52.0, 1e-9));
}

TEST(QuarterlyLevy, ProductionYearCountsProducedDaysAndStopsAtTheFourth) {
    // Quarters 2020 to 2025, production from 2020-02-15: the counter starts on 2020-04-01.
    TSpecialParticipationCalculator calculator = specialParticipation(24);
    calculator.m_firstProductionDate = day(2020, 2, 15);
    calculator.m_operationPeriods = {period(day(2020, 2, 15), day(2035, 12, 31))};
    const TSpecialParticipationTable table;
    calculator.calculate(TMathVector(24, 100.0), TMathVector(24, 0.0), table);
    // Whole months from 2020-04-01 to the day after the counter's last day, / 12, capped at 3, plus 1:
    // Q2-Q4 2020: 3, 6, 9 months -> 1; Q1 2021: 12 -> 2; ...; Q4 2021: 21 -> 2; Q1 2022: 24 -> 3;
    // Q1 2023: 36 -> 4; Q1 2024: 48 and Q4 2025: 69 stay 4.
    const double expected[24] = {0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    for (std::size_t q = 0; q < 24; ++q) {
        EXPECT_EQ(calculator.m_productionYearNumber[q], expected[q]) << "quarter " << q;
    }
}

TEST(QuarterlyLevy, OnlyTheFirstOperationPeriodMeetingAMonthCounts) {
    // The one-day interval meets January 2020 first, so January counts 1 day, not 31: after 2020 the
    // counter holds 366 - 30 = 336 days, 11 whole months (2020-01-01 to 2020-12-02): still the first year.
    TSpecialParticipationCalculator calculator = specialParticipation(4);
    calculator.m_operationPeriods = {period(day(2020, 1, 1), day(2020, 1, 1)),
                                     period(day(2019, 1, 1), day(2035, 1, 1))};
    const TSpecialParticipationTable table;
    calculator.calculate(TMathVector(4, 100.0), TMathVector(4, 0.0), table);
    EXPECT_EQ(calculator.m_productionYearNumber[3], 1.0);
    // Counting every day of the second interval the fourth quarter would be in the second year.
    calculator = specialParticipation(4);
    calculator.calculate(TMathVector(4, 100.0), TMathVector(4, 0.0), table);
    EXPECT_EQ(calculator.m_productionYearNumber[3], 2.0);
}

TEST(QuarterlyLevy, SeriesOfTheWrongLengthAreTheSizeErrors) {
    TSpecialParticipationCalculator calculator = specialParticipation();
    const TSpecialParticipationTable table;
    EXPECT_EQ(runtimeErrorOf([&] { calculator.calculate(TMathVector(8, 0.0), TMathVector(7, 0.0), table); }),
              "size mismatch in operator- between TMathVector and TMathVector.");
    EXPECT_EQ(runtimeErrorOf([&] { calculator.calculate(TMathVector(7, 0.0), TMathVector(7, 0.0), table); }),
              "size mismatch in operator[]");
    calculator.m_energeticProduction = TMathVector(3, 1.0);
    EXPECT_EQ(runtimeErrorOf([&] { calculator.calculate(TMathVector(8, 0.0), TMathVector(8, 0.0), table); }),
              "size mismatch in operator[]");
}

TEST(QuarterlyLevy, NoInvestmentPeriodGivesNoQuarter) {
    const TDate absent(boost::gregorian::not_a_date_time);
    const TSpecialParticipationTable table;
    for (const TDatePeriod& investment : {absentPeriod(), TDatePeriod(day(2019, 1, 1), absent)}) {
        TSpecialParticipationCalculator calculator = specialParticipation();
        calculator.m_investmentPeriod = investment;
        calculator.calculate(TMathVector(8, 2000.0), TMathVector(8, 0.0), table);
        EXPECT_EQ(calculator.m_payment, TMathVector(8, 0.0));
    }
}

// The quarter walk that the dates alone decide: its quarters stop with the investment period or
// past the periods, each month of a quarter adds its share of the period holding it.
TEST(QuarterlyLevy, TheQuarterWalkHoldsTheMonthsOfEachQuarter) {
    const TSpecialParticipationCalculator c = specialParticipation();
    for (const auto& [investmentLast, quarters] :
         {std::pair<TDate, std::size_t>{day(2035, 12, 31), 8}, {day(2020, 6, 30), 2}, {day(2020, 7, 1), 3}}) {
        SCOPED_TRACE(quarters);
        const TConcessionQuarterWalk walk(c.m_periods, nullptr, c.m_validityPeriod,
                                          period(day(2019, 1, 1), investmentLast), c.m_firstProductionDate,
                                          c.m_operationPeriods);
        ASSERT_EQ(walk.getQuarters().size(), quarters);
        ASSERT_EQ(walk.getMonthShares().size(), 3 * quarters);
        EXPECT_EQ(walk.getQuarters().back().sharesEnd, 3 * quarters);
        EXPECT_EQ(walk.getQuarters().back().lastPeriod, quarters - 1);
    }
    const TConcessionQuarterWalk walk(c.m_periods, nullptr, c.m_validityPeriod, c.m_investmentPeriod,
                                      c.m_firstProductionDate, c.m_operationPeriods);
    // January, February and March 2020 in the first quarter of 91 days; May in the second of 91.
    EXPECT_EQ(walk.getMonthShares()[0].period, 0u);
    EXPECT_EQ(walk.getMonthShares()[0].weight, 31.0 / 91.0);
    EXPECT_EQ(walk.getMonthShares()[1].weight, 29.0 / 91.0);
    EXPECT_EQ(walk.getMonthShares()[4].period, 1u);
    EXPECT_EQ(walk.getMonthShares()[4].weight, 31.0 / 91.0);
    // The counter counts days from 2020-01-01: 274 days after the third quarter (to 2020-10-01, 9
    // months: the first year), 366 after the fourth (to 2021-01-01, 12 months: the second).
    EXPECT_TRUE(walk.getQuarters()[0].hasProductionYear);
    EXPECT_EQ(walk.getQuarters()[2].yearIndex, 0);
    EXPECT_EQ(walk.getQuarters()[3].yearIndex, 1);
}

// A walk the caller keeps gives the bits of the calculator's own walk, and one kept for other
// dates is not used.
TEST(QuarterlyLevy, AKeptQuarterWalkServesOnlyTheDatesItWasBuiltFrom) {
    const TSpecialParticipationTable table;
    TMathVector gross(8, 0.0);
    for (std::size_t k = 0; k < gross.size(); ++k) {
        gross[k] = 1000.0 + 333.3 * static_cast<double>(k);
    }
    TMathVector deductions(8, 120.7);
    TSpecialParticipationCalculator own = specialParticipation();
    own.calculate(gross, deductions, table);
    const TConcessionQuarterWalk kept(own.m_periods, nullptr, own.m_validityPeriod, own.m_investmentPeriod,
                                      own.m_firstProductionDate, own.m_operationPeriods);
    const TConcessionQuarterWalk other(own.m_periods, nullptr, own.m_validityPeriod, own.m_investmentPeriod,
                                       day(2020, 5, 1), own.m_operationPeriods);
    for (const TConcessionQuarterWalk* pWalk : {&kept, &other}) {
        TSpecialParticipationCalculator calculator = specialParticipation();
        calculator.m_pQuarterWalk = pWalk;
        calculator.calculate(gross, deductions, table);
        for (const auto member :
             {&TSpecialParticipationCalculator::m_payment, &TSpecialParticipationCalculator::m_taxBase,
              &TSpecialParticipationCalculator::m_productionYearNumber,
              &TSpecialParticipationCalculator::m_fiscalizedVolume}) {
            EXPECT_EQ(calculator.*member, own.*member);
        }
    }
    TConcessionResearchDevelopmentCalculator research(own.m_periods);
    research.m_validityPeriod = own.m_validityPeriod;
    research.m_investmentPeriod = own.m_investmentPeriod;
    research.m_firstProductionDate = day(2020, 5, 1);
    research.m_operationPeriods = own.m_operationPeriods;
    research.m_energeticProduction = own.m_energeticProduction;
    research.m_rate = 0.01;
    TConcessionResearchDevelopmentCalculator withKept = research;
    research.calculate(gross, table);
    withKept.m_pQuarterWalk = &kept;  // of another first production date: not used
    withKept.calculate(gross, table);
    EXPECT_EQ(withKept.m_result, research.m_result);
    // Production from 2020-05-01: the first two quarters count no days and are not charged.
    EXPECT_EQ(research.m_result[0], 0.0);
    EXPECT_EQ(research.m_result[1], 0.0);
    EXPECT_TRUE(isClose(research.m_result[2], gross[2] * 0.01, 1e-12));
}

// A quarter's volume adds its months' shares one after another from 0.0, in month order, for
// quarters of three months and of fewer alike; the volumes kept for one production, table and
// depth class are not those of another.
TEST(QuarterlyLevy, QuarterVolumesAddTheMonthsInOrderAndFollowTheirProductionAndDepth) {
    // Two yearly periods; validity from 2020-02-10, so that the first quarter holds February
    // and March only.
    const std::vector<TDatePeriod> periods = yearlyPeriods(2020, 2);
    const TConcessionQuarterWalk walk(periods, nullptr, period(day(2020, 2, 10), day(9999, 12, 30)),
                                      period(day(2019, 1, 1), day(2035, 12, 31)), day(2019, 1, 1),
                                      {period(day(2019, 1, 1), day(2035, 12, 31))});
    const TSpecialParticipationTable table;
    // About 500 thousand m3 in a quarter of 91 days of 2020, and a value with a full mantissa in 2021.
    TMathVector production{barrelsFor(500.0) * 366.0 / 91.0 + 0.123456789, barrelsFor(2000.0) / 7.0};
    const std::vector<TConcessionQuarterWalk::TMonthShare>& m = walk.getMonthShares();
    ASSERT_EQ(walk.getQuarters().size(), 8u);
    ASSERT_EQ(walk.getQuarters()[0].sharesEnd, 2u);
    ASSERT_EQ(walk.getQuarters()[1].sharesEnd, 5u);
    const double k = Kestrava::Brazil::THOUSAND_M3_PER_BARREL;
    const auto firstQuarter = [&](const TMathVector& x) { return ((0.0 + m[0].weight * x[0]) + m[1].weight * x[0]) * k; };
    const auto secondQuarter = [&](const TMathVector& x) {
        return (((0.0 + m[2].weight * x[0]) + m[3].weight * x[0]) + m[4].weight * x[0]) * k;
    };
    const auto thirdQuarter = [&](const TMathVector& x) {  // July to September, where the order shows
        return (((0.0 + m[5].weight * x[0]) + m[6].weight * x[0]) + m[7].weight * x[0]) * k;
    };
    const auto fifthQuarter = [&](const TMathVector& x) {  // January to March 2021, period 1
        return (((0.0 + m[11].weight * x[1]) + m[12].weight * x[1]) + m[13].weight * x[1]) * k;
    };

    const auto& onshore = walk.getQuarterVolumes(production, table, 0);
    EXPECT_EQ(onshore[0].volume, firstQuarter(production));
    EXPECT_EQ(onshore[1].volume, secondQuarter(production));
    EXPECT_EQ(onshore[2].volume, thirdQuarter(production));
    EXPECT_NE(onshore[2].volume, ((0.0 + m[5].weight * production[0]) +
                                  (m[6].weight * production[0] + m[7].weight * production[0])) * k);
    EXPECT_EQ(onshore[4].volume, fifthQuarter(production));
    // About 500 x 60/91 and 500 thousand m3 onshore in the first year: exempt, then 10 %.
    EXPECT_TRUE(onshore[1].hasBand);
    EXPECT_EQ(onshore[0].rate, 0.0);
    EXPECT_EQ(onshore[1].rate, 0.10);
    EXPECT_EQ(onshore[1].deductionVolume, 450.0);

    // The same production in deep water: the second quarter is exempt there (threshold 1350).
    const auto& deep = walk.getQuarterVolumes(production, table, 2);
    EXPECT_EQ(deep[1].volume, secondQuarter(production));
    EXPECT_EQ(deep[1].rate, 0.0);
    EXPECT_EQ(deep[1].deductionVolume, 0.0);

    // Another production: its own volumes (the vector returned is the walk's, filled anew).
    production[0] *= 1.25;
    const auto& changed = walk.getQuarterVolumes(production, table, 2);
    EXPECT_EQ(changed[0].volume, firstQuarter(production));
    EXPECT_EQ(changed[1].volume, secondQuarter(production));
}

// The research-and-development charge and the special participation read one kept walk in
// turn, as the regime runs them: each gives the bits of its own walk, whether the other read
// the same production and depth or not.
TEST(QuarterlyLevy, CalculatorsSharingAKeptWalkGiveTheBitsOfTheirOwnWalks) {
    const TSpecialParticipationTable table;
    TMathVector gross(8, 0.0);
    TMathVector production(8, 0.0);
    for (std::size_t q = 0; q < gross.size(); ++q) {
        gross[q] = 1000.0 + 333.3 * static_cast<double>(q);
        production[q] = barrelsFor(400.0 + 150.7 * static_cast<double>(q));
    }
    const TMathVector deductions(8, 120.7);
    const TSpecialParticipationCalculator base = specialParticipation();
    const TConcessionQuarterWalk kept(base.m_periods, nullptr, base.m_validityPeriod, base.m_investmentPeriod,
                                      base.m_firstProductionDate, base.m_operationPeriods);
    // The third quarter's 701 thousand m3 halved fall below the exempt band's threshold (450).
    TMathVector otherProduction = production;
    otherProduction[2] *= 0.5;
    struct Case {
        const char* name;
        const TMathVector* researchProduction;
        double researchDepth;
    };
    const Case cases[] = {{"same production and depth", &production, 0.0},
                          {"other production", &otherProduction, 0.0},
                          {"other depth", &production, 1000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TConcessionResearchDevelopmentCalculator research(base.m_periods);
        research.m_validityPeriod = base.m_validityPeriod;
        research.m_investmentPeriod = base.m_investmentPeriod;
        research.m_firstProductionDate = base.m_firstProductionDate;
        research.m_operationPeriods = base.m_operationPeriods;
        research.m_energeticProduction = *c.researchProduction;
        research.m_waterDepth = c.researchDepth;
        research.m_rate = 0.01;
        TConcessionResearchDevelopmentCalculator ownResearch = research;
        research.m_pQuarterWalk = &kept;
        research.calculate(gross, table);
        ownResearch.calculate(gross, table);
        EXPECT_EQ(research.m_result, ownResearch.m_result);

        TSpecialParticipationCalculator participation = specialParticipation();
        participation.m_energeticProduction = production;
        TSpecialParticipationCalculator ownParticipation = participation;
        participation.m_pQuarterWalk = &kept;
        participation.calculate(gross, deductions, table);
        ownParticipation.calculate(gross, deductions, table);
        for (const auto member :
             {&TSpecialParticipationCalculator::m_payment, &TSpecialParticipationCalculator::m_taxBase,
              &TSpecialParticipationCalculator::m_taxRate, &TSpecialParticipationCalculator::m_deductionNetRevenue,
              &TSpecialParticipationCalculator::m_balanceNetRevenue,
              &TSpecialParticipationCalculator::m_productionYearNumber,
              &TSpecialParticipationCalculator::m_fiscalizedVolume}) {
            EXPECT_EQ(participation.*member, ownParticipation.*member);
        }
    }
}

// ---------------------------------------------------------------- research and development

TEST(ConcessionResearchDevelopment, ChargedInFullInTheQuartersThatWouldBeTaxed) {
    TConcessionResearchDevelopmentCalculator calculator(quarterlyPeriods(2020, 1, 4));
    calculator.m_validityPeriod = period(day(1998, 8, 6), day(9999, 12, 30));
    calculator.m_investmentPeriod = period(day(2019, 1, 1), day(2035, 12, 31));
    calculator.m_firstProductionDate = day(2019, 1, 1);
    calculator.m_operationPeriods = {period(day(2019, 1, 1), day(2035, 12, 31))};
    calculator.m_rate = 0.01;
    // Q1: 400 thousand m3 (exempt band); Q2: 500 (first band); Q3: 500 without revenue; Q4: none produced.
    calculator.m_energeticProduction = TMathVector{barrelsFor(400.0), barrelsFor(500.0), barrelsFor(500.0), 0.0};
    const TSpecialParticipationTable table;
    calculator.calculate(TMathVector{1000.0, 1000.0, 0.0, 1000.0}, table);
    // Only Q2 is charged, 1000 x 0.01 in full (no deduction).
    EXPECT_TRUE(isClose(calculator.m_result, {0.0, 10.0, 0.0, 0.0}, 1e-9));
    EXPECT_EQ(runtimeErrorOf([&] { calculator.calculate(TMathVector{1.0}, table); }), "size mismatch in operator[]");
}
