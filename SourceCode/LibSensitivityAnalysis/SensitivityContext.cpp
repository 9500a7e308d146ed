/*
 * Extends the deterministic context with the sweep settings, which its reset and update also
 * reach.
 */
#include "SensitivityContext.h"

#include "SensitivitySettings.h"

namespace Kestrava {

TSensitivityContext::TSensitivityContext(TXmlDocument* pOwnerDocument, const std::string& name)
    : TDeterministicContext(pOwnerDocument, name) {
    // The test avoids a second settings child if the base constructor has already made one.
    if (findChild<TSensitivitySettings>() == nullptr) {
        appendChild(new TSensitivitySettings(pOwnerDocument, getDefaultTag<TSensitivitySettings>()));
    }
}

void TSensitivityContext::reset() {
    TDeterministicContext::reset();
    getChild<TSensitivitySettings>()->getChild<TSensitivityCashflow>()->reset();
}

void TSensitivityContext::update() {
    buildTimeFrame();
    getChild<TSensitivitySettings>()->getChild<TSensitivityCashflow>();
}

}  // namespace Kestrava
