// The reserve-analysis second pass: each field cuts its projects' level-0 inputs after its
// economic limit, found from the first pass's net cash flow; the second pass must give what
// a single pass gives on the inputs cut by hand, with and without partnership analysis.

#include <gtest/gtest.h>

#include "DeterministicInput.h"
#include "LibDecisionAnalysis/GenericCashflow/DirectTaxAccount/Brazil/DirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "ModelTree.h"

using namespace KestravaTest;

namespace {

constexpr double B = 6.28981;

const std::string FIXED_OPEX =
    "<data date=\"2020-01-01\" value=\"100\"/><data date=\"2021-01-01\" value=\"100\"/>\n"
    "                <data date=\"2022-01-01\" value=\"100\"/><data date=\"2023-01-01\" value=\"100\"/>";
const std::string P1_RATES =
    "<data date=\"2020-01-01\" value=\"10\"/><data date=\"2021-01-01\" value=\"10\"/>\n"
    "                <data date=\"2022-01-01\" value=\"10\"/><data date=\"2023-01-01\" value=\"10\"/>";
const std::string P2_DEPRECIATION =
    "<depreciation><data date=\"2022-01-01\" value=\"30\"/><data date=\"2023-01-01\" value=\"30\"/></depreciation>";

std::string abandonment(const std::string& year) {
    return "</intangibleCapexItem><abandonmentCapexItem><expectedValue><data date=\"" + year +
           "-01-01\" value=\"500\"/></expectedValue><enableDeductionIncomeTax value=\"1\"/></abandonmentCapexItem>";
}

// The base input, with a fixed opex of 2 000 000 from 2022 that makes the field's net cash flow
// negative from then on (P1 sells about 1 147 890 a year), an abandonment of 500 in 2023, and
// P1's frozen inputs indirectTaxableRevenue 4 and otherTaxablePenalty 2 a year.
// cutByHand: the inputs as the cut from period 2 (2022) leaves them, for a single pass.
std::string reserveInput(int partnership, bool reserve, bool cutByHand) {
    const std::vector<double> all = {4, 4, 4, 4};
    const std::vector<double> cut = {4, 4, 0, 0};
    std::vector<TEdit> edits = {
        {"<reserveAnalysisEnumValue value=\"0\"/>",
         "<reserveAnalysisEnumValue value=\"" + std::string(reserve ? "1" : "0") + "\"/>"},
        {"<partnershipAnalysisEnumValue value=\"0\"/>",
         "<partnershipAnalysisEnumValue value=\"" + std::to_string(partnership) + "\"/>"},
        {FIXED_OPEX, cutByHand ? yearlyData({100, 100}) : yearlyData({100, 100, 2e6, 2e6})},
        {"</oilRevenueItem>", "</oilRevenueItem>" + yearlySeries("indirectTaxableRevenue", cutByHand ? cut : all)},
        {"<otherGovernmentObligation>",
         yearlySeries("otherTaxablePenalty", cutByHand ? std::vector<double>{2, 2} : std::vector<double>{2, 2, 2, 2}) +
             "<otherGovernmentObligation>"},
        {"</intangibleCapexItem>", abandonment(cutByHand ? "2022" : "2023")},
    };
    if (cutByHand) {
        edits.push_back({P1_RATES, "<data date=\"2020-01-01\" value=\"10\"/><data date=\"2021-01-01\" value=\"10\"/>"});
        edits.push_back({P2_DEPRECIATION, ""});
    }
    return applyEdits(readFixture("deterministic-base.xml"), edits);
}

void expectSameSeries(TImported& reserve, TImported& oracle, const std::string& id) {
    SCOPED_TRACE(id);
    const auto& mine = reserve.find(id)->getSeriesList();
    const auto& theirs = oracle.find(id)->getSeriesList();
    for (std::size_t i = 0; i < mine.size(); ++i) {
        EXPECT_TRUE(nearSeries(valuesOf(*theirs[i]), mine[i]->getValue())) << mine[i]->getName();
    }
}

}  // namespace

TEST(ReserveAnalysis, SecondPassEqualsASinglePassOnTheCutInputs) {
    for (int partnership : {0, 1, 2}) {
        SCOPED_TRACE(partnership);
        TImported reserve(reserveInput(partnership, true, false));
        reserve.run();
        TImported oracle(reserveInput(partnership, false, true));
        oracle.run();
        for (const char* id : {"P1", "P2", "F1", "B1", "PF"}) {
            expectSameSeries(reserve, oracle, id);
        }
        const auto& d1 = reserve.find("P1")->getChild<Brazil::TDirectTaxAccount>()->getSeriesList();
        const auto& o1 = oracle.find("P1")->getChild<Brazil::TDirectTaxAccount>()->getSeriesList();
        for (std::size_t i = 0; i < d1.size(); ++i) {
            EXPECT_TRUE(nearSeries(valuesOf(*o1[i]), d1[i]->getValue())) << d1[i]->getName();
        }
    }
}

TEST(ReserveAnalysis, CutFiguresByHandWithPartnership) {
    // Mode 1, share 0.5 x 0.8 = 0.4. Economic limit: the field's last positive period is 2021,
    // so the cut starts in 2022: no revenue and no opex from 2022, the abandonment of 2023 is
    // brought forward into 2022, the frozen inputs hold 0.4 x their first-pass values (scaled
    // once, not again in the second pass).
    TImported tree(reserveInput(1, true, false));
    tree.run();
    const double s = 0.4;
    auto* p1 = tree.find<TProjectCashflow>("P1");
    EXPECT_TRUE(nearSeries({10 * 184 * B * 50 * s, 10 * 365 * B * 50 * s, 0, 0}, p1->directRevenue.getValue()));
    EXPECT_TRUE(nearSeries({100 * s, 100 * s, 0, 0}, p1->operationalCost.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 500 * s, 0}, p1->investmentAbandonmentPhase.getValue()));
    EXPECT_TRUE(nearSeries({4 * s, 4 * s, 0, 0}, p1->indirectRevenue.getValue()));
    // other expenses = obligation 5 + taxable penalty 2, both frozen at 0.4 x
    EXPECT_TRUE(nearSeries({7 * s, 2 * s, 0, 0}, p1->otherExpenses.getValue()));
    const auto* d1 = p1->getChild<Brazil::TDirectTaxAccount>();
    EXPECT_TRUE(nearSeries({4 * s, 4 * s, 0, 0}, d1->indirectTaxableRevenue.getValue()));
    EXPECT_TRUE(nearSeries({2 * s, 2 * s, 0, 0}, d1->deductionOtherTaxablePenalty.getValue()));
    EXPECT_TRUE(nearSeries({5 * s, 0, 0, 0}, d1->deductionOtherGovernmentObligation.getValue()));
    // The royalty 0.1 x gross revenue, on the cut production, scaled with the project.
    EXPECT_TRUE(nearSeries({10 * 184 * B * 5 * s, 10 * 365 * B * 5 * s, 0, 0}, p1->petroleumTaxPayment.getValue()));
    // net = revenue + indirect - (intangible 1000 + opex 100 + other 7), then - (100 + 2), then
    // the abandonment alone, less the taxes charged
    std::vector<double> net = {(10 * 184 * B * 50 + 4 - 1107) * s, (10 * 365 * B * 50 + 4 - 102) * s, -500 * s, 0};
    for (std::size_t i = 0; i < net.size(); ++i) {
        net[i] -= p1->petroleumTaxPayment.getValue()[i] + p1->incomeTaxPayment.getValue()[i];
    }
    EXPECT_TRUE(nearSeries(net, p1->netCashflow.getValue(), 1e-9));

    // After the run nothing is locked and the inputs are back.
    const auto* oil = p1->getChild<TRevenueAccount>()->getChild<TOilRevenueItem>();
    EXPECT_FALSE(oil->producedOilRate.isLocked());
    EXPECT_TRUE(nearSeries({10, 10, 10, 10}, oil->producedOilRate.getInput()));
    EXPECT_FALSE(p1->getChild<TRevenueAccount>()->indirectTaxableRevenue.isLocked());
}

TEST(ReserveAnalysis, FieldPositiveOnlyInItsLastPeriodCutsNothing) {
    // Opex 2 000 000 in 2020-2022 only: the last positive period is 2023, the cut index is the
    // number of periods, and the second pass repeats the first.
    const std::string input =
        applyEdits(readFixture("deterministic-base.xml"),
                   {{"<reserveAnalysisEnumValue value=\"0\"/>", "<reserveAnalysisEnumValue value=\"1\"/>"},
                    {FIXED_OPEX,
                     "<data date=\"2020-01-01\" value=\"2000000\"/><data date=\"2021-01-01\" value=\"2000000\"/>"
                     "<data date=\"2022-01-01\" value=\"2000000\"/><data date=\"2023-01-01\" value=\"100\"/>"}});
    TImported reserve(input);
    reserve.run();
    TImported single(
        applyEdits(input, {{"<reserveAnalysisEnumValue value=\"1\"/>", "<reserveAnalysisEnumValue value=\"0\"/>"}}));
    single.run();
    for (const char* id : {"P1", "P2", "F1", "PF"}) {
        expectSameSeries(reserve, single, id);
    }
}

TEST(ReserveAnalysis, FieldNeverPositiveFailsWithTheAbandonmentError) {
    TImported tree(applyEdits(readFixture("deterministic-base.xml"),
                              {{"<reserveAnalysisEnumValue value=\"0\"/>", "<reserveAnalysisEnumValue value=\"1\"/>"},
                               {FIXED_OPEX, yearlyData({2e6, 2e6, 2e6, 2e6})}}));
    expectError(exceptionOf([&] { tree.run(); }), "domain error condition: invalid abandon date for reserve analysis",
                "SourceCode\\LibDeterministicAnalysis\\FieldCashflow\\FieldCashflow", 113, "");
}
