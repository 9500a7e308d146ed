#pragma once

#include <cstddef>
#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/IndicatorElement.h"

namespace Kestrava {

// The distribution of a cash-flow element's net present value over the scenarios of a
// Monte Carlo run ("probabilisticEconomicIndicator"): x = the netPresentValue series of the
// element's discounted per-scenario report, in scenario order, and the element's
// deterministic net present value (its deterministic discounted cash-flow indicator). With
// m, sd, F and P of ScenarioStatistics.h:
//
//   npvMeanValue m, npvStandardDeviation sd, npvSkewnessCoefficient, npvKurtosisCoefficient
//   (excess), npvVariationCoefficient sd / m, npvMeanMinusStandardDeviation m - sd,
//   npvMeanPlusStandardDeviation m + sd, npvProbabilityOneStandarDeviation
//   F(m + sd) - F(m - sd), npvProbabilityLessThanZero F(0),
//   npvProbabilityLessThanDeterministicNPV F(deterministic value), npv0thPercentile P(0),
//   npv10thPercentile P(0.1), npv50thPercentile P(0.5), npv90thPercentile P(0.9),
//   npv100thPercentile P(1), npvOmegaRatio sum max(x, 0) / sum max(-x, 0).
//
// Values that cannot be computed (few or equal scenarios) are stored as the arithmetic
// gives them: infinite or NaN.
class TProbabilisticEconomicIndicator : public TIndicatorElement {
public:
    KESTRAVA_DEFAULT_TAG(TProbabilisticEconomicIndicator, "probabilisticEconomicIndicator");

    static constexpr std::size_t VALUE_COUNT = 16;

    TProbabilisticEconomicIndicator(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProbabilisticEconomicIndicator() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Each unlocked value := its input when it has one, else 0.0.
    void reset() override;
    // The sixteen values in declared order (the argument is not used). Its container not
    // under a cash flow: TException "pointer with null memory address" (line 89); no
    // scenario: TException "npvMonteCarloSimulations.empty()" (line 104); a locked value:
    // "Cannot modify a locked property.".
    void calculate(double scenarioValue) override;

    // The values in declared order (index below VALUE_COUNT).
    const TDoubleProperty& getValue(std::size_t index) const;

    TDoubleProperty npvMeanValue;
    TDoubleProperty npvStandardDeviation;
    TDoubleProperty npvSkewnessCoefficient;
    TDoubleProperty npvKurtosisCoefficient;
    TDoubleProperty npvVariationCoefficient;
    TDoubleProperty npvMeanMinusStandardDeviation;
    TDoubleProperty npvMeanPlusStandardDeviation;
    TDoubleProperty npvProbabilityOneStandarDeviation;
    TDoubleProperty npvProbabilityLessThanZero;
    TDoubleProperty npvProbabilityLessThanDeterministicNPV;
    TDoubleProperty npv0thPercentile;
    TDoubleProperty npv10thPercentile;
    TDoubleProperty npv50thPercentile;
    TDoubleProperty npv90thPercentile;
    TDoubleProperty npv100thPercentile;
    TDoubleProperty npvOmegaRatio;
};

}  // namespace Kestrava
