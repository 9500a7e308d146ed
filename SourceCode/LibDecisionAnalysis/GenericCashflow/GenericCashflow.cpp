/*
 * Keeps the series and child accounts of one level in a tree of cash flows, and resets, scales,
 * adds and averages them. A reset can run at once over the whole tree, or be marked first and
 * carried out by each cash flow when its calculate begins. Marking and resetting both walk a
 * cached list of the children sorted by kind, so they visit the same nodes in the same order. In
 * the deferred form, nested cash flows are left to their own marks, and the scaling held by the
 * document is applied right after the reset. Price averages are gathered down the tree as price
 * times volume and volume, and divided once at the top.
 */
#include "GenericCashflow.h"

#include <typeinfo>

#include "../../LibFramework/AccountElement.h"
#include "../../LibFramework/ContextElement.h"
#include "CapexAccount/CapexAccount.h"
#include "DirectTaxAccount/Brazil/DirectTaxAccount.h"
#include "ExpenseAccount/ExpenseAccount.h"
#include "IndirectTaxAccount/Brazil/IndirectTaxAccount.h"
#include "OpexAccount/OpexAccount.h"
#include "PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"
#include "RevenueAccount/RevenueAccount.h"
#include "SeriesOperations.h"

namespace Kestrava {

namespace {

// The search goes by type and not by tag, and the new account is handed to the tree by
// appendChild. A second call for the same type therefore finds the first account and adds nothing.
template <class T>
void appendAccountWhenMissing(TGenericCashflow& cashflow, TXmlDocument* pOwnerDocument, const char* tag) {
    if (cashflow.findChild<T>() == nullptr) {
        cashflow.appendChild(new T(pOwnerDocument, tag));
    }
}

}  // namespace

// The pointer list at the end must follow the declared order of the members and stay complete:
// reset, scaling, adding and findSeries all go through it, and add pairs two cash flows by
// position in it. The pointers refer to members of this very object.
TGenericCashflow::TGenericCashflow(TXmlDocument* pOwnerDocument, const std::string& name)
    : TCashflowElement(pOwnerDocument, name),
      marketedOilVolumeBbl("marketedOilVolumeBbl"),
      marketedGasVolumeM3("marketedGasVolumeM3"),
      volumetricMarketedTotalVolumeBoe("volumetricMarketedTotalVolumeBoe"),
      economicMarketedTotalVolumeBoe("economicMarketedTotalVolumeBoe"),
      brentMarketedTotalVolumeBoe("brentMarketedTotalVolumeBoe"),
      producedOilVolumeBbl("producedOilVolumeBbl"),
      producedGasVolumeM3("producedGasVolumeM3"),
      volumetricProducedTotalVolumeBoe("volumetricProducedTotalVolumeBoe"),
      energeticProducedTotalVolumeBoe("energeticProducedTotalVolumeBoe"),
      directRevenue("directRevenue"),
      indirectRevenue("indirectRevenue"),
      investmentSignatureBonus("investmentSignatureBonus"),
      investmentExplorationPhase("investmentExplorationPhase"),
      investmentProductionPhase("investmentProductionPhase"),
      investmentAbandonmentPhase("investmentAbandonmentPhase"),
      residualValue("residualValue"),
      operationalCost("operationalCost"),
      otherExpenses("otherExpenses"),
      petroleumTaxPayment("petroleumTaxPayment"),
      incomeTaxPayment("incomeTaxPayment"),
      creditTaxRecovery("creditTaxRecovery"),
      totalRevenue("totalRevenue"),
      totalExpense("totalExpense"),
      netCashflow("netCashflow"),
      m_seriesList{&marketedOilVolumeBbl,
                   &marketedGasVolumeM3,
                   &volumetricMarketedTotalVolumeBoe,
                   &economicMarketedTotalVolumeBoe,
                   &brentMarketedTotalVolumeBoe,
                   &producedOilVolumeBbl,
                   &producedGasVolumeM3,
                   &volumetricProducedTotalVolumeBoe,
                   &energeticProducedTotalVolumeBoe,
                   &directRevenue,
                   &indirectRevenue,
                   &investmentSignatureBonus,
                   &investmentExplorationPhase,
                   &investmentProductionPhase,
                   &investmentAbandonmentPhase,
                   &residualValue,
                   &operationalCost,
                   &otherExpenses,
                   &petroleumTaxPayment,
                   &incomeTaxPayment,
                   &creditTaxRecovery,
                   &totalRevenue,
                   &totalExpense,
                   &netCashflow} {
    appendAccountWhenMissing<TRevenueAccount>(*this, pOwnerDocument, "revenueAccount");
    appendAccountWhenMissing<TCapexAccount>(*this, pOwnerDocument, "capexAccount");
    appendAccountWhenMissing<TOpexAccount>(*this, pOwnerDocument, "opexAccount");
    appendAccountWhenMissing<TExpenseAccount>(*this, pOwnerDocument, "expenseAccount");
    appendAccountWhenMissing<Brazil::TDirectTaxAccount>(*this, pOwnerDocument, "directTaxAccount");
    // This account shares its tag with the direct tax account, so a search by tag cannot tell the
    // two apart; the code here looks them up by class.
    appendAccountWhenMissing<Brazil::TIndirectTaxAccount>(*this, pOwnerDocument, "directTaxAccount");
}

TGenericCashflow::~TGenericCashflow() = default;

void TGenericCashflow::ensureConcessionTaxAccount() {
    if (findChild<Brazil::TConcessionTaxAccount>() == nullptr) {
        // release gives up the smart pointer's ownership, so the tree holds the account from here
        // on.
        appendChild(Brazil::createConcessionTaxAccount(m_pOwnerDocument, "").release());
    }
}

void TGenericCashflow::ensureOnerousAssignmentTaxAccount() {
    if (findChild<Brazil::TOnerousAssignmentTaxAccount>() == nullptr) {
        appendChild(Brazil::createOnerousAssignmentTaxAccount(m_pOwnerDocument, "").release());
    }
}

void TGenericCashflow::ensureProductionSharingTaxAccount() {
    if (findChild<Brazil::TProductionSharingTaxAccount>() == nullptr) {
        appendChild(Brazil::createProductionSharingTaxAccount(m_pOwnerDocument, "").release());
    }
}

// A linear search by property name. The method is const, yet the returned series can be modified,
// because the list stores non-const pointers.
TMathVectorProperty* TGenericCashflow::findSeries(const std::string& name) const {
    for (TMathVectorProperty* pSeries : m_seriesList) {
        if (pSeries->getName() == name) {
            return pSeries;
        }
    }
    return nullptr;
}

// Returns the cached child list, rebuilding it when it is empty or when the last child differs
// from the one seen at the previous build. An append changes the last child, so the next call
// picks up the new node.
const std::vector<TGenericCashflow::TResetEntry>& TGenericCashflow::getResetOrder() const {
    if (m_resetOrder.empty() || m_pResetOrderLastChild != getLastChild()) {
        m_resetOrder.clear();
        for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
            // Each entry has exactly one non-null pointer, and the first matching cast decides
            // which. Later walks rely on this when they test the pointers one after another. Nodes
            // that are not framework elements get no entry.
            if (auto* pContext = dynamic_cast<TContextElement*>(pNode)) {
                m_resetOrder.push_back({pContext, nullptr, nullptr, nullptr});
            } else if (auto* pAccount = dynamic_cast<TAccountElement*>(pNode)) {
                m_resetOrder.push_back({nullptr, pAccount, nullptr, nullptr});
            } else if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
                m_resetOrder.push_back({nullptr, nullptr, pCashflow, nullptr});
            } else if (TFrameworkElement* pOther = pNode->asFrameworkElement()) {
                m_resetOrder.push_back({nullptr, nullptr, nullptr, pOther});
            }
        }
        m_pResetOrderLastChild = getLastChild();
    }
    return m_resetOrder;
}

void TGenericCashflow::reset() {
    // A whole reset satisfies a pending one, so the mark is dropped first; otherwise calculate
    // would reset this level a second time.
    m_resetPending = false;
    for (const TResetEntry& entry : getResetOrder()) {
        if (entry.pContext != nullptr) {
            entry.pContext->reset();
        } else if (entry.pAccount != nullptr) {
            // Entries that hold only pOther match no branch and keep their state.
            entry.pAccount->reset();
        } else if (entry.pCashflow != nullptr && !m_resetOwnPartsOnly) {
            entry.pCashflow->reset();
        }
    }
    // The series come after the children, and this part also runs when the nested cash flows are
    // being skipped.
    for (TMathVectorProperty* pSeries : m_seriesList) {
        resetProperty(*pSeries);
    }
}

void TGenericCashflow::markOrReset(TCashflowElement& cashflow, std::vector<TGenericCashflow*>& marked) {
    // Only a TGenericCashflow has a mark to set. Another kind of cash flow could not catch up
    // later, so it is reset now and given the same document scaling that a marked one gets in
    // resetOwnPartsIfPending.
    if (auto* pNested = dynamic_cast<TGenericCashflow*>(&cashflow)) {
        pNested->markResetPending(marked);
        return;
    }
    cashflow.reset();
    const auto* pDocument = dynamic_cast<const TFrameworkDocument*>(cashflow.getOwnerDocument());
    if (pDocument != nullptr && pDocument->getResetScalingFactors() != nullptr) {
        cashflow.multiplyValues(pDocument->getResetScalingLevel(), *pDocument->getResetScalingFactors());
    }
}

void TGenericCashflow::markResetPending(std::vector<TGenericCashflow*>& marked) {
    m_resetPending = true;
    // The parent is appended before its nested cash flows, so the list is in depth-first order. It
    // holds plain pointers and takes no ownership.
    marked.push_back(this);
    for (const TResetEntry& entry : getResetOrder()) {
        if (entry.pCashflow != nullptr) {
            markOrReset(*entry.pCashflow, marked);
        }
    }
}

// Follows the path down to the given cash flow and marks what lies before it. With nested cash
// flows A, B and C, and the target inside B, A is marked whole, B is entered by the same rule, and
// C is left untouched.
void TGenericCashflow::markResetPendingUpTo(const TCashflowElement& last, std::vector<TGenericCashflow*>& marked) {
    m_resetPending = true;
    marked.push_back(this);
    const TXmlNode* pOnTheWay = findChildHolding(last);
    for (const TResetEntry& entry : getResetOrder()) {
        if (entry.pCashflow == nullptr) {
            continue;
        }
        if (entry.pCashflow != pOnTheWay) {
            markOrReset(*entry.pCashflow, marked);
            continue;
        }
        auto* pNested = dynamic_cast<TGenericCashflow*>(entry.pCashflow);
        // The walk ends its descent at the target itself, or at a cash flow that cannot be marked
        // in part; both are then handled whole.
        if (entry.pCashflow == &last || pNested == nullptr) {
            markOrReset(*entry.pCashflow, marked);
        } else {
            pNested->markResetPendingUpTo(last, marked);
        }
        // Returning here is what leaves the later siblings unmarked.
        return;
    }
}

void TGenericCashflow::resetOwnPartsIfPending() {
    if (!m_resetPending) {
        return;
    }
    // reset is virtual and takes no arguments, so the restriction to own parts travels through a
    // member flag. The flag has to be cleared on an exception too, or a later full reset would
    // skip the nested cash flows.
    m_resetOwnPartsOnly = true;
    try {
        reset();
    } catch (...) {
        m_resetOwnPartsOnly = false;
        throw;
    }
    m_resetOwnPartsOnly = false;
    // Scaling comes after the reset because the reset brings back unscaled input; in the other
    // order the factors would be lost. With no document or no factors, the work ends with the
    // reset.
    const TFrameworkDocument* pDocument = getDocument<TFrameworkDocument>();
    const TMathVector* pFactors = pDocument != nullptr ? pDocument->getResetScalingFactors() : nullptr;
    if (pFactors == nullptr) {
        return;
    }
    const TInputLevel level = pDocument->getResetScalingLevel();
    for (const TResetEntry& entry : getResetOrder()) {
        // Nested cash flows are passed over because each applies the factors in its own pending
        // reset, or already did so in markOrReset; scaling them here would apply the factors
        // twice.
        if (entry.pContext != nullptr) {
            entry.pContext->multiplyValues(level, *pFactors);
        } else if (entry.pAccount != nullptr) {
            entry.pAccount->multiplyValues(level, *pFactors);
        } else if (entry.pOther != nullptr) {
            entry.pOther->multiplyValues(level, *pFactors);
        }
    }
}

// The immediate counterpart of markResetPendingUpTo, with the same choice of nested cash flows but
// no scaling of its own.
void TGenericCashflow::resetUpTo(const TCashflowElement& last) {
    m_resetPending = false;
    const TXmlNode* pOnTheWay = findChildHolding(last);
    bool passed = false;
    for (const TResetEntry& entry : getResetOrder()) {
        if (entry.pContext != nullptr) {
            entry.pContext->reset();
        } else if (entry.pAccount != nullptr) {
            // Contexts and accounts are tested before the passed flag, so those placed after the
            // target's branch are still reset. The flag holds back only nested cash flows, which
            // is why the loop runs on to the end.
            entry.pAccount->reset();
        } else if (passed || entry.pCashflow == nullptr) {
            continue;
        } else if (entry.pCashflow != pOnTheWay) {
            entry.pCashflow->reset();
        } else {
            passed = true;
            auto* pNested = dynamic_cast<TGenericCashflow*>(entry.pCashflow);
            if (entry.pCashflow == &last || pNested == nullptr) {
                entry.pCashflow->reset();
            } else {
                pNested->resetUpTo(last);
            }
        }
    }
    for (TMathVectorProperty* pSeries : m_seriesList) {
        resetProperty(*pSeries);
    }
}

void TGenericCashflow::calculate() {
    // The pending reset must come before the context updates, since it resets the contexts too and
    // would otherwise wipe out what the updates had set.
    resetOwnPartsIfPending();
    for (TContextElement* pContext : getChildrenOf<TContextElement>()) {
        pContext->update();
    }
}

void TGenericCashflow::multiplyBy(const TMathVector& factors) {
    for (TAccountElement* pAccount : getChildrenOf<TAccountElement>()) {
        pAccount->multiplyBy(factors);
    }
    // The zero test and the timeline size depend on the factors and the cash flow, not on a single
    // series, so they are worked out once and shared by the whole loop.
    const bool zerosStay = keepsPositiveZeros(factors);
    const std::size_t n = getTimelineSize();
    for (TMathVectorProperty* pSeries : m_seriesList) {
        pSeries->multiplyValueBy(factors, zerosStay, n);
    }
}

void TGenericCashflow::add(const TGenericCashflow& other) {
    // Position i means the same quantity on both sides, because each constructor builds its list
    // in the same order.
    for (std::size_t i = 0; i < m_seriesList.size(); ++i) {
        m_seriesList[i]->addValueOf(*other.m_seriesList[i]);
    }
    // The results of getChild are used without a null test. This relies on the constructor having
    // given both cash flows the six standard accounts.
    getChild<TRevenueAccount>()->add(*other.getChild<TRevenueAccount>());
    getChild<TCapexAccount>()->add(*other.getChild<TCapexAccount>());
    getChild<TOpexAccount>()->add(*other.getChild<TOpexAccount>());
    getChild<TExpenseAccount>()->add(*other.getChild<TExpenseAccount>());
    // Each petroleum tax account takes the first account of the same class of the other
    // (a child of that class is a petroleum tax account).
    const std::vector<TPetroleumTaxAccount*>& others = other.getChildrenOf<TPetroleumTaxAccount>();
    for (TPetroleumTaxAccount* pAccount : getChildrenOf<TPetroleumTaxAccount>()) {
        for (const TPetroleumTaxAccount* pOther : others) {
            // The exact runtime class must match, so one tax regime is not added into another. An
            // account here without a counterpart stays as it is, and a class found only in the
            // other cash flow is not added, which is why the ensure methods have to run first on
            // an aggregating level.
            if (typeid(*pOther) == typeid(*pAccount)) {
                pAccount->add(*pOther);
                break;
            }
        }
    }
    getChild<Brazil::TDirectTaxAccount>()->add(*other.getChild<Brazil::TDirectTaxAccount>());
    getChild<Brazil::TIndirectTaxAccount>()->add(*other.getChild<Brazil::TIndirectTaxAccount>());
}

// Both vectors are running sums that the recursion passes down unchanged in identity, so the
// caller must size and zero them beforehand. Contributions from all depths meet in the same two
// vectors, which weights each price by its volume instead of averaging averages.
void TGenericCashflow::gatherOilPriceVolume(const TGenericCashflow& cashflow, TMathVector& priceVolume,
                                            TMathVector& volume) {
    for (TXmlNode* pNode = cashflow.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pAccount = dynamic_cast<const TRevenueAccount*>(pNode)) {
            pAccount->gatherOilPriceVolume(priceVolume, volume);
        } else if (auto* pNested = dynamic_cast<const TGenericCashflow*>(pNode)) {
            gatherOilPriceVolume(*pNested, priceVolume, volume);
        }
    }
}

void TGenericCashflow::gatherGasPriceVolume(const TGenericCashflow& cashflow, TMathVector& priceVolume,
                                            TMathVector& volume) {
    for (TXmlNode* pNode = cashflow.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pAccount = dynamic_cast<const TRevenueAccount*>(pNode)) {
            pAccount->gatherGasPriceVolume(priceVolume, volume);
        } else if (auto* pNested = dynamic_cast<const TGenericCashflow*>(pNode)) {
            gatherGasPriceVolume(*pNested, priceVolume, volume);
        }
    }
}

TMathVector TGenericCashflow::toAveragePrice(const TMathVector& priceVolume, const TMathVector& volume) {
    // With 100 units at 60 and 300 units at 80, the sums are 30000 and 400, giving 75. A period
    // without volume divides 0 by 0 and yields NaN.
    TMathVector price = priceVolume / volume;
    // This must precede the gap filling, which looks for zeros: a NaN has to become 0 before it
    // can be filled. A true average of 0 is treated as a gap as well.
    SeriesOperations::replaceNonFinite(price);
    return fillZeroGaps(price);
}

TMathVector TGenericCashflow::getAverageOilPrice() const {
    // The timeline of the cash flow on which the average is requested sets the length for the
    // whole subtree.
    const std::size_t n = getTimelineSize();
    TMathVector priceVolume(n, 0.0);
    TMathVector volume(n, 0.0);
    gatherOilPriceVolume(*this, priceVolume, volume);
    return toAveragePrice(priceVolume, volume);
}

TMathVector TGenericCashflow::getAverageGasPrice() const {
    const std::size_t n = getTimelineSize();
    TMathVector priceVolume(n, 0.0);
    TMathVector volume(n, 0.0);
    gatherGasPriceVolume(*this, priceVolume, volume);
    return toAveragePrice(priceVolume, volume);
}

}  // namespace Kestrava
