/*
 * Turns the parsed XML of a sensitivity input into an analysis tree, creating each node and then
 * filling it from the element that bears its tag. Control goes from the root to the context and
 * its sweep settings, then to the portfolio and the programs. A required element that is absent
 * ends the import with a TException naming it, and the nodes created up to then are not removed
 * here.
 */
#include "XMLImportSensitivityAnalysis.h"

#include <string>

#include "../LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "../LibDeterministicAnalysis/ProgramCashflow/ProgramCashflow.h"
#include "SensitivityAnalysis.h"
#include "SensitivityContext.h"
#include "SensitivitySettings.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibSensitivityAnalysis\\XMLImportSensitivityAnalysis";

const TErrorSite NO_ANALYSIS_ELEMENT{60, "pRapidXMLNode == nullptr"};
const TErrorSite NO_CONTEXT_ELEMENT{68, "pRapidXMLChildNode == nullptr"};
const TErrorSite NO_SETTINGS_ELEMENT{72, "pRapidXMLChildNode == nullptr"};
const TErrorSite NO_SWEPT_CASHFLOW_ELEMENT{95, "pRapidXMLChildNode == nullptr"};
const TErrorSite SWEPT_CASHFLOW_WITHOUT_ID{98, nullptr};
const TErrorSite NO_PORTFOLIO{81, "nPortfolioCashflow < 1"};
const TErrorSite TOO_MANY_PORTFOLIOS{84, "nPortfolioCashflow > 1"};

const char* const SWEPT_CASHFLOW_WITHOUT_ID_MESSAGE =
    "Não foi informado o atributo 'nodeId' da componente 'pSensitivityCashflow'";

// "<category>: <element name>"
std::string elementMessage(const char* category, const std::string& name) {
    return std::string(category) + ": " + name;
}

// The first child element of that name; none: the site's "element markup not found: <name>".
const TRapidXmlNode* requireChildElement(const TRapidXmlNode* pRapidXMLNode, const std::string& name,
                                         const TErrorSite& site) {
    // The search covers direct children only, and RapidXML returns null when none matches. The
    // caller's site tells apart failures that share the same message text.
    const TRapidXmlNode* pRapidXMLChildNode = pRapidXMLNode->first_node(name.c_str(), name.size());
    if (pRapidXMLChildNode == nullptr) {
        throw TException(elementMessage(ELEMENT_NOT_FOUND_ERROR, name), SOURCE_FILE, site);
    }
    return pRapidXMLChildNode;
}

}  // namespace

void TXmlImportSensitivityAnalysis::importDocument() {
    // The node is created before the search because its own name supplies the tag to look for.
    auto* pAnalysis = createChildNode<TSensitivityAnalysis>(m_pOwnerDocument, "");
    const std::string& tag = pAnalysis->getName();
    const TRapidXmlNode* pRapidXMLNode = m_rapidXmlDocument.first_node(tag.c_str(), tag.size());
    if (pRapidXMLNode == nullptr) {
        throw TException(elementMessage(ELEMENT_NOT_FOUND_ERROR, tag), SOURCE_FILE, NO_ANALYSIS_ELEMENT);
    }
    importSensitivityAnalysis(pRapidXMLNode, *pAnalysis);
}

void TXmlImportSensitivityAnalysis::importSensitivityAnalysis(const TRapidXmlNode* pRapidXMLNode,
                                                              TSensitivityAnalysis& analysis) {
    auto* pContext = createChildNode<TSensitivityContext>(&analysis, "");
    const TRapidXmlNode* pContextElement = requireChildElement(pRapidXMLNode, pContext->getName(), NO_CONTEXT_ELEMENT);
    importDeterministicContext(pContextElement, pContext);

    // The settings element lies inside the context element, so the search starts from
    // pContextElement and not from the root.
    TSensitivitySettings& settings = *pContext->getChild<TSensitivitySettings>();
    importSensitivitySettings(requireChildElement(pContextElement, settings.getName(), NO_SETTINGS_ELEMENT), settings);

    const char* const portfolioTag = getDefaultTag<TPortfolioCashflow>();
    int nPortfolioCashflow = 0;
    // Portfolios are imported while they are counted, and the count is tested only afterwards.
    // With two of them, both are read in full before the exception, and an error inside either one
    // surfaces first.
    forEachChildElement(pRapidXMLNode, portfolioTag, [&](const TRapidXmlNode* pElement) {
        ++nPortfolioCashflow;
        importPortfolioCashflow(pElement, createChildNode<TPortfolioCashflow>(&analysis, ""));
    });
    if (nPortfolioCashflow < 1) {
        throw TException(elementMessage(ELEMENT_NOT_FOUND_ERROR, portfolioTag), SOURCE_FILE, NO_PORTFOLIO);
    }
    if (nPortfolioCashflow > 1) {
        throw TException(elementMessage(TOO_MANY_ELEMENTS_ERROR, portfolioTag), SOURCE_FILE, TOO_MANY_PORTFOLIOS);
    }

    // No count is kept, so an input without programs is accepted. A wrong number of portfolios has
    // already thrown by now, and no program is read in that case.
    forEachChildElement(pRapidXMLNode, getDefaultTag<TProgramCashflow>(), [&](const TRapidXmlNode* pElement) {
        importProgramCashflow(pElement, createChildNode<TProgramCashflow>(&analysis, ""));
    });
}

void TXmlImportSensitivityAnalysis::importSensitivitySettings(const TRapidXmlNode* pRapidXMLNode,
                                                              TSensitivitySettings& settings) {
    TSensitivityCashflow& swept = *settings.getChild<TSensitivityCashflow>();
    const TRapidXmlNode* pSweptElement = requireChildElement(pRapidXMLNode, swept.getName(), NO_SWEPT_CASHFLOW_ELEMENT);
    readStringAttribute(pSweptElement, swept.nodeId);
    // The test has to follow the read, which is what gives the property its input. A missing
    // nodeId ends the import before the scenario count and the limits are read.
    if (!swept.nodeId.hasInput()) {
        throw TException(SWEPT_CASHFLOW_WITHOUT_ID_MESSAGE, SOURCE_FILE, SWEPT_CASHFLOW_WITHOUT_ID);
    }
    readIntElement(pSweptElement, swept.numberScenarios);
    // Values are stored as read: a minimum above its maximum is not rejected or swapped, since it
    // stands for a descending sweep.
    for (TDoubleProperty* pLimit : swept.getRangeLimits()) {
        readDoubleElement(pSweptElement, *pLimit);
    }
}

}  // namespace Kestrava
