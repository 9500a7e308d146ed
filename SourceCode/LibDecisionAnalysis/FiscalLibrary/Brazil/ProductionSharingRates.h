#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace Kestrava {
namespace Brazil {

// The government's share of profit oil of a production-sharing contract, by oil price
// (rows, US dollars per barrel) and average production per producing well (columns,
// barrels per day). Each bidding round has a grid of adjustments a(i, j) around the
// percentage p offered in the bid; the share held in a cell is
//   share(i, j) = min(1.0, max(0.01, p + a(i, j)))   (a NaN sum stays NaN),
// except the forced cells of the round's low-price, low-productivity corner, which hold
// 0.01. The formula-built grids use the adjustment curve
//   F(P, Q) = -(1.3927 - 0.00666 P) exp(-(175 + P) Q / 1,000,000)
// at the lower edges P = 5i, Q = 500j of their cells, rounded to six decimal places:
//   "R6":   F + 0.13519;  "ECO1": F + 0.13519 - 0.0847991;
//   "ECO2": F - F(45, 14000), or F - F(75, 11500) in its second-reference cells;
//   "OPP1", "OPP2": F - F(45, 9500), nine cells excepted.
// "R1" and "R2" to "R5" have tabulated adjustments. A bin covers lower <= x < upper; the
// last bin of an axis reaches the largest finite double.
class TProductionSharingRates {
public:
    using TBin = std::pair<double, double>;  // (lower, upper)

    // Builds the grid of the bidding round code (compared exactly) around the offered
    // percentage; any other code throws TException "wrong bidding round code: " + code.
    void build(const std::string& biddingRoundCode, double offeredPercentage);
    // The share for an oil price and a well productivity: 0.0 when either is 0 or less;
    // TException "wrong number of rows or columns" when a value lies in no bin (NaN, not
    // below the largest finite double) or the grid does not match its bins.
    double getRate(double oilPrice, double wellProductivity) const;

    // Append count bins: the first [lower, upper), each next one step wide from the
    // previous upper edge, the last one up to the largest finite double.
    void addPriceBins(std::size_t count, double lower, double upper, double step);
    void addProductivityBins(std::size_t count, double lower, double upper, double step);

    // Grid builders: append the round's rows, apply the offered percentage, force the corner.
    void buildR1Table(double offeredPercentage);
    void buildR2ToR5Table(double offeredPercentage);
    void buildR6Table(double offeredPercentage);
    void buildEco1Table(double offeredPercentage);
    void buildEco2Table(double offeredPercentage);
    void buildOppTable(double offeredPercentage);
    // Every cell := min(1.0, max(0.01, offeredPercentage + cell)); a NaN stays NaN.
    void applyOfferedPercentage(double offeredPercentage);

    static std::ostream& writeWrongBiddingRoundCode(std::ostream& out);
    static std::ostream& writeWrongRowsOrColumns(std::ostream& out);

    const std::vector<TBin>& getProductivityBins() const { return m_productivityBins; }
    const std::vector<TBin>& getPriceBins() const { return m_priceBins; }
    const std::vector<std::vector<double>>& getRows() const { return m_rows; }

private:
    std::vector<TBin> m_productivityBins;
    std::vector<TBin> m_priceBins;
    std::vector<std::vector<double>> m_rows;
};

}  // namespace Brazil
}  // namespace Kestrava
