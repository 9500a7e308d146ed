#pragma once

#include <string>

#include "../../../../LibFramework/AccountElement.h"

namespace Kestrava {
namespace Brazil {

class TIndirectTaxWrapper;

// The indirect taxes of a cash flow (IPI, PIS/COFINS, ICMS, ICMS-DIFAL) and the tax
// credits refunded to it. Tagged "directTaxAccount" like the direct tax account and
// always found by its exact type. No series is frozen or cut by the reserve analysis.
class TIndirectTaxAccount : public TAccountElement {
public:
    TIndirectTaxAccount(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TIndirectTaxAccount() override;

    // Every unlocked series *= factors.
    void multiplyBy(const TMathVector& factors) override;
    // Every series += other's (lock-checked).
    void add(const TIndirectTaxAccount& other);

    TMathVectorProperty indirectTaxIpiPayment;
    TMathVectorProperty indirectTaxPisCofinsPayment;
    TMathVectorProperty indirectTaxIcmsPayment;
    TMathVectorProperty indirectTaxIcmsDifalPayment;
    TMathVectorProperty indirectTaxPayment;
    TMathVectorProperty creditTaxRecovery;

private:
    // The indirect-tax wrapper's partial sums of the items' credits, kept between
    // calculations so that their storage is reused.
    friend class TIndirectTaxWrapper;
    TMathVector m_capexCredit;
    TMathVector m_opexCredit;
};

}  // namespace Brazil
}  // namespace Kestrava
