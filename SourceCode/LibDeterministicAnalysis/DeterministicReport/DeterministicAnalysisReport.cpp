/*
 * Builds the set of reports under one cash flow and passes reset and calculate on to them.
 * createChildren decides once which reports exist, looking at the cash flow's tax accounts;
 * afterwards forEachReport finds them again among the children and applies one operation to each
 * in a fixed order. The container holds no figures of its own.
 */
#include "DeterministicAnalysisReport.h"

#include <typeinfo>

#include "../../LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "../../LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "../../LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"
#include "Brazil/ConcessionTaxReport.h"
#include "Brazil/DirectTaxReport.h"
#include "Brazil/IndirectTaxReport.h"
#include "Brazil/OnerousAssignmentTaxReport.h"
#include "Brazil/ProductionSharingTaxReport.h"
#include "CapexReport.h"
#include "DiscountedCashflowReport.h"
#include "ExpenseReport.h"
#include "NominalCashflowReport.h"
#include "OpexReport.h"
#include "RevenueReport.h"

namespace Kestrava {

namespace {

template <class T>
void appendReport(TDeterministicAnalysisReport& container) {
    container.appendChild(new T(container.getOwnerDocument(), getDefaultTag<T>()));
}

// True when the node has a direct child whose dynamic type is exactly T.
template <class T>
bool hasChildOfType(const TXmlNode* pNode) {
    // The null test lets a container without a parent pass as having no tax account.
    return pNode != nullptr && pNode->findChild<T>() != nullptr;
}

// op(report) for every child of the container that converts to T, in sibling order.
template <class T, class TOperation>
void forEachReportOfKind(const TXmlNode& container, TOperation& operation) {
    // The next sibling is read after the operation has run, so an operation must not unlink or
    // delete the report it is given.
    for (TXmlNode* pNode = container.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pReport = dynamic_cast<T*>(pNode)) {
            operation(*pReport);
        }
    }
}

}  // namespace

void TDeterministicAnalysisReport::createChildren() {
    // The parent link has to be in place by now: without it the regime reports are left out
    // silently and only the eight fixed ones are made. A cash flow with just a production sharing
    // account gets nine reports, the ninth standing between expense and direct tax.
    const TXmlNode* pCashflow = getParentNode();
    appendReport<TRevenueReport>(*this);
    appendReport<TCapexReport>(*this);
    appendReport<TOpexReport>(*this);
    appendReport<TExpenseReport>(*this);
    if (hasChildOfType<Brazil::TConcessionTaxAccount>(pCashflow)) {
        appendReport<Brazil::TConcessionTaxReport>(*this);
    }
    if (hasChildOfType<Brazil::TOnerousAssignmentTaxAccount>(pCashflow)) {
        appendReport<Brazil::TOnerousAssignmentTaxReport>(*this);
    }
    if (hasChildOfType<Brazil::TProductionSharingTaxAccount>(pCashflow)) {
        appendReport<Brazil::TProductionSharingTaxReport>(*this);
    }
    appendReport<Brazil::TDirectTaxReport>(*this);
    appendReport<Brazil::TIndirectTaxReport>(*this);
    appendReport<TNominalCashflowReport>(*this);
    appendReport<TDiscountedCashflowReport>(*this);
}

template <class TOperation>
void TDeterministicAnalysisReport::forEachReport(TOperation operation) {
    // Fixed reports are dereferenced directly because getChild throws when one is missing; reports
    // earlier in the order have then already been processed. The regime reports go through a loop
    // instead, since their absence is normal.
    operation(*getChild<TRevenueReport>());
    operation(*getChild<TCapexReport>());
    operation(*getChild<TOpexReport>());
    operation(*getChild<TExpenseReport>());
    forEachReportOfKind<Brazil::TConcessionTaxReport>(*this, operation);
    forEachReportOfKind<Brazil::TOnerousAssignmentTaxReport>(*this, operation);
    forEachReportOfKind<Brazil::TProductionSharingTaxReport>(*this, operation);
    operation(*getChild<Brazil::TDirectTaxReport>());
    operation(*getChild<Brazil::TIndirectTaxReport>());
    operation(*getChild<TNominalCashflowReport>());
    operation(*getChild<TDiscountedCashflowReport>());
}

void TDeterministicAnalysisReport::reset() {
    // The lambda takes the common base class, so a single one serves all report types and the
    // virtual call reaches each report's own version.
    forEachReport([](TReportElement& report) { report.reset(); });
}

void TDeterministicAnalysisReport::calculate(double scenarioValue) {
    forEachReport([scenarioValue](TReportElement& report) { report.calculate(scenarioValue); });
}

}  // namespace Kestrava
