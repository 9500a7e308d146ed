/*
 * Finds a report or indicator among a container's direct children by a type known only at run
 * time. Both lookups share one search and differ in the class they cast to and the error site they
 * report. They return a usable pointer or throw, never null.
 */
#include "CashflowElement.h"

#include <string>

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibFramework\\Cashflow\\CashflowElement";
const TErrorSite REPORT_NOT_FOUND{233, "pReportElement == nullptr"};
const TErrorSite INDICATOR_NOT_FOUND{347, "pIndicatorElement == nullptr"};

TXmlNode* findChildOfType(const TXmlNode& container, const std::type_info& type) {
    for (TXmlNode* pNode = container.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        // Compares the exact dynamic type, so an instance of a class derived from the requested
        // one is passed over.
        if (typeid(*pNode) == type) {
            return pNode;
        }
    }
    return nullptr;
}

}  // namespace

TIndicatorElement* TCashflowElement::getIndicatorByType(const TXmlNode& container, const std::type_info& type) {
    // dynamic_cast of null gives null, so the single test below covers both a missing child and a
    // child that is no indicator.
    auto* pIndicatorElement = dynamic_cast<TIndicatorElement*>(findChildOfType(container, type));
    if (pIndicatorElement == nullptr) {
        throw TException(std::string(NULL_POINTER_ERROR) + " : " + getTypeName(type), SOURCE_FILE, INDICATOR_NOT_FOUND);
    }
    return pIndicatorElement;
}

TReportElement* TCashflowElement::getReportByType(const TXmlNode& container, const std::type_info& type) {
    auto* pReportElement = dynamic_cast<TReportElement*>(findChildOfType(container, type));
    if (pReportElement == nullptr) {
        throw TException(std::string(NULL_POINTER_ERROR) + " : " + getTypeName(type), SOURCE_FILE, REPORT_NOT_FOUND);
    }
    return pReportElement;
}

}  // namespace Kestrava
