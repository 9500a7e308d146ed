#pragma once

#include <array>
#include <string>

#include "../LibFoundation/XmlCore/DefaultTag.h"
#include "../LibFramework/FrameworkElement.h"

namespace Kestrava {

// What a sensitivity analysis sweeps ("sensitivityCashflow", the only child of the
// settings): the number of scenarios of every sweep, the first and last value of each of
// the five sweeps and the nodeId of the cash-flow element whose production, capex and opex
// are scaled (the discount rate swept is that of the portfolio context above it).
//
//   discount rate  minimumMARR .. maximumMARR                a yearly rate as a fraction
//   price          minimumPrice .. maximumPrice              factors: 1.0 leaves the input
//   production     minimumProduction .. maximumProduction
//   capex          minimumCapex .. maximumCapex
//   opex           minimumOpex .. maximumOpex
//
// A minimum above its maximum gives a descending sweep. No broadcast level locks, clears or
// scales any of these properties.
class TSensitivityCashflow : public TFrameworkElement {
public:
    KESTRAVA_DEFAULT_TAG(TSensitivityCashflow, "sensitivityCashflow");

    TSensitivityCashflow(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TSensitivityCashflow() override;

    // Each unlocked property back to its input when it has one, else "", 0 or 0.0: nodeId,
    // then numberScenarios, then the ten range limits in declared order. The inherited
    // identity properties are not touched.
    void reset();

    // The ten range limits in declared order (minimumMARR .. maximumOpex).
    std::array<TDoubleProperty*, 10> getRangeLimits();

    // The swept element's nodeId: the element's own property of that XML name, which hides
    // the inherited framework nodeId (that one stays empty and plays no part in the sweeps).
    TStringProperty nodeId;
    TIntProperty numberScenarios;
    TDoubleProperty minimumMARR;
    TDoubleProperty maximumMARR;
    TDoubleProperty minimumPrice;
    TDoubleProperty maximumPrice;
    TDoubleProperty minimumProduction;
    TDoubleProperty maximumProduction;
    TDoubleProperty minimumCapex;
    TDoubleProperty maximumCapex;
    TDoubleProperty minimumOpex;
    TDoubleProperty maximumOpex;
};

// The settings node of a sensitivity context ("sensitivitySettings"); it holds exactly one
// TSensitivityCashflow, created by the constructor.
class TSensitivitySettings : public TFrameworkElement {
public:
    KESTRAVA_DEFAULT_TAG(TSensitivitySettings, "sensitivitySettings");

    TSensitivitySettings(TXmlDocument* pOwnerDocument, const std::string& name);
};

}  // namespace Kestrava
