/*
 * Sets up the element that carries four indirect-tax rates, giving each property the same name as
 * its member; no rate is calculated or combined here.
 */
#include "IndirectTaxRegime.h"

namespace Kestrava {
namespace Brazil {

TIndirectTaxRegime::TIndirectTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name)
    : TFrameworkElement(pOwnerDocument, name),
      indirectTaxIpiRate("indirectTaxIpiRate"),
      indirectTaxPisCofinsRate("indirectTaxPisCofinsRate"),
      indirectTaxIcmsRate("indirectTaxIcmsRate"),
      indirectTaxIcmsDifalRate("indirectTaxIcmsDifalRate") {}

TIndirectTaxRegime::~TIndirectTaxRegime() = default;

}  // namespace Brazil
}  // namespace Kestrava
