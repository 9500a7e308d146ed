// The concession regime's charges, run through the regime on accumulated field totals: the
// royalty prorated to the validity period, the special participation by quarter with its
// carried balance, the research-and-development obligation of the quarters that pay it, the
// land-owner royalty, the surface rental by phase, each charged as the growth of the field's
// result; and the reserve-analysis second pass with partnership analysis.

#include <gtest/gtest.h>

#include "DeterministicInput.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDeterministicAnalysis/BlockCashflow/BlockContext.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/ConcessionTaxRegime.h"
#include "LibDeterministicAnalysis/FieldCashflow/FieldContext.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "RegimeTimelines.h"

using namespace KestravaTest;
using namespace Kestrava::Brazil;

namespace {

// One barrel is 0.158987 m3: quarterly volumes V in thousand m3 come from V / 0.000158987 BOE.
constexpr double BOE_PER_THOUSAND_M3 = 1.0 / 0.000158987;

// A concession regime with a project's accounts on a timeline of its own.
struct TConcessionBlock {
    TAnalysisTree tree;
    TConcessionTaxRegime regime{&tree.document, "concessionTaxRegime"};
    TConcessionTaxAccount account{&tree.document, "concessionTaxAccount"};
    TExpenseAccount expense{&tree.document, "expenseAccount"};

    explicit TConcessionBlock(const std::vector<TDatePeriod>& periods) {
        setTimeline(tree, periods);
        regime.reset();
        account.reset();
        expense.reset();
    }
};

TConcessionTaxRegime* regimeOf(const TImported& tree) {
    return dynamic_cast<TConcessionTaxRegime*>(tree.find("B1")->getChild<TBlockContext>()->findPetroleumTaxRegime());
}

}  // namespace

TEST(ConcessionRegime, RoyaltyIsProratedFromTheValidityBeginAndChargedAsTheFieldGrows) {
    // Quarters of 1998-1999, gross revenue 1000 a quarter, rate 0.1. The rules apply from
    // 1998-08-06: the quarter July-September (92 days) is charged for 26 + 30 = 56 days.
    TConcessionBlock b(periodsOf(1998, 1, 8, 3));
    b.regime.governmentRoyaltyRate.setValue(0.1);
    b.regime.m_firstProductionDate = day(1998, 1, 1);
    b.regime.m_accumulatedGrossRevenue = TMathVector(8, 1000.0);
    b.regime.calculatePetroleumTaxes(b.account);
    const double q3 = 100.0 * 56.0 / 92.0;
    const std::vector<double> first = {0, 0, q3, 100, 100, 100, 100, 100};
    EXPECT_TRUE(nearSeries(first, b.account.incrementalGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(nearSeries(first, b.account.deductionGovernmentRoyaltyPayment.getValue()));
    // The royalty deduction enters the special-participation deductions of the same call.
    EXPECT_TRUE(nearSeries(first, b.regime.m_accumulatedDeductions));

    // A second project adds 500 a quarter: it is charged 0.1 x 500 on the validity share.
    TConcessionTaxAccount second(&b.tree.document, "concessionTaxAccount");
    second.reset();
    b.regime.m_accumulatedGrossRevenue += TMathVector(8, 500.0);
    b.regime.calculatePetroleumTaxes(second);
    EXPECT_TRUE(nearSeries({0, 0, q3 / 2, 50, 50, 50, 50, 50}, second.incrementalGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, q3 * 1.5, 150, 150, 150, 150, 150}, b.regime.m_chargedGovernmentRoyalty));

    // A locked royalty deduction fails before the charged record follows the block result.
    TConcessionTaxAccount third(&b.tree.document, "concessionTaxAccount");
    third.reset();
    third.deductionGovernmentRoyaltyPayment.setLocked(true);
    b.regime.m_accumulatedGrossRevenue += TMathVector(8, 500.0);
    EXPECT_EQ(runtimeErrorOf([&] { b.regime.calculatePetroleumTaxes(third); }), "Cannot modify a locked property.");
    EXPECT_TRUE(nearSeries({0, 0, q3 * 1.5, 150, 150, 150, 150, 150}, b.regime.m_chargedGovernmentRoyalty));
}

TEST(ConcessionRegime, SpecialParticipationByQuarterCarriesANegativeBalance) {
    // Quarterly periods 2020-2021, water depth 300 m (class "at most 400 m"), production from
    // 2020-01-01 in one operation interval. Per quarter: volume V (thousand m3), gross revenue
    // G and deductions D (a fixed opex):
    //   quarter   1     2     3  4  5     6   7     8
    //   V        1000  1000   0  0  1300  0   1000  400
    //   G        1000  3000   0  0  2000  50  10    100
    //   D        1500  200    0  0  0     0   0     0
    // Q1: net -500, carried. Q2: balance 2800 - 500 = 2300, first year (the counter holds 182
    // days, 6 months), band 1 (900 <= 1000 < 1350) rate 0.10, deduction volume 900: deduction
    // 900 x 2300 / 1000 = 2070, base 230, payment 23.
    // Q5: 456 days counted (2020-01-01 to 2021-04-01, 15 months): second year, band 2
    // (1200 <= 1300 < 1650) rate 0.20, deduction volume 1200 - (0.1 / 0.2)(1200 - 750) = 975:
    // deduction 975 x 2000 / 1300 = 1500, base 500, payment 100.
    // Q6: balance 50 but no volume: dropped. Q7: balance 10 (not 60), second year band 1
    // (750 <= 1000 < 1200): deduction 750 x 10 / 1000 = 7.5, base 2.5, payment 0.25.
    // Q8: 731 days, 24 months: third year, 400 < 500 is band 0: rate 0, base 100, payment 0.
    TConcessionBlock b(periodsOf(2020, 1, 8, 3));
    TConcessionTaxRegime& r = b.regime;
    r.blockDeepwater.setValue(300.0);
    r.m_firstProductionDate = day(2020, 1, 1);
    r.m_investmentPeriod = TDatePeriod(day(2020, 1, 1), day(2022, 1, 1));
    r.m_projectOperationPeriods = {TDatePeriod(day(2020, 1, 1), day(2022, 1, 1))};
    const std::vector<double> volume = {1000, 1000, 0, 0, 1300, 0, 1000, 400};
    r.m_accumulatedEnergeticBoe = TMathVector(8, 0.0);
    for (std::size_t q = 0; q < volume.size(); ++q) {
        r.m_accumulatedEnergeticBoe[q] = volume[q] * BOE_PER_THOUSAND_M3;
    }
    r.m_accumulatedGrossRevenue = TMathVector{1000, 3000, 0, 0, 2000, 50, 10, 100};
    setSeries(b.account.deductionFixedOperationalCost, {1500, 200, 0, 0, 0, 0, 0, 0});

    // The research-and-development obligation (rate 0.01) in the quarters whose volume pays
    // special participation, whatever their net revenue: Q1 10, Q2 30, Q5 20, Q7 0.1 (Q6 has
    // no volume, Q8 falls in band 0); the land-owner royalty 0.02 x G.
    r.researchDevelopmentIncentiveRate.setValue(0.01);
    r.landSurfaceOwnerRoyaltyRate.setValue(0.02);
    r.calculateExpenses(b.expense);
    EXPECT_TRUE(nearSeries({10, 30, 0, 0, 20, 0, 0.1, 0}, b.expense.researchDevelopmentIncentive.getValue()));
    EXPECT_TRUE(nearSeries({20, 60, 0, 0, 40, 1, 0.2, 2}, b.expense.landSurfaceOwnerRoyalty.getValue()));

    r.calculatePetroleumTaxes(b.account);
    const TConcessionTaxAccount& a = b.account;
    // Only the quarters whose balance is positive and taxed store their figures.
    EXPECT_TRUE(nearSeries({0, 1000, 0, 0, 1300, 0, 1000, 400}, a.fieldFiscalizedProductionVolumeMm3.getValue()));
    EXPECT_TRUE(nearSeries({0, 1, 0, 0, 2, 0, 2, 3}, a.fieldProductionYearNumber.getValue()));
    EXPECT_TRUE(nearSeries({0, 0.1, 0, 0, 0.2, 0, 0.1, 0}, a.fieldSpecialParticipationTaxRate.getValue()));
    EXPECT_TRUE(nearSeries({1000, 3000, 0, 0, 2000, 50, 10, 100}, a.fieldProductionGrossRevenue.getValue()));
    EXPECT_TRUE(nearSeries({1500, 200, 0, 0, 0, 0, 0, 0}, a.fieldDeductionSpecialParticipation.getValue()));
    EXPECT_TRUE(nearSeries({-500, 2800, 0, 0, 2000, 50, 10, 100}, a.fieldFiscalizedProductionNetRevenue.getValue()));
    EXPECT_TRUE(nearSeries({0, 2300, 0, 0, 2000, 0, 10, 100}, a.fieldBalanceProductionNetRevenue.getValue()));
    EXPECT_TRUE(nearSeries({0, 2070, 0, 0, 1500, 0, 7.5, 0}, a.fieldDeductionProductionNetRevenue.getValue()));
    EXPECT_TRUE(nearSeries({0, 230, 0, 0, 500, 0, 2.5, 100}, a.fieldSpecialParticipationTaxBase.getValue()));
    EXPECT_TRUE(nearSeries({0, 23, 0, 0, 100, 0, 0.25, 0}, a.fieldSpecialParticipationPayment.getValue()));
    EXPECT_TRUE(nearSeries({0, 23, 0, 0, 100, 0, 0.25, 0}, a.incrementalSpecialParticipationPayment.getValue()));

    // A second project deducting 1000 in Q5: balance 1000, deduction 975 x 1000 / 1300 = 750,
    // base 250, payment 50; it is charged 50 - 100 = -50 there and nothing elsewhere.
    TConcessionTaxAccount second(&b.tree.document, "concessionTaxAccount");
    second.reset();
    setSeries(second.deductionFixedOperationalCost, {0, 0, 0, 0, 1000, 0, 0, 0});
    r.calculatePetroleumTaxes(second);
    EXPECT_TRUE(nearSeries({0, 23, 0, 0, 50, 0, 0.25, 0}, second.fieldSpecialParticipationPayment.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0, -50, 0, 0, 0}, second.incrementalSpecialParticipationPayment.getValue()));
}

TEST(ConcessionRegime, TheQuarterWalksFollowTheRegimesDatesAndTheDocumentsPeriods) {
    // Onshore, 1000 thousand m3 and a gross revenue of 1000 in each quarter of 2020-2021: each
    // quarter whose production days are counted is charged 0.01 x 1000 of research and
    // development (band 2 of the first year).
    TConcessionBlock b(periodsOf(2020, 1, 8, 3));
    TConcessionTaxRegime& r = b.regime;
    const auto calculate = [&](TDate firstProduction, std::size_t periods, double volume, double gross) {
        r.reset();
        b.expense.reset();
        r.researchDevelopmentIncentiveRate.setValue(0.01);
        r.m_firstProductionDate = firstProduction;
        r.m_investmentPeriod = TDatePeriod(day(2020, 1, 1), day(2022, 1, 1));
        r.m_projectOperationPeriods = {TDatePeriod(firstProduction, day(2022, 1, 1))};
        r.m_accumulatedEnergeticBoe = TMathVector(periods, volume * BOE_PER_THOUSAND_M3);
        r.m_accumulatedGrossRevenue = TMathVector(periods, gross);
        r.calculateExpenses(b.expense);
        return b.expense.researchDevelopmentIncentive.getValue();
    };
    EXPECT_TRUE(nearSeries({10, 10, 10, 10, 10, 10, 10, 10}, calculate(day(2020, 1, 1), 8, 1000, 1000)));
    // Production from 2020-07-01: the first two quarters count no days.
    EXPECT_TRUE(nearSeries({0, 0, 10, 10, 10, 10, 10, 10}, calculate(day(2020, 7, 1), 8, 1000, 1000)));
    EXPECT_TRUE(nearSeries({10, 10, 10, 10, 10, 10, 10, 10}, calculate(day(2020, 1, 1), 8, 1000, 1000)));
    // Yearly periods: a quarter takes its days' share of its year (about a quarter of 4000 thousand
    // m3, band 2) and of its revenue; the four quarters of a year are charged 0.01 x 4000 in all.
    setTimeline(b.tree, periodsOf(2020, 1, 2, 12));
    EXPECT_TRUE(nearSeries({40, 40}, calculate(day(2020, 1, 1), 2, 4000, 4000)));
}

TEST(ConcessionRegime, NothingButTheSurfaceRentalBeforeTheFirstProduction) {
    // No first production date: the deductions accumulate, but neither royalty, land-owner
    // royalty, research and development nor special participation is charged.
    TConcessionBlock b(periodsOf(2020, 1, 4, 12));
    b.regime.governmentRoyaltyRate.setValue(0.1);
    b.regime.researchDevelopmentIncentiveRate.setValue(0.01);
    b.regime.landSurfaceOwnerRoyaltyRate.setValue(0.01);
    b.regime.m_accumulatedGrossRevenue = TMathVector{1000, 1000, 1000, 1000};
    setSeries(b.account.deductionFixedOperationalCost, {5, 6, 7, 8});
    b.regime.calculateExpenses(b.expense);
    b.regime.calculatePetroleumTaxes(b.account);
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, b.expense.researchDevelopmentIncentive.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, b.expense.landSurfaceOwnerRoyalty.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, b.account.incrementalGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, b.account.incrementalSpecialParticipationPayment.getValue()));
    EXPECT_TRUE(nearSeries({5, 6, 7, 8}, b.regime.m_accumulatedDeductions));
}

TEST(ConcessionRegime, SurfaceRentalByPhaseForTheProjectsOfAField) {
    // Base input: yearly 2020-2023 in USD (exchange rate 5), block signed 2020-06-01, field F1.
    // Commercial declaration 2021-03-20: exploration from 2020-06-01 to 2021-03-19; operation
    // from 2022-07-01; investment period up to 2023-06-30. Rate x area / 366.25 per day:
    // exploration 366.25 x 1 (1 a day), development 366.25 x 2 (2 a day), production
    // 1098.75 x 1 (3 a day). Pieces by their last day:
    //   2020: June to December exploration, 214 days                      = 214
    //   2021: January, February exploration (59), March on development (306 x 2) = 671
    //   2022: January-June development (181 x 2), July on production (184 x 3) = 914
    //   2023: January-June production (181 x 3); July ends after the investment = 543
    // each divided by the exchange rate 5.
    TImported tree(readFixture("deterministic-base.xml"));
    tree.run();
    TConcessionTaxRegime* r = regimeOf(tree);
    r->reset();
    r->explorationSurfaceRentalRate.setValue(366.25);
    r->developmentSurfaceRentalRate.setValue(366.25);
    r->productionSurfaceRentalRate.setValue(1098.75);
    auto* field = tree.find("F1")->getChild<TFieldContext>();
    field->explorationFieldArea.setValue(1.0);
    field->developmentFieldArea.setValue(2.0);
    field->productionFieldArea.setValue(1.0);
    r->m_commercialDeclarationDate = day(2021, 3, 20);
    r->m_investmentPeriod = TDatePeriod(day(2020, 1, 1), day(2023, 7, 1));
    r->m_operationPeriod = TDatePeriod(day(2022, 7, 1), day(2024, 1, 1));

    auto* p1 = tree.find("P1")->getChild<TConcessionTaxAccount>();
    p1->reset();
    r->calculatePetroleumTaxes(*p1);
    EXPECT_TRUE(
        nearSeries({214 / 5.0, 671 / 5.0, 914 / 5.0, 543 / 5.0}, p1->incrementalLandSurfaceRentalPayment.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, p1->incrementalGovernmentRoyaltyPayment.getValue()));
    // The second project of the field is charged nothing more: the rental is the field's.
    auto* p2 = tree.find("P2")->getChild<TConcessionTaxAccount>();
    p2->reset();
    r->calculatePetroleumTaxes(*p2);
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, p2->incrementalLandSurfaceRentalPayment.getValue()));

    // A project directly under the block pays no surface rental and leaves the record as it is.
    auto* direct = appendNew<TConcessionTaxAccount>(tree.find("B1"), &tree.document, "concessionTaxAccount");
    direct->reset();
    r->m_chargedSurfaceRental = TMathVector(4, 0.0);
    r->calculatePetroleumTaxes(*direct);
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, direct->incrementalLandSurfaceRentalPayment.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, r->m_chargedSurfaceRental));
}

namespace {

// The base input with a production of 6000 m3/d for P1 (special participation is due), a
// fixed opex that makes the field's net cash flow negative from 2022 on, an abandonment of
// 500 in 2023, other government obligations of 5 a year and other special-participation
// deductions of 1e6 to 4e6, the royalty, research and land-owner rates 0.1, 0.01 and 0.005.
// cutByHand: the inputs as the cut from period 2 (2022) leaves them, for a single pass.
std::string reserveInput(int partnership, bool reserve, bool cutByHand) {
    const std::string fixedOpex =
        "<data date=\"2020-01-01\" value=\"100\"/><data date=\"2021-01-01\" value=\"100\"/>\n"
        "                <data date=\"2022-01-01\" value=\"100\"/><data date=\"2023-01-01\" value=\"100\"/>";
    const std::string rates =
        "<data date=\"2020-01-01\" value=\"10\"/><data date=\"2021-01-01\" value=\"10\"/>\n"
        "                <data date=\"2022-01-01\" value=\"10\"/><data date=\"2023-01-01\" value=\"10\"/>";
    const std::string depreciation =
        "<depreciation><data date=\"2022-01-01\" value=\"30\"/><data date=\"2023-01-01\" value=\"30\"/></depreciation>";
    std::vector<TEdit> edits = {
        {"<reserveAnalysisEnumValue value=\"0\"/>",
         "<reserveAnalysisEnumValue value=\"" + std::string(reserve ? "1" : "0") + "\"/>"},
        {"<partnershipAnalysisEnumValue value=\"0\"/>",
         "<partnershipAnalysisEnumValue value=\"" + std::to_string(partnership) + "\"/>"},
        {"<governmentRoyaltyRate value=\"0.1\"/>",
         "<governmentRoyaltyRate value=\"0.1\"/><researchDevelopmentIncentiveRate value=\"0.01\"/>"
         "<landSurfaceOwnerRoyaltyRate value=\"0.005\"/>"},
        {fixedOpex, cutByHand ? yearlyData({100, 100}) : yearlyData({100, 100, 3e9, 3e9})},
        {rates, cutByHand ? yearlyData({6000, 6000}) : yearlyData({6000, 6000, 6000, 6000})},
        {"<otherGovernmentObligation><data date=\"2020-01-01\" value=\"5\"/></otherGovernmentObligation>",
         yearlySeries("otherGovernmentObligation",
                      cutByHand ? std::vector<double>{5, 5} : std::vector<double>{5, 5, 5, 5})},
        {"</expenseAccount>",
         "</expenseAccount><concessionTaxAccount>" +
             yearlySeries("deductionOtherSpecialParticipation",
                          cutByHand ? std::vector<double>{1e6, 2e6} : std::vector<double>{1e6, 2e6, 3e6, 4e6}) +
             "</concessionTaxAccount>"},
        {"</intangibleCapexItem>",
         "</intangibleCapexItem><abandonmentCapexItem><expectedValue><data date=\"" +
             std::string(cutByHand ? "2022" : "2023") +
             "-01-01\" value=\"500\"/></expectedValue><enableDeductionIncomeTax "
             "value=\"1\"/><enableDeductionPetroleumTax value=\"1\"/></abandonmentCapexItem>"},
    };
    if (cutByHand) {
        edits.push_back({depreciation, ""});
    }
    return applyEdits(readFixture("deterministic-base.xml"), edits);
}

}  // namespace

TEST(ConcessionRegime, ReserveSecondPassWithPartnershipChargesAsASinglePassOnTheCutInputs) {
    // The second pass freezes P1's other government obligations and other special-participation
    // deductions at the first pass's figures, which partnership analysis has scaled by the
    // working interest; the regime, which works before that scaling, must still see the
    // project's own figures, as a single pass on the inputs cut by hand does.
    for (int partnership : {0, 1, 2}) {
        SCOPED_TRACE(partnership);
        TImported reserve(reserveInput(partnership, true, false));
        reserve.run();
        TImported oracle(reserveInput(partnership, false, true));
        oracle.run();
        for (const char* id : {"P1", "P2", "F1", "B1", "PF"}) {
            SCOPED_TRACE(id);
            const auto& mine = reserve.find(id)->getChild<TConcessionTaxAccount>()->getSeriesList();
            const auto& theirs = oracle.find(id)->getChild<TConcessionTaxAccount>()->getSeriesList();
            for (std::size_t i = 0; i < mine.size(); ++i) {
                EXPECT_TRUE(nearSeries(valuesOf(*theirs[i]), mine[i]->getValue(), 1e-9)) << mine[i]->getName();
            }
            const auto* mineExpense = reserve.find(id)->getChild<TExpenseAccount>();
            const auto* theirExpense = oracle.find(id)->getChild<TExpenseAccount>();
            EXPECT_TRUE(nearSeries(valuesOf(theirExpense->researchDevelopmentIncentive),
                                   mineExpense->researchDevelopmentIncentive.getValue(), 1e-9));
            EXPECT_TRUE(nearSeries(valuesOf(theirExpense->landSurfaceOwnerRoyalty),
                                   mineExpense->landSurfaceOwnerRoyalty.getValue(), 1e-9));
            EXPECT_TRUE(
                nearSeries(valuesOf(oracle.find(id)->netCashflow), reserve.find(id)->netCashflow.getValue(), 1e-9));
        }
        // The special participation is due and deducts the other deductions.
        const auto* p1 = reserve.find("P1")->getChild<TConcessionTaxAccount>();
        EXPECT_GT(p1->incrementalSpecialParticipationPayment.getValue().sum(), 0.0);
        EXPECT_EQ(p1->m_reserveCutIndex, NO_RESERVE_CUT);  // released with the lock
    }
}
