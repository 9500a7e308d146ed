/*
 * Holds a subportfolio's name and description beside the generic context's data; reset restores
 * the base part first and then these two texts.
 */
#include "SubportfolioContext.h"

namespace Kestrava {

TSubportfolioContext::TSubportfolioContext(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericContext(pOwnerDocument, name),
      subportfolioName("subportfolioName"),
      subportfolioDescription("subportfolioDescription") {}

TSubportfolioContext::~TSubportfolioContext() = default;

void TSubportfolioContext::reset() {
    TGenericContext::reset();
    resetProperty(subportfolioName);
    resetProperty(subportfolioDescription);
}

}  // namespace Kestrava
