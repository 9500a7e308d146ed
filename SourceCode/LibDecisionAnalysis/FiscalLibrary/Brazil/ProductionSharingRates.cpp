#include "ProductionSharingRates.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>

#include "LibFoundation/XmlCore/Exception.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\FiscalLibrary\\Brazil\\ProductionSharingRates";
const TErrorSite WRONG_BIDDING_ROUND_CODE{77, nullptr};
const TErrorSite WRONG_ROWS_OR_COLUMNS{117, nullptr};

constexpr double LARGEST_FINITE = std::numeric_limits<double>::max();

// Bounds of the government's share of profit oil once the offered percentage is applied,
// and the share held by the forced cells of a round's low-price, low-productivity corner.
constexpr double SHARE_FLOOR = 0.01;
constexpr double SHARE_CAP = 1.0;
constexpr double FORCED_SHARE = 0.01;

// Axes of a round's grid: count bins from 0, the first up to firstUpper, then step wide,
// the last up to the largest finite double.
struct TAxis {
    std::size_t count;
    double firstUpper;
    double step;
};
struct TRoundAxes {
    TAxis price;         // US dollars per barrel
    TAxis productivity;  // barrels per day per producing well
};
constexpr TRoundAxes R1_AXES{{7, 60.0, 20.0}, {12, 4000.0, 2000.0}};
constexpr TRoundAxes R2_TO_R5_AXES{{9, 20.0, 20.0}, {13, 2000.0, 2000.0}};
// "R6", "ECO1", "ECO2", "OPP1", "OPP2": price bins [5i, 5i + 5) up to 200 and above,
// productivity bins [500j, 500j + 500) up to 50,000 and above.
constexpr TRoundAxes GRID_AXES{{41, 5.0, 5.0}, {101, 500.0, 500.0}};
constexpr std::size_t GRID_ROWS = 41;
constexpr std::size_t GRID_COLUMNS = 101;
constexpr double GRID_PRICE_STEP = 5.0;
constexpr double GRID_PRODUCTIVITY_STEP = 500.0;

// First bidding round ("R1"): adjustments to the offered percentage by price (rows: 0-60,
// 60-80, ..., 140-160, 160 and above) and productivity (columns: 0-4000, 4000-6000, ...,
// 22000-24000, 24000 and above).
constexpr double R1_ADJUSTMENTS[7][12] = {
    {-0.3172, -0.1585, -0.0962, -0.0633, -0.0426, -0.0256, -0.0148, -0.0086, -0.0029, 0.0023, 0.0069, 0.0111},
    {-0.2645, -0.1285, -0.0751, -0.0470, -0.0292, -0.0146, -0.0054, 0.0000, 0.0048, 0.0092, 0.0132, 0.0168},
    {-0.1944, -0.0886, -0.0471, -0.0252, -0.0114, 0.0000, 0.0071, 0.0113, 0.0151, 0.0185, 0.0216, 0.0244},
    {-0.1498, -0.0632, -0.0292, -0.0113, 0.0000, 0.0093, 0.0151, 0.0186, 0.0217, 0.0245, 0.0270, 0.0293},
    {-0.1189, -0.0456, -0.0169, -0.0017, 0.0079, 0.0157, 0.0207, 0.0236, 0.0262, 0.0286, 0.0307, 0.0326},
    {-0.0962, -0.0327, -0.0078, 0.0053, 0.0136, 0.0204, 0.0247, 0.0272, 0.0295, 0.0316, 0.0334, 0.0351},
    {-0.0594, -0.0118, 0.0069, 0.0168, 0.0230, 0.0281, 0.0313, 0.0332, 0.0349, 0.0365, 0.0373, 0.0391},
};

// Second to fifth bidding rounds ("R2" to "R5"): adjustments by price (rows: 0-20, 20-40,
// ..., 140-160, 160 and above) and productivity (columns: 0-2000, 2000-4000, ...,
// 22000-24000, 24000 and above).
constexpr double R2_TO_R5_ADJUSTMENTS[9][13] = {
    {0.0100, -0.5496, -0.2712, -0.1624, -0.1064, -0.0681, -0.0410, -0.0219, -0.0105, 0.0016, 0.0087, 0.0189, 0.0236},
    {-0.9749, -0.3818, -0.1756, -0.0951, -0.0544, -0.0251, -0.0063, 0.0079, 0.0165, 0.0266, 0.0309, 0.0390, 0.0417},
    {-0.7531, -0.2837, -0.1196, -0.0558, -0.0240, 0.0000, 0.0140, 0.0253, 0.0323, 0.0411, 0.0439, 0.0508, 0.0522},
    {-0.6174, -0.2212, -0.0852, -0.0318, -0.0036, 0.0141, 0.0287, 0.0379, 0.0433, 0.0482, 0.0526, 0.0566, 0.0602},
    {-0.4592, -0.1510, -0.0453, -0.0037, 0.0182, 0.0320, 0.0433, 0.0505, 0.0547, 0.0585, 0.0619, 0.0650, 0.0678},
    {-0.3585, -0.1064, -0.0199, 0.0141, 0.0320, 0.0434, 0.0526, 0.0585, 0.0619, 0.0650, 0.0678, 0.0703, 0.0726},
    {-0.2888, -0.0755, -0.0023, 0.0265, 0.0416, 0.0512, 0.0591, 0.0640, 0.0669, 0.0695, 0.0719, 0.0741, 0.0760},
    {-0.2377, -0.0528, 0.0106, 0.0356, 0.0487, 0.0570, 0.0638, 0.0681, 0.0706, 0.0729, 0.0749, 0.0768, 0.0785},
    {-0.1547, -0.0160, 0.0316, 0.0503, 0.0601, 0.0664, 0.0714, 0.0747, 0.0766, 0.0783, 0.0798, 0.0807, 0.0825},
};

// The adjustment curve of the later rounds' grids,
//   F(P, Q) = -(a - b P) exp(-(c + P) Q / d),
// P the price in US dollars per barrel, Q the productivity in barrels per day per well.
struct TAdjustmentCurve {
    double a;
    double b;
    double c;
    double d;
};
constexpr TAdjustmentCurve ADJUSTMENT_CURVE{1.3927, 0.00666, 175.0, 1.0e6};
// Grid cells hold the curve rounded to six decimal places.
constexpr double DECIMAL_SCALE = 1.0e6;

// Sixth bidding round ("R6"): the curve raised by this level (the share tends to the
// offered percentage plus the level at high productivity).
constexpr double R6_LEVEL = 0.13519;
// First round of the revised economic terms ("ECO1"): the "R6" grid lowered by this amount.
constexpr double ECO1_LOWERING = 0.0847991;

// Reference points (price, productivity) at which a grid's adjustment is 0.
struct TReferencePoint {
    double price;
    double productivity;
};
// Second round of the revised economic terms ("ECO2"): the first reference point, and the
// second one used by the cells in which the first would give less than -0.14.
constexpr TReferencePoint ECO2_REFERENCE{45.0, 14000.0};
constexpr TReferencePoint ECO2_SECOND_REFERENCE{75.0, 11500.0};
// The "ECO2" cells that take the second reference point: in rows 0 to 36 the productivity
// bins 0 up to the bin given here (-1: none), exactly the cells whose adjustment to the
// first reference point lies below -0.14 (428 cells).
constexpr int ECO2_SECOND_REFERENCE_LAST_BIN[GRID_ROWS] = {22, 21, 20, 20, 19, 18, 17, 17, 16, 15, 15, 14, 14, 13,
                                                           12, 12, 11, 11, 10, 10, 9,  9,  8,  8,  7,  7,  6,  6,
                                                           5,  5,  4,  3,  3,  2,  1,  1,  0,  -1, -1, -1, -1};

// Open-acreage rounds ("OPP1", "OPP2"): the reference point, and the nine cells whose
// published values depart from the curve.
constexpr TReferencePoint OPP_REFERENCE{45.0, 9500.0};
struct TCellValue {
    std::size_t row;
    std::size_t column;
    double adjustment;
};
constexpr TCellValue OPP_PUBLISHED_CELLS[] = {
    {3, 12, -0.218272}, {9, 30, 0.094377},  {10, 18, -0.004634}, {18, 10, -0.015671}, {21, 94, 0.135187},
    {33, 10, 0.081513}, {33, 12, 0.096933}, {34, 35, 0.134563},  {40, 55, 0.135183},
};

// Forced corners: row i holds FORCED_SHARE in its first FORCED_*[i] cells, whatever the
// offered percentage.
constexpr std::size_t R2_TO_R5_FORCED[] = {1};
// "R6": the cells whose adjustment lies below -1.
constexpr std::size_t R6_FORCED[] = {3, 3, 2, 2, 2, 1, 1, 1};
// "ECO1", "ECO2": the cells whose "ECO2" adjustment lies below -1.
constexpr std::size_t ECO_FORCED[] = {4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 1};
// "OPP1", "OPP2": the "R6" corner and cell (8, 0).
constexpr std::size_t OPP_FORCED[] = {3, 3, 2, 2, 2, 1, 1, 1, 1};

template <std::size_t N>
bool isForced(const std::size_t (&corner)[N], std::size_t row, std::size_t column) {
    return row < N && column < corner[row];
}

template <std::size_t N>
void forceCorner(std::vector<std::vector<double>>& rows, const std::size_t (&corner)[N]) {
    for (std::size_t i = 0; i < N && i < rows.size(); ++i) {
        for (std::size_t j = 0; j < corner[i] && j < rows[i].size(); ++j) {
            rows[i][j] = FORCED_SHARE;
        }
    }
}

template <std::size_t R, std::size_t C>
void appendTabulatedRows(std::vector<std::vector<double>>& rows, const double (&table)[R][C]) {
    for (std::size_t i = 0; i < R; ++i) {
        rows.emplace_back(table[i], table[i] + C);
    }
}

double adjustmentCurve(double price, double productivity) {
    const TAdjustmentCurve& f = ADJUSTMENT_CURVE;
    return -(f.a - f.b * price) * std::exp(-(f.c + price) * productivity / f.d);
}

double curveAt(const TReferencePoint& point) { return adjustmentCurve(point.price, point.productivity); }

double roundToSixDecimals(double value) { return std::round(value * DECIMAL_SCALE) / DECIMAL_SCALE; }

// Appends the rows of a formula-built grid: cell(i, j) is FORCED_SHARE in the forced corner,
// otherwise the rounded value of adjustment(F(5i, 500j), i, j).
template <std::size_t N, class Adjustment>
void appendCurveRows(std::vector<std::vector<double>>& rows, const std::size_t (&corner)[N], Adjustment adjustment) {
    for (std::size_t i = 0; i < GRID_ROWS; ++i) {
        std::vector<double> row(GRID_COLUMNS, 0.0);
        const double price = GRID_PRICE_STEP * static_cast<double>(i);
        for (std::size_t j = 0; j < GRID_COLUMNS; ++j) {
            if (isForced(corner, i, j)) {
                row[j] = FORCED_SHARE;
            } else {
                const double curve = adjustmentCurve(price, GRID_PRODUCTIVITY_STEP * static_cast<double>(j));
                row[j] = roundToSixDecimals(adjustment(curve, i, j));
            }
        }
        rows.push_back(std::move(row));
    }
}

void addBins(std::vector<TProductionSharingRates::TBin>& bins, std::size_t count, double lower, double upper,
             double step) {
    for (std::size_t k = 0; k < count; ++k) {
        const double binLower = k == 0 ? lower : bins.back().second;
        double binUpper = k == 0 ? upper : binLower + step;
        if (k + 1 == count) {
            binUpper = LARGEST_FINITE;
        }
        bins.emplace_back(binLower, binUpper);
    }
}

// The first bin with lower <= x < upper, or bins.size().
std::size_t findBin(const std::vector<TProductionSharingRates::TBin>& bins, double x) {
    for (std::size_t k = 0; k < bins.size(); ++k) {
        if (bins[k].first <= x && x < bins[k].second) {
            return k;
        }
    }
    return bins.size();
}
}  // namespace

void TProductionSharingRates::build(const std::string& biddingRoundCode, double offeredPercentage) {
    const std::string& code = biddingRoundCode;
    const TRoundAxes* pAxes = nullptr;
    void (TProductionSharingRates::*builder)(double) = nullptr;
    if (code == "R1") {
        pAxes = &R1_AXES;
        builder = &TProductionSharingRates::buildR1Table;
    } else if (code == "R2" || code == "R3" || code == "R4" || code == "R5") {
        pAxes = &R2_TO_R5_AXES;
        builder = &TProductionSharingRates::buildR2ToR5Table;
    } else if (code == "R6") {
        pAxes = &GRID_AXES;
        builder = &TProductionSharingRates::buildR6Table;
    } else if (code == "ECO1") {
        pAxes = &GRID_AXES;
        builder = &TProductionSharingRates::buildEco1Table;
    } else if (code == "ECO2") {
        pAxes = &GRID_AXES;
        builder = &TProductionSharingRates::buildEco2Table;
    } else if (code == "OPP1" || code == "OPP2") {
        pAxes = &GRID_AXES;
        builder = &TProductionSharingRates::buildOppTable;
    } else {
        std::ostringstream message;
        writeWrongBiddingRoundCode(message) << code;
        throw TException(message.str(), SOURCE_FILE, WRONG_BIDDING_ROUND_CODE);
    }
    addPriceBins(pAxes->price.count, 0.0, pAxes->price.firstUpper, pAxes->price.step);
    addProductivityBins(pAxes->productivity.count, 0.0, pAxes->productivity.firstUpper, pAxes->productivity.step);
    (this->*builder)(offeredPercentage);
}

double TProductionSharingRates::getRate(double oilPrice, double wellProductivity) const {
    if (oilPrice <= 0.0 || wellProductivity <= 0.0) {
        return 0.0;
    }
    const std::size_t i = findBin(m_priceBins, oilPrice);
    const std::size_t j = findBin(m_productivityBins, wellProductivity);
    if (i >= m_priceBins.size() || j >= m_productivityBins.size() || i >= m_rows.size() || j >= m_rows[i].size()) {
        std::ostringstream message;
        writeWrongRowsOrColumns(message);
        throw TException(message.str(), SOURCE_FILE, WRONG_ROWS_OR_COLUMNS);
    }
    return m_rows[i][j];
}

void TProductionSharingRates::addPriceBins(std::size_t count, double lower, double upper, double step) {
    addBins(m_priceBins, count, lower, upper, step);
}

void TProductionSharingRates::addProductivityBins(std::size_t count, double lower, double upper, double step) {
    addBins(m_productivityBins, count, lower, upper, step);
}

void TProductionSharingRates::buildR1Table(double offeredPercentage) {
    appendTabulatedRows(m_rows, R1_ADJUSTMENTS);
    applyOfferedPercentage(offeredPercentage);
}

void TProductionSharingRates::buildR2ToR5Table(double offeredPercentage) {
    appendTabulatedRows(m_rows, R2_TO_R5_ADJUSTMENTS);
    applyOfferedPercentage(offeredPercentage);
    forceCorner(m_rows, R2_TO_R5_FORCED);
}

void TProductionSharingRates::buildR6Table(double offeredPercentage) {
    appendCurveRows(m_rows, R6_FORCED, [](double curve, std::size_t, std::size_t) { return R6_LEVEL + curve; });
    applyOfferedPercentage(offeredPercentage);
    forceCorner(m_rows, R6_FORCED);
}

void TProductionSharingRates::buildEco1Table(double offeredPercentage) {
    appendCurveRows(m_rows, ECO_FORCED,
                    [](double curve, std::size_t, std::size_t) { return R6_LEVEL + curve - ECO1_LOWERING; });
    applyOfferedPercentage(offeredPercentage);
    forceCorner(m_rows, ECO_FORCED);
}

void TProductionSharingRates::buildEco2Table(double offeredPercentage) {
    const double firstReference = curveAt(ECO2_REFERENCE);
    const double secondReference = curveAt(ECO2_SECOND_REFERENCE);
    appendCurveRows(m_rows, ECO_FORCED, [&](double curve, std::size_t i, std::size_t j) {
        const bool secondReferenceCell = static_cast<int>(j) <= ECO2_SECOND_REFERENCE_LAST_BIN[i];
        return curve - (secondReferenceCell ? secondReference : firstReference);
    });
    applyOfferedPercentage(offeredPercentage);
    forceCorner(m_rows, ECO_FORCED);
}

void TProductionSharingRates::buildOppTable(double offeredPercentage) {
    const double reference = curveAt(OPP_REFERENCE);
    const std::size_t firstRow = m_rows.size();
    appendCurveRows(m_rows, OPP_FORCED, [&](double curve, std::size_t, std::size_t) { return curve - reference; });
    for (const TCellValue& cell : OPP_PUBLISHED_CELLS) {
        m_rows[firstRow + cell.row][cell.column] = cell.adjustment;
    }
    applyOfferedPercentage(offeredPercentage);
    forceCorner(m_rows, OPP_FORCED);
}

void TProductionSharingRates::applyOfferedPercentage(double offeredPercentage) {
    for (std::vector<double>& row : m_rows) {
        for (double& cell : row) {
            double share = offeredPercentage + cell;
            if (share < SHARE_FLOOR) {
                share = SHARE_FLOOR;
            }
            if (share > SHARE_CAP) {
                share = SHARE_CAP;
            }
            cell = share;
        }
    }
}

std::ostream& TProductionSharingRates::writeWrongBiddingRoundCode(std::ostream& out) {
    out << "wrong bidding round code: ";
    return out;
}

std::ostream& TProductionSharingRates::writeWrongRowsOrColumns(std::ostream& out) {
    out << "wrong number of rows or columns";
    return out;
}

}  // namespace Brazil
}  // namespace Kestrava
