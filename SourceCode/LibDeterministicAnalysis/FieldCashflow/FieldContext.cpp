/*
 * Builds a field's context with seven properties, each named by the text of its own member, and
 * returns them to their starting values after the generic context has reset its own.
 */
#include "FieldContext.h"

namespace Kestrava {

TFieldContext::TFieldContext(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericContext(pOwnerDocument, name),
      fieldName("fieldName"),
      fieldDescription("fieldDescription"),
      commercialDeclarationDate("commercialDeclarationDate"),
      explorationFieldArea("explorationFieldArea"),
      developmentFieldArea("developmentFieldArea"),
      productionFieldArea("productionFieldArea"),
      fieldWorkingInterest("fieldWorkingInterest") {}

TFieldContext::~TFieldContext() = default;

void TFieldContext::reset() {
    TGenericContext::reset();
    // A property added to the class needs its own line here, or its value would carry over from
    // one reset to the next.
    resetProperty(fieldName);
    resetProperty(fieldDescription);
    resetProperty(commercialDeclarationDate);
    resetProperty(explorationFieldArea);
    resetProperty(developmentFieldArea);
    resetProperty(productionFieldArea);
    resetProperty(fieldWorkingInterest);
}

}  // namespace Kestrava
