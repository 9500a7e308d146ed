/*
 * Keeps the tax series of an onerous-assignment project, where the royalty increment alone makes
 * up the tax payment. Scaling works through the registered list, while add handles each series by
 * name, summing the project's figures and copying the whole-field ones.
 */
#include "OnerousAssignmentTaxAccount.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\PetroleumTaxAccount\\Brazil\\OnerousAssignmentTaxAccount";
const TErrorSite ADD_OTHER_TYPE{76, "pOnerousAssignmentTaxAccount == nullptr"};
}  // namespace

TOnerousAssignmentTaxAccount::TOnerousAssignmentTaxAccount(TXmlDocument* pOwnerDocument, const std::string& name)
    : TPetroleumTaxAccount(pOwnerDocument, name),
      volumetricProducedOilVolumeBoe("volumetricProducedOilVolumeBoe"),
      volumetricProducedGasVolumeBoe("volumetricProducedGasVolumeBoe"),
      oilGrossRevenue("oilGrossRevenue"),
      gasGrossRevenue("gasGrossRevenue"),
      fieldProductionGrossRevenue("fieldProductionGrossRevenue"),
      fieldGovernmentRoyaltyPayment("fieldGovernmentRoyaltyPayment"),
      incrementalGovernmentRoyaltyPayment("incrementalGovernmentRoyaltyPayment") {
    // A new series has to be entered both here, to be scaled by multiplyBy, and in add, to be
    // aggregated. Unlike in the concession account, add does not depend on the order of this list.
    registerSeries({&volumetricProducedOilVolumeBoe, &volumetricProducedGasVolumeBoe, &oilGrossRevenue,
                    &gasGrossRevenue, &fieldProductionGrossRevenue, &fieldGovernmentRoyaltyPayment,
                    &incrementalGovernmentRoyaltyPayment});
}

TOnerousAssignmentTaxAccount::~TOnerousAssignmentTaxAccount() = default;

void TOnerousAssignmentTaxAccount::multiplyBy(const TMathVector& factors) { scaleUnlockedSeries(factors); }

void TOnerousAssignmentTaxAccount::add(const TPetroleumTaxAccount& other) {
    const auto* pOnerousAssignmentTaxAccount = dynamic_cast<const TOnerousAssignmentTaxAccount*>(&other);
    // The check comes before the first update, so an account of another type is refused with
    // nothing yet added.
    if (pOnerousAssignmentTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, ADD_OTHER_TYPE);
    }
    const TOnerousAssignmentTaxAccount& o = *pOnerousAssignmentTaxAccount;
    // Going through getValueForUpdate applies the lock check to the sum. The updates run one after
    // another, so an exception midway leaves the earlier series already changed.
    volumetricProducedOilVolumeBoe.getValueForUpdate() += o.volumetricProducedOilVolumeBoe.getValue();
    volumetricProducedGasVolumeBoe.getValueForUpdate() += o.volumetricProducedGasVolumeBoe.getValue();
    oilGrossRevenue.getValueForUpdate() += o.oilGrossRevenue.getValue();
    gasGrossRevenue.getValueForUpdate() += o.gasGrossRevenue.getValue();
    // The two field series describe the whole field, so they are replaced rather than summed:
    // after accounts showing 50 and then 80, the parent holds 80, not 130. The last account added
    // decides them.
    fieldProductionGrossRevenue.setValue(o.fieldProductionGrossRevenue.getValue());
    fieldGovernmentRoyaltyPayment.setValue(o.fieldGovernmentRoyaltyPayment.getValue());
    incrementalGovernmentRoyaltyPayment.getValueForUpdate() += o.incrementalGovernmentRoyaltyPayment.getValue();
}

// The whole-field royalty is not part of the payment, since only the increment is charged to this
// project.
TMathVector TOnerousAssignmentTaxAccount::getTaxPayment() { return incrementalGovernmentRoyaltyPayment.getValue(); }

std::unique_ptr<TOnerousAssignmentTaxAccount> createOnerousAssignmentTaxAccount(TXmlDocument* pOwnerDocument,
                                                                                const std::string& tag) {
    return std::make_unique<TOnerousAssignmentTaxAccount>(
        pOwnerDocument, tag.empty() ? std::string(getDefaultTag<TOnerousAssignmentTaxAccount>()) : tag);
}

}  // namespace Brazil
}  // namespace Kestrava
