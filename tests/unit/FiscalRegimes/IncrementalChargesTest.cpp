// Whole analyses: each project of a field is charged the increment of the field's royalty
// and special participation and of the portfolio's income tax that its own figures cause
// (a field of two producers worked out by hand, and the same rule run against a field of
// one); the example portfolios calculate with non-zero, plausible government take.

#include <gtest/gtest.h>

#include "DeterministicInput.h"
#include "LibDecisionAnalysis/GenericCashflow/DirectTaxAccount/Brazil/DirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/Brazil/IncomeTaxRegime.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "ModelTree.h"

using namespace KestravaTest;
using namespace Kestrava::Brazil;

namespace {

// The base input with two producing projects in field F1, onshore: P1 6000 m3/d from
// 2020-07-01, P2 (now a production project) 4000 m3/d from 2021-01-01. A quarter of P1 alone
// is about 550 thousand m3 (band 1 of the first year), of both about 910 (band 2): the
// special participation grows faster than the production. withSecond false: P2 left out.
std::string twoProjectField(bool withSecond) {
    std::string text = applyEdits(
        readFixture("deterministic-base.xml"),
        {{"<data date=\"2020-01-01\" value=\"10\"/><data date=\"2021-01-01\" value=\"10\"/>\n"
          "                <data date=\"2022-01-01\" value=\"10\"/><data date=\"2023-01-01\" value=\"10\"/>",
          yearlyData({6000, 6000, 6000, 6000})},
         {"<projectEnumValue value=\"1\"/>",
          "<projectEnumValue value=\"3\"/><operationBeginDate date=\"2021-01-01\"/>"
          "<operationLastDate date=\"2024-01-01\"/>"},
         {"<capexAccount>\n            <intangibleCapexItem>\n              <expectedValue><data date=\"2020-01-01\" "
          "value=\"200\"/>",
          "<revenueAccount><oilRevenueItem>" + yearlySeries("oilMarketPrice", {50}) +
              yearlySeries("oilReferencePrice", {50}) + yearlySeries("producedOilRate", {0, 4000, 4000, 4000}) +
              "</oilRevenueItem></revenueAccount><capexAccount><intangibleCapexItem><expectedValue><data "
              "date=\"2020-01-01\" value=\"200\"/>"}});
    if (!withSecond) {
        const std::size_t begin = text.find("<projectCashflow nodeId=\"P2\"");
        const std::size_t end = text.find("</projectCashflow>", begin) + std::string("</projectCashflow>").size();
        text.erase(begin, end - begin);
    }
    return text;
}

std::vector<double> difference(const TMathVector& a, const TMathVector& b) {
    std::vector<double> v;
    for (std::size_t i = 0; i < a.size(); ++i) {
        v.push_back(a[i] - b[i]);
    }
    return v;
}

double sumOf(const TMathVectorProperty& series) { return series.getValue().sum(); }

}  // namespace

namespace {

// The field of two-producer-field.xml, worked out by hand. Quarterly periods of 2020 (one
// period a quarter, so a quarter's volume and revenue are its period's), 91, 91, 92 and 92
// producing days; oil at 50 a barrel, 6.28981 barrels per m3; royalty 0.1 of the gross
// revenue G, the only deduction of the special participation, so the quarter's balance is
// B = 0.9 G. The quarterly volume is V = barrels x 0.000158987 thousand m3. The production
// clock starts on 2020-01-01: the first three quarters are the first production year; after
// the fourth it holds 366 days, 12 months, so the fourth is the second year. Onshore bands:
//   P1 alone (6000 m3/d): V = 546.0, 546.0, 552.0 in year 1, band 1 [450, 900): rate 0.1,
//     deduction volume 450; V = 552.0 in year 2, band 1 [350, 800): rate 0.1, deduction 350.
//   P1 and P2 (10000 m3/d): V = 910.0, 910.0, 920.0 in year 1, band 2 [900, 1350): rate 0.2,
//     deduction 900 - (0.1 / 0.2) x (900 - 450) = 675; V = 920.0 in year 2, band 2
//     [800, 1250): rate 0.2, deduction 800 - (0.1 / 0.2) x (800 - 350) = 575.
// The payment of a quarter is rate x (B - deduction x B / V).
struct TTwoProducerField {
    static constexpr double BBL_PER_M3 = 6.28981;
    static constexpr double THOUSAND_M3_PER_BBL = 0.000158987;
    static constexpr double PRICE = 50.0;
    static constexpr double ROYALTY_RATE = 0.1;
    const double days[4] = {91, 91, 92, 92};
    struct TBand {
        double rate;
        double deduction;
    };
    const TBand alone[4] = {{0.1, 450}, {0.1, 450}, {0.1, 450}, {0.1, 350}};
    const TBand both[4] = {{0.2, 675}, {0.2, 675}, {0.2, 675}, {0.2, 575}};

    std::vector<double> grossRevenue(double rate) const {
        std::vector<double> g;
        for (double d : days) {
            g.push_back(rate * d * BBL_PER_M3 * PRICE);
        }
        return g;
    }
    std::vector<double> participation(double rate, const TBand (&bands)[4]) const {
        std::vector<double> payment;
        for (std::size_t q = 0; q < 4; ++q) {
            const double barrels = rate * days[q] * BBL_PER_M3;
            const double volume = barrels * THOUSAND_M3_PER_BBL;
            const double balance = (1.0 - ROYALTY_RATE) * barrels * PRICE;
            payment.push_back(bands[q].rate * (balance - bands[q].deduction * balance / volume));
        }
        return payment;
    }
};

std::vector<double> minus(const std::vector<double>& a, const std::vector<double>& b) {
    return plus(a, times(b, -1.0));
}

}  // namespace

// Each producer is charged the royalty of its own revenue, the growth of the field's special
// participation and the growth of the portfolio's income tax that its figures cause. No
// period has a loss, so the taxable profit is the revenue less the petroleum taxes.
TEST(IncrementalCharges, EachProducerPaysTheGrowthItCausesWorkedByHand) {
    TImported tree(readFixture("two-producer-field.xml"));
    tree.run();
    const TTwoProducerField f;
    const std::vector<double> g1 = f.grossRevenue(6000);
    const std::vector<double> g2 = f.grossRevenue(4000);
    const std::vector<double> participation1 = f.participation(6000, f.alone);
    const std::vector<double> participationBoth = f.participation(10000, f.both);
    struct Case {
        const char* id;
        std::vector<double> royalty;
        std::vector<double> participation;
        std::vector<double> revenue;
    };
    const Case cases[] = {
        {"P1", times(g1, 0.1), participation1, g1},
        {"P2", times(g2, 0.1), minus(participationBoth, participation1), g2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto* project = tree.find<TProjectCashflow>(c.id);
        const auto* account = project->getChild<TConcessionTaxAccount>();
        EXPECT_TRUE(nearSeries(c.royalty, account->incrementalGovernmentRoyaltyPayment.getValue()));
        EXPECT_TRUE(nearSeries(c.participation, account->incrementalSpecialParticipationPayment.getValue()));
        const std::vector<double> petroleumTax = plus(c.royalty, c.participation);
        EXPECT_TRUE(nearSeries(petroleumTax, project->petroleumTaxPayment.getValue()));
        const std::vector<double> profit = minus(c.revenue, petroleumTax);
        const auto* dtx = project->getChild<TDirectTaxAccount>();
        EXPECT_TRUE(nearSeries(times(profit, 0.25), dtx->incrementalIncomeTax.getValue()));
        EXPECT_TRUE(nearSeries(times(profit, 0.09), dtx->incrementalSocialContributionTax.getValue()));
        // No costs: the net cash flow is the profit less both taxes on it.
        EXPECT_TRUE(nearSeries(times(profit, 1.0 - 0.34), project->netCashflow.getValue()));
    }
    // The field's account holds the whole field: the special participation on both producers.
    const auto* field = tree.find("F1")->getChild<TConcessionTaxAccount>();
    EXPECT_TRUE(nearSeries(participationBoth, field->fieldSpecialParticipationPayment.getValue()));
    EXPECT_TRUE(nearSeries(participationBoth, field->incrementalSpecialParticipationPayment.getValue()));
    EXPECT_TRUE(nearSeries({0.2, 0.2, 0.2, 0.2}, field->fieldSpecialParticipationTaxRate.getValue()));
    EXPECT_TRUE(nearSeries({1, 1, 1, 2}, field->fieldProductionYearNumber.getValue()));
}

TEST(IncrementalCharges, TheSecondProjectPaysTheGrowthOfTheFieldsAndThePortfoliosTaxes) {
    TImported both(twoProjectField(true));
    both.run();
    TImported alone(twoProjectField(false));
    alone.run();

    const auto* fieldBoth = both.find("F1")->getChild<TConcessionTaxAccount>();
    const auto* fieldAlone = alone.find("F1")->getChild<TConcessionTaxAccount>();
    const auto* second = both.find("P2")->getChild<TConcessionTaxAccount>();

    // Royalty: the field's royalty is the sum of its projects' increments.
    EXPECT_GT(sumOf(second->incrementalGovernmentRoyaltyPayment), 0.0);
    EXPECT_TRUE(nearSeries(difference(fieldBoth->incrementalGovernmentRoyaltyPayment.getValue(),
                                      fieldAlone->incrementalGovernmentRoyaltyPayment.getValue()),
                           second->incrementalGovernmentRoyaltyPayment.getValue(), 1e-9));
    // Special participation: the field's payment with both minus that with the first alone.
    EXPECT_GT(sumOf(second->incrementalSpecialParticipationPayment), 0.0);
    EXPECT_GT(sumOf(fieldAlone->fieldSpecialParticipationPayment), 0.0);
    EXPECT_TRUE(nearSeries(difference(fieldBoth->fieldSpecialParticipationPayment.getValue(),
                                      fieldAlone->fieldSpecialParticipationPayment.getValue()),
                           second->incrementalSpecialParticipationPayment.getValue(), 1e-9));
    // The progressive rate makes the increment more than P2's share of the production:
    // 4000 / 10000 of the production from 2021 on.
    const TMathVector& fieldPayment = fieldBoth->fieldSpecialParticipationPayment.getValue();
    EXPECT_GT(second->incrementalSpecialParticipationPayment.getValue()[2], 0.4 * fieldPayment[2]);

    // Income tax and social contribution: the portfolio's schedule with both minus that with
    // the first alone.
    const auto* itBoth = both.find<TPortfolioCashflow>("PF")->getChild<TIncomeTaxRegime>();
    const auto* itAlone = alone.find<TPortfolioCashflow>("PF")->getChild<TIncomeTaxRegime>();
    const auto* dtx = both.find("P2")->getChild<TDirectTaxAccount>();
    EXPECT_GT(sumOf(dtx->incrementalIncomeTax), 0.0);
    EXPECT_TRUE(nearSeries(difference(itBoth->m_incomeTaxAmount, itAlone->m_incomeTaxAmount),
                           dtx->incrementalIncomeTax.getValue(), 1e-9));
    EXPECT_TRUE(nearSeries(difference(itBoth->m_socialContributionAmount, itAlone->m_socialContributionAmount),
                           dtx->incrementalSocialContributionTax.getValue(), 1e-9));
    // The first project is charged the same in both analyses.
    const auto* firstBoth = both.find("P1")->getChild<TConcessionTaxAccount>();
    const auto* firstAlone = alone.find("P1")->getChild<TConcessionTaxAccount>();
    EXPECT_TRUE(nearSeries(valuesOf(firstAlone->incrementalSpecialParticipationPayment),
                           firstBoth->incrementalSpecialParticipationPayment.getValue(), 1e-12));
    EXPECT_TRUE(
        nearSeries(valuesOf(*alone.find("P1")->getChild<TDirectTaxAccount>()->findSeries("incrementalIncomeTax")),
                   both.find("P1")->getChild<TDirectTaxAccount>()->incrementalIncomeTax.getValue(), 1e-12));
}

TEST(IncrementalCharges, ConcessionExampleCarriesRoyaltySpecialParticipationAndIncomeTax) {
    TImported tree(readExample("concession-portfolio.xml"));
    tree.run();
    auto* project = tree.find<TProjectCashflow>("DEV-1");
    const auto* a = project->getChild<TConcessionTaxAccount>();
    // DEV-1 is the field's only producer: its royalty is 10 % of its gross revenue.
    TMathVector gross = a->oilGrossRevenue.getValue();
    gross += a->gasGrossRevenue.getValue();
    std::vector<double> royalty;
    for (double g : gross) {
        royalty.push_back(0.1 * g);
    }
    EXPECT_TRUE(nearSeries(royalty, a->incrementalGovernmentRoyaltyPayment.getValue(), 1e-12));
    // Special participation between 5 % and 40 % of the gross revenue over the life of the field.
    const double participation = sumOf(a->incrementalSpecialParticipationPayment);
    EXPECT_GT(participation, 0.05 * gross.sum());
    EXPECT_LT(participation, 0.4 * gross.sum());
    // Surface rental for both projects, research and development, income tax.
    EXPECT_GT(sumOf(tree.find("EXP-1")->getChild<TConcessionTaxAccount>()->incrementalLandSurfaceRentalPayment), 0.0);
    EXPECT_GT(sumOf(a->incrementalLandSurfaceRentalPayment), 0.0);
    EXPECT_GT(sumOf(project->getChild<TExpenseAccount>()->researchDevelopmentIncentive), 0.0);
    EXPECT_GT(sumOf(project->incomeTaxPayment), 0.0);
    // The government take stays below the revenue in every producing period.
    for (std::size_t i = 0; i < gross.size(); ++i) {
        if (gross[i] == 0.0) {
            continue;
        }
        EXPECT_LE(project->petroleumTaxPayment.getValue()[i] + project->incomeTaxPayment.getValue()[i],
                  project->totalRevenue.getValue()[i])
            << i;
    }
}

TEST(IncrementalCharges, OnerousAssignmentExampleCarriesRoyaltyResearchAndIncomeTax) {
    TImported tree(readExample("onerous-assignment-portfolio.xml"));
    tree.run();
    auto* project = tree.find<TProjectCashflow>("DEV-1");
    const auto* a = project->getChild<TOnerousAssignmentTaxAccount>();
    TMathVector gross = a->oilGrossRevenue.getValue();
    gross += a->gasGrossRevenue.getValue();
    // Royalty 10 % and, the commercial declaration (2026-09-30) preceding the first production
    // (2028-01-01), a research-and-development obligation of 0.5 % of every producing year.
    std::vector<double> royalty;
    std::vector<double> research;
    for (double g : gross) {
        royalty.push_back(0.1 * g);
        research.push_back(0.005 * g);
    }
    EXPECT_GT(gross.sum(), 0.0);
    EXPECT_TRUE(nearSeries(royalty, a->incrementalGovernmentRoyaltyPayment.getValue(), 1e-12));
    EXPECT_TRUE(nearSeries(royalty, project->petroleumTaxPayment.getValue(), 1e-12));
    EXPECT_TRUE(
        nearSeries(research, project->getChild<TExpenseAccount>()->researchDevelopmentIncentive.getValue(), 1e-12));
    EXPECT_GT(sumOf(project->incomeTaxPayment), 0.0);
    EXPECT_TRUE(
        nearSeries(valuesOf(a->fieldGovernmentRoyaltyPayment), a->incrementalGovernmentRoyaltyPayment.getValue()));
}
