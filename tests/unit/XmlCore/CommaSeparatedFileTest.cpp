/*
 * Follows comma-separated text from a temporary file into rows of strings, then from rows of
 * strings into a matrix of doubles, and last through the conversion of single cells. The two
 * halves are tested apart: the matrix tests pass their string tables directly and read no file.
 * Expected failures are compared by exception type and exact message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "ErrorText.h"
#include "LibFoundation/XmlCore/CommaSeparatedFile.h"
#include "LibFoundation/XmlCore/DoubleMatrix.h"
#include "TemporaryFile.h"
#include "XmlLayerSupport.h"

using namespace Kestrava;
using KestravaTest::errorText;

namespace {

// Entries start at -1.0, a value no test table holds, so a cell the fill did not reach stays
// recognisable.
TDoubleMatrix matrixOf(std::size_t rows, std::size_t columns) {
    TDoubleMatrix matrix;
    matrix.resizeRows(rows, TMathVector(columns, -1.0));
    return matrix;
}
}  // namespace

TEST(CommaSeparatedFile, LinesAreSplitAtEveryComma) {
    const KestravaTest::TTemporaryFile file("kestrava-csv-test.csv", "1,2,3\n\n4,,5,\n, x ,\"q\"");
    TTextRows rows{{"stale"}};
    readCommaSeparatedFile(file.path(), rows);
    // An empty line is a row with no cells, while the comma that ends "4,,5," adds no fourth cell.
    // Spaces and quotes stay in the cell.
    const TTextRows expected{{"1", "2", "3"}, {}, {"4", "", "5"}, {"", " x ", "\"q\""}};
    EXPECT_EQ(rows, expected);
}

TEST(CommaSeparatedFile, WindowsLineEndsReadAsLinuxOnes) {
    // One carriage return per line is dropped; a second one is text.
    const KestravaTest::TTemporaryFile file("kestrava-csv-test.csv", "70,71.5,72\r\n1,,\r\n\r\na\r\r\n");
    TTextRows rows;
    readCommaSeparatedFile(file.path(), rows);
    const TTextRows expected{{"70", "71.5", "72"}, {"1", ""}, {}, {"a\r"}};
    EXPECT_EQ(rows, expected);
}

TEST(CommaSeparatedFile, FileThatCannotBeOpenedGivesNoRows) {
    // The stale row must go even though nothing can be read.
    TTextRows rows{{"stale"}};
    readCommaSeparatedFile(testing::TempDir() + "no-such-folder/none.csv", rows);
    EXPECT_TRUE(rows.empty());
    readCommaSeparatedFile("", rows);
    EXPECT_TRUE(rows.empty());
}

TEST(CommaSeparatedFile, MatrixKeepsItsShapeAndIgnoresSurplusText) {
    TDoubleMatrix matrix = matrixOf(2, 2);
    // The matrix's own 2 by 2 shape drives the fill, so the third cell and third row are ignored.
    matrix.assignFromStrings({{"1", "2", "extra"}, {" 3.5", "4e1x"}, {"surplus", "row"}});
    EXPECT_EQ(matrix.size(), 2u);
    EXPECT_EQ(matrix.getRow(0), TMathVector({1.0, 2.0}));
    EXPECT_EQ(matrix.getRow(1), TMathVector({3.5, 40.0}));

    TDoubleMatrix none;
    // With no rows to fill, "x" is not converted; otherwise it would throw.
    none.assignFromStrings({{"x"}});
    EXPECT_TRUE(none.empty());
}

TEST(CommaSeparatedFile, MatrixFillStopsAtTheFirstMissingCellOrRow) {
    TDoubleMatrix matrix = matrixOf(2, 3);
    EXPECT_EQ(errorText<std::out_of_range>([&] {
                  matrix.assignFromStrings({{"1", "2", "3"}, {"4", "5"}});
              }),
              "out of range in class TMathVector");
    // Cells are stored as they are converted, so a failed fill leaves its earlier writes: 4 and 5
    // are in, the third entry is still -1.
    EXPECT_EQ(matrix.getRow(0), TMathVector({1.0, 2.0, 3.0}));
    EXPECT_EQ(matrix.getRow(1), TMathVector({4.0, 5.0, -1.0}));

    TDoubleMatrix tall = matrixOf(3, 1);
    EXPECT_EQ(errorText<std::out_of_range>([&] {
                  tall.assignFromStrings({{"1"}, {"2"}});
              }),
              "out of range in class TDoubleMatrix");
    EXPECT_EQ(tall.getRow(1), TMathVector({2.0}));
    EXPECT_EQ(errorText<std::out_of_range>([&] { tall.getRow(3); }), "out of range in class TDoubleMatrix");
    EXPECT_EQ(errorText<std::invalid_argument>([&] {
                  tall.assignFromStrings({{"1"}, {"x"}, {"3"}});
              }),
              "invalid stod argument");
}

TEST(CommaSeparatedFile, MatrixResizeKeepsExistingRows) {
    TDoubleMatrix matrix;
    matrix.resizeRows(2, TMathVector({1.0, 2.0}));
    matrix.getRow(1)[0] = 9.0;
    // The given vector fills added rows only, and its length may differ from that of the existing
    // rows.
    matrix.resizeRows(3, TMathVector({5.0}));
    EXPECT_EQ(matrix.getRow(1), TMathVector({9.0, 2.0}));
    EXPECT_EQ(matrix.getRow(2), TMathVector({5.0}));
    matrix.resizeRows(1, TMathVector());
    EXPECT_EQ(matrix.size(), 1u);
    EXPECT_EQ(matrix.getRow(0), TMathVector({1.0, 2.0}));
}

TEST(CommaSeparatedFile, CellsReadAsTheLongestLeadingNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* cell;
        double value;
    };
    // An incomplete tail is given back, not rejected: "1e+" reads as 1, "0x" as the 0 before the
    // x, and "infinit" as "inf". The hexadecimal 0x1.8p1 is 1.5 times 2, so 3.
    const Case cases[] = {
        {" 7.5x", 7.5},
        {"\t-2.5e3\r", -2500.0},
        {"+.5", 0.5},
        {"1.", 1.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"2E-1;", 0.2},
        {"0x1.8p1", 3.0},
        {"0x", 0.0},
        {"0xg", 0.0},
        {"1,5", 1.0},
        {"inf", inf},
        {"-Infinity", -inf},
        {"infinit", inf},
        {"007", 7.0},
        {"1e308", 1e308},
        {"2.2250738585072014e-308", 2.2250738585072014e-308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(TDoubleMatrix::toDouble(c.cell), c.value);
    }
    EXPECT_TRUE(std::isnan(TDoubleMatrix::toDouble("nan(abc)x")));
    EXPECT_TRUE(std::signbit(TDoubleMatrix::toDouble("-NaN")));

    // The last cell starts with a UTF-8 no-break space, which is not skipped as white space. Its
    // literal is split because the hex escape would otherwise swallow the 1.
    for (const char* cell : {"", " ", "x", ".", "-", "+e5", ".e1",
                             "\xc2\xa0"
                             "1"}) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(errorText<std::invalid_argument>([&] { TDoubleMatrix::toDouble(cell); }), "invalid stod argument");
    }
    // Underflow is an error as well: 1e-310 fits a double only as a subnormal and is refused,
    // whereas the smallest normal value above is accepted.
    for (const char* cell : {"1e999", "-1e400", "1e-400", "1e-310", "0x1p-1070"}) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(errorText<std::out_of_range>([&] { TDoubleMatrix::toDouble(cell); }), "stod argument out of range");
    }
}

TEST(CommaSeparatedFile, CellsDoNotDependOnTheProcessLocale) {
    const KestravaTest::TCommaDecimalLocale comma;
    // A conversion that took the comma as decimal sign would stop at the point and return 1234.
    EXPECT_EQ(TDoubleMatrix::toDouble("1234.5"), 1234.5);
    EXPECT_EQ(TDoubleMatrix::toDouble("1.234,5"), 1.234);
}
