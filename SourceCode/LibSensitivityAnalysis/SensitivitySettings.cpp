/*
 * Builds the settings element with its one sweep element, and lists the ten sweep limits as
 * pointers so that reset and the import can each handle them in one loop.
 */
#include "SensitivitySettings.h"

namespace Kestrava {

TSensitivityCashflow::TSensitivityCashflow(TXmlDocument* pOwnerDocument, const std::string& name)
    : TFrameworkElement(pOwnerDocument, name),
      nodeId("nodeId"),
      numberScenarios("numberScenarios"),
      minimumMARR("minimumMARR"),
      maximumMARR("maximumMARR"),
      minimumPrice("minimumPrice"),
      maximumPrice("maximumPrice"),
      minimumProduction("minimumProduction"),
      maximumProduction("maximumProduction"),
      minimumCapex("minimumCapex"),
      maximumCapex("maximumCapex"),
      minimumOpex("minimumOpex"),
      maximumOpex("maximumOpex") {}

TSensitivityCashflow::~TSensitivityCashflow() = default;

void TSensitivityCashflow::reset() {
    resetProperty(nodeId);
    resetProperty(numberScenarios);
    for (TDoubleProperty* pLimit : getRangeLimits()) {
        resetProperty(*pLimit);
    }
}

// The pointers lead into this object and are valid only while it lives. A limit added to the class
// must be listed here too, or reset and the import pass it over.
std::array<TDoubleProperty*, 10> TSensitivityCashflow::getRangeLimits() {
    return {&minimumMARR,       &maximumMARR,  &minimumPrice, &maximumPrice, &minimumProduction,
            &maximumProduction, &minimumCapex, &maximumCapex, &minimumOpex,  &maximumOpex};
}

TSensitivitySettings::TSensitivitySettings(TXmlDocument* pOwnerDocument, const std::string& name)
    : TFrameworkElement(pOwnerDocument, name) {
    // importSensitivitySettings fetches this child without creating it, so it has to exist from
    // construction on.
    if (findChild<TSensitivityCashflow>() == nullptr) {
        appendChild(new TSensitivityCashflow(pOwnerDocument, getDefaultTag<TSensitivityCashflow>()));
    }
}

}  // namespace Kestrava
