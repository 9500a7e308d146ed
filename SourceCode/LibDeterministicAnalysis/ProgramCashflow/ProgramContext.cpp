/*
 * Turns the program's list of identifiers into pointers to cash flows under the portfolio and
 * stretches the program's dates over them. The work is done in two stages, first resolving the
 * whole list and then reading the items' contexts, so no date changes while an identifier is still
 * unresolved. The pointers are not owned and hold until the next update, which looks them up
 * again.
 */
#include "ProgramContext.h"

#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\ProgramCashflow\\ProgramContext";
const TErrorSite ITEM_NOT_FOUND{62, "pCashflowElement == nullptr"};
const TErrorSite ITEM_NOT_GENERIC{66, "pGenericCashflow == nullptr"};
const TErrorSite ITEM_WITHOUT_CONTEXT{79, "pGenericContext == nullptr"};

// An unset program date takes the item's; a dated item replaces it when `better` says so.
template <class Better>
void spanDate(TDateProperty& programDate, const TDate& itemDate, Better better) {
    // The first branch takes the item's date even if that is special too, so the program's date
    // stays unset until a dated item comes. For a begin date, items of 2020, unset and 2018 give
    // 2020, 2020 and then 2018.
    if (programDate.getValue().is_special()) {
        programDate.setValue(itemDate);
    } else if (!itemDate.is_special() && better(itemDate, programDate.getValue())) {
        programDate.setValue(itemDate);
    }
}

bool earlier(const TDate& a, const TDate& b) { return a < b; }
bool later(const TDate& a, const TDate& b) { return a > b; }

}  // namespace

TProgramContext::TProgramContext(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericContext(pOwnerDocument, name),
      programName("programName"),
      programDescription("programDescription"),
      programGroup("programGroup") {}

TProgramContext::~TProgramContext() = default;

void TProgramContext::reset() {
    TGenericContext::reset();
    resetProperty(programName);
    resetProperty(programDescription);
    // A locked list is left as it is; the fallback depends on the timeline's size, so it is
    // handled here rather than by resetProperty.
    if (!programGroup.isLocked()) {
        programGroup.setValue(!programGroup.getInput().empty() ? programGroup.getInput()
                                                               : std::vector<std::string>(getTimelineSize()));
    }
}

void TProgramContext::update() {
    // Cleared first so that a repeated update replaces the items instead of appending them again.
    // If a later step throws, the list holds just the items resolved so far.
    m_programItems.clear();
    // The portfolio is a sibling of the program, so it is reached through the program's parent.
    const TXmlNode* pProgram = getParentNode();
    const TXmlNode* pAnalysis = pProgram != nullptr ? pProgram->getParentNode() : nullptr;
    if (pAnalysis == nullptr) {
        throw TException(std::string(NULL_SEARCH_RESULT_ERROR) + " : " + getTypeName(typeid(TPortfolioCashflow)),
                         XmlNodeSource::SOURCE_FILE, XmlNodeSource::CHILD_NOT_FOUND);
    }
    const TPortfolioCashflow* pPortfolio = pAnalysis->getChild<TPortfolioCashflow>();

    for (const std::string& id : programGroup.getValue()) {
        TCashflowElement* pCashflowElement = nullptr;
        // The second condition ends the search at the first match, which makes the order of the
        // portfolio's children decide between equal identifiers.
        for (TXmlNode* pNode = pPortfolio->getFirstChild(); pNode != nullptr && pCashflowElement == nullptr;
             pNode = pNode->getNextSibling()) {
            TCashflowElement* pChild = pNode->asCashflowElement();
            if (pChild == nullptr) {
                continue;
            }
            // The child's own identifier is compared before its descendants are searched, so a
            // block or subportfolio directly under the portfolio can be an item itself.
            pCashflowElement = pChild->nodeId.getValue() == id ? pChild : pChild->findCashflowElementById(id);
        }
        if (pCashflowElement == nullptr) {
            // The message names the program (the context itself carries no identifier).
            const auto* pProgramCashflow = static_cast<const TFrameworkElement*>(pProgram);
            throw TException("[" + pProgramCashflow->nodeId.getValue() + "] " +
                                 "A program item has not been informed: (nodeId: " + id + ")",
                             SOURCE_FILE, ITEM_NOT_FOUND);
        }
        // The search runs over cashflow elements in general, so an identifier may match one that
        // is not a TGenericCashflow and cannot be added to a program.
        auto* pGenericCashflow = dynamic_cast<TGenericCashflow*>(pCashflowElement);
        if (pGenericCashflow == nullptr) {
            throw TException(NULL_POINTER_ERROR, SOURCE_FILE, ITEM_NOT_GENERIC);
        }
        m_programItems.push_back(pGenericCashflow);
    }

    for (const TGenericCashflow* pItem : m_programItems) {
        const std::vector<TGenericContext*>& contexts = pItem->getChildrenOf<TGenericContext>();
        // Only the item's first context is read for dates.
        const TGenericContext* pGenericContext = contexts.empty() ? nullptr : contexts.front();
        if (pGenericContext == nullptr) {
            throw TException(NULL_POINTER_ERROR, SOURCE_FILE, ITEM_WITHOUT_CONTEXT);
        }
        // The dates start from whatever the program already holds and are only ever widened, so a
        // reset has to come before an update that should narrow them.
        spanDate(investmentBeginDate, pGenericContext->investmentBeginDate.getValue(), earlier);
        spanDate(investmentLastDate, pGenericContext->investmentLastDate.getValue(), later);
        spanDate(operationBeginDate, pGenericContext->operationBeginDate.getValue(), earlier);
        spanDate(operationLastDate, pGenericContext->operationLastDate.getValue(), later);
    }
}

}  // namespace Kestrava
