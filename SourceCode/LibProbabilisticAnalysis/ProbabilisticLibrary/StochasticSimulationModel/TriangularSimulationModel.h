#pragma once

#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFoundation/XmlCore/Sampling.h"
#include "StochasticSimulationModel.h"

namespace Kestrava {

// A triangular multiplier of an item ("triangularSimulationModel"): lowerLimit, mostLikely
// and upperLimit are multipliers of the deterministic values (1 leaves them unchanged; a
// limit not given is 0). The result of scenario i at the level p, one entry per period:
//
//   m(t) = 1                                     for t <= e (getEvaluationDateIndex)
//   m(t) = x = triangular inverse at p           for t > e  (Sampling.h)
//
// The multiplier is one number per scenario, constant over the simulated periods; its
// variation across the scenarios comes from the level the caller passes.
class TTriangularSimulationModel : public TStochasticSimulationModel {
public:
    KESTRAVA_DEFAULT_TAG(TTriangularSimulationModel, "triangularSimulationModel");

    // The distribution starts as (0, 0.5, 1); every update replaces it.
    TTriangularSimulationModel(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TTriangularSimulationModel() override;

    // The three limits back to their inputs, 0 when not given.
    void reset() override;
    // The distribution := (lowerLimit, mostLikely, upperLimit); unless lowerLimit <=
    // mostLikely <= upperLimit, std::logic_error "TTriangularDistribution: invalid
    // parameters, a > b or b > c". Equal limits are accepted.
    void update() override;
    // The multipliers above. A level outside [0, 1]: the distribution's std::out_of_range;
    // e + 1 beyond the timeline: std::out_of_range "fill_first_n: n exceeds the size of
    // the vector".
    TMathVector getStochasticSimulation(std::size_t scenarioIndex, double probabilityLevel) override;

    const TTriangularDistribution& getDistribution() const { return m_triangularDistribution; }

    TDoubleProperty lowerLimit;
    TDoubleProperty mostLikely;
    TDoubleProperty upperLimit;

private:
    TTriangularDistribution m_triangularDistribution;
};

}  // namespace Kestrava
