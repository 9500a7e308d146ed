/*
 * Builds the share grid of each bidding round code for an offered percentage and checks its bins,
 * its cells and the errors it raises. A share is the offered percentage plus the cell's
 * adjustment, held between 0.01 and 1, except in a corner of low prices and productivities that
 * most rounds force to 0.01. The tests mostly go through built() and then read by price and
 * productivity with getRate() or by cell with getRows(). Expected adjustments are either written
 * out or worked out again by curve(). The grid has to be built before a lookup, which otherwise
 * ends in an exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "FiscalTestSupport.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ProductionSharingRates.h"

using Kestrava::TException;
using Kestrava::Brazil::TProductionSharingRates;
using KestravaTest::exceptionOf;
using KestravaTest::isClose;

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();
const double LARGEST = std::numeric_limits<double>::max();
// Errors are compared down to the source path and line number they carry, so these expectations
// also have to change when the values reported by the class do.
const char* const SOURCE = "SourceCode\\LibDecisionAnalysis\\FiscalLibrary\\Brazil\\ProductionSharingRates";

TProductionSharingRates built(const std::string& code, double offeredPercentage) {
    TProductionSharingRates rates;
    rates.build(code, offeredPercentage);
    return rates;
}

// The cell of the grid rounds at price bin i and productivity bin j, read through getRate at the bins'
// lower edges (bin 0 read just above 0, since 0 itself gives a share of 0).
double gridCell(const TProductionSharingRates& rates, int i, int j) {
    // The edges are those of the 41 x 101 grids, with steps of 5 and 500: cell (9, 19) is read at
    // 45 and 9500. The indices do not fit the coarser bins of R1 to R5.
    return rates.getRate(i == 0 ? 1.0 : 5.0 * i, j == 0 ? 1.0 : 500.0 * j);
}

// The adjustment curve F(P, Q) = -(1.3927 - 0.00666 P) exp(-(175 + P) Q / 1e6), worked out here
// independently of the table builder.
double curve(double price, double productivity) {
    // At price 0 and productivity 1500 this is -1.3927 exp(-0.2625), about -1.071162; adding
    // 0.13519 gives the -0.935972 expected of R6 in cell (0, 3). The factor in brackets is still
    // 0.0607 at price 200, the last row's edge, so the curve is negative over the whole grid and
    // rises towards 0 with productivity.
    return -(1.3927 - 0.00666 * price) * std::exp(-(175.0 + price) * productivity / 1.0e6);
}

double rounded(double value) { return std::round(value * 1.0e6) / 1.0e6; }

void expectBins(const std::vector<TProductionSharingRates::TBin>& bins, std::size_t count, double firstUpper,
                double step) {
    ASSERT_EQ(bins.size(), count);
    EXPECT_EQ(bins[0], std::make_pair(0.0, firstUpper));
    // Checks the inner bins only, since the first and last have edges of their own. With 7 bins, a
    // first upper edge of 60 and a step of 20, bin 1 is 60 to 80 and the last one starts at 60 +
    // 20 * 5 = 160.
    for (std::size_t k = 1; k + 1 < count; ++k) {
        EXPECT_EQ(bins[k], std::make_pair(firstUpper + step * (k - 1), firstUpper + step * k)) << k;
    }
    EXPECT_EQ(bins.back(), std::make_pair(firstUpper + step * (count - 2), LARGEST));
}

// One expected cell of a 41 x 101 grid: its zero-based price row and productivity column, and the
// amount added to the offered percentage there.
struct TellingCell {
    int row;
    int column;
    double adjustment;
};

// Reads adjustments back through an offered percentage that keeps p + adjustment inside [0.01, 1].
void expectAdjustments(const std::string& code, const std::vector<TellingCell>& cells, double tolerance = 1e-12) {
    const TProductionSharingRates high = built(code, 0.99);
    const TProductionSharingRates middle = built(code, 0.5);
    for (const TellingCell& c : cells) {
        SCOPED_TRACE(testing::Message() << code << " (" << c.row << ", " << c.column << ")");
        // A strongly negative adjustment is read at 0.99, the others at 0.5, so that neither limit
        // hides it: -0.976009 leaves 0.013991 at 0.99 but would be floored at 0.5, while 0.135190
        // leaves 0.635190 at 0.5 but would be capped at 0.99.
        const bool low = c.adjustment < -0.4;
        const double p = low ? 0.99 : 0.5;
        const double share = gridCell(low ? high : middle, c.row, c.column);
        EXPECT_NEAR(share, p + c.adjustment, tolerance);
    }
}
}  // namespace

TEST(ProductionSharingRates, BinsOfEveryRound) {
    const TProductionSharingRates r1 = built("R1", 0.4);
    expectBins(r1.getPriceBins(), 7, 60.0, 20.0);
    expectBins(r1.getProductivityBins(), 12, 4000.0, 2000.0);
    EXPECT_EQ(r1.getRows().size(), 7u);
    EXPECT_EQ(r1.getRows()[0].size(), 12u);
    for (const char* code : {"R2", "R3", "R4", "R5"}) {
        SCOPED_TRACE(code);
        const TProductionSharingRates rates = built(code, 0.4);
        expectBins(rates.getPriceBins(), 9, 20.0, 20.0);
        expectBins(rates.getProductivityBins(), 13, 2000.0, 2000.0);
        EXPECT_EQ(rates.getRows().size(), 9u);
        EXPECT_EQ(rates.getRows()[8].size(), 13u);
    }
    for (const char* code : {"R6", "ECO1", "ECO2", "OPP1", "OPP2"}) {
        SCOPED_TRACE(code);
        const TProductionSharingRates rates = built(code, 0.4);
        expectBins(rates.getPriceBins(), 41, 5.0, 5.0);
        expectBins(rates.getProductivityBins(), 101, 500.0, 500.0);
        ASSERT_EQ(rates.getRows().size(), 41u);
        for (const std::vector<double>& row : rates.getRows()) {
            EXPECT_EQ(row.size(), 101u);
            for (double share : row) {
                EXPECT_GE(share, 0.01);
                EXPECT_LE(share, 1.0);
            }
        }
    }
}

TEST(ProductionSharingRates, FirstRoundSharesAroundTheOfferedPercentage) {
    struct Case {
        double offered, price, productivity, share;
    };
    // The adjustment is zero in row 3 (prices 100 to 120) and column 4 (productivities 10000 to
    // 12000), so the offered percentage comes back unchanged there. A value on an edge belongs to
    // the bin above it.
    const Case cases[] = {
        {0.4, 110.0, 11000.0, 0.4},           // adjustment 0.0000
        {0.4, 30.0, 1000.0, 0.4 - 0.3172},    // 0.0828
        {0.4, 200.0, 30000.0, 0.4 + 0.0391},  // 0.4391
        {0.1, 30.0, 1000.0, 0.01},            // 0.1 - 0.3172 is below the floor
        {0.99, 200.0, 30000.0, 1.0},          // 1.0291 is capped
        {0.4, 60.0, 1000.0, 0.4 - 0.2645},    // exactly 60 is the second row
        {0.4, 159.99, 1000.0, 0.4 - 0.0962},  // the sixth row
        {0.4, 160.0, 1000.0, 0.4 - 0.0594},   // exactly 160 is the last row
        {0.4, 30.0, 4000.0, 0.4 - 0.1585},    // exactly 4000 is the second column
        {0.4, 30.0, 24000.0, 0.4 + 0.0111},   // exactly 24000 is the last column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offered << " " << c.price << " " << c.productivity);
        EXPECT_DOUBLE_EQ(built("R1", c.offered).getRate(c.price, c.productivity), c.share);
    }
}

TEST(ProductionSharingRates, SecondToFifthRoundsForceTheirCornerCell) {
    // Even 1.5, which would be capped at 1 in an ordinary cell, must leave the corner at 0.01, so
    // the cell is set regardless of the sum and not merely floored.
    for (double offered : {0.0, 0.5, 0.9, 1.5}) {
        SCOPED_TRACE(offered);
        const TProductionSharingRates rates = built("R3", offered);
        EXPECT_EQ(rates.getRate(10.0, 1000.0), 0.01);  // cell (0, 0)
    }
    // Cell (0, 1), price below 20 and productivity 2000 to 4000, follows the table: 0.9 - 0.5496.
    EXPECT_DOUBLE_EQ(built("R2", 0.9).getRate(19.99, 2000.0), 0.9 - 0.5496);
    EXPECT_DOUBLE_EQ(built("R5", 0.95).getRate(160.0, 24000.0), 1.0);  // 0.95 + 0.0825 capped
    EXPECT_DOUBLE_EQ(built("R4", 0.3).getRate(45.0, 11000.0), 0.3);    // adjustment 0.0000
}

TEST(ProductionSharingRates, ZeroOrNegativeArgumentsGiveNoShareAndOthersOutsideTheBinsFail) {
    const TProductionSharingRates rates = built("ECO2", 0.5);
    EXPECT_EQ(rates.getRate(0.0, 10000.0), 0.0);
    EXPECT_EQ(rates.getRate(-1.0, 10000.0), 0.0);
    EXPECT_EQ(rates.getRate(100.0, 0.0), 0.0);
    EXPECT_EQ(rates.getRate(100.0, -5.0), 0.0);
    // A productivity that is not positive decides the result even when the price is not a number,
    // so this rule has to take effect before a failed bin search raises its error.
    EXPECT_EQ(rates.getRate(NaN, -5.0), 0.0);
    // A bin does not hold its upper edge, so the largest double, the upper edge of the last bin,
    // lies in no bin and fails as infinity does. A value of 1e300 still falls in the last bin, as
    // the grid edge test shows.
    for (const auto& arguments : {std::make_pair(NaN, 1000.0), std::make_pair(100.0, NaN), std::make_pair(INF, 1000.0),
                                  std::make_pair(LARGEST, 1000.0), std::make_pair(100.0, LARGEST)}) {
        SCOPED_TRACE(testing::Message() << arguments.first << " " << arguments.second);
        const TException e = exceptionOf([&] { rates.getRate(arguments.first, arguments.second); });
        EXPECT_EQ(e.getMessage(), "wrong number of rows or columns");
        EXPECT_EQ(e.getSourceFile(), SOURCE);
        EXPECT_EQ(e.getLineNumber(), 117);
        EXPECT_EQ(e.getCondition(), "");
    }
}

TEST(ProductionSharingRates, GridEdgesOfTheLaterRounds) {
    // The OPP grid around 0.99: cells compared with the curve worked out here (reference F(45, 9500)).
    const TProductionSharingRates rates = built("OPP1", 0.5);
    const double reference = curve(45.0, 9500.0);
    struct Case {
        double price, productivity;
        int row, column;
    };
    const Case cases[] = {
        {200.0, 50000.0, 40, 100}, {199.99, 50000.0, 39, 100}, {199.99, 499.99, 39, 0},
        {200.0, 499.99, 40, 0},    {45.0, 9500.0, 9, 19},      {1e300, 1e300, 40, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " " << c.productivity);
        // The curve is taken at the lower edges of the cell, not at the arguments: a price of
        // 199.99 lies in row 39 and uses 195. The reference is -1.093 exp(-2.09), about -0.13519,
        // which is why high cells approach 0.13519.
        const double adjustment = rounded(curve(5.0 * c.row, 500.0 * c.column) - reference);
        EXPECT_NEAR(rates.getRate(c.price, c.productivity), std::min(1.0, std::max(0.01, 0.5 + adjustment)), 1e-12);
    }
    EXPECT_EQ(rates.getRate(45.0, 9500.0), 0.5);  // the reference cell holds exactly 0
}

TEST(ProductionSharingRates, SixthRoundAndFirstRevisedRoundFollowTheirRules) {
    // R6: 0.13519 - (1.3927 - 0.0333 i) exp(-(0.0875 + 0.0025 i) j) to six decimals. (20, 10) is
    // -0.04854853..., close to half a unit: either neighbour is right.
    expectAdjustments("R6", {{0, 3, -0.935972},
                             {0, 100, 0.134969},
                             {10, 0, -0.924510},
                             {20, 0, -0.591510},
                             {30, 50, 0.135073},
                             {40, 0, 0.074490},
                             {40, 100, 0.135190}});
    // The tolerance is just over one unit of the sixth decimal, so -0.048549 and -0.048547 pass as
    // well, with a little room for floating-point error.
    expectAdjustments("R6", {{20, 10, -0.048548}}, 1.0000001e-6);
    // ECO1: the R6 adjustments lowered by 0.0847991.
    expectAdjustments("ECO1", {{11, 0, -0.976009},
                               {20, 0, -0.676309},
                               {20, 10, -0.133348},
                               {30, 50, 0.050274},
                               {40, 0, -0.010309},
                               {40, 100, 0.050391}});
}

TEST(ProductionSharingRates, SecondRevisedRoundUsesItsSecondReferenceBelowMinusFourteenHundredths) {
    // Cells (36, 0) and (37, 0) lie on either side of the switch. The first has -0.1939 + 0.050233
    // = -0.143667, below -0.14, so the second reference applies and gives -0.1939 + 0.050391 =
    // -0.143509. The second has -0.1606 + 0.050233 = -0.110367 and keeps the first reference.
    expectAdjustments("ECO2", {{0, 4, -0.931028},
                               {0, 100, 0.050013},
                               {8, 1, -0.961113},
                               {11, 0, -0.976009},
                               {20, 0, -0.676309},
                               {20, 9, -0.160431},
                               {20, 10, -0.133505},
                               {36, 0, -0.143509},
                               {37, 0, -0.110367},
                               {40, 0, -0.010467},
                               {40, 100, 0.050233},
                               {9, 28, 0.0}});
    // Every cell outside the forced corner: the first reference F(45, 14000), or the second F(75, 11500)
    // where the first gives less than -0.14; 428 such cells.
    const TProductionSharingRates rates = built("ECO2", 0.99);
    const double first = curve(45.0, 14000.0);
    const double second = curve(75.0, 11500.0);
    int secondReferenceCells = 0;
    for (int i = 0; i < 41; ++i) {
        for (int j = 0; j < 101; ++j) {
            const double raw = curve(5.0 * i, 500.0 * j) - first;
            // Counted before the corner is skipped, so the total of 428 takes in the corner cells
            // too, as their values below -1 are also below -0.14.
            secondReferenceCells += raw < -0.14 ? 1 : 0;
            if (raw < -1.0) {
                continue;  // the forced corner
            }
            const double adjustment = rounded(raw < -0.14 ? curve(5.0 * i, 500.0 * j) - second : raw);
            EXPECT_NEAR(rates.getRows()[i][j], std::min(1.0, std::max(0.01, 0.99 + adjustment)), 1e-12)
                << i << ", " << j;
        }
    }
    EXPECT_EQ(secondReferenceCells, 428);
}

TEST(ProductionSharingRates, OpenAcreageRoundsShareOneGridWithNinePublishedCells) {
    // The first four cells lie just outside the forced corner, whose rows 0, 2 and 8 hold 3, 2 and
    // 1 cells and which ends at row 8. They show that the neighbours of forced cells still follow
    // the curve.
    expectAdjustments("OPP2", {{0, 3, -0.935972},
                               {2, 2, -0.966937},
                               {9, 0, -0.957810},
                               {8, 1, -0.876314},
                               {20, 0, -0.591510},
                               {25, 50, 0.134880},
                               {40, 0, 0.074490},
                               {40, 100, 0.135190},
                               {9, 19, 0.0},
                               // the published cells
                               {3, 12, -0.218272},
                               {9, 30, 0.094377},
                               {10, 18, -0.004634},
                               {18, 10, -0.015671},
                               {21, 94, 0.135187},
                               {33, 10, 0.081513},
                               {33, 12, 0.096933},
                               {34, 35, 0.134563},
                               {40, 55, 0.135183}});
    EXPECT_EQ(built("OPP1", 0.3).getRows(), built("OPP2", 0.3).getRows());
    EXPECT_NE(built("OPP1", 0.3).getRows(), built("ECO2", 0.3).getRows());
    EXPECT_EQ(built("OPP1", 1.0).getRate(200.0, 50000.0), 1.0);  // 1.13519 capped
}

TEST(ProductionSharingRates, ForcedCornersHoldTheFloorWhateverTheOfferedPercentage) {
    // Cells forced to 0.01, as the number of leading cells of each row.
    struct Corner {
        const char* code;
        std::vector<int> rowLengths;
    };
    const Corner corners[] = {
        {"R6", {3, 3, 2, 2, 2, 1, 1, 1}},
        {"ECO1", {4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 1}},
        {"ECO2", {4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 1}},
        {"OPP1", {3, 3, 2, 2, 2, 1, 1, 1, 1}},
    };
    for (const Corner& corner : corners) {
        // The three percentages separate a forced cell from a floored one: at 0.0 and 0.5 a corner
        // cell could reach 0.01 through the floor, but at 2.5 an ordinary cell is capped at 1, so
        // only forcing explains 0.01.
        for (double offered : {0.0, 0.5, 2.5}) {
            SCOPED_TRACE(testing::Message() << corner.code << " " << offered);
            const TProductionSharingRates rates = built(corner.code, offered);
            int forced = 0;
            for (int i = 0; i < 41; ++i) {
                for (int j = 0; j < 101; ++j) {
                    const bool inCorner = i < static_cast<int>(corner.rowLengths.size()) && j < corner.rowLengths[i];
                    if (inCorner) {
                        ++forced;
                        EXPECT_EQ(rates.getRows()[i][j], 0.01) << i << ", " << j;
                    } else if (offered == 2.5) {
                        // No adjustment lies below -1.4: every other cell is capped at 1.
                        EXPECT_EQ(rates.getRows()[i][j], 1.0) << i << ", " << j;
                    }
                }
            }
            // These are the sums of the row lengths above: 15 for R6, 16 for OPP1 and 23 for both
            // ECO rounds. The code is compared as a std::string because comparing two character
            // pointers would compare addresses.
            EXPECT_EQ(forced, corner.code == std::string("R6") ? 15 : corner.code == std::string("OPP1") ? 16 : 23);
        }
    }
    // The ECO corner is exactly the cells whose ECO2 adjustment lies below -1.
    int belowMinusOne = 0;
    for (int i = 0; i < 41; ++i) {
        for (int j = 0; j < 101; ++j) {
            belowMinusOne += curve(5.0 * i, 500.0 * j) - curve(45.0, 14000.0) < -1.0 ? 1 : 0;
        }
    }
    EXPECT_EQ(belowMinusOne, 23);
}

TEST(ProductionSharingRates, OfferedPercentageIsClampedAndANotANumberStaysOne) {
    EXPECT_EQ(built("ECO2", 0.5).getRate(45.0, 14000.0), 0.5);
    EXPECT_NEAR(built("ECO2", 0.5).getRate(200.0, 50000.0), 0.550233, 1e-12);
    EXPECT_EQ(built("ECO2", 0.5).getRate(1.0, 2000.0), 0.01);  // (0, 4): 0.5 - 0.931028 below the floor
    EXPECT_EQ(built("ECO2", 0.0).getRate(45.0, 14000.0), 0.01);
    // R1 has no forced cell, so a percentage that is not a number must come through the limits
    // unchanged in the whole grid, instead of turning into 0.01 or 1.
    const TProductionSharingRates r1 = built("R1", NaN);
    for (const std::vector<double>& row : r1.getRows()) {
        for (double share : row) {
            EXPECT_TRUE(std::isnan(share));
        }
    }
    // Forced cells are set after the pass.
    const TProductionSharingRates opp = built("OPP1", NaN);
    EXPECT_EQ(opp.getRows()[8][0], 0.01);
    EXPECT_TRUE(std::isnan(opp.getRows()[8][1]));
}

TEST(ProductionSharingRates, UnknownRoundCodeIsRejectedBeforeAnythingIsAdded) {
    // Codes must match exactly: lower case, a trailing space, a prefix without its number and an
    // empty code are all refused. Each code gets a fresh object, so the empty bins and rows
    // checked below show that the refusal left nothing behind.
    for (const char* code : {"r2", "R7", "ECO3", "OPP", "", "R1 "}) {
        SCOPED_TRACE(code);
        TProductionSharingRates rates;
        const TException e = exceptionOf([&] { rates.build(code, 0.4); });
        EXPECT_EQ(e.getMessage(), std::string("wrong bidding round code: ") + code);
        EXPECT_EQ(e.getSourceFile(), SOURCE);
        EXPECT_EQ(e.getLineNumber(), 77);
        EXPECT_EQ(e.getCondition(), "");
        EXPECT_TRUE(rates.getPriceBins().empty());
        EXPECT_TRUE(rates.getProductivityBins().empty());
        EXPECT_TRUE(rates.getRows().empty());
    }
}

TEST(ProductionSharingRates, AGridThatDoesNotMatchItsBinsFailsInsteadOfReadingOutside) {
    const auto expectRowsOrColumnsError = [](const TProductionSharingRates& rates, double price, double productivity) {
        const TException e = exceptionOf([&] { rates.getRate(price, productivity); });
        EXPECT_EQ(e.getMessage(), "wrong number of rows or columns");
        EXPECT_EQ(e.getLineNumber(), 117);
    };
    // Never built.
    expectRowsOrColumnsError(TProductionSharingRates(), 50.0, 1000.0);
    // Bins but no grid.
    TProductionSharingRates binsOnly;
    // These are the bins of the later rounds, added without a grid. Building the R1 table
    // afterwards fills in rows without replacing the bins, which is how bins and grid come to
    // differ in size.
    binsOnly.addPriceBins(41, 0.0, 5.0, 5.0);
    binsOnly.addProductivityBins(101, 0.0, 500.0, 500.0);
    expectRowsOrColumnsError(binsOnly, 50.0, 1000.0);
    // The first-round grid (7 x 12) on the 41 x 101 bins: inside it reads, beyond it fails.
    binsOnly.buildR1Table(0.4);
    EXPECT_DOUBLE_EQ(binsOnly.getRate(1.0, 1.0), 0.4 - 0.3172);
    expectRowsOrColumnsError(binsOnly, 150.0, 1000.0);  // price bin 30 of 7 rows
    expectRowsOrColumnsError(binsOnly, 1.0, 30000.0);   // productivity bin 60 of 12 columns
}

TEST(ProductionSharingRates, AddedBinsContinueFromThePreviousUpperEdge) {
    TProductionSharingRates rates;
    // The arguments are the number of bins, the first bin's lower and upper edges, and the width
    // of the bins after it. The last bin ignores its width and reaches to the largest double: 17
    // to 19 becomes 17 to LARGEST.
    rates.addPriceBins(3, 10.0, 15.0, 2.0);
    EXPECT_EQ(rates.getPriceBins(), (std::vector<TProductionSharingRates::TBin>{{10, 15}, {15, 17}, {17, LARGEST}}));
    // A single bin is both first and last, so the open upper end wins over the 100 given as its
    // upper edge, and the step of 50 has no effect.
    rates.addProductivityBins(1, 0.0, 100.0, 50.0);
    EXPECT_EQ(rates.getProductivityBins(), (std::vector<TProductionSharingRates::TBin>{{0, LARGEST}}));
}
