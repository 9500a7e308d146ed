#pragma once

#include "LibDeterministicAnalysis/XMLImportDeterministicAnalysis.h"

namespace Kestrava {

class TBlockCashflowUncertainty;
class TCapexAccountUncertainty;
class TProbabilisticAnalysis;
class TProbabilisticContext;
class TProbabilisticSettings;
class TProjectCashflowUncertainty;
class TRevenueAccountUncertainty;
class TSubaccountUncertainty;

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
//         blockCashflowUncertainty nodeId=".."            any number, nodeId required
//           projectCashflowUncertainty nodeId=".."        any number (P below)
//           fieldCashflowUncertainty nodeId=".."          any number, mixed with the projects
//             projectCashflowUncertainty nodeId=".."      any number (P)
//     portfolioCashflow                     exactly one
//     programCashflow                       any number
//
//   (P) projectCashflowUncertainty, its first element of each account name:
//         revenueAccountUncertainty   oilRevenueUncertainty, then gasRevenueUncertainty (I)
//         capexAccountUncertainty     intangibleCapexUncertainty, then tangibleCapexUncertainty,
//                                     then abandonmentCapexUncertainty (I)
//         opexAccountUncertainty      fixedOpexUncertainty (I)
//       each kind read in a pass of its own, document order within the kind
//   (I) an item uncertainty, nodeId=".." required (the nodeId of the item it varies), and one
//       simulation model, the first name of expectedDeterministicModel,
//       userDefinedSimulationModel (simulationTextFile "text", required) and
//       triangularSimulationModel (lowerLimit, mostLikely, upperLimit "value") of which it
//       holds an element; none is an error
//
// Names match exactly. A nodeId attribute is taken verbatim; an empty one counts as given.
// Every other element and attribute is ignored without a warning, among them a second
// context, settings or account uncertainty element and the nodeLabel of the uncertainties.
class TXmlImportProbabilisticAnalysis : public TXmlImportDeterministicAnalysis {
public:
    explicit TXmlImportProbabilisticAnalysis(TDecisionDocument* pOwnerDocument);

    void importDocument() override;

    void importProbabilisticAnalysis(const TRapidXmlNode* pRapidXMLNode, TProbabilisticAnalysis& analysis);
    void importProbabilisticContext(const TRapidXmlNode* pRapidXMLNode, TProbabilisticContext& context);
    void importBrentOilPriceModel(const TRapidXmlNode* pRapidXMLNode, TProbabilisticSettings& settings);
    // The block's nodeId, then its project and field uncertainties in document order.
    void importBlockCashflowUncertainty(const TRapidXmlNode* pRapidXMLNode, TBlockCashflowUncertainty& block);
    // The project's nodeId, then its revenue, capex and opex account uncertainties.
    void importProjectCashflowUncertainty(const TRapidXmlNode* pRapidXMLNode, TProjectCashflowUncertainty& project);
    void importRevenueAccountUncertainty(const TRapidXmlNode* pRapidXMLNode, TRevenueAccountUncertainty& revenue);
    void importCapexAccountUncertainty(const TRapidXmlNode* pRapidXMLNode, TCapexAccountUncertainty& capex);
    // The model choice of an item uncertainty element.
    void importStochasticSimulationModel(const TRapidXmlNode* pRapidXMLNode, TSubaccountUncertainty& item);

private:
    // The model element's simulationTextFile (attribute "text"), which must be given; the
    // message names the component.
    void readSimulationTextFile(const TRapidXmlNode* pRapidXMLNode, TStringProperty& simulationTextFile,
                                const std::string& component, const TErrorSite& site);
    // Every child element named like T's tag, in document order: a new T under the account
    // uncertainty, its nodeId (required), its model.
    template <class T>
    void importItemUncertainties(const TRapidXmlNode* pRapidXMLNode, TXmlNode& account);
};

}  // namespace Kestrava
