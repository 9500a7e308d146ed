// The production-sharing regime through the whole pipeline: the project wrapper's recoverable
// costs, royalty, land-owner royalty, research and development, cost oil and profit oil of the
// common rules and of the first round, a gas-only project, a field of two projects charged by
// increments, the company's share of a field charged and taxed end to end, the guards of the
// regime path and the example portfolio.
//
// The inputs are monthly periods from January 2020 in US dollars. The production project P1
// produces from 2020-03-15 (the first production date; the field's commercial declaration is
// 2020-01-01, so cost recovery starts on 2020-03-15) 20000 m3/d of oil on 10 wells, that is
// 20000 x 6.28981 / 10 = 12579.62 bbl/d per well, at a reference price chosen so that a
// producing day brings 1000 of gross revenue: G = 1000 x producing days of the month
// (March 17 days, 17000). Brent is 90. The regime: royalty 0.1, land-owner royalty 0.01,
// research and development 0.01, offered percentage 0.4, cost-oil limit 0.5. P1's recoverable
// costs: an intangible investment of 40000 in January and fixed opex of 1000 a month; an
// unflagged fixed opex of 500 a month is not recoverable.

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "DeterministicInput.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/BlockCashflow/BlockContext.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/ProductionSharingTaxRegime.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "ModelTree.h"

using namespace KestravaTest;
using namespace Kestrava::Brazil;

namespace {

// ---------------------------------------------------------------- inputs

std::string monthLabel(int month) {
    std::ostringstream text;
    text << 2020 + month / 12 << '-' << (month % 12 < 9 ? "0" : "") << month % 12 + 1 << "-01";
    return text.str();
}

// A series element with one entry per listed month (index from January 2020).
std::string series(const std::string& name, const std::vector<std::pair<int, double>>& entries) {
    std::ostringstream xml;
    xml.imbue(std::locale::classic());
    xml.precision(17);
    xml << '<' << name << '>';
    for (const auto& entry : entries) {
        xml << "<data date=\"" << monthLabel(entry.first) << "\" value=\"" << entry.second << "\"/>";
    }
    xml << "</" << name << '>';
    return xml.str();
}

// The same value in the months first .. first + count - 1.
std::string constantSeries(const std::string& name, double value, int count, int first = 0) {
    std::vector<std::pair<int, double>> entries;
    for (int k = first; k < first + count; ++k) {
        entries.emplace_back(k, value);
    }
    return series(name, entries);
}

std::string value(const std::string& name, double v) {
    std::ostringstream xml;
    xml.imbue(std::locale::classic());
    xml.precision(17);
    xml << '<' << name << " value=\"" << v << "\"/>";
    return xml.str();
}

struct TScenario {
    std::string biddingRoundCode = "R2";
    int years = 1;
    int inflationMode = 1;
    int opexMonths = 10;   // months of P1's recoverable fixed opex from January
    bool gasOnly = false;  // P1 produces gas instead of oil
    std::string p1Items;   // further items of P1's revenue, capex, opex and expense accounts and
    std::string p1Capex;
    std::string p1Opex;
    std::string p1Expense;
    std::string p1TaxAccount;
    std::string projects;  // further projects of the field after P1
    int partnershipMode = 0;
    double blockShare = 1.0;
    double fieldShare = 1.0;
    double incomeTaxRate = 0.0;
    double socialContributionRate = 0.0;

    int months() const { return 12 * years; }

    std::string text() const {
        const int n = months();
        const std::string producedRate =
            gasOnly ? "<gasRevenueItem nodeId=\"P1-GAS\">" + constantSeries("gasMarketPrice", 0.01, 1) +
                          constantSeries("gasReferencePrice", 0.01, 1) + constantSeries("producedGasRate", 1, n) +
                          value("producedGasCalorificPower", 9400) + "</gasRevenueItem>"
                    : "<oilRevenueItem nodeId=\"P1-OIL\">" + constantSeries("oilMarketPrice", 0.007949365720109193, 1) +
                          constantSeries("oilReferencePrice", 0.007949365720109193, 1) +
                          constantSeries("producedOilRate", 20000, n) + "</oilRevenueItem>";
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><deterministicAnalysis version=\"1.0.9147.3678\">"
               "<deterministicContext><analysisName text=\"sharing\"/><currencyISOCode text=\"USD\"/>" +
               value("monetaryUnitFactor", 1) + value("timeHorizonLength", years) + value("timePeriodLength", 1) +
               value("initialCashflowYear", 2020) + value("cashflowInflationEnumValue", inflationMode) +
               value("cashflowScopeEnumValue", 0) + value("reserveAnalysisEnumValue", 0) +
               value("partnershipAnalysisEnumValue", partnershipMode) + value("incomeTaxEnumValue", 0) +
               value("incomeTaxRate", incomeTaxRate) + value("socialContributionTaxRate", socialContributionRate) +
               "<evaluationDate date=\"2020-01-01\"/>" + constantSeries("nationalInflationRate", 0.1, n) +
               constantSeries("exchangeRate", 5, 1) + constantSeries("brentOilPrice", 90, 1) +
               "</deterministicContext>"
               "<portfolioCashflow nodeId=\"PF\" nodeLabel=\"Portfolio\"><portfolioContext>" +
               value("minimumAttractiveRateReturn", 0.1) +
               "</portfolioContext><blockCashflow nodeId=\"B1\" nodeLabel=\"Block\"><blockContext>"
               "<signatureDate date=\"2019-06-01\"/>" +
               constantSeries("blockWorkingInterest", blockShare, n) + "<productionSharingTaxRegime>" +
               value("governmentRoyaltyRate", 0.1) + value("landSurfaceOwnerRoyaltyRate", 0.01) +
               value("researchDevelopmentIncentiveRate", 0.01) + "<biddingRoundCode text=\"" + biddingRoundCode +
               "\"/>" + value("profitOilGovernmentPercentage", 0.4) + value("costOilRecoveryMaximumPercentage", 0.5) +
               "</productionSharingTaxRegime></blockContext>"
               "<fieldCashflow nodeId=\"F1\" nodeLabel=\"Field\"><fieldContext>"
               "<commercialDeclarationDate date=\"2020-01-01\"/>" +
               constantSeries("fieldWorkingInterest", fieldShare, n) +
               "</fieldContext>"
               "<projectCashflow nodeId=\"P1\" nodeLabel=\"Production\"><projectContext>" +
               value("projectEnumValue", 3) + "<operationBeginDate date=\"2020-03-15\"/><operationLastDate date=\"" +
               std::to_string(2020 + years) + "-01-01\"/></projectContext><revenueAccount>" + producedRate + p1Items +
               "</revenueAccount><capexAccount><intangibleCapexItem>" + series("expectedValue", {{0, 40000}}) +
               value("enableDeductionPetroleumTax", 1) + "</intangibleCapexItem>" + p1Capex +
               "</capexAccount><opexAccount><fixedOpexItem>" + constantSeries("expectedValue", 1000, opexMonths) +
               value("enableDeductionPetroleumTax", 1) + "</fixedOpexItem><fixedOpexItem>" +
               constantSeries("expectedValue", 500, n) + "</fixedOpexItem>" + p1Opex +
               "</opexAccount><expenseAccount>" + p1Expense + "</expenseAccount><productionSharingTaxAccount>" +
               constantSeries("producerWellsNumber", 10, n) + p1TaxAccount +
               "</productionSharingTaxAccount></projectCashflow>" + projects +
               "</fieldCashflow></blockCashflow></portfolioCashflow></deterministicAnalysis>";
    }
};

// A calculated scenario.
struct TSharing {
    explicit TSharing(const TScenario& scenario) : tree(scenario.text()) { tree.run(); }

    TProductionSharingTaxAccount* account(const std::string& id) const {
        return tree.find(id)->getChild<TProductionSharingTaxAccount>();
    }
    TExpenseAccount* expenses(const std::string& id) const { return tree.find(id)->getChild<TExpenseAccount>(); }
    TProductionSharingTaxRegime* regime() const {
        return dynamic_cast<TProductionSharingTaxRegime*>(
            tree.find("B1")->getChild<TBlockContext>()->findPetroleumTaxRegime());
    }

    TImported tree;
};

// ---------------------------------------------------------------- expectations

int daysOfMonth(int month) {
    return boost::gregorian::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(2020 + month / 12),
                                                                  static_cast<unsigned short>(month % 12 + 1));
}

// Producing days of each month: none before March 2020, 17 in March (15 to 31), then whole months.
std::vector<double> producingDays(int months) {
    std::vector<double> days;
    for (int k = 0; k < months; ++k) {
        days.push_back(k < 2 ? 0.0 : k == 2 ? 17.0 : daysOfMonth(k));
    }
    return days;
}

// factor x the producing days of each month.
std::vector<double> perProducingDay(double factor, int months) {
    std::vector<double> v = producingDays(months);
    for (double& x : v) {
        x *= factor;
    }
    return v;
}

// The government's share of the base scenario: "R2" cell (80-100, 12000-14000) is 0.0433 above
// the offered 0.4; "R1" cell (80-100, 12000-14000) is 0.0000.
constexpr double R2_SHARE = 0.4 + 0.0433;
constexpr double R1_SHARE = 0.4;

// The month walk of the base scenario (gross revenue G, recoverable cost c, balance B):
//   Jan  G 0      c 41000  B 41000   before 2020-03-15: nothing recovered, P = 0
//   Feb  G 0      c 1000   B 42000
//   Mar  G 17000  c 1000   B 43000   Mar 1 is before 2020-03-15: P = 17000 - 1700 = 15300
//   Apr  G 30000  c 1000   B 44000   C = 0.5 x 30000 = 15000, B 29000, P = 30000 - 3000 - 15000 = 12000
//   May  G 31000           B 30000   C = 15500, B 14500, P = 31000 - 3100 - 15500 = 12400
//   Jun  G 30000           B 15500   C = 15000, B 500,   P = 12000
//   Jul  G 31000           B 1500    C = 1500 (all of it), B 0, P = 31000 - 3100 - 1500 = 26400
//   Aug  G 31000           B 1000    C = 1000, P = 26900;  Sep 30000: C 1000, P 26000;  Oct: P 26900
//   Nov  G 30000  c 0      C = 0 (limit recorded 0), P = 27000;  Dec 31000: P = 27900
const std::vector<double> BASE_RECOVERED{0, 0, 0, 15000, 15500, 15000, 1500, 1000, 1000, 1000, 0, 0};
const std::vector<double> BASE_BALANCE{41000, 42000, 43000, 29000, 14500, 500, 0, 0, 0, 0, 0, 0};
const std::vector<double> BASE_LIMIT{0, 0, 0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0, 0};
const std::vector<double> BASE_PROFIT_OIL{0, 0, 15300, 12000, 12400, 12000, 26400, 26900, 26000, 26900, 27000, 27900};
const std::vector<double> BASE_RECOGNISED{41000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 0, 0};

}  // namespace

TEST(ProductionSharing, CommonRulesRecoverCostOilWithinItsLimitAndShareProfitOilAtTheTableRate) {
    const TSharing s{TScenario{}};
    const TProductionSharingTaxAccount& a = *s.account("P1");
    const std::vector<double> revenue = perProducingDay(1000, 12);
    EXPECT_TRUE(nearSeries(revenue, a.fieldProductionGrossRevenue.getValue()));
    EXPECT_TRUE(nearSeries(BASE_RECOGNISED, a.fieldCostOilExpenseRecognized.getValue()));
    EXPECT_TRUE(nearSeries(BASE_RECOVERED, a.fieldCostOilEffectivelyRecovered.getValue()));
    EXPECT_TRUE(nearSeries(BASE_BALANCE, a.fieldCostOilAccumulatedBalance.getValue()));
    EXPECT_TRUE(nearSeries(BASE_LIMIT, a.fieldCostOilRecoveryPercentage.getValue()));
    EXPECT_TRUE(nearSeries(BASE_PROFIT_OIL, a.fieldProfitOilProducionSharing.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 12579.62), a.fieldAverageWellProductionBopd.getValue()));
    // No share in January and February (no positive profit oil), the table's rate afterwards.
    std::vector<double> percentage(12, R2_SHARE);
    percentage[0] = percentage[1] = 0.0;
    EXPECT_TRUE(nearSeries(percentage, a.fieldProfitOilGovernmentPercentage.getValue()));
    const std::vector<double> share = times(BASE_PROFIT_OIL, R2_SHARE);
    EXPECT_TRUE(nearSeries(share, a.fieldProfitOilGovernmentPayment.getValue()));
    // The only project of the field is charged the whole field.
    EXPECT_TRUE(nearSeries(share, a.incrementalProfitOilGovernmentPayment.getValue()));
    const std::vector<double> royalty = times(revenue, 0.1);
    EXPECT_TRUE(nearSeries(royalty, a.fieldGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(nearSeries(royalty, a.incrementalGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(nearSeries(plus(royalty, share), s.tree.find("P1")->petroleumTaxPayment.getValue()));
    // Production and gross revenue of the project, from its revenue account.
    EXPECT_TRUE(nearSeries(revenue, a.oilGrossRevenue.getValue()));
    EXPECT_TRUE(nearSeries(perProducingDay(20000 * 6.28981, 12), a.energeticProducedOilVolumeBoe.getValue()));
}

TEST(ProductionSharing, CommonRulesChargeRoyaltiesAndTheQuarterlyResearchObligation) {
    const TSharing s{TScenario{}};
    const TExpenseAccount& e = *s.expenses("P1");
    EXPECT_TRUE(nearSeries(perProducingDay(1000 * 0.01, 12), e.landSurfaceOwnerRoyalty.getValue()));
    // The production clock starts with the quarter of 2020-04-01 (the first one beginning on or
    // after the first production): the first quarter owes nothing. Each later quarter produces
    // 20000 m3/d x its days x 6.28981 x 0.000158987 thousand m3, 1820 in the second quarter, above
    // the first year's threshold of 1350, and owes 0.01 of its revenue in its last month:
    // June 0.01 x (30000 + 31000 + 30000) = 910, September 920, December 920.
    EXPECT_TRUE(nearSeries({0, 0, 0, 0, 0, 910, 0, 0, 920, 0, 0, 920}, e.researchDevelopmentIncentive.getValue()));
}

TEST(ProductionSharing, CommonRulesIndexTheCarriedBalanceInModeZeroOnly) {
    // Mode 1 (above) carries the balance unchanged although the inflation rate is 0.1; mode 0
    // indexes it month by month: B_Feb = 41000 x 1.1^(31 / 365.25) + 1000, B_Mar = B_Feb x
    // 1.1^(29 / 365.25) + 1000.
    TScenario indexed;
    indexed.inflationMode = 0;
    const TSharing s{indexed};
    const double february = 41000 * std::pow(1.1, 31 / 365.25) + 1000;
    const double march = february * std::pow(1.1, 29 / 365.25) + 1000;
    const TMathVector& balance = s.account("P1")->fieldCostOilAccumulatedBalance.getValue();
    EXPECT_TRUE(nearSeries({41000, february, march}, TMathVector(balance.begin(), balance.begin() + 3)));
}

TEST(ProductionSharing, FirstRoundAccruesResearchAndLowersTheLimitAfterTwentyFourMonths) {
    // Three years of months, fixed opex of 1000 every month, inflation mode 0 (which the first
    // round ignores).
    TScenario firstRound;
    firstRound.biddingRoundCode = "R1";
    firstRound.years = 3;
    firstRound.opexMonths = 36;
    firstRound.inflationMode = 0;
    const TSharing s{firstRound};
    const TProductionSharingTaxAccount& a = *s.account("P1");
    // The months beginning up to 2022-03-14 (24 months from 2020-03-15, less a day) recover at
    // 0.5. From July 2020 every month recovers just its opex of 1000 (B = 1000 <= 0.5 x R), so in
    // April 2022 the switch closes and the limit is 0.3 from then on.
    std::vector<double> limit(36, 0.0);
    for (int k = 3; k < 36; ++k) {
        limit[k] = k < 27 ? 0.5 : 0.3;
    }
    EXPECT_TRUE(nearSeries(limit, a.fieldCostOilRecoveryPercentage.getValue()));
    const TMathVector& balance = a.fieldCostOilAccumulatedBalance.getValue();
    EXPECT_TRUE(
        nearSeries({41000, 42000, 43000, 29000, 14500, 500, 0}, TMathVector(balance.begin(), balance.begin() + 7)));
    // Profit oil after May 2020 is R - 0.1 R - 1000; the share is 0.4 in every month with profit oil.
    const std::vector<double> revenue = perProducingDay(1000, 36);
    std::vector<double> share(36, 0.0);
    for (int k = 2; k < 36; ++k) {
        share[k] = R1_SHARE * (k < 6 ? BASE_PROFIT_OIL[k] : k == 6 ? 26400.0 : 0.9 * revenue[k] - 1000);
    }
    EXPECT_TRUE(nearSeries(share, a.fieldProfitOilGovernmentPayment.getValue()));
    // Research and development accrues 0.01 of the gross revenue from the first month beginning
    // on or after 2020-03-15, April 2020, whatever the quarter's production.
    std::vector<double> research = times(revenue, 0.01);
    research[2] = 0.0;
    EXPECT_TRUE(nearSeries(research, s.expenses("P1")->researchDevelopmentIncentive.getValue()));

    // Inflation mode 1 deflates the first round's balance: B_Feb = 41000 x 1.1^(-31 / 365.25) + 1000.
    firstRound.inflationMode = 1;
    const TSharing deflated{firstRound};
    EXPECT_TRUE(nearSeries({41000 * std::pow(1.1, -31 / 365.25) + 1000},
                           TMathVector(1, deflated.account("P1")->fieldCostOilAccumulatedBalance.getValue()[1])));
}

TEST(ProductionSharing, AGasOnlyProjectPaysRoyaltyAndNoGovernmentShare) {
    // 1 thousand m3/d of gas at 0.01 (calorific power 9400): G = 10 x producing days. Without oil the
    // production per well is 0, and a productivity of 0 gives a share of 0.
    TScenario gas;
    gas.gasOnly = true;
    const TSharing s{gas};
    const TProductionSharingTaxAccount& a = *s.account("P1");
    const std::vector<double> revenue = perProducingDay(10, 12);
    EXPECT_TRUE(nearSeries(revenue, a.gasGrossRevenue.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 0.0), a.fieldAverageWellProductionBopd.getValue()));
    EXPECT_TRUE(nearSeries(times(revenue, 0.1), a.incrementalGovernmentRoyaltyPayment.getValue()));
    // March: 170 - 17 = 153, nothing recovered yet; April: 300 - 30 - 0.5 x 300 = 120.
    const TMathVector& profitOil = a.fieldProfitOilProducionSharing.getValue();
    EXPECT_TRUE(nearSeries({153, 120}, TMathVector(profitOil.begin() + 2, profitOil.begin() + 4)));
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 0.0), a.fieldProfitOilGovernmentPayment.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 0.0), a.fieldProfitOilGovernmentPercentage.getValue()));
}

TEST(ProductionSharing, TwoProjectsOfAFieldAreChargedByIncrements) {
    // P2, an exploration project after P1, recovers a flagged intangible investment of 10000 in
    // January (its unflagged tangible one of 777 is not recoverable). The field's walk then
    // starts from B 51000: Apr B 54000 -> 39000, May 40000 -> 24500, Jun 25500 -> 10500, and July
    // recovers the remaining 11500: P = 31000 - 3100 - 11500 = 16400 instead of 26400.
    TScenario field;
    field.projects = "<projectCashflow nodeId=\"P2\" nodeLabel=\"Exploration\"><projectContext>" +
                     value("projectEnumValue", 1) + "</projectContext><capexAccount><intangibleCapexItem>" +
                     series("expectedValue", {{0, 10000}}) + value("enableDeductionPetroleumTax", 1) +
                     "</intangibleCapexItem><tangibleCapexItem>" + series("expectedValue", {{0, 777}}) +
                     "</tangibleCapexItem></capexAccount></projectCashflow>";
    const TSharing s{field};
    const TProductionSharingTaxAccount& p1 = *s.account("P1");
    const TProductionSharingTaxAccount& p2 = *s.account("P2");
    EXPECT_TRUE(nearSeries({10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, p2.recoveryInvestmentExplorationPhase.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 0.0), p2.recoveryInvestmentProductionPhase.getValue()));

    std::vector<double> fieldProfitOil = BASE_PROFIT_OIL;
    fieldProfitOil[6] = 16400;
    EXPECT_TRUE(nearSeries(fieldProfitOil, p2.fieldProfitOilProducionSharing.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 15000, 15500, 15000, 11500, 1000, 1000, 1000, 0, 0},
                           p2.fieldCostOilEffectivelyRecovered.getValue()));
    // P1 was charged the field as it stood after P1; P2 the change it caused: 0.4433 x (16400 - 26400)
    // in July, and no royalty (it has no revenue).
    EXPECT_TRUE(nearSeries(times(BASE_PROFIT_OIL, R2_SHARE), p1.incrementalProfitOilGovernmentPayment.getValue()));
    std::vector<double> increment(12, 0.0);
    increment[6] = R2_SHARE * (16400 - 26400);
    EXPECT_TRUE(nearSeries(increment, p2.incrementalProfitOilGovernmentPayment.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 0.0), p2.incrementalGovernmentRoyaltyPayment.getValue()));
    // The field's account: the increments add up to the whole-field series of its last project.
    const TProductionSharingTaxAccount& f1 = *s.account("F1");
    const std::vector<double> fieldShare = times(fieldProfitOil, R2_SHARE);
    EXPECT_TRUE(nearSeries(fieldShare, f1.incrementalProfitOilGovernmentPayment.getValue()));
    EXPECT_TRUE(nearSeries(fieldShare, f1.fieldProfitOilGovernmentPayment.getValue()));
    EXPECT_TRUE(nearSeries(times(perProducingDay(1000, 12), 0.1), f1.incrementalGovernmentRoyaltyPayment.getValue()));
}

TEST(ProductionSharing, TheWrapperTakesTheFlaggedCostsAsTheyAreRecoverable) {
    TScenario costs;
    // A flagged tangible investment of 2000 in February less a credit of 200, an unflagged one.
    costs.p1Capex = "<tangibleCapexItem>" + series("expectedValue", {{1, 2000}}) +
                    series("creditTaxRecovery", {{1, 200}}) + value("enableDeductionPetroleumTax", 1) +
                    "</tangibleCapexItem><tangibleCapexItem>" + series("expectedValue", {{1, 999}}) +
                    "</tangibleCapexItem>"
                    // Abandonment of 1100 spent in December.
                    "<abandonmentCapexItem>" +
                    series("expectedValue", {{11, 1100}}) + value("enableDeductionPetroleumTax", 1) +
                    "</abandonmentCapexItem>";
    // Variable opex of 300 in May less a credit of 50.
    costs.p1Opex = "<variableOpexItem>" + series("expectedValue", {{4, 300}}) + series("creditTaxRecovery", {{4, 50}}) +
                   value("enableDeductionPetroleumTax", 1) + "</variableOpexItem>";
    costs.p1Expense = "<contingentExpenseItem>" + series("expectedValue", {{5, 700}}) +
                      value("enableDeductionPetroleumTax", 1) + "</contingentExpenseItem>";
    // Gas consumed (0.1 thousand m3/d) and imported (0.15) at 0.02, calorific powers 9400: 2 and 3
    // a producing day; the item produces no gas.
    costs.p1Items = "<gasRevenueItem>" + constantSeries("gasMarketPrice", 0.02, 1) +
                    constantSeries("consumedGasRate", 0.1, 12) + constantSeries("importedGasRate", 0.15, 12) +
                    value("consumedGasCalorificPower", 9400) + value("importedGasCalorificPower", 9400) +
                    "</gasRevenueItem>";
    costs.p1TaxAccount =
        series("recoveryIncreaseDeltaCostOil", {{6, 100}}) + series("recoveryDecreaseDeltaCostOil", {{7, 5000}});
    const TSharing s{costs};
    const TProductionSharingTaxAccount& a = *s.account("P1");
    EXPECT_TRUE(
        nearSeries({40000, 1800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, a.recoveryInvestmentProductionPhase.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 0.0), a.recoveryInvestmentExplorationPhase.getValue()));
    // The abandonment is provisioned per day from 2020-03-01 (the month of the operation's first
    // day) to the day before December: 1100 / 275 = 4 a day.
    EXPECT_TRUE(nearSeries({0, 0, 124, 120, 124, 120, 124, 124, 120, 124, 120, 0},
                           a.recoveryProvisioningAbandonmentPhase.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0, 250, 0, 0, 0, 0, 0, 0, 0}, a.recoveryVariableOperationalCost.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0}, a.recoveryContingentExpense.getValue()));
    EXPECT_TRUE(nearSeries(perProducingDay(2, 12), a.recoveryConsumedGasVariableCost.getValue()));
    EXPECT_TRUE(nearSeries(perProducingDay(3, 12), a.recoveryImportedGasVariableCost.getValue()));
    std::vector<double> fixed(12, 0.0);
    for (int k = 0; k < 10; ++k) {
        fixed[k] = 1000;
    }
    EXPECT_TRUE(nearSeries(fixed, a.recoveryFixedOperationalCost.getValue()));
    // Recognised in July: 1000 + 124 + 62 + 93 + 100 = 1379; in August the reduction of 5000
    // exceeds the rest: 1000 + 124 + 62 + 93 - 5000 = -3721.
    const TMathVector& recognised = a.fieldCostOilExpenseRecognized.getValue();
    EXPECT_TRUE(nearSeries({1379, -3721}, TMathVector(recognised.begin() + 6, recognised.begin() + 8)));
}

TEST(ProductionSharing, RegimePathChargesRoyaltyAloneWithoutDeclarationAndNoProfitOilWithoutInvestmentPeriod) {
    const TSharing s{TScenario{}};
    TProductionSharingTaxRegime& regime = *s.regime();
    TProductionSharingTaxAccount& a = *s.account("P1");
    const std::vector<double> revenue = perProducingDay(1000, 12);

    // No commercial declaration: royalty only; the whole-field series keep their reset zeros.
    regime.reset();
    a.reset();
    regime.accumulateRevenue(*s.tree.find("P1")->getChild<TRevenueAccount>());
    regime.m_firstProductionDate = day(2020, 3, 15);
    regime.calculatePetroleumTaxes(a);
    EXPECT_TRUE(nearSeries(times(revenue, 0.1), a.incrementalGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 0.0), a.fieldProductionGrossRevenue.getValue()));

    // Both dates but no investment period: no month is walked, so no cost oil and no profit oil;
    // the field's revenue and royalty are still written.
    regime.m_commercialDeclarationDate = day(2020, 1, 1);
    regime.m_investmentPeriod = TBrazilPetroleumTaxRegime::emptyPeriod();
    regime.calculatePetroleumTaxes(a);
    EXPECT_TRUE(nearSeries(revenue, a.fieldProductionGrossRevenue.getValue()));
    EXPECT_TRUE(nearSeries(times(revenue, 0.1), a.fieldGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 0.0), a.fieldProfitOilProducionSharing.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 0.0), a.incrementalProfitOilGovernmentPayment.getValue()));

    // A locked whole-field series stops the charge.
    a.fieldCostOilRecoveryPercentage.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] { regime.calculatePetroleumTaxes(a); }), "Cannot modify a locked property.");
}

// The base scenario from the company's side: a block share of 0.5 and a field share of 0.8
// (partnership analysis 1), income tax 0.25 and social contribution 0.09. The regime charges
// the whole field as above; the project's accounts and series are then scaled by
// 0.5 x 0.8 = 0.4, and the income tax is computed on the scaled figures. Per month, with the
// gross revenue G (= the direct revenue), the royalty 0.1 G, the government's share S of the
// profit oil, the land-owner royalty 0.01 G and the research obligation R (910 in June, 920
// in September and December):
//   petroleum tax  0.4 x (0.1 G + S)
//   income taxes   0.34 x 0.4 x (G - 0.1 G - S - 0.01 G - R)   (no cost is flagged for them,
//                  and no month has a loss)
//   net cash flow  0.4 x (G - capex - opex - 0.01 G - R - 0.1 G - S) - income taxes,
//                  capex 40000 in January, opex 1500 a month to October and 500 after.
TEST(ProductionSharing, TheCompanysShareOfTheFieldIsChargedAndTaxedEndToEnd) {
    TScenario company;
    company.partnershipMode = 1;
    company.blockShare = 0.5;
    company.fieldShare = 0.8;
    company.incomeTaxRate = 0.25;
    company.socialContributionRate = 0.09;
    const TSharing s{company};
    const double share = 0.4;
    const std::vector<double> revenue = perProducingDay(1000, 12);
    const std::vector<double> research = {0, 0, 0, 0, 0, 910, 0, 0, 920, 0, 0, 920};
    std::vector<double> petroleumTax;
    std::vector<double> incomeTax;
    std::vector<double> netCashflow;
    for (std::size_t k = 0; k < 12; ++k) {
        const double government = R2_SHARE * BASE_PROFIT_OIL[k];
        const double expenses = 0.01 * revenue[k] + research[k];
        const double costs = (k == 0 ? 40000.0 : 0.0) + (k < 10 ? 1500.0 : 500.0);
        petroleumTax.push_back(share * (0.1 * revenue[k] + government));
        incomeTax.push_back(0.34 * share * (revenue[k] - 0.1 * revenue[k] - government - expenses));
        netCashflow.push_back(share * (revenue[k] - costs - expenses - 0.1 * revenue[k] - government) -
                              incomeTax.back());
    }
    const TProjectCashflow& p1 = *s.tree.find<TProjectCashflow>("P1");
    EXPECT_TRUE(nearSeries(times(revenue, share), p1.directRevenue.getValue()));
    EXPECT_TRUE(nearSeries(petroleumTax, p1.petroleumTaxPayment.getValue()));
    EXPECT_TRUE(nearSeries(incomeTax, p1.incomeTaxPayment.getValue()));
    EXPECT_TRUE(nearSeries(netCashflow, p1.netCashflow.getValue()));
    // The account's series are the company's share of the whole field's.
    const TProductionSharingTaxAccount& a = *s.account("P1");
    EXPECT_TRUE(nearSeries(times(BASE_PROFIT_OIL, share), a.fieldProfitOilProducionSharing.getValue()));
    EXPECT_TRUE(
        nearSeries(times(times(BASE_PROFIT_OIL, R2_SHARE), share), a.incrementalProfitOilGovernmentPayment.getValue()));
}

TEST(ProductionSharing, TheExamplePortfolioPaysPlausibleRoyaltyCostOilAndProfitOil) {
    TImported tree(readExample("production-sharing-portfolio.xml"));
    tree.run();
    // The project's series are scaled by the block's working interest after the regime charged
    // them; ratios and the identity of each period hold whatever the scale.
    const TProductionSharingTaxAccount& a = *tree.find("DEV-1")->getChild<TProductionSharingTaxAccount>();
    const TMathVector& revenue = a.fieldProductionGrossRevenue.getValue();
    const TMathVector& royalty = a.incrementalGovernmentRoyaltyPayment.getValue();
    const TMathVector& costOil = a.fieldCostOilEffectivelyRecovered.getValue();
    const TMathVector& profitOil = a.fieldProfitOilProducionSharing.getValue();
    const TMathVector& share = a.fieldProfitOilGovernmentPayment.getValue();
    ASSERT_EQ(revenue.size(), 20u);
    EXPECT_GT(royalty.sum(), 0.0);
    EXPECT_GT(costOil.sum(), 0.0);
    EXPECT_GT(profitOil.sum(), 0.0);
    EXPECT_GT(share.sum(), 0.0);
    for (std::size_t k = 0; k < revenue.size(); ++k) {
        SCOPED_TRACE(k);
        // Royalty 0.15 of the gross revenue; cost oil within the limit of 0.5; profit oil the rest.
        EXPECT_NEAR(royalty[k], 0.15 * revenue[k], 1e-9 * revenue[k]);
        EXPECT_LE(costOil[k], 0.5 * revenue[k] * (1 + 1e-12));
        EXPECT_NEAR(revenue[k] - royalty[k] - costOil[k], profitOil[k], 1e-9 * revenue[k]);
        if (k >= 4) {  // production from 2028: a share between the floor and the whole
            EXPECT_GT(profitOil[k], 0.0);
            EXPECT_GE(share[k], 0.01 * profitOil[k] * (1 - 1e-12));
            EXPECT_LE(share[k], profitOil[k]);
        }
    }
    // The early years of high production per well give the government well above the floor,
    // and the costs are recovered by the end of the field.
    EXPECT_GT(share[5], 0.3 * profitOil[5]);
    EXPECT_EQ(a.fieldCostOilAccumulatedBalance.getValue()[19], 0.0);
    EXPECT_GT(tree.find("DEV-1")->getChild<TExpenseAccount>()->researchDevelopmentIncentive.getValue().sum(), 0.0);
}
