#pragma once

#include <cstddef>
#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/AccountUncertainty.h"

namespace Kestrava {

// The revenue account uncertainty of a project uncertainty ("revenueAccountUncertainty"): it
// binds the project's TRevenueAccount and holds the oil and gas revenue uncertainties, walked
// all oil ones first (child order), then all gas ones. They draw nothing: the level p of a
// scenario comes from the block or field above.
//
// With the sums over the account's oil items (gas: its gas items) of the main rate,
//   production ratio  R(t) = sum value(t) / sum input(t)       (not finite: 1.0; an item
//                                                                without input counts 0)
//   factor            f(t) = R(t) * r(t) for t > k, 1.0 for t <= k
// r the scenario's Brent ratio and k = getEvaluationDateIndex of the context: the change of
// the account's production against its deterministic input, times the change of the price.
// After its oil and gas uncertainties a scenario multiplies the fraction rates of the LNG,
// LPG, C5+, NGL and other items of the account by the gas factor; the project multiplies its
// variable opex by the oil factor.
class TRevenueAccountUncertainty : public TAccountUncertainty {
public:
    KESTRAVA_DEFAULT_TAG(TRevenueAccountUncertainty, "revenueAccountUncertainty");

    using TAccountUncertainty::TAccountUncertainty;

    void reset() override;
    void update() override;

    // Scenario i at the level p: every oil uncertainty, then every gas uncertainty, then
    // lngFractionRate, lpgFractionRate, c5plusFractionRate, nglFractionRate and
    // otherFractionRate of every item of those classes (one pass per class) *= the gas factor.
    void simulateUncertainty(std::size_t scenarioIndex, double probabilityLevel);

    // The factors and ratios above, one entry per period, read from the bound account now.
    // Sums of different lengths: "size mismatch in operator +="; their quotient: "size
    // mismatch in operator/ between TMathVector and TMathVector."; k + 1 beyond the periods:
    // std::out_of_range "fill_first_n: n exceeds the size of the vector".
    TMathVector getOilFactor() const;
    TMathVector getGasFactor() const;
    TMathVector getOilProductionRatio() const;
    TMathVector getGasProductionRatio() const;

private:
    // R * r, with the first k + 1 entries 1.0.
    TMathVector getFactor(TMathVector productionRatio) const;
};

}  // namespace Kestrava
