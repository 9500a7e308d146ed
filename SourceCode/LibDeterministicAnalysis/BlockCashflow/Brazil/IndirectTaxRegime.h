#pragma once

#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/FrameworkElement.h"

namespace Kestrava {
namespace Brazil {

// The indirect-tax rates of a block ("indirectTaxRegime", a child of the block context),
// fractions of one: IPI, PIS and COFINS together, ICMS and ICMS-DIFAL. The block context
// resets them; no calculation reads them (a project's indirect-tax step fills only the tax
// credits of its cost items).
class TIndirectTaxRegime : public TFrameworkElement {
public:
    KESTRAVA_DEFAULT_TAG(TIndirectTaxRegime, "indirectTaxRegime");

    TIndirectTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TIndirectTaxRegime() override;

    TDoubleProperty indirectTaxIpiRate;
    TDoubleProperty indirectTaxPisCofinsRate;
    TDoubleProperty indirectTaxIcmsRate;
    TDoubleProperty indirectTaxIcmsDifalRate;
};

}  // namespace Brazil
}  // namespace Kestrava
