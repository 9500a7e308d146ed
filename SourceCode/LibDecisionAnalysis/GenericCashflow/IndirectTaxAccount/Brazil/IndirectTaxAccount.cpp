/*
 * Registers the account's indirect-tax series with the base class, whose shared helpers then scale
 * and add them as one list.
 */
#include "IndirectTaxAccount.h"

namespace Kestrava {
namespace Brazil {

TIndirectTaxAccount::TIndirectTaxAccount(TXmlDocument* pOwnerDocument, const std::string& name)
    : TAccountElement(pOwnerDocument, name),
      indirectTaxIpiPayment("indirectTaxIpiPayment"),
      indirectTaxPisCofinsPayment("indirectTaxPisCofinsPayment"),
      indirectTaxIcmsPayment("indirectTaxIcmsPayment"),
      indirectTaxIcmsDifalPayment("indirectTaxIcmsDifalPayment"),
      indirectTaxPayment("indirectTaxPayment"),
      creditTaxRecovery("creditTaxRecovery") {
    // multiplyBy and add name no series themselves, so a new series has to be entered here to take
    // part in them. The wrapper's partial sums m_capexCredit and m_opexCredit stay out and are
    // neither scaled nor added.
    registerSeries({&indirectTaxIpiPayment, &indirectTaxPisCofinsPayment, &indirectTaxIcmsPayment,
                    &indirectTaxIcmsDifalPayment, &indirectTaxPayment, &creditTaxRecovery});
}

TIndirectTaxAccount::~TIndirectTaxAccount() = default;

void TIndirectTaxAccount::multiplyBy(const TMathVector& factors) { scaleUnlockedSeries(factors); }

void TIndirectTaxAccount::add(const TIndirectTaxAccount& other) { addSeriesOf(other); }

}  // namespace Brazil
}  // namespace Kestrava
