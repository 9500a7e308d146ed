/*
 * Holds a block's contract data and guards access to its two tax regimes. The constructor creates
 * the indirect tax regime only; the petroleum regime has to be attached as a child, and without it
 * creating a tax account, reset() and the reset after a field all throw. Lookups take the first
 * child of the wanted type, and the null checks turn a missing one into a TException.
 */
#include "BlockContext.h"

#include "Brazil/IndirectTaxRegime.h"
#include "PetroleumTaxRegime.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\BlockCashflow\\BlockContext";
const TErrorSite NO_REGIME_FOR_ACCOUNT{55, "pPetroleumTaxRegime == nullptr"};
const TErrorSite NO_REGIME_AT_RESET{91, "pPetroleumTaxRegime == nullptr"};
const TErrorSite NO_INDIRECT_REGIME_AT_RESET{103, "pIndirectTaxRegime == nullptr"};
const TErrorSite NO_INDIRECT_REGIME_AT_UPDATE{134, "pIndirectTaxRegime == nullptr"};
const TErrorSite NO_REGIME_AFTER_FIELD{149, "pPetroleumTaxRegime == nullptr"};

Brazil::TIndirectTaxRegime* findIndirectTaxRegime(const TXmlNode& context) {
    const std::vector<Brazil::TIndirectTaxRegime*>& regimes = context.getChildrenOf<Brazil::TIndirectTaxRegime>();
    return regimes.empty() ? nullptr : regimes.front();
}

// Each caller passes its own site, so the exception tells which operation found no regime.
TPetroleumTaxRegime* requireRegime(const TBlockContext& context, const TErrorSite& site) {
    TPetroleumTaxRegime* pPetroleumTaxRegime = context.findPetroleumTaxRegime();
    if (pPetroleumTaxRegime == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, site);
    }
    return pPetroleumTaxRegime;
}
}  // namespace

TBlockContext::TBlockContext(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericContext(pOwnerDocument, name),
      blockName("blockName"),
      blockDescription("blockDescription"),
      signatureDate("signatureDate"),
      signatureBonus("signatureBonus"),
      blockWorkingInterest("blockWorkingInterest") {
    if (findChild<Brazil::TIndirectTaxRegime>() == nullptr) {
        appendChild(new Brazil::TIndirectTaxRegime(pOwnerDocument, getDefaultTag<Brazil::TIndirectTaxRegime>()));
    }
}

TBlockContext::~TBlockContext() = default;

TPetroleumTaxRegime* TBlockContext::findPetroleumTaxRegime() const {
    const std::vector<TPetroleumTaxRegime*>& regimes = getChildrenOf<TPetroleumTaxRegime>();
    return regimes.empty() ? nullptr : regimes.front();
}

std::unique_ptr<TPetroleumTaxAccount> TBlockContext::createPetroleumTaxAccount() const {
    return requireRegime(*this, NO_REGIME_FOR_ACCOUNT)->createTaxAccount();
}

void TBlockContext::reset() {
    TGenericContext::reset();
    resetProperty(blockName);
    resetProperty(blockDescription);
    resetProperty(signatureDate);
    resetProperty(signatureBonus);
    resetProperty(blockWorkingInterest);
    // Runs after the block's own properties are back to their inputs, so when no petroleum regime
    // is attached the exception leaves those already reset and the indirect tax rates unchanged.
    requireRegime(*this, NO_REGIME_AT_RESET)->reset();
    Brazil::TIndirectTaxRegime* pIndirectTaxRegime = findIndirectTaxRegime(*this);
    if (pIndirectTaxRegime == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_INDIRECT_REGIME_AT_RESET);
    }
    // Only these four rates are restored, one by one; the indirect regime's own reset is not
    // called.
    resetProperty(pIndirectTaxRegime->indirectTaxIpiRate);
    resetProperty(pIndirectTaxRegime->indirectTaxPisCofinsRate);
    resetProperty(pIndirectTaxRegime->indirectTaxIcmsRate);
    resetProperty(pIndirectTaxRegime->indirectTaxIcmsDifalRate);
}

void TBlockContext::update() {
    if (findIndirectTaxRegime(*this) == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_INDIRECT_REGIME_AT_UPDATE);
    }
}

// This is the same regime reset that the context's reset() runs: besides clearing dates and
// totals, a Brazilian regime also takes its rates back to their inputs here.
void TBlockContext::resetPetroleumTaxRegimeAfterField() { requireRegime(*this, NO_REGIME_AFTER_FIELD)->reset(); }

}  // namespace Kestrava
