#pragma once

#include <string>

#include "BrentOilPriceUncertainty.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFoundation/XmlCore/DoubleMatrix.h"

namespace Kestrava {

// Geometric Brownian motion of the Brent price ("brentOilPriceBrownianMotion"), started
// from the deterministic price at the evaluation index e (getEvaluationDateIndex: one
// more than the index of the period holding the evaluation date). For every scenario s
// and every period t = e + 1 .. T - 1:
//
//   S(e) = deterministic Brent price of period e
//   S(t) = min(cap, S(t-1) exp(sqrt(dt) z(s, t) sigma + (mu - sigma 0.5 sigma) dt))
//   dt   = days of period t - 1 / 365.25        (days = last day - first day + 1)
//
// mu = driftRate (per year), sigma = volatility (per square root of a year), cap =
// maximumPriceLimit (in the unit of brentOilPrice; a property not given is 0, and then
// every simulated price is 0). Periods 0 .. e keep the deterministic path; each step
// continues from the capped value. z(., t) is the standard normal quantile of a fresh
// permutation of the context's probability levels, one permutation per simulated period
// in increasing period order: each period has its own stratified set of n shocks.
class TBrentOilPriceBrownianMotion : public TBrentOilPriceUncertainty {
public:
    KESTRAVA_DEFAULT_TAG(TBrentOilPriceBrownianMotion, "brentOilPriceBrownianMotion");

    TBrentOilPriceBrownianMotion(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TBrentOilPriceBrownianMotion() override;

    // The three properties back to their inputs (0 when not given), then the table sized
    // to the scenarios, each row the deterministic path.
    void reset() override;
    // generatePaths.
    void update() override;
    // A copy of row i (a row outside the table: std::out_of_range).
    TMathVector getStochasticSimulation(std::size_t scenarioIndex) override;

    // The paths above into the table. A row shorter than the timeline (a short Brent
    // series) fails with std::out_of_range "invalid vector subscript" at the first period
    // it lacks; getEvaluationDateIndex's errors pass through.
    void generatePaths();

    const TDoubleMatrix& getScenarioTable() const { return m_scenarioTable; }

    TDoubleProperty driftRate;
    TDoubleProperty volatility;
    TDoubleProperty maximumPriceLimit;

private:
    TDoubleMatrix m_scenarioTable;
};

}  // namespace Kestrava
