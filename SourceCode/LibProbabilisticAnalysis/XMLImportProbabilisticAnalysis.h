#pragma once

#include "LibDeterministicAnalysis/XMLImportDeterministicAnalysis.h"

namespace Kestrava {

class TProbabilisticAnalysis;
class TProbabilisticContext;
class TProbabilisticSettings;

// The importer of a "probabilisticAnalysis" input. It builds under the document the
// analysis, its probabilistic context (the deterministic premises read as from a
// "deterministicContext", then the settings), exactly one portfolio and any programs, each
// read as in a deterministic input:
//
//   probabilisticAnalysis
//     probabilisticContext                  required; the deterministic premises and
//       probabilisticSettings               required
//         fixedRandomSeed, numberMonteCarloSimulations      optional integers ("value")
//         the Brent price model, at most one: of the names brentOilPriceDeterministic,
//         brentOilPriceUserModel (simulationTextFile "text", required),
//         brentOilPriceBrownianMotion (driftRate, volatility, maximumPriceLimit "value")
//         and brentOilPriceMeanReversion, the first name in this order of which the
//         settings hold an element wins (where the elements stand plays no part), and its
//         first element is read; none: no price model
//     portfolioCashflow                     exactly one
//     programCashflow                       any number
//
// Names match exactly. Every other element and attribute is ignored without a warning,
// among them the uncertainty elements of the settings and a second context or settings.
class TXmlImportProbabilisticAnalysis : public TXmlImportDeterministicAnalysis {
public:
    explicit TXmlImportProbabilisticAnalysis(TDecisionDocument* pOwnerDocument);

    void importDocument() override;

    void importProbabilisticAnalysis(const TRapidXmlNode* pRapidXMLNode, TProbabilisticAnalysis& analysis);
    void importProbabilisticContext(const TRapidXmlNode* pRapidXMLNode, TProbabilisticContext& context);
    void importBrentOilPriceModel(const TRapidXmlNode* pRapidXMLNode, TProbabilisticSettings& settings);
};

}  // namespace Kestrava
