#pragma once

#include <string>
#include <vector>

#include "../../LibFramework/Cashflow/CashflowElement.h"

namespace Kestrava {

class TAccountElement;
class TContextElement;

// Base of every level of the asset hierarchy (portfolio, subportfolio, program,
// block, field, project). Holds the 24 standard per-period series and, as its first
// children, the six standard accounts (revenue, capex, opex, expense, direct tax,
// indirect tax; the last two both tagged "directTaxAccount"). A project fills its
// series from its accounts; every other level adds its children into itself.
//
//   average oil price_i = sum over oil items below (price_i * rate_i) / sum (rate_i),
//   rate = producedOilRate + condensateGasRate - operatingLossOilRate; non-finite
//   entries become 0 and zero entries are filled from their neighbours (fillZeroGaps).
//   The gas price is the same over the gas items with the marketed gas rate.
class TGenericCashflow : public TCashflowElement {
public:
    TGenericCashflow(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TGenericCashflow() override;

    // Contexts, accounts and nested cash flows in child order (depth first), then the
    // 24 series: each unlocked series back to its input, else zeros of the timeline.
    void reset() override;
    // The reset of what a calculation cut short right after `last`, a cash flow below this one,
    // reads: as reset, but of the nested cash flows only those before the one on the way to
    // `last` (whole) and that one (the same way; `last` itself whole). The nested cash flows
    // after it are neither calculated before the stop nor read, and keep what they hold.
    virtual void resetUpTo(const TCashflowElement& last);
    // update of every context child in child order; the levels extend it. A cash flow whose
    // reset is pending first makes it (resetOwnPartsIfPending).
    void calculate() override;

    // A reset put off until the calculation reaches the cash flow: markResetPending marks this
    // cash flow and, to any depth, the cash flows nested in it, markResetPendingUpTo this one and
    // those that resetUpTo(last) would reset, each marked one appended to `marked`. A nested cash
    // flow that is not a TGenericCashflow is reset at once (and scaled, see below).
    void markResetPending(std::vector<TGenericCashflow*>& marked);
    void markResetPendingUpTo(const TCashflowElement& last, std::vector<TGenericCashflow*>& marked);
    // When marked: the reset of everything but the nested cash flows (which have their own
    // mark), then, when the document holds a reset scaling, multiplyValues at its level by its
    // factors to every framework child but the nested cash flows; the mark is cleared. A whole
    // reset or resetUpTo clears it too.
    void resetOwnPartsIfPending();
    // A cash flow met by a marking walk: marked whole when it is a TGenericCashflow, else reset
    // (and scaled) at once.
    static void markOrReset(TCashflowElement& cashflow, std::vector<TGenericCashflow*>& marked);
    // multiplyBy of every account child, then value *= factors for each of the 24
    // series (a locked series fails with "Cannot modify a locked property.").
    void multiplyBy(const TMathVector& factors) override;
    // this += other: the 24 series, then the revenue, capex, opex and expense accounts,
    // the petroleum tax accounts of identical class, the direct and indirect tax accounts.
    virtual void add(const TGenericCashflow& other);
    virtual TMathVector getAverageOilPrice() const;
    virtual TMathVector getAverageGasPrice() const;

    // When no child of exactly that account type exists, a new one with its default tag
    // ("concessionTaxAccount", "onerousAssignmentTaxAccount", "productionSharingTaxAccount")
    // is appended, so that a level above the blocks can add the accounts of every regime.
    void ensureConcessionTaxAccount();
    void ensureOnerousAssignmentTaxAccount();
    void ensureProductionSharingTaxAccount();

    // The 24 series in declared order.
    const std::vector<TMathVectorProperty*>& getSeriesList() const { return m_seriesList; }
    // The series of that name, or null.
    TMathVectorProperty* findSeries(const std::string& name) const;

    // Set only by the break-even solvers; an aggregating level stops right after
    // adding a child whose flag is set.
    bool m_bStopAfterCalculation = false;

    TMathVectorProperty marketedOilVolumeBbl;
    TMathVectorProperty marketedGasVolumeM3;
    TMathVectorProperty volumetricMarketedTotalVolumeBoe;
    TMathVectorProperty economicMarketedTotalVolumeBoe;
    TMathVectorProperty brentMarketedTotalVolumeBoe;
    TMathVectorProperty producedOilVolumeBbl;
    TMathVectorProperty producedGasVolumeM3;
    TMathVectorProperty volumetricProducedTotalVolumeBoe;
    TMathVectorProperty energeticProducedTotalVolumeBoe;
    TMathVectorProperty directRevenue;
    TMathVectorProperty indirectRevenue;
    TMathVectorProperty investmentSignatureBonus;
    TMathVectorProperty investmentExplorationPhase;
    TMathVectorProperty investmentProductionPhase;
    TMathVectorProperty investmentAbandonmentPhase;
    TMathVectorProperty residualValue;
    TMathVectorProperty operationalCost;
    TMathVectorProperty otherExpenses;
    TMathVectorProperty petroleumTaxPayment;
    TMathVectorProperty incomeTaxPayment;
    TMathVectorProperty creditTaxRecovery;
    TMathVectorProperty totalRevenue;
    TMathVectorProperty totalExpense;
    TMathVectorProperty netCashflow;

protected:
    // Adds the oil (gas) items of the revenue accounts of `cashflow` and of every cash
    // flow nested in it, to any depth, into the price-weighted volume P and the volume V.
    static void gatherOilPriceVolume(const TGenericCashflow& cashflow, TMathVector& priceVolume, TMathVector& volume);
    static void gatherGasPriceVolume(const TGenericCashflow& cashflow, TMathVector& priceVolume, TMathVector& volume);
    // P / V, non-finite entries set to 0, then fillZeroGaps.
    static TMathVector toAveragePrice(const TMathVector& priceVolume, const TMathVector& volume);

private:
    // The children that reset reaches, in child order: each context, account and nested
    // cash flow, as the dynamic casts of the walk find them; rebuilt when a child is appended.
    // The framework children that are neither, which a reset leaves alone and a scaling reaches,
    // are kept too (pOther).
    struct TResetEntry {
        TContextElement* pContext;
        TAccountElement* pAccount;
        TCashflowElement* pCashflow;
        TFrameworkElement* pOther;
    };
    const std::vector<TResetEntry>& getResetOrder() const;

    bool m_resetPending = false;
    // While set (resetOwnPartsIfPending), reset leaves the nested cash flows alone.
    bool m_resetOwnPartsOnly = false;

    std::vector<TMathVectorProperty*> m_seriesList;
    mutable std::vector<TResetEntry> m_resetOrder;
    mutable const TXmlNode* m_pResetOrderLastChild = nullptr;
};

}  // namespace Kestrava
