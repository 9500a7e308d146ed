#pragma once

#include <memory>
#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/AccountElement.h"

namespace Kestrava {
namespace Brazil {

// The petroleum tax account of an onerous-assignment block ("onerousAssignmentTaxAccount"):
// the project's production and gross revenues (series 1-4), the whole-field gross revenue
// and royalty (5-6) and the project's royalty increment (7).
//   tax payment = incrementalGovernmentRoyaltyPayment
// Aggregation adds series 1-4 and 7 and copies 5-6. No series is frozen or cut by the
// reserve analysis.
class TOnerousAssignmentTaxAccount : public TPetroleumTaxAccount {
public:
    KESTRAVA_DEFAULT_TAG(TOnerousAssignmentTaxAccount, "onerousAssignmentTaxAccount");

    TOnerousAssignmentTaxAccount(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TOnerousAssignmentTaxAccount() override;

    // Every unlocked series *= factors.
    void multiplyBy(const TMathVector& factors) override;
    // other must be a TOnerousAssignmentTaxAccount (else TException); series 1-4 and 7
    // += other's, 5-6 := other's, each lock-checked.
    void add(const TPetroleumTaxAccount& other) override;
    TMathVector getTaxPayment() override;

    TMathVectorProperty volumetricProducedOilVolumeBoe;
    TMathVectorProperty volumetricProducedGasVolumeBoe;
    TMathVectorProperty oilGrossRevenue;
    TMathVectorProperty gasGrossRevenue;
    TMathVectorProperty fieldProductionGrossRevenue;
    TMathVectorProperty fieldGovernmentRoyaltyPayment;
    TMathVectorProperty incrementalGovernmentRoyaltyPayment;
};

// A new onerous-assignment account named tag, or "onerousAssignmentTaxAccount" when tag is empty.
std::unique_ptr<TOnerousAssignmentTaxAccount> createOnerousAssignmentTaxAccount(TXmlDocument* pOwnerDocument,
                                                                                const std::string& tag);

}  // namespace Brazil
}  // namespace Kestrava
