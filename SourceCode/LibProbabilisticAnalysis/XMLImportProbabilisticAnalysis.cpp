#include "XMLImportProbabilisticAnalysis.h"

#include <string>

#include "ProbabilisticAnalysis.h"
#include "ProbabilisticContext.h"
#include "ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceBrownianMotion.h"
#include "ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceDeterministic.h"
#include "ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceMeanReversion.h"
#include "ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceUserModel.h"
#include "ProbabilisticSettings.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibProbabilisticAnalysis\\XMLImportProbabilisticAnalysis";

// Structure of the document.
const TErrorSite NO_ANALYSIS_ELEMENT{39, "pRapidXMLNode == nullptr"};
const TErrorSite NO_CONTEXT_ELEMENT{58, "pRapidXMLChildNode == nullptr"};
const TErrorSite NO_PORTFOLIO{86, "nPortfolioCashflow < 1"};
const TErrorSite TOO_MANY_PORTFOLIOS{87, "nPortfolioCashflow > 1"};
const TErrorSite NO_SETTINGS_ELEMENT{126, "pRapidXMLChildNode == nullptr"};
// The Brent price model.
const TErrorSite NO_SIMULATION_TEXT_FILE{171, nullptr};

const char* const SIMULATION_TEXT_FILE_NOT_INFORMED =
    "Não foi informado o atributo 'simulationTextFile' da componente:";

std::string elementNotFound(const std::string& name) { return std::string(ELEMENT_NOT_FOUND_ERROR) + ": " + name; }

}  // namespace

TXmlImportProbabilisticAnalysis::TXmlImportProbabilisticAnalysis(TDecisionDocument* pOwnerDocument)
    : TXmlImportDeterministicAnalysis(pOwnerDocument) {}

void TXmlImportProbabilisticAnalysis::importDocument() {
    auto* pAnalysis = createChildNode<TProbabilisticAnalysis>(m_pOwnerDocument, "");
    const std::string& tag = pAnalysis->getName();
    const TRapidXmlNode* pRapidXMLNode = m_rapidXmlDocument.first_node(tag.c_str(), tag.size());
    if (pRapidXMLNode == nullptr) {
        throw TException(elementNotFound(tag), SOURCE_FILE, NO_ANALYSIS_ELEMENT);
    }
    importProbabilisticAnalysis(pRapidXMLNode, *pAnalysis);
}

void TXmlImportProbabilisticAnalysis::importProbabilisticAnalysis(const TRapidXmlNode* pRapidXMLNode,
                                                                  TProbabilisticAnalysis& analysis) {
    auto* pContext = createChildNode<TProbabilisticContext>(&analysis, "");
    const std::string& contextTag = pContext->getName();
    const TRapidXmlNode* pRapidXMLChildNode = findChildElement(pRapidXMLNode, contextTag.c_str());
    if (pRapidXMLChildNode == nullptr) {
        throw TException(elementNotFound(contextTag), SOURCE_FILE, NO_CONTEXT_ELEMENT);
    }
    importProbabilisticContext(pRapidXMLChildNode, *pContext);

    importPortfolioAndPrograms(pRapidXMLNode, analysis, SOURCE_FILE, NO_PORTFOLIO, TOO_MANY_PORTFOLIOS);
}

void TXmlImportProbabilisticAnalysis::importProbabilisticContext(const TRapidXmlNode* pRapidXMLNode,
                                                                 TProbabilisticContext& context) {
    importDeterministicContext(pRapidXMLNode, &context);
    TProbabilisticSettings& settings = *context.getChild<TProbabilisticSettings>();
    const std::string& settingsTag = settings.getName();
    const TRapidXmlNode* pRapidXMLChildNode = findChildElement(pRapidXMLNode, settingsTag.c_str());
    if (pRapidXMLChildNode == nullptr) {
        throw TException(elementNotFound(settingsTag), SOURCE_FILE, NO_SETTINGS_ELEMENT);
    }
    readIntElement(pRapidXMLChildNode, settings.fixedRandomSeed);
    readIntElement(pRapidXMLChildNode, settings.numberMonteCarloSimulations);
    importBrentOilPriceModel(pRapidXMLChildNode, settings);
    // The settings' uncertainty elements ("blockCashflowUncertainty") are not read.
}

void TXmlImportProbabilisticAnalysis::importBrentOilPriceModel(const TRapidXmlNode* pRapidXMLNode,
                                                               TProbabilisticSettings& settings) {
    if (findChildElement(pRapidXMLNode, getDefaultTag<TBrentOilPriceDeterministic>()) != nullptr) {
        createChildNode<TBrentOilPriceDeterministic>(&settings, "");
        return;
    }
    if (const TRapidXmlNode* pModelNode = findChildElement(pRapidXMLNode, getDefaultTag<TBrentOilPriceUserModel>())) {
        auto* pModel = createChildNode<TBrentOilPriceUserModel>(&settings, "");
        readTextElement(pModelNode, pModel->simulationTextFile);
        if (!pModel->simulationTextFile.hasInput()) {
            throw TException(SIMULATION_TEXT_FILE_NOT_INFORMED + pModel->getName(), SOURCE_FILE,
                             NO_SIMULATION_TEXT_FILE);
        }
        return;
    }
    if (const TRapidXmlNode* pModelNode =
            findChildElement(pRapidXMLNode, getDefaultTag<TBrentOilPriceBrownianMotion>())) {
        auto* pModel = createChildNode<TBrentOilPriceBrownianMotion>(&settings, "");
        readDoubleElement(pModelNode, pModel->driftRate);
        readDoubleElement(pModelNode, pModel->volatility);
        readDoubleElement(pModelNode, pModel->maximumPriceLimit);
        return;
    }
    if (findChildElement(pRapidXMLNode, getDefaultTag<TBrentOilPriceMeanReversion>()) != nullptr) {
        createChildNode<TBrentOilPriceMeanReversion>(&settings, "");
    }
}

}  // namespace Kestrava
