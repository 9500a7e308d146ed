/*
 * Builds the calculation tree of a deterministic analysis from an input text already parsed into
 * an XML tree, and checks the input as it goes. importDocument creates the analysis, and the work
 * then descends level by level: the context, the portfolio with its nested subportfolios, blocks,
 * fields and projects, the accounts and items of each project, and last the programs. At each
 * level the node is created under its parent first and filled from its XML element afterwards. The
 * order matters: the context stores the money factors and the timeline in the owner document, a
 * block's context must be complete before its fields and projects are read, and a project's tax
 * account must hang in the tree before its element is looked for. Required input that is missing,
 * or dates in the wrong order, raise a TException, which nothing here catches, so the first error
 * ends the import.
 */
#include "XMLImportDeterministicAnalysis.h"

#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "BlockCashflow/BlockCashflow.h"
#include "BlockCashflow/BlockContext.h"
#include "BlockCashflow/Brazil/ConcessionTaxRegime.h"
#include "BlockCashflow/Brazil/IndirectTaxRegime.h"
#include "BlockCashflow/Brazil/OnerousAssignmentTaxRegime.h"
#include "BlockCashflow/Brazil/ProductionSharingTaxRegime.h"
#include "DeterministicAnalysis.h"
#include "DeterministicContext.h"
#include "DeterministicDocument.h"
#include "FieldCashflow/FieldCashflow.h"
#include "FieldCashflow/FieldContext.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/DirectTaxAccount/Brazil/DirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/Brazil/LocalContentPenalty.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ContingentExpenseItem.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/IndirectTaxAccount/Brazil/IndirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/FractionRevenueItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/GasRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "PortfolioCashflow/PortfolioCashflow.h"
#include "PortfolioCashflow/PortfolioContext.h"
#include "ProgramCashflow/ProgramCashflow.h"
#include "ProgramCashflow/ProgramContext.h"
#include "ProjectCashflow/ProjectCashflow.h"
#include "ProjectCashflow/ProjectContext.h"
#include "SubportfolioCashflow/SubportfolioCashflow.h"
#include "SubportfolioCashflow/SubportfolioContext.h"

namespace Kestrava {

namespace {
// Goes with a TErrorSite into the exceptions raised under this importer's own name.
// importPortfolioAndPrograms takes the name as a parameter instead, so its two portfolio-count
// errors can carry another caller's.
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\XMLImportDeterministicAnalysis";

// Structure of the document.
const TErrorSite NO_ANALYSIS_ELEMENT{37, "pRapidXMLNode == nullptr"};
// The quoted text of a site repeats the condition that failed; sites with nullptr carry no such
// text.
const TErrorSite NO_CONTEXT_ELEMENT{57, "pRapidXMLChildNode == nullptr"};
// This site and the next are not used by the counting code directly: importDeterministicAnalysis
// passes them to importPortfolioAndPrograms.
const TErrorSite NO_PORTFOLIO{84, "nPortfolioCashflow < 1"};
const TErrorSite TOO_MANY_PORTFOLIOS{85, "nPortfolioCashflow > 1"};
// The deterministic context.
const TErrorSite NO_CURRENCY{140, nullptr};
const TErrorSite NO_MONETARY_UNIT_FACTOR{151, nullptr};
// Kept apart from the site above so that a factor that was not given and a factor of 0 or below
// are told apart.
const TErrorSite MONETARY_UNIT_FACTOR_NOT_POSITIVE{152, nullptr};
const TErrorSite NO_INITIAL_CASHFLOW_YEAR{170, nullptr};
const TErrorSite NO_CASHFLOW_INFLATION{183, nullptr};
const TErrorSite NO_CASHFLOW_SCOPE{196, nullptr};
const TErrorSite NO_PARTNERSHIP_ANALYSIS{225, nullptr};
const TErrorSite NO_INCOME_TAX{238, nullptr};
const TErrorSite NO_EVALUATION_DATE{258, nullptr};
const TErrorSite NO_EXCHANGE_RATE{307, nullptr};
const TErrorSite NO_BRENT_OIL_PRICE{335, nullptr};
// Portfolio, subportfolio, block, field.
const TErrorSite PORTFOLIO_WITHOUT_ID{349, nullptr};
const TErrorSite NO_PORTFOLIO_CONTEXT{365, "pRapidXMLChildNode == nullptr"};
const TErrorSite NO_MINIMUM_ATTRACTIVE_RATE{419, nullptr};
const TErrorSite SUBPORTFOLIO_WITHOUT_ID{433, nullptr};
const TErrorSite NO_SUBPORTFOLIO_CONTEXT{449, "pRapidXMLChildNode == nullptr"};
const TErrorSite BLOCK_WITHOUT_ID{501, nullptr};
const TErrorSite NO_BLOCK_CONTEXT{517, "pRapidXMLChildNode == nullptr"};
const TErrorSite NO_SIGNATURE_DATE{577, nullptr};
const TErrorSite NO_BLOCK_WORKING_INTEREST{602, nullptr};
const TErrorSite NO_PETROLEUM_REGIME{695, nullptr};
const TErrorSite NO_BIDDING_ROUND_CODE{782, nullptr};
const TErrorSite FIELD_WITHOUT_ID{831, nullptr};
const TErrorSite NO_FIELD_CONTEXT{847, "pRapidXMLChildNode == nullptr"};
const TErrorSite NO_COMMERCIAL_DECLARATION{901, nullptr};
// Raised when a field's commercial declaration falls before the signature date of the block it
// belongs to.
const TErrorSite DECLARATION_BEFORE_SIGNATURE{909, nullptr};
const TErrorSite NO_FIELD_WORKING_INTEREST{936, nullptr};
// Projects.
const TErrorSite PROJECT_WITHOUT_ID{950, nullptr};
const TErrorSite NO_PROJECT_CONTEXT{966, "pRapidXMLChildNode == nullptr"};
// Does not depend on the project's own XML: it is raised when no child node of the project is a
// petroleum tax account.
const TErrorSite NO_PETROLEUM_TAX_ACCOUNT{1033, "pPetroleumTaxAccount == nullptr"};
const TErrorSite NO_PROJECT_TYPE{1125, nullptr};
const TErrorSite NO_OPERATION_BEGIN{1144, nullptr};
const TErrorSite OPERATION_BEFORE_DECLARATION{1151, nullptr};
const TErrorSite NO_OPERATION_LAST{1162, nullptr};
const TErrorSite OPERATION_ENDS_BEFORE_BEGIN{1169, nullptr};
// Shared by both ways into requireProducerWells: the account's element was read but the wells do
// not add up to more than 0, or the project has no such element.
const TErrorSite NO_PRODUCER_WELLS{1995, nullptr};
// Programs.
const TErrorSite PROGRAM_WITHOUT_ID{2035, nullptr};
const TErrorSite NO_PROGRAM_CONTEXT{2054, "pRapidXMLChildNode == nullptr"};
// Also raised when the group element is there but none of its items has a nodeId attribute.
const TErrorSite PROGRAM_WITHOUT_ITEMS{2119, nullptr};

// Message texts.
const char* const ELEMENT_NOT_INFORMED = "Não foi informado o elemento: ";
const char* const PREMISE_NOT_INFORMED = "Não foi informado a premissa: ";
// Closes the quote and the parenthesis that a message opens with "(Elemento XML: '"; a message
// using it must have opened both.
const char* const XML_ELEMENT_CLOSE = "')";
// Follows the name of the property, hence the leading space.
const char* const MONETARY_UNIT_FACTOR_MESSAGE = " must be greater than 0";

// Factors of the readers.
constexpr double GAS_RATE_FACTOR = 1000.0;  // gas rates are given in thousand cubic metres per day

// Puts the node's id in front of a message, so a node with id P1 gives "[P1] ". The id must have
// been read by then, which is why the import methods read the attributes before anything that can
// fail with a prefixed message.
std::string prefixOf(const TFrameworkElement& cashflow) { return "[" + cashflow.nodeId.getValue() + "] "; }

// "Não foi informado a premissa: '<label>' (Elemento XML: '<name>')"
std::string premiseMessage(const char* label, const std::string& name) {
    // The conversion to std::string comes first because two plain character pointers cannot be
    // joined with +.
    return std::string(PREMISE_NOT_INFORMED) + "'" + label + "' (Elemento XML: '" + name + XML_ELEMENT_CLOSE;
}

// The first child element named tag, or the line's error "Não foi informado o elemento: " + tag.
const TRapidXmlNode* requireContextElement(const TRapidXmlNode* pRapidXMLNode, const std::string& tag,
                                           const TErrorSite& site) {
    // The result is never null, so callers pass it straight on to the method that reads the
    // context.
    const TRapidXmlNode* pRapidXMLChildNode = findChildElement(pRapidXMLNode, tag.c_str());
    if (pRapidXMLChildNode == nullptr) {
        throw TException(ELEMENT_NOT_INFORMED + tag, SOURCE_FILE, site);
    }
    return pRapidXMLChildNode;
}

// An attribute written as nodeId="" counts as missing, the same as no attribute at all.
bool hasNodeId(const TFrameworkElement& element) {
    return element.nodeId.hasInput() && !element.nodeId.getValue().empty();
}

// The messages passed here have no id prefix, since the id is the very thing that is missing.
void requireNodeId(const TFrameworkElement& element, const char* message, const TErrorSite& site) {
    if (!hasNodeId(element)) {
        throw TException(message, SOURCE_FILE, site);
    }
}

// The message is an ordinary argument, so it is built on each call, also when the input is there.
// Whatever a caller puts into it must therefore be valid for good input too.
void requireInput(bool hasInput, const std::string& message, const TErrorSite& site) {
    if (!hasInput) {
        throw TException(message, SOURCE_FILE, site);
    }
}

// A production project under production sharing must give its producing wells.
void requireProducerWells(const Brazil::TProductionSharingTaxAccount& account) {
    // Reads the project's type through the account's parent, so the account must already hang
    // under its project and the project's context must have been imported. importProjectCashflow
    // keeps to that order.
    const TProjectContext* pProjectContext = account.getParentNode()->getChild<TProjectContext>();
    // The sum is tested, not each period: wells of 0, 0, 3 add up to 3 and pass, while 0, 0, 0
    // fails. Writing the test as not greater than 0 also refuses a sum that is not a number, which
    // a test for less than or equal to 0 would let through. Exploration projects are not tested.
    if (pProjectContext->isProductionProject() && !(account.producerWellsNumber.getInput().sum() > 0.0)) {
        const auto* pProject = static_cast<const TFrameworkElement*>(account.getParentNode());
        throw TException(prefixOf(*pProject) + PREMISE_NOT_INFORMED + "'Número de Poços Produtores'", SOURCE_FILE,
                         NO_PRODUCER_WELLS);
    }
}

// Used for the general settings of the context. The premises use premiseMessage instead, which
// also gives the label the user knows the value by.
std::string emptyAttributeMessage(const std::string& name) { return std::string(EMPTY_ATTRIBUTE_ERROR) + " : " + name; }

}  // namespace

TXmlImportDeterministicAnalysis::TXmlImportDeterministicAnalysis(TDecisionDocument* pOwnerDocument)
    : TXmlImportDecisionAnalysis(pOwnerDocument) {}

// Expects m_rapidXmlDocument to hold the parsed text already. The root element is looked up under
// the name of the analysis node itself, so the node is created before the search.
void TXmlImportDeterministicAnalysis::importDocument() {
    auto* pAnalysis = createChildNode<TDeterministicAnalysis>(m_pOwnerDocument, "");
    const std::string tag = pAnalysis->getName();
    // The length is passed along with the name, so the parser library need not measure it.
    const TRapidXmlNode* pRapidXMLNode = m_rapidXmlDocument.first_node(tag.c_str(), tag.size());
    if (pRapidXMLNode == nullptr) {
        throw TException(std::string(ELEMENT_NOT_FOUND_ERROR) + ": " + tag, SOURCE_FILE, NO_ANALYSIS_ELEMENT);
    }
    importDeterministicAnalysis(pRapidXMLNode, pAnalysis);
}

// The context is imported before the portfolio because the levels below depend on it: the
// signature bonus of a block, for one, is multiplied by the money factor that the context puts
// into the owner document.
void TXmlImportDeterministicAnalysis::importDeterministicAnalysis(const TRapidXmlNode* pRapidXMLNode,
                                                                  TDeterministicAnalysis* pAnalysis) {
    auto* pContext = createChildNode<TDeterministicContext>(pAnalysis, "");
    const std::string& contextTag = pContext->getName();
    const TRapidXmlNode* pRapidXMLChildNode = findChildElement(pRapidXMLNode, contextTag.c_str());
    if (pRapidXMLChildNode == nullptr) {
        throw TException(std::string(ELEMENT_NOT_FOUND_ERROR) + ": " + contextTag, SOURCE_FILE, NO_CONTEXT_ELEMENT);
    }
    importDeterministicContext(pRapidXMLChildNode, pContext);
    importPortfolioAndPrograms(pRapidXMLNode, *pAnalysis, SOURCE_FILE, NO_PORTFOLIO, TOO_MANY_PORTFOLIOS);
}

// Takes the analysis as a plain TXmlNode and the error sites as parameters, so it does not depend
// on the type of analysis it fills. Both element kinds are looked for among the children of the
// given element.
void TXmlImportDeterministicAnalysis::importPortfolioAndPrograms(const TRapidXmlNode* pRapidXMLNode, TXmlNode& analysis,
                                                                 const char* sourceFile, const TErrorSite& noPortfolio,
                                                                 const TErrorSite& tooManyPortfolios) {
    const char* const portfolioTag = getDefaultTag<TPortfolioCashflow>();
    int nPortfolioCashflow = 0;
    // Portfolios are counted while they are imported and the count is judged afterwards. A mistake
    // inside a portfolio is therefore reported before a wrong number of portfolios: with two
    // portfolios, the second is read in full and then refused.
    forEachChildElement(pRapidXMLNode, portfolioTag, [&](const TRapidXmlNode* pElement) {
        ++nPortfolioCashflow;
        importPortfolioCashflow(pElement, createChildNode<TPortfolioCashflow>(&analysis, ""));
    });
    // With no portfolio element the callback never runs and the count stays 0.
    if (nPortfolioCashflow < 1) {
        throw TException(std::string(ELEMENT_NOT_FOUND_ERROR) + ": " + portfolioTag, sourceFile, noPortfolio);
    }
    if (nPortfolioCashflow > 1) {
        throw TException(std::string(TOO_MANY_ELEMENTS_ERROR) + ": " + portfolioTag, sourceFile, tooManyPortfolios);
    }

    // Programs come after the portfolio whatever their place in the text, so in the tree they
    // follow the portfolio's node. Having none is allowed.
    forEachChildElement(pRapidXMLNode, getDefaultTag<TProgramCashflow>(), [&](const TRapidXmlNode* pElement) {
        importProgramCashflow(pElement, createChildNode<TProgramCashflow>(&analysis, ""));
    });
}

// Reads the settings that hold for the whole analysis. Each required value is checked right after
// it is read, so with several values missing the error names the first in this order; changing the
// order changes which error a user sees. Values without a check are optional here.
void TXmlImportDeterministicAnalysis::importDeterministicContext(const TRapidXmlNode* pRapidXMLNode,
                                                                 TDeterministicContext* pContext) {
    TDeterministicContext& c = *pContext;
    readTextElement(pRapidXMLNode, c.analysisName);
    readTextElement(pRapidXMLNode, c.analysisDescription);
    readTextElement(pRapidXMLNode, c.uiLayoutLanguageCode);
    readTextElement(pRapidXMLNode, c.countryISOCode);
    // Upper-casing makes "brl" and "BRL" the same currency code for whatever compares it later.
    readTextElement(pRapidXMLNode, c.currencyISOCode, toUpperAscii);
    requireInput(c.currencyISOCode.hasInput(), emptyAttributeMessage(c.currencyISOCode.getName()), NO_CURRENCY);

    readIntElement(pRapidXMLNode, c.monetaryUnitFactor);
    requireInput(c.monetaryUnitFactor.hasInput(), emptyAttributeMessage(c.monetaryUnitFactor.getName()),
                 NO_MONETARY_UNIT_FACTOR);
    // A factor of 0 or below would turn every money figure into not-a-number.
    if (c.monetaryUnitFactor.getValue() <= 0) {
        // A separate check from the one above: a factor of 0 or -1000 was given, but is outside
        // the allowed range. The smallest accepted value is 1, as the factor is a whole number.
        throw TException(
            std::string(DOMAIN_ERROR) + " : " + c.monetaryUnitFactor.getName() + MONETARY_UNIT_FACTOR_MESSAGE,
            SOURCE_FILE, MONETARY_UNIT_FACTOR_NOT_POSITIVE);
    }
    // Neither the horizon nor the period length has a check of its own here; getPeriodCount below
    // judges them together. The initial year is required separately.
    readIntElement(pRapidXMLNode, c.timeHorizonLength);
    readIntElement(pRapidXMLNode, c.timePeriodLength);
    readIntElement(pRapidXMLNode, c.initialCashflowYear);
    requireInput(c.initialCashflowYear.hasInput(), emptyAttributeMessage(c.initialCashflowYear.getName()),
                 NO_INITIAL_CASHFLOW_YEAR);

    // The money factors and the timeline: the period count is checked (a period length
    // below 1, a horizon without a whole period) before anything is divided or built.
    auto* pDocument = pContext->getDocument<TDeterministicDocument>();
    // Must follow the reading of the horizon and the period length, from which the count comes.
    const std::size_t nPeriods = c.getPeriodCount();
    // One entry per period, each with the same factor: a factor of 1000 over three periods gives
    // 1000, 1000, 1000. It has to be in the document before the portfolio is imported, since
    // importBlockContext reads it from there.
    pDocument->setMonetaryUnitFactor(TMathVector(nPeriods, static_cast<double>(c.monetaryUnitFactor.getValue())));
    pDocument->setCashflowTimeline(c.buildPeriodLabels());

    readEnumElement(pRapidXMLNode, c.cashflowInflationEnumValue);
    requireInput(c.cashflowInflationEnumValue.hasInput(), emptyAttributeMessage(c.cashflowInflationEnumValue.getName()),
                 NO_CASHFLOW_INFLATION);
    readEnumElement(pRapidXMLNode, c.cashflowScopeEnumValue);
    requireInput(c.cashflowScopeEnumValue.hasInput(), emptyAttributeMessage(c.cashflowScopeEnumValue.getName()),
                 NO_CASHFLOW_SCOPE);
    // This setting and the three after it may be left out without an error, unlike the inflation
    // and scope above and the partnership analysis below.
    readEnumElement(pRapidXMLNode, c.cashPositionEnumValue);
    readEnumElement(pRapidXMLNode, c.calculationOptionEnumValue);
    readEnumElement(pRapidXMLNode, c.economicAnalysisEnumValue);
    readEnumElement(pRapidXMLNode, c.reserveAnalysisEnumValue);
    readEnumElement(pRapidXMLNode, c.partnershipAnalysisEnumValue);
    requireInput(c.partnershipAnalysisEnumValue.hasInput(),
                 emptyAttributeMessage(c.partnershipAnalysisEnumValue.getName()), NO_PARTNERSHIP_ANALYSIS);
    readEnumElement(pRapidXMLNode, c.incomeTaxEnumValue);
    requireInput(c.incomeTaxEnumValue.hasInput(), emptyAttributeMessage(c.incomeTaxEnumValue.getName()), NO_INCOME_TAX);
    // The two tax rates are optional, although the income tax choice before them is required.
    readDoubleElement(pRapidXMLNode, c.incomeTaxRate);
    readDoubleElement(pRapidXMLNode, c.socialContributionTaxRate);
    // The evaluation date is the only one of the three dates that must be given.
    readDateElement(pRapidXMLNode, c.evaluationDate);
    requireInput(c.evaluationDate.hasInput(), premiseMessage("Data Base de Desconto", c.evaluationDate.getName()),
                 NO_EVALUATION_DATE);
    readDateElement(pRapidXMLNode, c.assumptionDate);
    readDateElement(pRapidXMLNode, c.simulationDate);
    readSeriesElement(pRapidXMLNode, c.foreignInflationRate);
    readSeriesElement(pRapidXMLNode, c.nationalInflationRate);

    // The check after the read still works on a filled series: when the element gave nothing,
    // readFilledSeriesElement leaves the input empty, and the check then raises the error.
    readFilledSeriesElement(pRapidXMLNode, c.exchangeRate);
    requireInput(!c.exchangeRate.getInput().empty(), premiseMessage("Tipo de câmbio", c.exchangeRate.getName()),
                 NO_EXCHANGE_RATE);
    readFilledSeriesElement(pRapidXMLNode, c.brentOilPrice);
    requireInput(!c.brentOilPrice.getInput().empty(), premiseMessage("Preço Brent", c.brentOilPrice.getName()),
                 NO_BRENT_OIL_PRICE);
}

// Used for price series and the exchange rate, where a zero is treated as a gap rather than as a
// value. Rates of production go through the unfilled readers, because there a zero period is
// meaningful.
void TXmlImportDeterministicAnalysis::readFilledSeriesElement(const TRapidXmlNode* pRapidXMLNode,
                                                              TMathVectorProperty& property) {
    readSeriesElement(pRapidXMLNode, property);
    // An empty series is left alone, so callers can still tell that nothing was given.
    if (!property.getInput().empty()) {
        // The filled series replaces the input as well as the value, so the two agree and code
        // that goes back to the input sees the filled figures, not the zeros of the text.
        property.setInput(fillZeroGaps(property.getValue()));
        property.setValue(property.getInput());
    }
}

// ---- Portfolio, subportfolio, block, field, program ----

void TXmlImportDeterministicAnalysis::importPortfolioCashflow(const TRapidXmlNode* pRapidXMLNode,
                                                              TPortfolioCashflow* pPortfolioCashflow) {
    // The id is read first because the messages further down start with it.
    readStringAttribute(pRapidXMLNode, pPortfolioCashflow->nodeId);
    readStringAttribute(pRapidXMLNode, pPortfolioCashflow->nodeLabel);
    requireNodeId(*pPortfolioCashflow, "Não foi informado o atributo 'nodeId' da componente 'pPortfolioCashflow'",
                  PORTFOLIO_WITHOUT_ID);

    // The context is already a child of the new portfolio node and is fetched, not created. Its
    // name is also the tag of the element to look for.
    TPortfolioContext* pContext = pPortfolioCashflow->getChild<TPortfolioContext>();
    const TRapidXmlNode* pContextElement =
        requireContextElement(pRapidXMLNode, pContext->getName(), NO_PORTFOLIO_CONTEXT);
    readTextElement(pContextElement, pContext->portfolioName);
    readTextElement(pContextElement, pContext->portfolioDescription);
    readDoubleElement(pContextElement, pContext->minimumAttractiveRateReturn);
    // Being given is the sole condition; the size or sign of the rate is not checked here.
    requireInput(pContext->minimumAttractiveRateReturn.hasInput(),
                 prefixOf(*pPortfolioCashflow) +
                     premiseMessage("Taxa Mínima de Atratividade", pContext->minimumAttractiveRateReturn.getName()),
                 NO_MINIMUM_ATTRACTIVE_RATE);

    // The same element is passed again: subportfolios and blocks are siblings of the context
    // element, not children of it.
    importPortfolioChildren(pRapidXMLNode, pPortfolioCashflow);
}

// Serves portfolios and subportfolios alike. It calls importSubportfolioCashflow, which calls back
// here, so subportfolios may be nested to whatever depth the text has. A single loop over the
// children keeps subportfolios and blocks in the order of the text; two searches by tag would put
// one kind before the other.
void TXmlImportDeterministicAnalysis::importPortfolioChildren(const TRapidXmlNode* pRapidXMLNode, TXmlNode* pParent) {
    const char* const subportfolioTag = getDefaultTag<TSubportfolioCashflow>();
    const char* const blockTag = getDefaultTag<TBlockCashflow>();
    for (const TRapidXmlNode* pChild = pRapidXMLNode->first_node(); pChild != nullptr;
         pChild = pChild->next_sibling()) {
        // The parser's child list can also hold nodes that are not elements, such as text; they
        // have no tag to compare.
        if (pChild->type() != rapidxml::node_element) {
            continue;
        }
        // Built from pointer and length, which does not rely on the parser having put a terminator
        // after the name.
        const std::string name(pChild->name(), pChild->name_size());
        if (name == subportfolioTag) {
            // Elements with other tags, the context among them, match neither case and are passed
            // over without an error.
            importSubportfolioCashflow(pChild, createChildNode<TSubportfolioCashflow>(pParent, ""));
        } else if (name == blockTag) {
            importBlockCashflow(pChild, createChildNode<TBlockCashflow>(pParent, ""));
        }
    }
}

void TXmlImportDeterministicAnalysis::importSubportfolioCashflow(const TRapidXmlNode* pRapidXMLNode,
                                                                 TSubportfolioCashflow* pSubportfolioCashflow) {
    readStringAttribute(pRapidXMLNode, pSubportfolioCashflow->nodeId);
    readStringAttribute(pRapidXMLNode, pSubportfolioCashflow->nodeLabel);
    requireNodeId(*pSubportfolioCashflow, "Não foi informado o atributo 'nodeId' da componente 'pSubportfolioCashflow'",
                  SUBPORTFOLIO_WITHOUT_ID);

    TSubportfolioContext* pContext = pSubportfolioCashflow->getChild<TSubportfolioContext>();
    const TRapidXmlNode* pContextElement = findChildElement(pRapidXMLNode, pContext->getName().c_str());
    // Does the same test as requireContextElement but words the error as an element not found, so
    // the two are not interchangeable without changing the message.
    if (pContextElement == nullptr) {
        throw TException(std::string(ELEMENT_NOT_FOUND_ERROR) + ": " + pContext->getName(), SOURCE_FILE,
                         NO_SUBPORTFOLIO_CONTEXT);
    }
    readTextElement(pContextElement, pContext->subportfolioName);
    readTextElement(pContextElement, pContext->subportfolioDescription);

    // Continues the recursion one level down, with this subportfolio as the parent of what is
    // found.
    importPortfolioChildren(pRapidXMLNode, pSubportfolioCashflow);
}

// A block holds projects directly as well as fields with projects of their own. The context has to
// be read before either: it is asked for the petroleum tax account of each of them, and a field's
// declaration date is compared with its signature date.
void TXmlImportDeterministicAnalysis::importBlockCashflow(const TRapidXmlNode* pRapidXMLNode,
                                                          TBlockCashflow* pBlockCashflow) {
    readStringAttribute(pRapidXMLNode, pBlockCashflow->nodeId);
    readStringAttribute(pRapidXMLNode, pBlockCashflow->nodeLabel);
    requireNodeId(*pBlockCashflow, "Não foi informado o atributo 'nodeId' da componente 'pBlockCashflow'",
                  BLOCK_WITHOUT_ID);

    TBlockContext* pContext = pBlockCashflow->getChild<TBlockContext>();
    // Reads the tax regime too, so the block context is complete before the first account is
    // created from it.
    importBlockContext(requireContextElement(pRapidXMLNode, pContext->getName(), NO_BLOCK_CONTEXT), pContext);

    const char* const projectTag = getDefaultTag<TProjectCashflow>();
    const char* const fieldTag = getDefaultTag<TFieldCashflow>();
    // One loop for both kinds keeps projects and fields in the order of the text.
    for (const TRapidXmlNode* pChild = pRapidXMLNode->first_node(); pChild != nullptr;
         pChild = pChild->next_sibling()) {
        if (pChild->type() != rapidxml::node_element) {
            continue;
        }
        const std::string name(pChild->name(), pChild->name_size());
        if (name == projectTag) {
            // The project is attached to the block itself, with no field in between.
            importNewProject(pChild, pBlockCashflow, *pContext);
        } else if (name == fieldTag) {
            auto* pFieldCashflow = createChildNode<TFieldCashflow>(pBlockCashflow, "");
            // The field gets an account of its own, separate from the block's, before its projects
            // are added, so among the field's children the account precedes them. release() gives
            // up the smart pointer's ownership, leaving the node to the tree.
            pFieldCashflow->appendChild(pContext->createPetroleumTaxAccount().release());
            importFieldCashflow(pChild, pFieldCashflow);
        }
    }
    // The block's own account is appended after the loop and so follows the block's fields and
    // projects in child order. Moving this line up would change the order in which a walk of the
    // tree meets them.
    pBlockCashflow->appendChild(pContext->createPetroleumTaxAccount().release());
}

void TXmlImportDeterministicAnalysis::importBlockContext(const TRapidXmlNode* pRapidXMLNode,
                                                         TBlockContext* pBlockContext) {
    // Assumes that the parent is the block node with its id already read; importBlockCashflow sees
    // to both.
    const std::string prefix = prefixOf(*static_cast<TFrameworkElement*>(pBlockContext->getParentNode()));
    readTextElement(pRapidXMLNode, pBlockContext->blockName);
    readTextElement(pRapidXMLNode, pBlockContext->blockDescription);
    readDateElement(pRapidXMLNode, pBlockContext->signatureDate);
    // Required because importFieldContext later compares each field's declaration date with it.
    requireInput(pBlockContext->signatureDate.hasInput(),
                 prefix + premiseMessage("Data de Assinatura do Contrato", pBlockContext->signatureDate.getName()),
                 NO_SIGNATURE_DATE);
    readDoubleElement(pRapidXMLNode, pBlockContext->signatureBonus);
    // The bonus is optional. When given, it is turned from the monetary unit of the input into
    // plain money: 2.5 with a factor of 1000 becomes 2500.
    if (pBlockContext->signatureBonus.hasInput()) {
        const TMathVector& factors = m_pOwnerDocument->getMonetaryUnitFactor();
        // front() on an empty vector is undefined, so this is tested before the factor is taken.
        if (factors.empty()) {
            throw std::runtime_error(TIMES_ASSIGN_SIZE_ERROR);
        }
        // A single amount needs a single factor, and the context stores the same one for each
        // period, so the first serves. Input and value are both set, which keeps them equal;
        // running this twice on one context would scale the bonus twice.
        pBlockContext->signatureBonus.setInput(pBlockContext->signatureBonus.getInput() * factors.front());
        pBlockContext->signatureBonus.setValue(pBlockContext->signatureBonus.getInput());
    }
    readSeriesElement(pRapidXMLNode, pBlockContext->blockWorkingInterest);
    requireInput(!pBlockContext->blockWorkingInterest.getInput().empty(),
                 prefix + premiseMessage("%WI do Bloco", pBlockContext->blockWorkingInterest.getName()),
                 NO_BLOCK_WORKING_INTEREST);
    // Adds the regime as a child of the context. Without a known regime element the import ends
    // here, before the indirect-tax rates are read.
    importPetroleumTaxRegime(pRapidXMLNode, pBlockContext);

    // The block's indirect-tax rates, when the input gives them.
    const auto* pIndirectTaxRegime = pBlockContext->getChild<Brazil::TIndirectTaxRegime>();
    if (const TRapidXmlNode* pRegimeElement = findChildElement(pRapidXMLNode, pIndirectTaxRegime->getName().c_str())) {
        auto* pRegime = pBlockContext->getChild<Brazil::TIndirectTaxRegime>();
        readDoubleElement(pRegimeElement, pRegime->indirectTaxIpiRate);
        readDoubleElement(pRegimeElement, pRegime->indirectTaxPisCofinsRate);
        readDoubleElement(pRegimeElement, pRegime->indirectTaxIcmsRate);
        readDoubleElement(pRegimeElement, pRegime->indirectTaxIcmsDifalRate);
    }
}

// Creates one regime at most. The three tags are tried in a fixed order, concession, onerous
// assignment, production sharing, and the first one found decides: if the text held both a
// concession and a production sharing element, the latter would be ignored whatever their order.
void TXmlImportDeterministicAnalysis::importPetroleumTaxRegime(const TRapidXmlNode* pRapidXMLNode,
                                                               TBlockContext* pBlockContext) {
    const char* const concessionTag = getDefaultTag<Brazil::TConcessionTaxRegime>();
    const char* const onerousAssignmentTag = getDefaultTag<Brazil::TOnerousAssignmentTaxRegime>();
    const char* const productionSharingTag = getDefaultTag<Brazil::TProductionSharingTaxRegime>();
    if (const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, concessionTag)) {
        auto* pRegime = createChildNode<Brazil::TConcessionTaxRegime>(pBlockContext, concessionTag);
        // The list holds pointers to the members, so the loop fills the regime's own properties.
        // Only the concession regime reads the three surface rental rates; the rates have no
        // required check.
        for (TDoubleProperty* pProperty :
             {&pRegime->blockArea, &pRegime->blockDeepwater, &pRegime->governmentRoyaltyRate,
              &pRegime->researchDevelopmentIncentiveRate, &pRegime->landSurfaceOwnerRoyaltyRate,
              &pRegime->explorationSurfaceRentalRate, &pRegime->developmentSurfaceRentalRate,
              &pRegime->productionSurfaceRentalRate}) {
            readDoubleElement(pElement, *pProperty);
        }
    } else if (const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, onerousAssignmentTag)) {
        auto* pRegime = createChildNode<Brazil::TOnerousAssignmentTaxRegime>(pBlockContext, onerousAssignmentTag);
        for (TDoubleProperty* pProperty :
             {&pRegime->blockArea, &pRegime->blockDeepwater, &pRegime->governmentRoyaltyRate,
              &pRegime->researchDevelopmentIncentiveRate, &pRegime->landSurfaceOwnerRoyaltyRate}) {
            readDoubleElement(pElement, *pProperty);
        }
    } else if (const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, productionSharingTag)) {
        // Production sharing has its own method because it needs a bidding round code and a table
        // of rates built from it.
        importTaxRegimeProperties(
            pElement, createChildNode<Brazil::TProductionSharingTaxRegime>(pBlockContext, productionSharingTag));
    } else {
        throw TException("Não definido nenhum contrato de regime de petróleo para o Bloco", SOURCE_FILE,
                         NO_PETROLEUM_REGIME);
    }
}

// The regime must already be a child of its block context, since the error for a missing round
// code climbs from there to the block's id.
void TXmlImportDeterministicAnalysis::importTaxRegimeProperties(const TRapidXmlNode* pRapidXMLNode,
                                                                Brazil::TProductionSharingTaxRegime* pRegime) {
    for (TDoubleProperty* pProperty :
         {&pRegime->blockArea, &pRegime->blockDeepwater, &pRegime->governmentRoyaltyRate,
          &pRegime->researchDevelopmentIncentiveRate, &pRegime->landSurfaceOwnerRoyaltyRate}) {
        readDoubleElement(pRapidXMLNode, *pProperty);
    }
    // Upper-cased before it is stored, so the rates built below do not depend on how the code was
    // typed.
    readTextElement(pRapidXMLNode, pRegime->biddingRoundCode, toUpperAscii);
    if (!pRegime->biddingRoundCode.hasInput()) {
        // Two steps up: the regime's parent is the block context, and the context's parent is the
        // block that carries the id.
        const auto* pBlock = static_cast<const TFrameworkElement*>(pRegime->getParentNode()->getParentNode());
        throw TException(prefixOf(*pBlock) +
                             "Não foi informado o código da rodada de licitação do Bloco' (Elemento XML: '" +
                             pRegime->biddingRoundCode.getName() + XML_ELEMENT_CLOSE,
                         SOURCE_FILE, NO_BIDDING_ROUND_CODE);
    }
    readDoubleElement(pRapidXMLNode, pRegime->profitOilGovernmentPercentage);
    readDoubleElement(pRapidXMLNode, pRegime->costOilRecoveryMaximumPercentage);
    // Has to come after the round code and the government's percentage are read, as it is built
    // from both. The percentage is optional, so its value is passed on whether or not the input
    // gave one. The cost oil maximum is not part of this build.
    pRegime->m_productionSharingRates.build(pRegime->biddingRoundCode.getValue(),
                                            pRegime->profitOilGovernmentPercentage.getValue());
}

// Needs the field to hang under its block already: both the date check in importFieldContext and
// the lookup below climb the tree to the block's context.
void TXmlImportDeterministicAnalysis::importFieldCashflow(const TRapidXmlNode* pRapidXMLNode,
                                                          TFieldCashflow* pFieldCashflow) {
    readStringAttribute(pRapidXMLNode, pFieldCashflow->nodeId);
    readStringAttribute(pRapidXMLNode, pFieldCashflow->nodeLabel);
    requireNodeId(*pFieldCashflow, "Não foi informado o atributo 'nodeId' da componente 'pFieldCashflow'",
                  FIELD_WITHOUT_ID);

    TFieldContext* pContext = pFieldCashflow->getChild<TFieldContext>();
    // The context goes before the projects because a production project compares its start of
    // operation with the field's declaration date.
    importFieldContext(requireContextElement(pRapidXMLNode, pContext->getName(), NO_FIELD_CONTEXT), pContext);

    // The projects of a field take their tax account from the block's context, so they follow the
    // same petroleum regime as projects placed directly under the block.
    const TBlockContext& blockContext = *pFieldCashflow->getUpwardAssetContext<TBlockContext>();
    forEachChildElement(pRapidXMLNode, getDefaultTag<TProjectCashflow>(), [&](const TRapidXmlNode* pElement) {
        importNewProject(pElement, pFieldCashflow, blockContext);
    });
}

void TXmlImportDeterministicAnalysis::importFieldContext(const TRapidXmlNode* pRapidXMLNode,
                                                         TFieldContext* pFieldContext) {
    const std::string prefix = prefixOf(*static_cast<TFrameworkElement*>(pFieldContext->getParentNode()));
    readTextElement(pRapidXMLNode, pFieldContext->fieldName);
    readTextElement(pRapidXMLNode, pFieldContext->fieldDescription);
    readDateElement(pRapidXMLNode, pFieldContext->commercialDeclarationDate);
    requireInput(pFieldContext->commercialDeclarationDate.hasInput(),
                 prefix + premiseMessage("Data de Declaração da Comercialidade",
                                         pFieldContext->commercialDeclarationDate.getName()),
                 NO_COMMERCIAL_DECLARATION);
    const TBlockContext* pBlockContext = pFieldContext->getUpwardAssetContext<TBlockContext>();
    // Only a declaration before the signature is refused; both on the same day are accepted. The
    // block's date is known to be there, since importBlockContext requires it.
    if (pFieldContext->commercialDeclarationDate.getValue() < pBlockContext->signatureDate.getValue()) {
        throw TException(prefix +
                             "A premissa: 'Data de Declaração da Comercialidade' deve ser igual ou posterior a "
                             "'Data de Assinatura do Contrato do Bloco'",
                         SOURCE_FILE, DECLARATION_BEFORE_SIGNATURE);
    }
    readDoubleElement(pRapidXMLNode, pFieldContext->explorationFieldArea);
    readDoubleElement(pRapidXMLNode, pFieldContext->developmentFieldArea);
    readDoubleElement(pRapidXMLNode, pFieldContext->productionFieldArea);
    // Required for each field, like the working interest of the block: a field without a share of
    // its own in the text is an error, not a default.
    readSeriesElement(pRapidXMLNode, pFieldContext->fieldWorkingInterest);
    requireInput(!pFieldContext->fieldWorkingInterest.getInput().empty(),
                 prefix + premiseMessage("% da Jazida Compartilhada", pFieldContext->fieldWorkingInterest.getName()),
                 NO_FIELD_WORKING_INTEREST);
}

void TXmlImportDeterministicAnalysis::importProgramCashflow(const TRapidXmlNode* pRapidXMLNode,
                                                            TProgramCashflow* pProgramCashflow) {
    readStringAttribute(pRapidXMLNode, pProgramCashflow->nodeId);
    readStringAttribute(pRapidXMLNode, pProgramCashflow->nodeLabel);
    requireNodeId(*pProgramCashflow, "Não foi informado o atributo 'nodeId' da componente 'pProgramCashflow'",
                  PROGRAM_WITHOUT_ID);
    TProgramContext* pContext = pProgramCashflow->getChild<TProgramContext>();
    importProgramContext(requireContextElement(pRapidXMLNode, pContext->getName(), NO_PROGRAM_CONTEXT), pContext);
}

// A program is described by the ids of the items that belong to it rather than by nested elements.
void TXmlImportDeterministicAnalysis::importProgramContext(const TRapidXmlNode* pRapidXMLNode,
                                                           TProgramContext* pProgramContext) {
    readTextElement(pRapidXMLNode, pProgramContext->programName);
    readTextElement(pRapidXMLNode, pProgramContext->programDescription);
    if (const TRapidXmlNode* pGroup =
            findChildElement(pRapidXMLNode, pProgramContext->programGroup.getName().c_str())) {
        std::vector<std::string> ids;
        forEachChildElement(pGroup, "programItem", [&](const TRapidXmlNode* pItem) {
            // An item without the attribute is skipped silently. Ids are collected in the order of
            // the text, and a repeated id is kept twice.
            if (const TRapidXmlAttribute* pId = pItem->first_attribute("nodeId")) {
                ids.emplace_back(pId->value(), pId->value_size());
            }
        });
        // Assigning only a non-empty list leaves the property untouched when the group names
        // nothing, so the check below covers a missing group and a group without ids in one place.
        if (!ids.empty()) {
            pProgramContext->programGroup.assignInput(ids);
        }
    }
    // Outside the block above on purpose, so that it also runs when the group element is missing.
    if (pProgramContext->programGroup.getValue().empty()) {
        const auto* pProgram = static_cast<const TFrameworkElement*>(pProgramContext->getParentNode());
        throw TException(prefixOf(*pProgram) + "The program does not have any associated items", SOURCE_FILE,
                         PROGRAM_WITHOUT_ITEMS);
    }
}

// ---- Projects, accounts and items ----

void TXmlImportDeterministicAnalysis::importNewProject(const TRapidXmlNode* pRapidXMLNode, TXmlNode* pParent,
                                                       const TBlockContext& blockContext) {
    auto* pProjectCashflow = createChildNode<TProjectCashflow>(pParent, "");
    pProjectCashflow->appendChild(blockContext.createPetroleumTaxAccount().release());
    importProjectCashflow(pRapidXMLNode, pProjectCashflow);
}

// The context is read first, since the well check further down needs the project's type. The
// accounts are optional: without its element an account stays as it was created, with nothing read
// into it.
void TXmlImportDeterministicAnalysis::importProjectCashflow(const TRapidXmlNode* pRapidXMLNode,
                                                            TProjectCashflow* pProjectCashflow) {
    readStringAttribute(pRapidXMLNode, pProjectCashflow->nodeId);
    readStringAttribute(pRapidXMLNode, pProjectCashflow->nodeLabel);
    requireNodeId(*pProjectCashflow, "Não foi informado o atributo 'nodeId' da componente 'pProjectCashflow'",
                  PROJECT_WITHOUT_ID);

    TProjectContext* pContext = pProjectCashflow->getChild<TProjectContext>();
    importProjectContext(requireContextElement(pRapidXMLNode, pContext->getName(), NO_PROJECT_CONTEXT), pContext);

    // The accounts already exist as children of the project; these steps fill them and create only
    // the items inside. If an element occurs more than once, only the one findChildElement returns
    // is read.
    if (const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, getDefaultTag<TRevenueAccount>())) {
        importRevenueAccount(pElement, pProjectCashflow->getChild<TRevenueAccount>());
    }
    if (const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, getDefaultTag<TCapexAccount>())) {
        importCapexAccount(pElement, pProjectCashflow->getChild<TCapexAccount>());
    }
    if (const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, getDefaultTag<TOpexAccount>())) {
        importOpexAccount(pElement, pProjectCashflow->getChild<TOpexAccount>());
    }
    if (const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, getDefaultTag<TExpenseAccount>())) {
        importExpenseAccount(pElement, pProjectCashflow->getChild<TExpenseAccount>());
    }

    TPetroleumTaxAccount* pPetroleumTaxAccount = nullptr;
    // The account's concrete type depends on the block's regime, so it is searched for by its base
    // type. The loop stops at the first match.
    for (TXmlNode* pNode = pProjectCashflow->getFirstChild(); pNode != nullptr && pPetroleumTaxAccount == nullptr;
         pNode = pNode->getNextSibling()) {
        pPetroleumTaxAccount = dynamic_cast<TPetroleumTaxAccount*>(pNode);
    }
    if (pPetroleumTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_PETROLEUM_TAX_ACCOUNT);
    }
    // The element is looked up under the name of the account the project really has. A tax element
    // meant for another regime is therefore not read and raises no error.
    if (const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, pPetroleumTaxAccount->getName().c_str())) {
        importPetroleumTaxAccount(pElement, pPetroleumTaxAccount);
    } else if (typeid(*pPetroleumTaxAccount) == typeid(Brazil::TProductionSharingTaxAccount)) {
        // Without its element the account has no producing wells either: the same check.
        requireProducerWells(*static_cast<Brazil::TProductionSharingTaxAccount*>(pPetroleumTaxAccount));
    }

    if (const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, getDefaultTag<Brazil::TDirectTaxAccount>())) {
        readMonetarySeriesElement(pElement,
                                  pProjectCashflow->getChild<Brazil::TDirectTaxAccount>()->deductionOtherIncomeTax);
        // The indirect tax account shares the element's tag; the input gives it nothing to read.
        pProjectCashflow->getChild<Brazil::TIndirectTaxAccount>();
    }
}

// The name, type and dates are read for each project, but the dates are checked only for
// production projects.
void TXmlImportDeterministicAnalysis::importProjectContext(const TRapidXmlNode* pRapidXMLNode,
                                                           TProjectContext* pProjectContext) {
    const std::string prefix = prefixOf(*static_cast<TFrameworkElement*>(pProjectContext->getParentNode()));
    readTextElement(pRapidXMLNode, pProjectContext->projectName);
    readTextElement(pRapidXMLNode, pProjectContext->projectDescription);
    readEnumElement(pRapidXMLNode, pProjectContext->projectEnumValue);
    requireInput(pProjectContext->projectEnumValue.hasInput(),
                 prefix + "Não foi informado o elemento XML: '" + pProjectContext->projectEnumValue.getName() +
                     "'. Informe um valor entre 0 e 3. " +
                     "0: Programa Exploratório Mínimo, 1: Atividade Exploratória Adicional, 2: Sistema de "
                     "Antecipação da Produção, 3: Sistema Definitivo da Produção",
                 NO_PROJECT_TYPE);
    readDateElement(pRapidXMLNode, pProjectContext->operationBeginDate);
    readDateElement(pRapidXMLNode, pProjectContext->operationLastDate);

    // Exploration projects end here: they may lack both dates, and need no field above them.
    if (!pProjectContext->isProductionProject()) {
        return;
    }
    requireInput(pProjectContext->operationBeginDate.hasInput(),
                 prefix +
                     "Para um projeto de antecipação da produção ou um projeto definitivo é necessário informar "
                     "'Data de Início de Operação' de produção (Elemento XML: '" +
                     pProjectContext->operationBeginDate.getName() + XML_ELEMENT_CLOSE,
                 NO_OPERATION_BEGIN);
    // The declaration date is already there: importFieldCashflow reads the field's context before
    // it creates the projects. The comparison comes before the end date is required, so a project
    // with both mistakes reports the start first.
    const TFieldContext* pFieldContext = pProjectContext->getAncestor<TFieldCashflow>()->getChild<TFieldContext>();
    if (pFieldContext->commercialDeclarationDate.getValue() > pProjectContext->operationBeginDate.getValue()) {
        throw TException(prefix +
                             "Para um Projeto de Antecipação da Produção ou de Produção Definitva, é necessário que "
                             "a 'Data de Início da Operação' seja posterior a 'Data de Declaração de Comercialidade' "
                             "do Campo",
                         SOURCE_FILE, OPERATION_BEFORE_DECLARATION);
    }
    requireInput(pProjectContext->operationLastDate.hasInput(),
                 prefix +
                     "Para um projeto de antecipação da produção ou um projeto definitivo é necessário informar "
                     "'Data Fim de Operação' de produção (Elemento XML: '" +
                     pProjectContext->operationLastDate.getName() + XML_ELEMENT_CLOSE,
                 NO_OPERATION_LAST);
    // Beginning and ending on the same day is accepted; only an end before the beginning is
    // refused.
    if (pProjectContext->operationBeginDate.getValue() > pProjectContext->operationLastDate.getValue()) {
        throw TException(prefix + "A 'Data Fim de Operação' deve ser igual ou posterior a 'Data de Início da Operação'",
                         SOURCE_FILE, OPERATION_ENDS_BEFORE_BEGIN);
    }
}

// Chooses what to read by the account's exact type. An onerous assignment account matches neither
// case, so nothing is read from its element.
void TXmlImportDeterministicAnalysis::importPetroleumTaxAccount(const TRapidXmlNode* pRapidXMLNode,
                                                                TPetroleumTaxAccount* pAccount) {
    const std::type_info& type = typeid(*pAccount);
    if (type == typeid(Brazil::TConcessionTaxAccount)) {
        readMonetarySeriesElement(
            pRapidXMLNode, static_cast<Brazil::TConcessionTaxAccount*>(pAccount)->deductionOtherSpecialParticipation);
    } else if (type == typeid(Brazil::TProductionSharingTaxAccount)) {
        auto* pSharing = static_cast<Brazil::TProductionSharingTaxAccount*>(pAccount);
        readSeriesElement(pRapidXMLNode, pSharing->producerWellsNumber);
        // Placed directly after the wells are read and before the cost oil series, so a missing
        // well count is reported first. An account without an element gets the same check from
        // importProjectCashflow.
        requireProducerWells(*pSharing);
        readMonetarySeriesElement(pRapidXMLNode, pSharing->recoveryIncreaseDeltaCostOil);
        readMonetarySeriesElement(pRapidXMLNode, pSharing->recoveryDecreaseDeltaCostOil);
    }
}

// Items are read kind by kind, so the tree holds the oil items first, then gas, then the fractions
// in the order of the calls below, however the text mixes them.
void TXmlImportDeterministicAnalysis::importRevenueAccount(const TRapidXmlNode* pRapidXMLNode,
                                                           TRevenueAccount* pRevenueAccount) {
    forEachChildElement(pRapidXMLNode, getDefaultTag<TOilRevenueItem>(), [&](const TRapidXmlNode* pElement) {
        importOilRevenueItem(pElement, createChildNode<TOilRevenueItem>(pRevenueAccount, ""));
    });
    forEachChildElement(pRapidXMLNode, getDefaultTag<TGasRevenueItem>(), [&](const TRapidXmlNode* pElement) {
        importGasRevenueItem(pElement, createChildNode<TGasRevenueItem>(pRevenueAccount, ""));
    });
    // One reader for the five fraction items, which differ only in their type and in the names of
    // two members. The first argument is a null pointer that is never followed: its type alone
    // tells the lambda which item to create. The price and rate are passed as member pointers and
    // applied to each new item.
    const auto importFractionItems = [&](auto* pTypeTag, const char* tag, auto priceMember, auto rateMember) {
        using TItem = std::remove_pointer_t<decltype(pTypeTag)>;
        forEachChildElement(pRapidXMLNode, tag, [&](const TRapidXmlNode* pElement) {
            auto* pItem = createChildNode<TItem>(pRevenueAccount, "");
            readStringAttribute(pElement, pItem->nodeId);
            // Gaps are filled in the price but not in the fraction rate, where a zero means that
            // nothing was obtained in that period.
            readFilledSeriesElement(pElement, pItem->*priceMember);
            readSeriesElement(pElement, pItem->*rateMember);
        });
    };
    importFractionItems(static_cast<TLngRevenueItem*>(nullptr), getDefaultTag<TLngRevenueItem>(),
                        &TLngRevenueItem::lngMarketPrice, &TLngRevenueItem::lngFractionRate);
    importFractionItems(static_cast<TLpgRevenueItem*>(nullptr), getDefaultTag<TLpgRevenueItem>(),
                        &TLpgRevenueItem::lpgMarketPrice, &TLpgRevenueItem::lpgFractionRate);
    importFractionItems(static_cast<TC5plusRevenueItem*>(nullptr), getDefaultTag<TC5plusRevenueItem>(),
                        &TC5plusRevenueItem::c5plusMarketPrice, &TC5plusRevenueItem::c5plusFractionRate);
    importFractionItems(static_cast<TNglRevenueItem*>(nullptr), getDefaultTag<TNglRevenueItem>(),
                        &TNglRevenueItem::nglMarketPrice, &TNglRevenueItem::nglFractionRate);
    importFractionItems(static_cast<TOtherRevenueItem*>(nullptr), getDefaultTag<TOtherRevenueItem>(),
                        &TOtherRevenueItem::otherMarketPrice, &TOtherRevenueItem::otherFractionRate);

    // These three series belong to the account as a whole and are read from the account's element,
    // not from an item.
    readMonetarySeriesElement(pRapidXMLNode, pRevenueAccount->indirectTaxableRevenue);
    readMonetarySeriesElement(pRapidXMLNode, pRevenueAccount->indirectNonTaxableRevenue);
    readMonetarySeriesElement(pRapidXMLNode, pRevenueAccount->indirectRevenuePartnership);
}

// The two prices are filled over their gaps; the production, condensate and loss rates are kept as
// given, so that a period without production stays without it.
void TXmlImportDeterministicAnalysis::importOilRevenueItem(const TRapidXmlNode* pRapidXMLNode, TOilRevenueItem* pItem) {
    readStringAttribute(pRapidXMLNode, pItem->nodeId);
    readFilledSeriesElement(pRapidXMLNode, pItem->oilMarketPrice);
    readFilledSeriesElement(pRapidXMLNode, pItem->oilReferencePrice);
    readSeriesElement(pRapidXMLNode, pItem->producedOilRate);
    readSeriesElement(pRapidXMLNode, pItem->condensateGasRate);
    readSeriesElement(pRapidXMLNode, pItem->operatingLossOilRate);
    readDoubleElement(pRapidXMLNode, pItem->producedOilCalorificPower);
}

void TXmlImportDeterministicAnalysis::importGasRevenueItem(const TRapidXmlNode* pRapidXMLNode, TGasRevenueItem* pItem) {
    readStringAttribute(pRapidXMLNode, pItem->nodeId);
    readFilledSeriesElement(pRapidXMLNode, pItem->gasMarketPrice);
    readFilledSeriesElement(pRapidXMLNode, pItem->gasReferencePrice);
    // All eight gas rates share one unit in the input, so they are scaled in one loop: 2.5 in the
    // text stands for 2,500 cubic metres per day. A new gas rate belongs in this list; read
    // without the factor it would be a thousand times too small.
    for (TMathVectorProperty* pRate :
         {&pItem->producedGasRate, &pItem->importedGasRate, &pItem->injectedGasRate, &pItem->consumedGasRate,
          &pItem->operatingLossGasRate, &pItem->BurnedGasRate, &pItem->transformedGasRate, &pItem->liftGasRate}) {
        readScaledSeriesElement(pRapidXMLNode, *pRate, GAS_RATE_FACTOR);
    }
    // The calorific powers are single numbers rather than series and are not scaled.
    for (TDoubleProperty* pPower :
         {&pItem->producedGasCalorificPower, &pItem->importedGasCalorificPower, &pItem->injectedGasCalorificPower,
          &pItem->consumedGasCalorificPower, &pItem->marketedGasCalorificPower}) {
        readDoubleElement(pRapidXMLNode, *pPower);
    }
}

// Creates the items by kind: intangible, tangible, then abandonment. The kinds do not read the
// same members, so an element that one kind knows is ignored in another: an abandonment item, for
// instance, reads no opportunity cost.
void TXmlImportDeterministicAnalysis::importCapexAccount(const TRapidXmlNode* pRapidXMLNode,
                                                         TCapexAccount* pCapexAccount) {
    forEachChildElement(pRapidXMLNode, getDefaultTag<TIntangibleCapexItem>(), [&](const TRapidXmlNode* pElement) {
        auto* pItem = createChildNode<TIntangibleCapexItem>(pCapexAccount, "");
        readStringAttribute(pElement, pItem->nodeId);
        readTextElement(pElement, pItem->itemName);
        readMonetarySeriesElement(pElement, pItem->expectedValue);
        readMonetarySeriesElement(pElement, pItem->opportunityCost);
        readMonetarySeriesElement(pElement, pItem->creditTaxRecovery);
        readBoolElement(pElement, pItem->enableDeductionIncomeTax);
        readBoolElement(pElement, pItem->enableDeductionPetroleumTax);
    });
    forEachChildElement(pRapidXMLNode, getDefaultTag<TTangibleCapexItem>(), [&](const TRapidXmlNode* pElement) {
        auto* pItem = createChildNode<TTangibleCapexItem>(pCapexAccount, "");
        readStringAttribute(pElement, pItem->nodeId);
        readTextElement(pElement, pItem->itemName);
        // Must be read before the depreciation series further down, which depends on the method.
        readEnumElement(pElement, pItem->depreciationMethod);
        readDoubleElement(pElement, pItem->usefulLife);
        readMonetarySeriesElement(pElement, pItem->expectedValue);
        readMonetarySeriesElement(pElement, pItem->opportunityCost);
        readMonetarySeriesElement(pElement, pItem->creditTaxRecovery);
        // The series is taken from the text only when the method says that depreciation is given.
        // With another method a depreciation element in the text is ignored.
        if (pItem->depreciationMethod.getValue() == TDepreciationEnumProperty::GIVEN_DEPRECIATION) {
            readMonetarySeriesElement(pElement, pItem->depreciation);
        }
        readMonetarySeriesElement(pElement, pItem->residualValue);
        readBoolElement(pElement, pItem->enableDeductionIncomeTax);
        readBoolElement(pElement, pItem->enableDeductionPetroleumTax);
    });
    forEachChildElement(pRapidXMLNode, getDefaultTag<TAbandonmentCapexItem>(), [&](const TRapidXmlNode* pElement) {
        auto* pItem = createChildNode<TAbandonmentCapexItem>(pCapexAccount, "");
        readStringAttribute(pElement, pItem->nodeId);
        readTextElement(pElement, pItem->itemName);
        readMonetarySeriesElement(pElement, pItem->expectedValue);
        readMonetarySeriesElement(pElement, pItem->creditTaxRecovery);
        readBoolElement(pElement, pItem->enableDeductionIncomeTax);
        readBoolElement(pElement, pItem->enableDeductionPetroleumTax);
    });
}

// Fixed items come before variable ones in the tree. The two read the same members, except that a
// variable item takes no opportunity cost.
void TXmlImportDeterministicAnalysis::importOpexAccount(const TRapidXmlNode* pRapidXMLNode,
                                                        TOpexAccount* pOpexAccount) {
    forEachChildElement(pRapidXMLNode, getDefaultTag<TFixedOpexItem>(), [&](const TRapidXmlNode* pElement) {
        auto* pItem = createChildNode<TFixedOpexItem>(pOpexAccount, "");
        readStringAttribute(pElement, pItem->nodeId);
        readTextElement(pElement, pItem->itemName);
        readMonetarySeriesElement(pElement, pItem->expectedValue);
        readMonetarySeriesElement(pElement, pItem->opportunityCost);
        readMonetarySeriesElement(pElement, pItem->creditTaxRecovery);
        readBoolElement(pElement, pItem->enableDeductionIncomeTax);
        readBoolElement(pElement, pItem->enableDeductionPetroleumTax);
    });
    forEachChildElement(pRapidXMLNode, getDefaultTag<TVariableOpexItem>(), [&](const TRapidXmlNode* pElement) {
        auto* pItem = createChildNode<TVariableOpexItem>(pOpexAccount, "");
        readStringAttribute(pElement, pItem->nodeId);
        readTextElement(pElement, pItem->itemName);
        readMonetarySeriesElement(pElement, pItem->expectedValue);
        readMonetarySeriesElement(pElement, pItem->creditTaxRecovery);
        readBoolElement(pElement, pItem->enableDeductionIncomeTax);
        readBoolElement(pElement, pItem->enableDeductionPetroleumTax);
    });
}

// Mixes series of the account itself, read from the account's element, with child items that have
// elements of their own.
void TXmlImportDeterministicAnalysis::importExpenseAccount(const TRapidXmlNode* pRapidXMLNode,
                                                           TExpenseAccount* pExpenseAccount) {
    forEachChildElement(pRapidXMLNode, getDefaultTag<TContingentExpenseItem>(), [&](const TRapidXmlNode* pElement) {
        auto* pItem = createChildNode<TContingentExpenseItem>(pExpenseAccount, "");
        // Unlike the capital and operating cost items, a contingent expense reads no nodeId.
        readTextElement(pElement, pItem->itemName);
        readDoubleElement(pElement, pItem->usefulLife);
        readMonetarySeriesElement(pElement, pItem->expectedValue);
        readMonetarySeriesElement(pElement, pItem->opportunityCost);
        readMonetarySeriesElement(pElement, pItem->creditTaxRecovery);
        // Read without a condition, as this item reads no depreciation method that could decide
        // it.
        readMonetarySeriesElement(pElement, pItem->depreciation);
        readMonetarySeriesElement(pElement, pItem->residualValue);
        readBoolElement(pElement, pItem->enableDeductionIncomeTax);
        readBoolElement(pElement, pItem->enableDeductionPetroleumTax);
    });
    readMonetarySeriesElement(pRapidXMLNode, pExpenseAccount->otherGovernmentObligation);
    if (const TRapidXmlNode* pElement =
            findChildElement(pRapidXMLNode, getDefaultTag<Brazil::TLocalContentPenalty>())) {
        // The penalty node is created only when its element is present, unlike the accounts, which
        // exist before the import. Code that looks for it under the expense account must allow for
        // its absence.
        auto* pPenalty = createChildNode<Brazil::TLocalContentPenalty>(pExpenseAccount, "");
        readMonetarySeriesElement(pElement, pPenalty->explorationPhase);
        readMonetarySeriesElement(pElement, pPenalty->wellsConstruction);
        readMonetarySeriesElement(pElement, pPenalty->productionCollectionSystem);
        readMonetarySeriesElement(pElement, pPenalty->productionOutflowSystem);
        readMonetarySeriesElement(pElement, pPenalty->stationaryProductionUnit);
    }
    // From here on the source is the account's element again, not the penalty's; these series are
    // read whether or not a penalty element was found.
    readMonetarySeriesElement(pRapidXMLNode, pExpenseAccount->otherTaxablePenalty);
    readMonetarySeriesElement(pRapidXMLNode, pExpenseAccount->otherNonTaxablePenalty);
    readMonetarySeriesElement(pRapidXMLNode, pExpenseAccount->indirectExpensePartnership);
}

}  // namespace Kestrava
