/*
 * Turns a parsed XML document into a tree of analysis nodes, each step taking an XML element and
 * the node it fills. Control runs downward from importDocument: first the context with its
 * settings, price model and block uncertainties, then the portfolio and programs through the base
 * class. Under a block come its fields and projects, then their accounts, the items and the
 * simulation model of an item. Tags come from the nodes or types themselves, so some nodes are
 * created before their element is sought. Missing required input throws a TException carrying
 * SOURCE_FILE and one of the sites below, and nothing here catches it.
 */
#include "XMLImportProbabilisticAnalysis.h"

#include <cstring>
#include <string>

#include "BlockCashflowUncertainty/BlockCashflowUncertainty.h"
#include "FieldCashflowUncertainty/FieldCashflowUncertainty.h"
#include "ProbabilisticAnalysis.h"
#include "ProbabilisticContext.h"
#include "ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceBrownianMotion.h"
#include "ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceDeterministic.h"
#include "ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceMeanReversion.h"
#include "ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceUserModel.h"
#include "ProbabilisticLibrary/StochasticSimulationModel/ExpectedDeterministicModel.h"
#include "ProbabilisticLibrary/StochasticSimulationModel/TriangularSimulationModel.h"
#include "ProbabilisticLibrary/StochasticSimulationModel/UserDefinedSimulationModel.h"
#include "ProbabilisticSettings.h"
#include "ProjectCashflowUncertainty/CapexAccountUncertainty/AbandonmentCapexUncertainty.h"
#include "ProjectCashflowUncertainty/CapexAccountUncertainty/CapexAccountUncertainty.h"
#include "ProjectCashflowUncertainty/CapexAccountUncertainty/IntangibleCapexUncertainty.h"
#include "ProjectCashflowUncertainty/CapexAccountUncertainty/TangibleCapexUncertainty.h"
#include "ProjectCashflowUncertainty/OpexAccountUncertainty/FixedOpexUncertainty.h"
#include "ProjectCashflowUncertainty/OpexAccountUncertainty/OpexAccountUncertainty.h"
#include "ProjectCashflowUncertainty/ProjectCashflowUncertainty.h"
#include "ProjectCashflowUncertainty/RevenueAccountUncertainty/GasRevenueUncertainty.h"
#include "ProjectCashflowUncertainty/RevenueAccountUncertainty/OilRevenueUncertainty.h"
#include "ProjectCashflowUncertainty/RevenueAccountUncertainty/RevenueAccountUncertainty.h"

namespace Kestrava {

namespace {
// Goes into the exceptions thrown here together with a site, which tells apart throws that share a
// message text.
const char* const SOURCE_FILE = "SourceCode\\LibProbabilisticAnalysis\\XMLImportProbabilisticAnalysis";

// Structure of the document.
const TErrorSite NO_ANALYSIS_ELEMENT{39, "pRapidXMLNode == nullptr"};
const TErrorSite NO_CONTEXT_ELEMENT{58, "pRapidXMLChildNode == nullptr"};
// This site and the next are not thrown here: importPortfolioAndPrograms receives them with
// SOURCE_FILE, so that the shared base code reports a wrong portfolio count as an error of this
// importer.
const TErrorSite NO_PORTFOLIO{86, "nPortfolioCashflow < 1"};
const TErrorSite TOO_MANY_PORTFOLIOS{87, "nPortfolioCashflow > 1"};
const TErrorSite NO_SETTINGS_ELEMENT{126, "pRapidXMLChildNode == nullptr"};
// The Brent price model.
const TErrorSite NO_SIMULATION_TEXT_FILE{171, nullptr};
// The uncertainties: a missing nodeId of each kind, then the simulation model of an item.
const TErrorSite BLOCK_WITHOUT_NODE_ID{196, nullptr};
const TErrorSite FIELD_WITHOUT_NODE_ID{214, nullptr};
const TErrorSite PROJECT_WITHOUT_NODE_ID{238, nullptr};
const TErrorSite FIXED_OPEX_WITHOUT_NODE_ID{262, nullptr};
const TErrorSite OIL_WITHOUT_NODE_ID{283, nullptr};
const TErrorSite GAS_WITHOUT_NODE_ID{296, nullptr};
const TErrorSite INTANGIBLE_CAPEX_WITHOUT_NODE_ID{315, nullptr};
const TErrorSite TANGIBLE_CAPEX_WITHOUT_NODE_ID{328, nullptr};
const TErrorSite ABANDONMENT_CAPEX_WITHOUT_NODE_ID{341, nullptr};
// Shares its message text with NO_SIMULATION_TEXT_FILE; the site and the component name tell the
// model of an item from a price model.
const TErrorSite MODEL_WITHOUT_SIMULATION_TEXT_FILE{372, nullptr};
const TErrorSite NO_SIMULATION_MODEL{386, nullptr};

// The component name is appended directly, with no separator added by the caller.
const char* const SIMULATION_TEXT_FILE_NOT_INFORMED =
    "Não foi informado o atributo 'simulationTextFile' da componente:";
const char* const NO_SIMULATION_MODEL_DEFINED =
    "Não definido nenhum modelo de simulação estocásctica para a componente: ";

// A missing nodeId of an uncertainty element: the site and the component the message names.
struct TNodeIdCheck {
    // Held by reference, so a check must name a site that outlives it; the namespace constants
    // above do, a temporary would not.
    const TErrorSite& site;
    // Placed between single quotes in the message, so it is written without any.
    const char* component;
};
// Blocks, fields and projects are checked by code that knows their type, so constants are enough.
// The item kinds share one template and get their check from the nodeIdCheckOf overloads.
const TNodeIdCheck BLOCK_NODE_ID{BLOCK_WITHOUT_NODE_ID, "pBlockCashflowUncertainty"};
const TNodeIdCheck FIELD_NODE_ID{FIELD_WITHOUT_NODE_ID, "pFieldCashflowUncertainty"};
const TNodeIdCheck PROJECT_NODE_ID{PROJECT_WITHOUT_NODE_ID, "pProjectCashflowUncertainty"};

// The unnamed tag argument carries only a type: overload resolution picks the check at compile
// time. A new item kind read through importItemUncertainties needs an overload here, otherwise the
// template does not compile for it.
TNodeIdCheck nodeIdCheckOf(TTypeTag<TFixedOpexUncertainty>) {
    return {FIXED_OPEX_WITHOUT_NODE_ID, "pFixedOpexUncertainty"};
}
TNodeIdCheck nodeIdCheckOf(TTypeTag<TOilRevenueUncertainty>) { return {OIL_WITHOUT_NODE_ID, "pOilRevenueUncertainty"}; }
TNodeIdCheck nodeIdCheckOf(TTypeTag<TGasRevenueUncertainty>) { return {GAS_WITHOUT_NODE_ID, "pGasRevenueUncertainty"}; }
TNodeIdCheck nodeIdCheckOf(TTypeTag<TIntangibleCapexUncertainty>) {
    return {INTANGIBLE_CAPEX_WITHOUT_NODE_ID, "pIntangibleCapexUncertainty"};
}
TNodeIdCheck nodeIdCheckOf(TTypeTag<TTangibleCapexUncertainty>) {
    return {TANGIBLE_CAPEX_WITHOUT_NODE_ID, "pTangibleCapexUncertainty"};
}
TNodeIdCheck nodeIdCheckOf(TTypeTag<TAbandonmentCapexUncertainty>) {
    return {ABANDONMENT_CAPEX_WITHOUT_NODE_ID, "pAbandonmentCapexUncertainty"};
}

// The nodeId the element read into the uncertainty must have been given (an empty one counts).
void requireNodeId(const TFrameworkElement& uncertainty, const TNodeIdCheck& check) {
    if (!uncertainty.nodeId.hasInput()) {
        throw TException(std::string("Não foi informado o atributo 'nodeId' da componente '") + check.component + "'",
                         SOURCE_FILE, check.site);
    }
}

// Compares the length before the bytes, because a rapidxml name is a pointer and a size and need
// not end in a zero. The equal lengths also keep memcmp inside both strings:
// fieldCashflowUncertainty (24 characters) is rejected against projectCashflowUncertainty (26)
// without reading a byte. The type test comes first, so that text and comment nodes never match.
bool isElementNamed(const TRapidXmlNode* pNode, const char* name) {
    const std::size_t length = std::strlen(name);
    return pNode->type() == rapidxml::node_element && pNode->name_size() == length &&
           std::memcmp(pNode->name(), name, length) == 0;
}

// The common message of the three required elements: analysis, context and settings. Each adds its
// own tag and has its own site.
std::string elementNotFound(const std::string& name) { return std::string(ELEMENT_NOT_FOUND_ERROR) + ": " + name; }

}  // namespace

TXmlImportProbabilisticAnalysis::TXmlImportProbabilisticAnalysis(TDecisionDocument* pOwnerDocument)
    : TXmlImportDeterministicAnalysis(pOwnerDocument) {}

void TXmlImportProbabilisticAnalysis::importDocument() {
    // Created before the lookup because the root tag is taken from the node's own name.
    auto* pAnalysis = createChildNode<TProbabilisticAnalysis>(m_pOwnerDocument, "");
    const std::string& tag = pAnalysis->getName();
    // The search covers the top level of the document only, so an analysis element nested inside
    // another root is not found.
    const TRapidXmlNode* pRapidXMLNode = m_rapidXmlDocument.first_node(tag.c_str(), tag.size());
    if (pRapidXMLNode == nullptr) {
        throw TException(elementNotFound(tag), SOURCE_FILE, NO_ANALYSIS_ELEMENT);
    }
    importProbabilisticAnalysis(pRapidXMLNode, *pAnalysis);
}

void TXmlImportProbabilisticAnalysis::importProbabilisticAnalysis(const TRapidXmlNode* pRapidXMLNode,
                                                                  TProbabilisticAnalysis& analysis) {
    // As with the analysis, the node comes first and supplies the tag to look for.
    auto* pContext = createChildNode<TProbabilisticContext>(&analysis, "");
    const std::string& contextTag = pContext->getName();
    const TRapidXmlNode* pRapidXMLChildNode = findChildElement(pRapidXMLNode, contextTag.c_str());
    if (pRapidXMLChildNode == nullptr) {
        throw TException(elementNotFound(contextTag), SOURCE_FILE, NO_CONTEXT_ELEMENT);
    }
    importProbabilisticContext(pRapidXMLChildNode, *pContext);

    // Runs after the context is complete, so a fault in the premises or settings is reported
    // before one in the portfolio.
    importPortfolioAndPrograms(pRapidXMLNode, analysis, SOURCE_FILE, NO_PORTFOLIO, TOO_MANY_PORTFOLIOS);
}

void TXmlImportProbabilisticAnalysis::importProbabilisticContext(const TRapidXmlNode* pRapidXMLNode,
                                                                 TProbabilisticContext& context) {
    // The deterministic premises stand directly in the context element, beside the settings, so
    // the same XML node serves both this call and the settings lookup.
    importDeterministicContext(pRapidXMLNode, &context);
    // Fetched, not created: the context must already hold its settings node at this point.
    TProbabilisticSettings& settings = *context.getChild<TProbabilisticSettings>();
    const std::string& settingsTag = settings.getName();
    const TRapidXmlNode* pRapidXMLChildNode = findChildElement(pRapidXMLNode, settingsTag.c_str());
    if (pRapidXMLChildNode == nullptr) {
        throw TException(elementNotFound(settingsTag), SOURCE_FILE, NO_SETTINGS_ELEMENT);
    }
    // The seed, the simulation count, the price model and the blocks are all read from the
    // settings element, not from the context element around it.
    readIntElement(pRapidXMLChildNode, settings.fixedRandomSeed);
    readIntElement(pRapidXMLChildNode, settings.numberMonteCarloSimulations);
    importBrentOilPriceModel(pRapidXMLChildNode, settings);
    // Each matching element gets a node of its own, so two blocks with the same nodeId give two
    // nodes; none at all is accepted here.
    forEachChildElement(
        pRapidXMLChildNode, getDefaultTag<TBlockCashflowUncertainty>(), [&](const TRapidXmlNode* pElement) {
            importBlockCashflowUncertainty(pElement, *createChildNode<TBlockCashflowUncertainty>(&settings, ""));
        });
}

void TXmlImportProbabilisticAnalysis::importBrentOilPriceModel(const TRapidXmlNode* pRapidXMLNode,
                                                               TProbabilisticSettings& settings) {
    // The order of these tests is the precedence between models, and each match returns, so at
    // most one price model is created. A settings element holding brentOilPriceUserModel followed
    // by brentOilPriceDeterministic ends here, and the user model's missing text file would not
    // even be noticed.
    if (findChildElement(pRapidXMLNode, getDefaultTag<TBrentOilPriceDeterministic>()) != nullptr) {
        createChildNode<TBrentOilPriceDeterministic>(&settings, "");
        return;
    }
    if (const TRapidXmlNode* pModelNode = findChildElement(pRapidXMLNode, getDefaultTag<TBrentOilPriceUserModel>())) {
        auto* pModel = createChildNode<TBrentOilPriceUserModel>(&settings, "");
        // The price model names itself as the component, whereas the model of an item is reported
        // under the item's name.
        readSimulationTextFile(pModelNode, pModel->simulationTextFile, pModel->getName(), NO_SIMULATION_TEXT_FILE);
        return;
    }
    if (const TRapidXmlNode* pModelNode =
            findChildElement(pRapidXMLNode, getDefaultTag<TBrentOilPriceBrownianMotion>())) {
        auto* pModel = createChildNode<TBrentOilPriceBrownianMotion>(&settings, "");
        // The parameters are read from the model's element, not from the settings element that
        // holds it.
        readDoubleElement(pModelNode, pModel->driftRate);
        readDoubleElement(pModelNode, pModel->volatility);
        readDoubleElement(pModelNode, pModel->maximumPriceLimit);
        return;
    }
    // The last candidate. Falling through leaves the settings without a price model and raises
    // nothing, unlike importStochasticSimulationModel, which throws when no model matches.
    if (findChildElement(pRapidXMLNode, getDefaultTag<TBrentOilPriceMeanReversion>()) != nullptr) {
        createChildNode<TBrentOilPriceMeanReversion>(&settings, "");
    }
}

void TXmlImportProbabilisticAnalysis::readSimulationTextFile(const TRapidXmlNode* pRapidXMLNode,
                                                             TStringProperty& simulationTextFile,
                                                             const std::string& component, const TErrorSite& site) {
    // The property is filled first and then asked whether it received input, so the check needs no
    // second look at the XML.
    readTextElement(pRapidXMLNode, simulationTextFile);
    if (!simulationTextFile.hasInput()) {
        throw TException(SIMULATION_TEXT_FILE_NOT_INFORMED + component, SOURCE_FILE, site);
    }
}

void TXmlImportProbabilisticAnalysis::importBlockCashflowUncertainty(const TRapidXmlNode* pRapidXMLNode,
                                                                     TBlockCashflowUncertainty& block) {
    // The nodeId is read and checked before any child, so a block without one fails before its
    // projects are imported.
    readStringAttribute(pRapidXMLNode, block.nodeId);
    requireNodeId(block, BLOCK_NODE_ID);
    const char* const projectTag = getDefaultTag<TProjectCashflowUncertainty>();
    // Walks all children once instead of making one pass per tag, which keeps projects and fields
    // in their mixed document order. With project A, field B, project C the nodes are created as
    // A, B, C; two passes would give A, C, B.
    for (const TRapidXmlNode* pChild = pRapidXMLNode->first_node(); pChild != nullptr;
         pChild = pChild->next_sibling()) {
        if (isElementNamed(pChild, projectTag)) {
            importProjectCashflowUncertainty(pChild, *createChildNode<TProjectCashflowUncertainty>(&block, ""));
        } else if (isElementNamed(pChild, getDefaultTag<TFieldCashflowUncertainty>())) {
            auto* pField = createChildNode<TFieldCashflowUncertainty>(&block, "");
            readStringAttribute(pChild, pField->nodeId);
            requireNodeId(*pField, FIELD_NODE_ID);
            // A field holds projects only, so a single pass by tag keeps their order. These
            // projects are created under the field, not under the block.
            forEachChildElement(pChild, projectTag, [&](const TRapidXmlNode* pElement) {
                importProjectCashflowUncertainty(pElement, *createChildNode<TProjectCashflowUncertainty>(pField, ""));
            });
        }
    }
}

void TXmlImportProbabilisticAnalysis::importProjectCashflowUncertainty(const TRapidXmlNode* pRapidXMLNode,
                                                                       TProjectCashflowUncertainty& project) {
    readStringAttribute(pRapidXMLNode, project.nodeId);
    requireNodeId(project, PROJECT_NODE_ID);
    // The three account uncertainties are obtained from the project rather than created here, so
    // an absent element just means that no items are added to that account. The accounts are
    // visited as revenue, capex, opex whatever their order in the document, which decides the
    // error reported when several are faulty.
    if (const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, getDefaultTag<TRevenueAccountUncertainty>())) {
        importRevenueAccountUncertainty(pElement, project.getRevenueAccountUncertainty());
    }
    if (const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, getDefaultTag<TCapexAccountUncertainty>())) {
        importCapexAccountUncertainty(pElement, project.getCapexAccountUncertainty());
    }
    if (const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, getDefaultTag<TOpexAccountUncertainty>())) {
        // Opex has a single item kind, so the template is called directly, without an import
        // method of its own as revenue and capex have.
        importItemUncertainties<TFixedOpexUncertainty>(pElement, project.getOpexAccountUncertainty());
    }
}

void TXmlImportProbabilisticAnalysis::importRevenueAccountUncertainty(const TRapidXmlNode* pRapidXMLNode,
                                                                      TRevenueAccountUncertainty& revenue) {
    // Two passes over the same element: with gas A, oil B, oil C in the document, the items are
    // created as B, C, A.
    importItemUncertainties<TOilRevenueUncertainty>(pRapidXMLNode, revenue);
    importItemUncertainties<TGasRevenueUncertainty>(pRapidXMLNode, revenue);
}

void TXmlImportProbabilisticAnalysis::importCapexAccountUncertainty(const TRapidXmlNode* pRapidXMLNode,
                                                                    TCapexAccountUncertainty& capex) {
    // One pass per kind, so a tangible item standing first in the document is still created after
    // all intangible ones.
    importItemUncertainties<TIntangibleCapexUncertainty>(pRapidXMLNode, capex);
    importItemUncertainties<TTangibleCapexUncertainty>(pRapidXMLNode, capex);
    importItemUncertainties<TAbandonmentCapexUncertainty>(pRapidXMLNode, capex);
}

// Defined here and not in the header, so new uses with other item types belong in this file. T
// needs a default tag, a nodeId and a nodeIdCheckOf overload, and must be a TSubaccountUncertainty
// for the model import.
template <class T>
void TXmlImportProbabilisticAnalysis::importItemUncertainties(const TRapidXmlNode* pRapidXMLNode, TXmlNode& account) {
    forEachChildElement(pRapidXMLNode, getDefaultTag<T>(), [&](const TRapidXmlNode* pElement) {
        // Built from pointer and size because the XML name need not be zero-terminated.
        T* pItem = createChildNode<T>(&account, std::string(pElement->name(), pElement->name_size()));
        readStringAttribute(pElement, pItem->nodeId);
        // Checked before the model, so an item lacking both is reported for its nodeId.
        requireNodeId(*pItem, nodeIdCheckOf(TTypeTag<T>{}));
        importStochasticSimulationModel(pElement, *pItem);
    });
}

void TXmlImportProbabilisticAnalysis::importStochasticSimulationModel(const TRapidXmlNode* pRapidXMLNode,
                                                                      TSubaccountUncertainty& item) {
    // As with the price model, the order of the tests is the precedence: an item with both a
    // triangular and an expected deterministic element gets the latter, and the triangular limits
    // are not read. This model has no input here, so the presence of its element is enough.
    if (findChildElement(pRapidXMLNode, getDefaultTag<TExpectedDeterministicModel>()) != nullptr) {
        createChildNode<TExpectedDeterministicModel>(&item, "");
        return;
    }
    if (const TRapidXmlNode* pModelNode =
            findChildElement(pRapidXMLNode, getDefaultTag<TUserDefinedSimulationModel>())) {
        auto* pModel = createChildNode<TUserDefinedSimulationModel>(&item, "");
        // Passes the item's name rather than the model's, so the message points to the kind of
        // item whose file is missing.
        readSimulationTextFile(pModelNode, pModel->simulationTextFile, item.getName(),
                               MODEL_WITHOUT_SIMULATION_TEXT_FILE);
        return;
    }
    if (const TRapidXmlNode* pModelNode =
            findChildElement(pRapidXMLNode, getDefaultTag<TTriangularSimulationModel>())) {
        auto* pModel = createChildNode<TTriangularSimulationModel>(&item, "");
        readDoubleElement(pModelNode, pModel->lowerLimit);
        readDoubleElement(pModelNode, pModel->mostLikely);
        readDoubleElement(pModelNode, pModel->upperLimit);
        return;
    }
    // Reached only when none of the three elements exists. The item has already been created under
    // its account by then.
    throw TException(NO_SIMULATION_MODEL_DEFINED + item.getName(), SOURCE_FILE, NO_SIMULATION_MODEL);
}

}  // namespace Kestrava
