// A portfolio of two blocks, one concession block and one production-sharing block
// (tests/fixtures/two-block-portfolio.xml), run through the exported functions. Its key figures
// are worked out by hand from the fiscal rules, with the arithmetic beside each expected value,
// and compared with the figures read from the answer (relative tolerance 1e-9).
//
// Conventions of the hand arithmetic:
//   - periods 2021, 2022, 2023 of 365 days; a month's share of its period is days / 365, the
//     quarters' shares are 90/365, 91/365, 92/365 and 92/365 and the twelve months add up to 1;
//   - one cubic metre is 6.28981 barrels; a quarterly volume in thousands of cubic metres is
//     barrels x 0.000158987; 6.28981 x 0.000158987 = 0.00099999802247;
//   - every evaluation weight is 1 (evaluation on 2021-01-01) and the money unit factor is 1, so
//     report lines are the calculated series themselves;
//   - discount factors at 10 % with cash at the period begin: 1.1^(-0/365.25) = 1,
//     1.1^(-365/365.25) = 0.9091502167187554, 1.1^(-730/365.25) = 0.8265541165597599.
// Intermediate values are shown rounded; the constants hold them to 17 digits.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <memory>
#include <rapidxml/rapidxml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "KestravaService.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Running the input and reading its answer

const char* const FIXTURE = "two-block-portfolio.xml";

std::string fixturePath() { return std::string(KESTRAVA_SOURCE_DIR) + "/tests/fixtures/" + FIXTURE; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct TRun {
    int status;
    std::string answer;
};

TRun runAnsiC(const std::string& input) {
    char* output = nullptr;
    const int status = executeEconomicAnalysisByStringAnsiC(input.c_str(), &output);
    TRun run{status, output != nullptr ? output : ""};
    releaseMemoryAllocatedByStringAnsiC(output);
    return run;
}

// A file name of the running test's own, so that tests run in parallel never share files.
std::string tempPath(const std::string& name) {
    return testing::TempDir() + "kestrava-" + testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
           std::to_string(getpid()) + "-" + name;
}

using TNode = rapidxml::xml_node<char>;

std::string nameOf(const TNode* node) { return std::string(node->name(), node->name_size()); }

std::string attributeOf(const TNode* node, const char* name) {
    const auto* attribute = node->first_attribute(name);
    return attribute != nullptr ? std::string(attribute->value(), attribute->value_size()) : std::string();
}

double numberOf(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = std::numeric_limits<double>::quiet_NaN();
    in >> value;
    return value;
}

// The answer parsed with rapidxml; figures are looked up by cash flow, report or indicator,
// series or value, and period.
class TPortfolioAnswer {
public:
    explicit TPortfolioAnswer(const std::string& text) : m_buffer(text.begin(), text.end()) {
        m_buffer.push_back('\0');
        m_document.parse<0>(m_buffer.data());
    }
    TPortfolioAnswer(const TPortfolioAnswer&) = delete;
    TPortfolioAnswer& operator=(const TPortfolioAnswer&) = delete;

    // The entry of a report series for the period with that timeline label; a series is written
    // with its non-zero entries only, so a period that is not written is 0.0.
    double series(const std::string& nodeId, const std::string& report, const std::string& name,
                  const std::string& period) const {
        const TNode* element = child(child(child(cashflow(nodeId), "deterministicAnalysisReport"), report), name);
        if (element == nullptr) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        for (const TNode* data = element->first_node("data"); data != nullptr; data = data->next_sibling("data")) {
            if (attributeOf(data, "date") == period) {
                return numberOf(attributeOf(data, "value"));
            }
        }
        return 0.0;
    }

    // A value of an indicator.
    double indicator(const std::string& nodeId, const std::string& indicator, const std::string& name) const {
        const TNode* element = child(child(child(cashflow(nodeId), "deterministicAnalysisIndicator"), indicator), name);
        return element != nullptr ? numberOf(attributeOf(element, "value")) : std::numeric_limits<double>::quiet_NaN();
    }

private:
    static const TNode* find(const TNode* node, const std::string& nodeId) {
        for (const TNode* c = node->first_node(); c != nullptr; c = c->next_sibling()) {
            if (attributeOf(c, "nodeId") == nodeId) {
                return c;
            }
            if (const TNode* found = find(c, nodeId)) {
                return found;
            }
        }
        return nullptr;
    }

    const TNode* cashflow(const std::string& nodeId) const {
        const TNode* found = find(&m_document, nodeId);
        EXPECT_NE(found, nullptr) << "no cash flow " << nodeId << " in the answer";
        return found;
    }

    static const TNode* child(const TNode* node, const std::string& name) {
        if (node == nullptr) {
            return nullptr;
        }
        const TNode* found = node->first_node(name.c_str(), name.size());
        EXPECT_NE(found, nullptr) << nameOf(node) << " has no " << name;
        return found;
    }

    std::vector<char> m_buffer;
    rapidxml::xml_document<char> m_document;
};

// One figure of the answer: a series entry (period given) or an indicator value (period empty).
struct TFigure {
    const char* nodeId;
    const char* group;  // report or indicator element
    const char* name;   // series or value element
    const char* period;
    double expected;
};

const char* const Y2021 = "2021-01-01";
const char* const Y2022 = "2022-01-01";
const char* const Y2023 = "2023-01-01";
const char* const INDICATOR = "";

const char* const REVENUE = "revenueReport";
const char* const EXPENSE = "expenseReport";
const char* const CONCESSION = "concessionTaxReport";
const char* const SHARING = "productionSharingTaxReport";
const char* const DIRECT_TAX = "directTaxReport";
const char* const NOMINAL = "nominalCashflowReport";
const char* const NOMINAL_TOTALS = "nominalCashflowIndicator";
const char* const DISCOUNTED_TOTALS = "discountedCashflowIndicator";

constexpr double RELATIVE_TOLERANCE = 1e-9;

void expectFigures(const TPortfolioAnswer& answer, const std::vector<TFigure>& figures) {
    for (const TFigure& f : figures) {
        const std::string period = f.period;
        SCOPED_TRACE(std::string(f.nodeId) + " " + f.group + " " + f.name + " " + period);
        const double actual = period.empty() ? answer.indicator(f.nodeId, f.group, f.name)
                                             : answer.series(f.nodeId, f.group, f.name, period);
        if (f.expected == 0.0) {
            EXPECT_EQ(actual, 0.0);
        } else {
            EXPECT_NEAR(actual, f.expected, RELATIVE_TOLERANCE * std::fabs(f.expected));
        }
    }
}

class TwoBlockPortfolio : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const TRun run = runAnsiC(readFile(fixturePath()));
        ASSERT_EQ(run.status, 0) << run.answer;
        s_answer = std::make_unique<TPortfolioAnswer>(run.answer);
    }
    static void TearDownTestSuite() { s_answer.reset(); }
    void SetUp() override { ASSERT_NE(s_answer, nullptr) << "the analysis did not answer"; }

    static const TPortfolioAnswer& answer() { return *s_answer; }

private:
    static std::unique_ptr<TPortfolioAnswer> s_answer;
};

std::unique_ptr<TPortfolioAnswer> TwoBlockPortfolio::s_answer;

// ---------------------------------------------------------------------------------------------
// Production and revenue
//
// Both projects produce from 2022-01-01 up to the day before 2024-01-01: 365 producing days in
// 2022 and in 2023, none in 2021.
//   PA: 2022  365 x 9500 = 3467500 m3 x 6.28981 = 21809916.175 bbl
//       2023  365 x 8000 = 2920000 m3 x 6.28981 = 18366245.2 bbl
//   PB: 2022  365 x 3000 = 1095000 m3 x 6.28981 = 6887341.95 bbl
//       2023  365 x 2400 =  876000 m3 x 6.28981 = 5509873.56 bbl
// Gross revenue at the reference price, direct revenue at the market price, in US dollars (no
// exchange rate: the currency is "USD"):
constexpr double GROSS_PA_2022 = 1417644551.375;  // 21809916.175 x 65
constexpr double GROSS_PA_2023 = 1193805938.0;    // 18366245.2 x 65
constexpr double DIRECT_PA_2022 = 1308594970.5;   // 21809916.175 x 60
constexpr double DIRECT_PA_2023 = 1101974712.0;   // 18366245.2 x 60
constexpr double GROSS_PB_2022 = 399465833.1;     // 6887341.95 x 58
constexpr double GROSS_PB_2023 = 319572666.48;    // 5509873.56 x 58
constexpr double DIRECT_PB_2022 = 378803807.25;   // 6887341.95 x 55
constexpr double DIRECT_PB_2023 = 303043045.8;    // 5509873.56 x 55

// ---------------------------------------------------------------------------------------------
// Concession block BC, project PA (the only project of field FA)
//
// Royalty: 10 % of the gross revenue; each period lies wholly in the validity period (from
// 1998-08-06), so no proration.
constexpr double ROYALTY_PA_2022 = 141764455.1375;  // 0.10 x 1417644551.375
constexpr double ROYALTY_PA_2023 = 119380593.8;     // 0.10 x 1193805938
// Land-owner royalty: 0.5 % of the gross revenue.
constexpr double LAND_OWNER_PA_2022 = 7088222.756875;  // 0.005 x 1417644551.375
constexpr double LAND_OWNER_PA_2023 = 5969029.69;      // 0.005 x 1193805938
// Research and development: 1 % of a quarter's gross revenue in every quarter whose volume falls
// in a band of the special-participation table with a rate above 0. All eight producing quarters
// do (their volumes, below, are above the first threshold of their year: 450, 350 and 250), and
// the quarters' revenue shares add up to the period's gross revenue:
constexpr double RESEARCH_PA_2022 = 14176445.51375;  // 0.01 x 1417644551.375
constexpr double RESEARCH_PA_2023 = 11938059.38;     // 0.01 x 1193805938
// Special-participation deductions of the field per period (the fifteen deduction series):
//   2021  net cost of the capex 500000000 - tax credit 20000000           = 480000000
//   2022  fixed opex 100000000 + R&D + land-owner royalty + royalty
//         = 100000000 + 0.115 x 1417644551.375 = 100000000 + 163029123.408125 = 263029123.408125
//   2023  100000000 + 0.115 x 1193805938 = 100000000 + 137287682.87       = 237287682.87
constexpr double SP_DEDUCTIONS_2021 = 480000000.0;
constexpr double SP_DEDUCTIONS_2022 = 263029123.408125;
constexpr double SP_DEDUCTIONS_2023 = 237287682.87;
// Net revenue = gross revenue - deductions:
constexpr double NET_REVENUE_2021 = -480000000.0;
constexpr double NET_REVENUE_2022 = 1154615427.966875;  // 1417644551.375 - 263029123.408125
constexpr double NET_REVENUE_2023 = 956518255.13;       // 1193805938 - 237287682.87
//
// Quarter walk, onshore (blockDeepwater 0). The production clock starts on 2022-01-01 (first
// production). A quarter's production year is 1 + the whole months from 2022-01-01 to the day
// after its last producing day, divided by 12: 3, 6 and 9 months (year 1) for the first three
// quarters of 2022, 12 months (year 2) for the fourth, 15, 18, 21 (year 2) and 24 months (year
// 3) in 2023. Onshore first thresholds of the table: year 1: 450, year 2: 350, year 3: 250;
// bands k = 1..5 begin at threshold + 0, 450, 900, 1350, 1800 with rates 0.10, 0.20, 0.30, 0.35,
// 0.40; deduction volume of band 1: its threshold, of band 2: t2 - (0.10/0.20) x (t2 - t1).
// Quarterly volume V = quarter days x rate x 6.28981 x 0.000158987:
//   2022: per day 9500 x 0.00099999802247 = 9.499981213465  -> Q1 854.998309, Q2 864.498290,
//         Q3 = Q4 873.998272
//   2023: per day 8000 x 0.00099999802247 = 7.99998417976   -> Q1 719.998576, Q2 727.998560,
//         Q3 = Q4 735.998545
// The balance B of each quarter is the running sum of the months' net revenue shares; a
// positive B is taxed and reset, a negative one is carried:
//   2021 Q1..Q4: B = -480000000 x 365/365 = -480000000 at the end of 2021, carried
//   2022 Q1: B = -480000000 + 90/365 x 1154615427.966875 = -480000000 + 284699694.567
//            = -195300305.433, carried (nothing due)
//   2022 Q2: B = -195300305.433 + 91/365 x 1154615427.966875 = -195300305.433 + 287863024.507
//            = 92562719.074; year 1, V 864.498 in band 1 (450..900): rate 0.10, deduction 450
//            deduction revenue 450 x 92562719.074 / 864.498290 = 48181961.774
//            tax base 92562719.074 - 48181961.774 = 44380757.300; payment 4438075.730
//   2022 Q3: B = 92/365 x 1154615427.966875 = 291026354.446; year 1, V 873.998 (< 900): band 1
//            deduction revenue 450 x 291026354.446 / 873.998272 = 149842240.827
//            tax base 141184113.620; payment 14118411.362
//   2022 Q4: B = 291026354.446; year 2, V 873.998 in band 2 (800..1250): rate 0.20,
//            deduction 800 - 0.5 x (800 - 350) = 575
//            deduction revenue 575 x 291026354.446 / 873.998272 = 191465085.501
//            tax base 99561268.946; payment 19912253.789
//   2023 Q1: B = 90/365 x 956518255.13 = 235853816.333; year 2, V 719.999 in band 1 (350..800),
//            deduction 350: deduction revenue 350 x 235853816.333 / 719.998576 = 114651387.444
//            tax base 121202428.889; payment 12120242.889
//   2023 Q2: B = 91/365 x 956518255.13 = 238474414.293; band 1: deduction revenue 114651387.444
//            tax base 123823026.848; payment 12382302.685
//   2023 Q3: B = 92/365 x 956518255.13 = 241095012.252; band 1: deduction revenue 114651387.444
//            tax base 126443624.808; payment 12644362.481
//   2023 Q4: B = 241095012.252; year 3, V 735.999 in band 2 (700..1150): rate 0.20,
//            deduction 700 - 0.5 x (700 - 250) = 475
//            deduction revenue 475 x 241095012.252 / 735.998545 = 155598311.531
//            tax base 85496700.721; payment 17099340.144
// Each taxed quarter is stored in the period that holds its last day; the year number and the
// rate of a period are those of its last taxed quarter.
constexpr double SP_VOLUME_2022 = 2612.4948337028745;            // 864.498290 + 873.998272 + 873.998272
constexpr double SP_VOLUME_2023 = 2919.9942256123995;            // 719.998576 + 727.998560 + 2 x 735.998545
constexpr double SP_BALANCE_2022 = 674615427.9668751;            // 92562719.074 + 2 x 291026354.446
constexpr double SP_BALANCE_2023 = 956518255.13;                 // the four quarters: all of 2023's net revenue
constexpr double SP_DEDUCTION_REVENUE_2022 = 389489288.101562;   // 48181961.774 + 149842240.827 + 191465085.501
constexpr double SP_DEDUCTION_REVENUE_2023 = 499552473.8639934;  // 3 x 114651387.444 + 155598311.531
constexpr double SP_TAX_BASE_2022 = 285126139.8653132;           // 44380757.300 + 141184113.620 + 99561268.946
constexpr double SP_TAX_BASE_2023 = 456965781.2660066;  // 121202428.889 + 123823026.848 + 126443624.808 + 85496700.721
constexpr double SP_PA_2022 = 38468740.88111465;        // 4438075.730 + 14118411.362 + 19912253.789
constexpr double SP_PA_2023 = 54246248.1986544;         // 12120242.889 + 12382302.685 + 12644362.481 + 17099340.144
// Petroleum tax payment = royalty + surface rental (no rates: 0) + special participation:
constexpr double PETROLEUM_TAX_PA_2022 = 180233196.01861465;  // 141764455.1375 + 38468740.881
constexpr double PETROLEUM_TAX_PA_2023 = 173626841.99865443;  // 119380593.8 + 54246248.199

// ---------------------------------------------------------------------------------------------
// Production-sharing block BP, project PB (the only project of field FB), bidding round R2
//
// Royalty: 15 % of the gross revenue (validity from 2010-06-30: whole periods).
constexpr double ROYALTY_PB_2022 = 59919874.965;  // 0.15 x 399465833.1
constexpr double ROYALTY_PB_2023 = 47935899.972;  // 0.15 x 319572666.48
// Recoverable costs per period:
//   2021  intangible 15000000 + tangible 5000000 (recovered when spent)              = 20000000
//   2022  fixed opex 20000000 + abandonment provision: the 10000000 spent in 2023
//         accrue per day from January 2022 (the month of the operation begin) to
//         2022-12-31, 365 x 10000000 / 365 = 10000000                                 = 30000000
//   2023  fixed opex                                                                   = 20000000
constexpr double COST_OIL_RECOGNISED_2021 = 20000000.0;
constexpr double COST_OIL_RECOGNISED_2022 = 30000000.0;
constexpr double COST_OIL_RECOGNISED_2023 = 20000000.0;
// Month walk. Recovery starts at S = the later of the commercial declaration (2021-09-01) and
// the first production (2022-01-01) = 2022-01-01, with the limit 0.5 x the month's gross revenue.
// Common rules in nominal terms: after each month the balance B is indexed by
// 1.04^(days/365.25): 1.003334340860 for 31 days, 1.003226608141 for 30, 1.003011177405 for 28.
//   2021, no recovery; B := (B + 20000000 x days/365) x index:
//     Jan  1698630.137 -> 1704293.949     Jul 11729695.680 -> 11768806.483
//     Feb  3238540.524 -> 3248292.344     Aug 13467436.620 -> 13512341.644
//     Mar  4946922.481 -> 4963417.207     Sep 15156177.261 -> 15205080.306
//     Apr  6607252.823 -> 6628571.839     Oct 16903710.443 -> 16960073.175
//     May  8327201.976 -> 8354967.706     Nov 18603908.792 -> 18663936.315
//     Jun  9998803.322 -> 10031065.543    Dec 20362566.452 -> 20430462.189
//   The balance of 2021 is the one before December's index: 20362566.452.
//   2022 Jan: R = 31/365 x 399465833.1 = 33927235.14; limit 0.5 x R = 16963617.57;
//             B = 20430462.189 + 31/365 x 30000000 (2547945.205) = 22978407.395 > limit:
//             recovered 16963617.57, B = 6014789.825 -> x 1.003334340860 = 6034845.184
//             profit oil 33927235.14 - 31/365 x 59919874.965 (5089085.271) - 16963617.57
//             = 11874532.299 > 0
//   2022 Feb: R = 28/365 x 399465833.1 = 30643954.32; limit 15321977.16;
//             B = 6034845.184 + 28/365 x 30000000 (2301369.863) = 8336215.047 <= limit:
//             recovered 8336215.047, B = 0
//   2022 Mar..Dec: each month's cost 30000000 x days/365 is below its limit and recovered whole:
//             306/365 x 30000000 = 25150684.932; B = 0 at the end of 2022
//   2023: each month's cost 20000000 x days/365 is recovered whole: 20000000; B = 0
constexpr double COST_OIL_BALANCE_2021 = 20362566.45213705;
constexpr double COST_OIL_RECOVERED_2022 = 50450517.548954874;  // 16963617.57 + 8336215.047 + 25150684.932
constexpr double COST_OIL_RECOVERED_2023 = 20000000.0;
// Profit oil: every producing month's profit oil is positive, so a period's profit oil is its
// gross revenue - royalty - recovered cost oil:
constexpr double PROFIT_OIL_2022 = 289095440.58604515;  // 399465833.1 - 59919874.965 - 50450517.549
constexpr double PROFIT_OIL_2023 = 251636766.508;       // 319572666.48 - 47935899.972 - 20000000
// Government share: R2 table, Brent 70 USD/bbl in the row 60..80; productivity per well
//   2022  3000 x 6.28981 / 4 = 4717.3575 bbl/d (column 4000..6000): 0.40 - 0.0852 = 0.3148
//   2023  2400 x 6.28981 / 4 = 3773.886 bbl/d (column 2000..4000):  0.40 - 0.2212 = 0.1788
constexpr double PRODUCTIVITY_2022 = 4717.3575;
constexpr double PRODUCTIVITY_2023 = 3773.886;
constexpr double GOVERNMENT_SHARE_RATE_2022 = 0.3148;
constexpr double GOVERNMENT_SHARE_RATE_2023 = 0.1788;
constexpr double PROFIT_OIL_GOVERNMENT_2022 = 91007244.696487;    // 0.3148 x 289095440.586
constexpr double PROFIT_OIL_GOVERNMENT_2023 = 44992653.85163039;  // 0.1788 x 251636766.508
// Petroleum tax payment = royalty + government profit oil:
constexpr double PETROLEUM_TAX_PB_2022 = 150927119.66148698;  // 59919874.965 + 91007244.696
constexpr double PETROLEUM_TAX_PB_2023 = 92928553.8236304;    // 47935899.972 + 44992653.852

// ---------------------------------------------------------------------------------------------
// Income tax (25 %) and social contribution (9 %) of the portfolio, with loss compensation.
// The projects are calculated in the order PA, PB; each pays the increase of the portfolio's
// tax that it causes.
//
// Deductions of PA per period (all items deductible):
//   2021  capex net cost 500000000 - 20000000                                         = 480000000
//   2022  opex 100000000 + R&D 14176445.514 + land-owner 7088222.757
//         + petroleum tax 180233196.019                                              = 301497864.289
//   2023  100000000 + 11938059.38 + 5969029.69 + 173626841.999                        = 291533931.069
// Deductions of PB per period:
//   2021  intangible 15000000                                                         = 15000000
//   2022  units-of-production depreciation of the tangible 5000000: from 2021 on the
//         share of 2022 in the remaining production, 3000 / (3000 + 2400), times 2.5
//         (periods from 2018), caps at 1, so 5000000 in 2022;
//         + opex 20000000 + petroleum tax 150927119.661                               = 175927119.661
//   2023  abandonment 10000000 (deducted when spent) + opex 20000000
//         + petroleum tax 92928553.824                                                = 122928553.824
// The signature bonus 100000000 of BC (signed 2021-03-15, period 2021) is deducted in
// proportion to the portfolio's volumetric production from 2021 on, as far as calculated:
//   after PA: 2022 21809916.175 / 40176161.375 = 19/35 -> 54285714.286; 2023 16/35 -> 45714285.714
//   after PB: 2022 (21809916.175 + 6887341.95) / 52573376.885 = 12500/22900 -> 54585152.838;
//             2023 10400/22900 -> 45414847.162
// Profit = direct revenue - deductions - bonus share. Loss compensation: a loss is carried;
// a later profit offsets at most 30 % of itself.
//
// After PA:
//   2021  profit 0 - 480000000 = -480000000: taxable 0, loss balance 480000000
//   2022  profit 1308594970.5 - 301497864.289 - 54285714.286 = 952811391.925
//         offset min(0.3 x 952811391.925 = 285843417.578, 480000000) = 285843417.578
//         taxable 666967974.348; balance 480000000 - 285843417.578 = 194156582.422
//   2023  profit 1101974712 - 291533931.069 - 45714285.714 = 764726495.217
//         offset min(229417948.565, 194156582.422) = 194156582.422; taxable 570569912.795;
//         balance 0
//   income tax   0.25 x 666967974.348 = 166741993.587;  0.25 x 570569912.795 = 142642478.199
//   social contr. 0.09 x 666967974.348 = 60027117.691;  0.09 x 570569912.795 = 51351292.152
constexpr double BONUS_BENEFIT_PA_2022 = 54285714.28571429;
constexpr double BONUS_BENEFIT_PA_2023 = 45714285.71428572;
constexpr double PROFIT_PA_2022 = 952811391.9250461;
constexpr double PROFIT_PA_2023 = 764726495.2170599;
constexpr double LOSS_OFFSET_PA_2022 = 285843417.5775138;
constexpr double LOSS_OFFSET_PA_2023 = 194156582.4224862;
constexpr double LOSS_BALANCE_PA_2022 = 194156582.4224862;
constexpr double TAXABLE_PA_2022 = 666967974.3475323;
constexpr double TAXABLE_PA_2023 = 570569912.7945737;
constexpr double INCOME_TAX_PA_2022 = 166741993.58688307;
constexpr double INCOME_TAX_PA_2023 = 142642478.19864342;
constexpr double SOCIAL_CONTRIBUTION_PA_2022 = 60027117.6912779;
constexpr double SOCIAL_CONTRIBUTION_PA_2023 = 51351292.151511624;
constexpr double INCOME_TAX_PAYMENT_PA_2022 = 226769111.27816096;  // 166741993.587 + 60027117.691
constexpr double INCOME_TAX_PAYMENT_PA_2023 = 193993770.35015506;  // 142642478.199 + 51351292.152
//
// After PB (the portfolio):
//   revenue 2022 1308594970.5 + 378803807.25 = 1687398777.75; 2023 1101974712 + 303043045.8
//           = 1405017757.8
//   deductions 2021 495000000; 2022 301497864.289 + 175927119.661 = 477424983.950;
//              2023 291533931.069 + 122928553.824 = 414462484.892
//   2021  profit -495000000: loss balance 495000000
//   2022  profit 1687398777.75 - 477424983.950 - 54585152.838 = 1155388640.961
//         offset 0.3 x 1155388640.961 = 346616592.288; taxable 808772048.673;
//         balance 495000000 - 346616592.288 = 148383407.712
//   2023  profit 1405017757.8 - 414462484.892 - 45414847.162 = 945140425.746
//         offset min(283542127.724, 148383407.712) = 148383407.712; taxable 796757018.034
//   income tax    0.25 x: 202193012.168 (2022), 199189254.509 (2023)
//   social contr. 0.09 x: 72789484.381 (2022), 71708131.623 (2023)
constexpr double BONUS_BENEFIT_PF_2022 = 54585152.83842795;
constexpr double BONUS_BENEFIT_PF_2023 = 45414847.161572054;
constexpr double PROFIT_PF_2021 = -495000000.0;
constexpr double PROFIT_PF_2022 = 1155388640.9608455;
constexpr double PROFIT_PF_2023 = 945140425.746143;
constexpr double LOSS_OFFSET_PF_2022 = 346616592.2882536;
constexpr double LOSS_OFFSET_PF_2023 = 148383407.7117464;
constexpr double LOSS_BALANCE_PF_2022 = 148383407.7117464;
constexpr double TAXABLE_PF_2022 = 808772048.6725919;
constexpr double TAXABLE_PF_2023 = 796757018.0343966;
constexpr double INCOME_TAX_PF_2022 = 202193012.16814798;
constexpr double INCOME_TAX_PF_2023 = 199189254.50859916;
constexpr double INCOME_TAX_PAYMENT_PF_2022 = 274982496.54868126;  // 202193012.168 + 72789484.381
constexpr double INCOME_TAX_PAYMENT_PF_2023 = 270897386.13169485;  // 199189254.509 + 71708131.623
// PB's increments = after PB - after PA:
constexpr double TAXABLE_INCREMENT_PB_2022 = 141804074.3250596;    // 808772048.673 - 666967974.348
constexpr double TAXABLE_INCREMENT_PB_2023 = 226187105.2398229;    // 796757018.034 - 570569912.795
constexpr double INCOME_TAX_PB_2022 = 35451018.58126491;           // 202193012.168 - 166741993.587
constexpr double INCOME_TAX_PB_2023 = 56546776.30995574;           // 199189254.509 - 142642478.199
constexpr double SOCIAL_CONTRIBUTION_PB_2022 = 12762366.68925536;  // 72789484.381 - 60027117.691
constexpr double SOCIAL_CONTRIBUTION_PB_2023 = 20356839.47158407;  // 71708131.623 - 51351292.152
constexpr double INCOME_TAX_PAYMENT_PB_2022 = 48213385.2705203;    // 35451018.581 + 12762366.689
constexpr double INCOME_TAX_PAYMENT_PB_2023 = 76903615.7815398;    // 56546776.310 + 20356839.472

// ---------------------------------------------------------------------------------------------
// Net cash flow, net present value and government take
//
// Net cash flow = revenue - investments + tax credit - opex - other expenses - petroleum tax
// - income tax:
//   PA 2021  -500000000 + 20000000                                                   = -480000000
//   PA 2022  1308594970.5 - 100000000 - (14176445.514 + 7088222.757) - 180233196.019
//            - 226769111.278                                                         = 780327994.933
//   PA 2023  1101974712 - 100000000 - (11938059.38 + 5969029.69) - 173626841.999
//            - 193993770.350                                                         = 616447010.581
//   PB 2021  -20000000
//   PB 2022  378803807.25 - 20000000 - 150927119.661 - 48213385.271                 = 159663302.318
//   PB 2023  303043045.8 - 10000000 - 20000000 - 92928553.824 - 76903615.782         = 103210876.195
// Block BC = PA - the signature bonus 100000000 in 2021; block BP = PB; portfolio = BC + BP.
constexpr double NET_CASHFLOW_PA_2022 = 780327994.9325994;
constexpr double NET_CASHFLOW_PA_2023 = 616447010.5811906;
constexpr double NET_CASHFLOW_PB_2022 = 159663302.31799272;
constexpr double NET_CASHFLOW_PB_2023 = 103210876.19482982;
constexpr double NET_CASHFLOW_TOTAL_PA = 916775005.51379;     // -480000000 + 780327994.933 + 616447010.581
constexpr double NET_CASHFLOW_TOTAL_PF = 1059649184.0266125;  // 916775005.514 - 100000000 + 242874178.513
// Net present value = sum of net cash flow x discount factor:
//   PA  -480000000 + 780327994.933 x 0.9091502167 + 616447010.581 x 0.8265541166
//       = -480000000 + 709435365.705 + 509526814.237                               = 738962179.942
//   BC  738962179.942 - 100000000                                                  = 638962179.942
//   PB  -20000000 + 159663302.318 x 0.9091502167 + 103210876.195 x 0.8265541166
//       = -20000000 + 145157925.904 + 85309374.593                                 = 210467300.497
//   PF  638962179.942 + 210467300.497                                              = 849429480.439
constexpr double NPV_PA = 738962179.9415255;
constexpr double NPV_BC = 638962179.9415255;
constexpr double NPV_PB = 210467300.49701154;
constexpr double NPV_PF = 849429480.4385371;
// Government take = sum(petroleum tax + income tax - tax credit) / sum(revenue - bonus
// - investments + residual value - opex - other expenses), each period discounted in the
// discounted indicator:
//   PA nominal     (-20000000 + 407002307.297 + 367620612.349) = 754622919.646
//                  / (-500000000 + 1187330302.230 + 984067622.930) = 1671397925.160
//   PA discounted  (-20000000 + 407002307.297 x 0.9091502167 + 367620612.349 x 0.8265541166)
//                  = 653884566.349 / (-500000000 + 1079461601.588 + 813385144.707) = 1392846746.295
//   BC nominal     754622919.646 / (1671397925.160 - 100000000)
//   BC discounted  653884566.349 / (1392846746.295 - 100000000)
//   PB nominal     (199140504.932 + 169832169.605) = 368972674.537
//                  / (-20000000 + 358803807.25 + 273043045.8) = 611846853.05
//   PB discounted  (181048633.216 + 140375478.912) = 321424112.128
//                  / (-20000000 + 326206559.122 + 225684853.502) = 531891412.624
//   PF nominal     (-20000000 + 606142812.230 + 537452781.954) = 1123595594.184
//                  / (-620000000 + 1546134109.480 + 1257110668.730) = 2183244778.210
//   PF discounted  (-20000000 + 551074869.101 + 444233809.382) = 975308678.483
//                  / (-620000000 + 1405668160.710 + 1039069998.209) = 1824738158.919
constexpr double GOVERNMENT_TAKE_PA = 0.45149207635496413;
constexpr double GOVERNMENT_TAKE_PA_DISCOUNTED = 0.46945909023557847;
constexpr double GOVERNMENT_TAKE_BC = 0.4802239506387598;
constexpr double GOVERNMENT_TAKE_BC_DISCOUNTED = 0.5057711350762453;
constexpr double GOVERNMENT_TAKE_PB = 0.603047433680312;
constexpr double GOVERNMENT_TAKE_PB_DISCOUNTED = 0.6043040073567533;
constexpr double GOVERNMENT_TAKE_PF = 0.5146448100539137;
constexpr double GOVERNMENT_TAKE_PF_DISCOUNTED = 0.5344924003005664;

}  // namespace

TEST_F(TwoBlockPortfolio, RevenuesUseTheReferenceAndMarketPricesWithoutExchange) {
    expectFigures(answer(), {
                                {"PA", CONCESSION, "oilGrossRevenue", Y2021, 0.0},
                                {"PA", CONCESSION, "oilGrossRevenue", Y2022, GROSS_PA_2022},
                                {"PA", CONCESSION, "oilGrossRevenue", Y2023, GROSS_PA_2023},
                                {"PA", REVENUE, "oilDirectRevenue", Y2022, DIRECT_PA_2022},
                                {"PA", REVENUE, "oilDirectRevenue", Y2023, DIRECT_PA_2023},
                                {"PB", SHARING, "oilGrossRevenue", Y2022, GROSS_PB_2022},
                                {"PB", SHARING, "oilGrossRevenue", Y2023, GROSS_PB_2023},
                                {"PB", REVENUE, "oilDirectRevenue", Y2022, DIRECT_PB_2022},
                                {"PB", REVENUE, "oilDirectRevenue", Y2023, DIRECT_PB_2023},
                                {"PF", REVENUE, "totalDirectRevenue", Y2022, DIRECT_PA_2022 + DIRECT_PB_2022},
                                {"PF", REVENUE, "totalDirectRevenue", Y2023, DIRECT_PA_2023 + DIRECT_PB_2023},
                            });
}

TEST_F(TwoBlockPortfolio, ConcessionChargesRoyaltyAndSpecialParticipationQuarterByQuarter) {
    expectFigures(answer(),
                  {
                      {"PA", CONCESSION, "incrementalGovernmentRoyaltyPayment", Y2021, 0.0},
                      {"PA", CONCESSION, "incrementalGovernmentRoyaltyPayment", Y2022, ROYALTY_PA_2022},
                      {"PA", CONCESSION, "incrementalGovernmentRoyaltyPayment", Y2023, ROYALTY_PA_2023},
                      {"PA", CONCESSION, "deductionGovernmentRoyaltyPayment", Y2022, ROYALTY_PA_2022},
                      {"PA", EXPENSE, "researchDevelopmentIncentive", Y2022, RESEARCH_PA_2022},
                      {"PA", EXPENSE, "researchDevelopmentIncentive", Y2023, RESEARCH_PA_2023},
                      {"PA", EXPENSE, "landSurfaceOwnerRoyalty", Y2022, LAND_OWNER_PA_2022},
                      {"PA", EXPENSE, "landSurfaceOwnerRoyalty", Y2023, LAND_OWNER_PA_2023},
                      {"PA", CONCESSION, "incrementalLandSurfaceRentalPayment", Y2022, 0.0},
                      {"PA", CONCESSION, "fieldDeductionSpecialParticipation", Y2021, SP_DEDUCTIONS_2021},
                      {"PA", CONCESSION, "fieldDeductionSpecialParticipation", Y2022, SP_DEDUCTIONS_2022},
                      {"PA", CONCESSION, "fieldDeductionSpecialParticipation", Y2023, SP_DEDUCTIONS_2023},
                      {"PA", CONCESSION, "fieldFiscalizedProductionNetRevenue", Y2021, NET_REVENUE_2021},
                      {"PA", CONCESSION, "fieldFiscalizedProductionNetRevenue", Y2022, NET_REVENUE_2022},
                      {"PA", CONCESSION, "fieldFiscalizedProductionNetRevenue", Y2023, NET_REVENUE_2023},
                      {"PA", CONCESSION, "fieldFiscalizedProductionVolumeMm3", Y2021, 0.0},
                      {"PA", CONCESSION, "fieldFiscalizedProductionVolumeMm3", Y2022, SP_VOLUME_2022},
                      {"PA", CONCESSION, "fieldFiscalizedProductionVolumeMm3", Y2023, SP_VOLUME_2023},
                      {"PA", CONCESSION, "fieldProductionYearNumber", Y2022, 2.0},
                      {"PA", CONCESSION, "fieldProductionYearNumber", Y2023, 3.0},
                      {"PA", CONCESSION, "fieldSpecialParticipationTaxRate", Y2022, 0.2},
                      {"PA", CONCESSION, "fieldSpecialParticipationTaxRate", Y2023, 0.2},
                      {"PA", CONCESSION, "fieldBalanceProductionNetRevenue", Y2022, SP_BALANCE_2022},
                      {"PA", CONCESSION, "fieldBalanceProductionNetRevenue", Y2023, SP_BALANCE_2023},
                      {"PA", CONCESSION, "fieldDeductionProductionNetRevenue", Y2022, SP_DEDUCTION_REVENUE_2022},
                      {"PA", CONCESSION, "fieldDeductionProductionNetRevenue", Y2023, SP_DEDUCTION_REVENUE_2023},
                      {"PA", CONCESSION, "fieldSpecialParticipationTaxBase", Y2022, SP_TAX_BASE_2022},
                      {"PA", CONCESSION, "fieldSpecialParticipationTaxBase", Y2023, SP_TAX_BASE_2023},
                      {"PA", CONCESSION, "fieldSpecialParticipationPayment", Y2021, 0.0},
                      {"PA", CONCESSION, "fieldSpecialParticipationPayment", Y2022, SP_PA_2022},
                      {"PA", CONCESSION, "fieldSpecialParticipationPayment", Y2023, SP_PA_2023},
                      {"PA", CONCESSION, "incrementalSpecialParticipationPayment", Y2022, SP_PA_2022},
                      {"PA", CONCESSION, "incrementalSpecialParticipationPayment", Y2023, SP_PA_2023},
                      {"PA", NOMINAL, "petroleumTaxPayment", Y2022, PETROLEUM_TAX_PA_2022},
                      {"PA", NOMINAL, "petroleumTaxPayment", Y2023, PETROLEUM_TAX_PA_2023},
                      // The block and the portfolio hold the only concession field's figures.
                      {"BC", CONCESSION, "incrementalSpecialParticipationPayment", Y2022, SP_PA_2022},
                      {"PF", CONCESSION, "incrementalSpecialParticipationPayment", Y2023, SP_PA_2023},
                      {"PF", CONCESSION, "incrementalGovernmentRoyaltyPayment", Y2023, ROYALTY_PA_2023},
                  });
}

TEST_F(TwoBlockPortfolio, ProductionSharingRecoversCostOilAndSharesProfitOilMonthByMonth) {
    expectFigures(answer(),
                  {
                      {"PB", SHARING, "incrementalGovernmentRoyaltyPayment", Y2022, ROYALTY_PB_2022},
                      {"PB", SHARING, "incrementalGovernmentRoyaltyPayment", Y2023, ROYALTY_PB_2023},
                      {"PB", SHARING, "fieldGovernmentRoyaltyPayment", Y2023, ROYALTY_PB_2023},
                      {"PB", SHARING, "recoveryInvestmentProductionPhase", Y2021, COST_OIL_RECOGNISED_2021},
                      {"PB", SHARING, "recoveryProvisioningAbandonmentPhase", Y2022, 10000000.0},
                      {"PB", SHARING, "recoveryProvisioningAbandonmentPhase", Y2023, 0.0},
                      {"PB", SHARING, "fieldCostOilExpenseRecognized", Y2021, COST_OIL_RECOGNISED_2021},
                      {"PB", SHARING, "fieldCostOilExpenseRecognized", Y2022, COST_OIL_RECOGNISED_2022},
                      {"PB", SHARING, "fieldCostOilExpenseRecognized", Y2023, COST_OIL_RECOGNISED_2023},
                      {"PB", SHARING, "fieldCostOilAccumulatedBalance", Y2021, COST_OIL_BALANCE_2021},
                      {"PB", SHARING, "fieldCostOilAccumulatedBalance", Y2022, 0.0},
                      {"PB", SHARING, "fieldCostOilAccumulatedBalance", Y2023, 0.0},
                      {"PB", SHARING, "fieldCostOilEffectivelyRecovered", Y2021, 0.0},
                      {"PB", SHARING, "fieldCostOilEffectivelyRecovered", Y2022, COST_OIL_RECOVERED_2022},
                      {"PB", SHARING, "fieldCostOilEffectivelyRecovered", Y2023, COST_OIL_RECOVERED_2023},
                      {"PB", SHARING, "fieldCostOilRecoveryPercentage", Y2021, 0.0},
                      {"PB", SHARING, "fieldCostOilRecoveryPercentage", Y2022, 0.5},
                      {"PB", SHARING, "fieldCostOilRecoveryPercentage", Y2023, 0.5},
                      {"PB", SHARING, "fieldAverageWellProductionBopd", Y2022, PRODUCTIVITY_2022},
                      {"PB", SHARING, "fieldAverageWellProductionBopd", Y2023, PRODUCTIVITY_2023},
                      {"PB", SHARING, "fieldProfitOilGovernmentPercentage", Y2022, GOVERNMENT_SHARE_RATE_2022},
                      {"PB", SHARING, "fieldProfitOilGovernmentPercentage", Y2023, GOVERNMENT_SHARE_RATE_2023},
                      {"PB", SHARING, "fieldProfitOilProducionSharing", Y2021, 0.0},
                      {"PB", SHARING, "fieldProfitOilProducionSharing", Y2022, PROFIT_OIL_2022},
                      {"PB", SHARING, "fieldProfitOilProducionSharing", Y2023, PROFIT_OIL_2023},
                      {"PB", SHARING, "fieldProfitOilGovernmentPayment", Y2022, PROFIT_OIL_GOVERNMENT_2022},
                      {"PB", SHARING, "fieldProfitOilGovernmentPayment", Y2023, PROFIT_OIL_GOVERNMENT_2023},
                      {"PB", SHARING, "incrementalProfitOilGovernmentPayment", Y2022, PROFIT_OIL_GOVERNMENT_2022},
                      {"PB", SHARING, "incrementalProfitOilGovernmentPayment", Y2023, PROFIT_OIL_GOVERNMENT_2023},
                      {"PB", NOMINAL, "petroleumTaxPayment", Y2022, PETROLEUM_TAX_PB_2022},
                      {"PB", NOMINAL, "petroleumTaxPayment", Y2023, PETROLEUM_TAX_PB_2023},
                      {"BP", SHARING, "incrementalProfitOilGovernmentPayment", Y2022, PROFIT_OIL_GOVERNMENT_2022},
                      {"PF", SHARING, "incrementalProfitOilGovernmentPayment", Y2023, PROFIT_OIL_GOVERNMENT_2023},
                      // The portfolio's petroleum tax is the sum of both blocks'.
                      {"PF", NOMINAL, "petroleumTaxPayment", Y2022, PETROLEUM_TAX_PA_2022 + PETROLEUM_TAX_PB_2022},
                      {"PF", NOMINAL, "petroleumTaxPayment", Y2023, PETROLEUM_TAX_PA_2023 + PETROLEUM_TAX_PB_2023},
                  });
}

TEST_F(TwoBlockPortfolio, IncomeTaxCarriesTheLossAndChargesEachProjectItsIncrement) {
    expectFigures(answer(),
                  {
                      // PA, the first project: the portfolio's figures as they stand after it.
                      {"PA", DIRECT_TAX, "deductionPetroleumTax", Y2022, PETROLEUM_TAX_PA_2022},
                      {"PA", DIRECT_TAX, "corporateSignatureBonusTaxBenefit", Y2021, 0.0},
                      {"PA", DIRECT_TAX, "corporateSignatureBonusTaxBenefit", Y2022, BONUS_BENEFIT_PA_2022},
                      {"PA", DIRECT_TAX, "corporateSignatureBonusTaxBenefit", Y2023, BONUS_BENEFIT_PA_2023},
                      {"PA", DIRECT_TAX, "corporateOperationalProfit", Y2021, -480000000.0},
                      {"PA", DIRECT_TAX, "corporateOperationalProfit", Y2022, PROFIT_PA_2022},
                      {"PA", DIRECT_TAX, "corporateOperationalProfit", Y2023, PROFIT_PA_2023},
                      {"PA", DIRECT_TAX, "corporateIncomeTaxLossCompensation", Y2022, LOSS_OFFSET_PA_2022},
                      {"PA", DIRECT_TAX, "corporateIncomeTaxLossCompensation", Y2023, LOSS_OFFSET_PA_2023},
                      {"PA", DIRECT_TAX, "corporateIncomeTaxLossBalance", Y2021, 480000000.0},
                      {"PA", DIRECT_TAX, "corporateIncomeTaxLossBalance", Y2022, LOSS_BALANCE_PA_2022},
                      {"PA", DIRECT_TAX, "corporateIncomeTaxLossBalance", Y2023, 0.0},
                      {"PA", DIRECT_TAX, "corporateIncomeTaxableProfit", Y2021, 0.0},
                      {"PA", DIRECT_TAX, "corporateIncomeTaxableProfit", Y2022, TAXABLE_PA_2022},
                      {"PA", DIRECT_TAX, "corporateIncomeTaxableProfit", Y2023, TAXABLE_PA_2023},
                      {"PA", DIRECT_TAX, "incrementalIncomeTaxableProfit", Y2022, TAXABLE_PA_2022},
                      {"PA", DIRECT_TAX, "incrementalIncomeTax", Y2022, INCOME_TAX_PA_2022},
                      {"PA", DIRECT_TAX, "incrementalIncomeTax", Y2023, INCOME_TAX_PA_2023},
                      {"PA", DIRECT_TAX, "incrementalSocialContributionTax", Y2022, SOCIAL_CONTRIBUTION_PA_2022},
                      {"PA", DIRECT_TAX, "incrementalSocialContributionTax", Y2023, SOCIAL_CONTRIBUTION_PA_2023},
                      {"PA", NOMINAL, "incomeTaxPayment", Y2021, 0.0},
                      {"PA", NOMINAL, "incomeTaxPayment", Y2022, INCOME_TAX_PAYMENT_PA_2022},
                      {"PA", NOMINAL, "incomeTaxPayment", Y2023, INCOME_TAX_PAYMENT_PA_2023},
                      // PB, the second project: the whole portfolio's figures, and PB's increments.
                      {"PB", DIRECT_TAX, "deductionTangibleDepreciationProductionPhase", Y2021, 0.0},
                      {"PB", DIRECT_TAX, "deductionTangibleDepreciationProductionPhase", Y2022, 5000000.0},
                      {"PB", DIRECT_TAX, "deductionInvestmentAbandonmentPhase", Y2023, 10000000.0},
                      {"PB", DIRECT_TAX, "deductionPetroleumTax", Y2023, PETROLEUM_TAX_PB_2023},
                      {"PB", DIRECT_TAX, "corporateSignatureBonusTaxBenefit", Y2022, BONUS_BENEFIT_PF_2022},
                      {"PB", DIRECT_TAX, "corporateSignatureBonusTaxBenefit", Y2023, BONUS_BENEFIT_PF_2023},
                      {"PB", DIRECT_TAX, "corporateOperationalProfit", Y2021, PROFIT_PF_2021},
                      {"PB", DIRECT_TAX, "corporateOperationalProfit", Y2022, PROFIT_PF_2022},
                      {"PB", DIRECT_TAX, "corporateOperationalProfit", Y2023, PROFIT_PF_2023},
                      {"PB", DIRECT_TAX, "corporateIncomeTaxLossCompensation", Y2022, LOSS_OFFSET_PF_2022},
                      {"PB", DIRECT_TAX, "corporateIncomeTaxLossCompensation", Y2023, LOSS_OFFSET_PF_2023},
                      {"PB", DIRECT_TAX, "corporateIncomeTaxLossBalance", Y2021, 495000000.0},
                      {"PB", DIRECT_TAX, "corporateIncomeTaxLossBalance", Y2022, LOSS_BALANCE_PF_2022},
                      {"PB", DIRECT_TAX, "corporateIncomeTaxLossBalance", Y2023, 0.0},
                      {"PB", DIRECT_TAX, "corporateIncomeTaxableProfit", Y2022, TAXABLE_PF_2022},
                      {"PB", DIRECT_TAX, "corporateIncomeTaxableProfit", Y2023, TAXABLE_PF_2023},
                      {"PB", DIRECT_TAX, "incrementalIncomeTaxableProfit", Y2022, TAXABLE_INCREMENT_PB_2022},
                      {"PB", DIRECT_TAX, "incrementalIncomeTaxableProfit", Y2023, TAXABLE_INCREMENT_PB_2023},
                      {"PB", DIRECT_TAX, "incrementalIncomeTax", Y2022, INCOME_TAX_PB_2022},
                      {"PB", DIRECT_TAX, "incrementalIncomeTax", Y2023, INCOME_TAX_PB_2023},
                      {"PB", DIRECT_TAX, "incrementalSocialContributionTax", Y2022, SOCIAL_CONTRIBUTION_PB_2022},
                      {"PB", DIRECT_TAX, "incrementalSocialContributionTax", Y2023, SOCIAL_CONTRIBUTION_PB_2023},
                      {"PB", NOMINAL, "incomeTaxPayment", Y2022, INCOME_TAX_PAYMENT_PB_2022},
                      {"PB", NOMINAL, "incomeTaxPayment", Y2023, INCOME_TAX_PAYMENT_PB_2023},
                      // The portfolio: the increments add up to its tax; its corporate series are the last
                      // project's.
                      {"PF", DIRECT_TAX, "incrementalIncomeTax", Y2022, INCOME_TAX_PF_2022},
                      {"PF", DIRECT_TAX, "incrementalIncomeTax", Y2023, INCOME_TAX_PF_2023},
                      {"PF", DIRECT_TAX, "corporateIncomeTaxLossBalance", Y2022, LOSS_BALANCE_PF_2022},
                      {"PF", NOMINAL, "incomeTaxPayment", Y2022, INCOME_TAX_PAYMENT_PF_2022},
                      {"PF", NOMINAL, "incomeTaxPayment", Y2023, INCOME_TAX_PAYMENT_PF_2023},
                      {"PF", NOMINAL_TOTALS, "incomeTaxPayment", INDICATOR,
                       INCOME_TAX_PAYMENT_PF_2022 + INCOME_TAX_PAYMENT_PF_2023},
                  });
}

TEST_F(TwoBlockPortfolio, NetPresentValueAndGovernmentTakeOfEveryLevel) {
    expectFigures(answer(), {
                                {"PA", NOMINAL, "netCashflow", Y2021, -480000000.0},
                                {"PA", NOMINAL, "netCashflow", Y2022, NET_CASHFLOW_PA_2022},
                                {"PA", NOMINAL, "netCashflow", Y2023, NET_CASHFLOW_PA_2023},
                                {"PB", NOMINAL, "netCashflow", Y2021, -20000000.0},
                                {"PB", NOMINAL, "netCashflow", Y2022, NET_CASHFLOW_PB_2022},
                                {"PB", NOMINAL, "netCashflow", Y2023, NET_CASHFLOW_PB_2023},
                                {"BC", NOMINAL, "netCashflow", Y2021, -580000000.0},
                                {"PF", NOMINAL, "netCashflow", Y2021, -600000000.0},
                                {"PA", NOMINAL_TOTALS, "netCashflow", INDICATOR, NET_CASHFLOW_TOTAL_PA},
                                {"PF", NOMINAL_TOTALS, "netCashflow", INDICATOR, NET_CASHFLOW_TOTAL_PF},
                                {"PA", DISCOUNTED_TOTALS, "netPresentValue", INDICATOR, NPV_PA},
                                {"FA", DISCOUNTED_TOTALS, "netPresentValue", INDICATOR, NPV_PA},
                                {"BC", DISCOUNTED_TOTALS, "netPresentValue", INDICATOR, NPV_BC},
                                {"PB", DISCOUNTED_TOTALS, "netPresentValue", INDICATOR, NPV_PB},
                                {"FB", DISCOUNTED_TOTALS, "netPresentValue", INDICATOR, NPV_PB},
                                {"BP", DISCOUNTED_TOTALS, "netPresentValue", INDICATOR, NPV_PB},
                                {"PF", DISCOUNTED_TOTALS, "netPresentValue", INDICATOR, NPV_PF},
                                {"PA", NOMINAL_TOTALS, "governmentTake", INDICATOR, GOVERNMENT_TAKE_PA},
                                {"PA", DISCOUNTED_TOTALS, "governmentTake", INDICATOR, GOVERNMENT_TAKE_PA_DISCOUNTED},
                                {"BC", NOMINAL_TOTALS, "governmentTake", INDICATOR, GOVERNMENT_TAKE_BC},
                                {"BC", DISCOUNTED_TOTALS, "governmentTake", INDICATOR, GOVERNMENT_TAKE_BC_DISCOUNTED},
                                {"PB", NOMINAL_TOTALS, "governmentTake", INDICATOR, GOVERNMENT_TAKE_PB},
                                {"PB", DISCOUNTED_TOTALS, "governmentTake", INDICATOR, GOVERNMENT_TAKE_PB_DISCOUNTED},
                                {"BP", NOMINAL_TOTALS, "governmentTake", INDICATOR, GOVERNMENT_TAKE_PB},
                                {"PF", NOMINAL_TOTALS, "governmentTake", INDICATOR, GOVERNMENT_TAKE_PF},
                                {"PF", DISCOUNTED_TOTALS, "governmentTake", INDICATOR, GOVERNMENT_TAKE_PF_DISCOUNTED},
                            });
}

TEST(TwoBlockPortfolioEntryPoints, TextFileEntryPointAnswersTheSameBytes) {
    const TRun byString = runAnsiC(readFile(fixturePath()));
    ASSERT_EQ(byString.status, 0) << byString.answer;
    const std::string output = tempPath("answer.xml");
    std::remove(output.c_str());
    ASSERT_EQ(executeEconomicAnalysisByTextFile(fixturePath().c_str(), output.c_str()), 0);
    const std::string byFile = readFile(output);
    std::remove(output.c_str());
    EXPECT_EQ(byFile.size(), byString.answer.size());
    EXPECT_TRUE(byFile == byString.answer) << "the file answer differs from the string answer";
}

TEST(TwoBlockPortfolioEntryPoints, TwoRunsAnswerIdenticalBytes) {
    const std::string input = readFile(fixturePath());
    const TRun first = runAnsiC(input);
    const TRun second = runAnsiC(input);
    ASSERT_EQ(first.status, 0) << first.answer;
    ASSERT_EQ(second.status, 0) << second.answer;
    EXPECT_EQ(first.answer.size(), second.answer.size());
    EXPECT_TRUE(first.answer == second.answer) << "two runs of the same input answer different bytes";
}
