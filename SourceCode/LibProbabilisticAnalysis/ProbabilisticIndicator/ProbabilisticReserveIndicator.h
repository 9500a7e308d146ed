#pragma once

#include <cstddef>
#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/IndicatorElement.h"

namespace Kestrava {

// The reserves of a cash-flow element over the scenarios of a Monte Carlo run
// ("probabilisticReserveIndicator"): for each of the produced volumes producedOilVolumeBbl,
// producedGasVolumeM3, volumetricProducedTotalVolumeBoe and energeticProducedTotalVolumeBoe
// of the element's nominal per-scenario report (scenario totals in millions),
//
//   1P = P(0.1), 2P = P(0.5), 3P = P(0.9)
//
// the percentiles of ScenarioStatistics.h of the sorted scenario totals; the values are
// named like the series with the suffix 1P, 2P or 3P.
class TProbabilisticReserveIndicator : public TIndicatorElement {
public:
    KESTRAVA_DEFAULT_TAG(TProbabilisticReserveIndicator, "probabilisticReserveIndicator");

    static constexpr std::size_t VALUE_COUNT = 12;

    TProbabilisticReserveIndicator(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProbabilisticReserveIndicator() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Each unlocked value := its input when it has one, else 0.0.
    void reset() override;
    // The twelve values in declared order (the argument is not used). Its container not
    // under a cash flow: TException "pointer with null memory address" (line 89); a locked
    // value: "Cannot modify a locked property.".
    void calculate(double scenarioValue) override;

    // The values in declared order (index below VALUE_COUNT).
    const TDoubleProperty& getValue(std::size_t index) const;

    TDoubleProperty producedOilVolumeBbl1P;
    TDoubleProperty producedOilVolumeBbl2P;
    TDoubleProperty producedOilVolumeBbl3P;
    TDoubleProperty producedGasVolumeM31P;
    TDoubleProperty producedGasVolumeM32P;
    TDoubleProperty producedGasVolumeM33P;
    TDoubleProperty volumetricProducedTotalVolumeBoe1P;
    TDoubleProperty volumetricProducedTotalVolumeBoe2P;
    TDoubleProperty volumetricProducedTotalVolumeBoe3P;
    TDoubleProperty energeticProducedTotalVolumeBoe1P;
    TDoubleProperty energeticProducedTotalVolumeBoe2P;
    TDoubleProperty energeticProducedTotalVolumeBoe3P;
};

}  // namespace Kestrava
