/*
 * Simulates one capped random price path per scenario in a table with a row per scenario and a
 * column per period. reset has to run first, since it puts the deterministic prices into the rows
 * and generatePaths takes its starting price from there. generatePaths then works in two passes
 * over the same cells: shocks are written period by period, and afterwards each row is walked in
 * time order, turning shocks into prices.
 */
#include "BrentOilPriceBrownianMotion.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "../ScenarioTable.h"
#include "LibFoundation/XmlCore/Sampling.h"
#include "LibFramework/FrameworkDocument.h"
#include "LibProbabilisticAnalysis/ProbabilisticContext.h"

namespace Kestrava {

namespace {

constexpr double DAYS_PER_YEAR = 365.25;

// Entry t of a row, bounds-checked: a row shorter than the timeline is an error, never a
// read or write past its end.
double& entryOf(TMathVector& row, std::size_t t) {
    if (t >= row.size()) {
        throw std::out_of_range("invalid vector subscript");
    }
    return row[t];
}

// Years of period t: (last day - first day + 1) / 365.25.
double yearsOf(const std::vector<TDatePeriod>& periods, std::size_t t) {
    if (t >= periods.size()) {
        throw std::out_of_range("invalid vector subscript");
    }
    return static_cast<double>(periods[t].length().days()) / DAYS_PER_YEAR;
}

}  // namespace

TBrentOilPriceBrownianMotion::TBrentOilPriceBrownianMotion(TXmlDocument* pOwnerDocument, const std::string& name)
    : TBrentOilPriceUncertainty(pOwnerDocument, name),
      driftRate("driftRate"),
      volatility("volatility"),
      maximumPriceLimit("maximumPriceLimit") {}

TBrentOilPriceBrownianMotion::~TBrentOilPriceBrownianMotion() = default;

void TBrentOilPriceBrownianMotion::reset() {
    resetProperty(driftRate);
    resetProperty(volatility);
    resetProperty(maximumPriceLimit);
    sizeScenarioTable(*this, m_scenarioTable);
}

void TBrentOilPriceBrownianMotion::update() { generatePaths(); }

TMathVector TBrentOilPriceBrownianMotion::getStochasticSimulation(std::size_t scenarioIndex) {
    return m_scenarioTable.getRow(scenarioIndex);
}

void TBrentOilPriceBrownianMotion::generatePaths() {
    TProbabilisticContext& context = *getContext<TProbabilisticContext>();
    const std::vector<TDatePeriod>& periods = getDocument<TFrameworkDocument>()->getCashflowPeriods();
    const std::size_t T = getTimelineSize();
    const std::size_t e = context.getEvaluationDateIndex();
    const std::size_t n = m_scenarioTable.size();

    // The shocks, one stratified set per simulated period, kept in the rows until the
    // paths replace them.
    for (std::size_t t = e + 1; t < T; ++t) {
        // Drawn once per period, outside the scenario loop, so that the sample spreads over the
        // scenarios; a draw per scenario would lose the stratification.
        const std::vector<double> z = getStandardNormalSample(context.getShuffledProbabilityLevels());
        for (std::size_t s = 0; s < n; ++s) {
            if (s >= z.size()) {
                throw std::out_of_range("invalid vector subscript");
            }
            entryOf(m_scenarioTable.getRow(s), t) = z[s];
        }
    }

    const double mu = driftRate.getValue();
    const double sigma = volatility.getValue();
    const double cap = maximumPriceLimit.getValue();
    for (std::size_t s = 0; s < n; ++s) {
        TMathVector& row = m_scenarioTable.getRow(s);
        // Entries up to e are not written here, so a repeated call starts from the same price.
        double price = entryOf(row, e);
        double dt = yearsOf(periods, e);
        for (std::size_t t = e + 1; t < T; ++t) {
            double& entry = entryOf(row, t);
            // The shock must be read before the price overwrites its cell.
            const double z = entry;
            // With price 60, mu 0.05, sigma 0.2, dt 1 and z 0 the exponent is 0.05 - 0.02 = 0.03,
            // giving about 61.83.
            price = price * std::exp(std::pow(dt, 0.5) * z * sigma + (mu - sigma * 0.5 * sigma) * dt);
            if (cap < price) {
                price = cap;
            }
            entry = price;
            // Set after the step, so that the move into t + 1 uses the length of period t; 365
            // days give about 0.9993 years.
            dt = yearsOf(periods, t);
        }
    }
}

}  // namespace Kestrava
