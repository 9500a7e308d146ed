#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

class TDecisionContext;
class TPetroleumTaxRegime;

// A project ("projectCashflow"), the leaf of the cash-flow tree: the only level whose
// series come from its own accounts. calculate runs the pipeline:
//   revenue, capex, opex, expenses: each account's wrapper, then the block regime sees it;
//   petroleum tax: the regime's wrapper, the regime's charge, petroleumTaxPayment;
//   indirect tax (credits) and direct tax (income-tax base);
//   with partnership analysis: the company's share s (blockWorkingInterest, times
//     fieldWorkingInterest under a field) scales every account and series by s (mode 1)
//     or 1 - s (mode 2), and the partnership revenue and expense inputs are exchanged;
//   income tax: the increase of the portfolio's income tax caused by this project;
//   totalRevenue  = directRevenue + indirectRevenue
//   totalExpense  = signature bonus + exploration + production + abandonment investment
//                 - residualValue + operationalCost + otherExpenses + petroleumTaxPayment
//                 + incomeTaxPayment - creditTaxRecovery   (accumulated in this order)
//   netCashflow   = totalRevenue - totalExpense
class TProjectCashflow : public TGenericCashflow {
public:
    KESTRAVA_DEFAULT_TAG(TProjectCashflow, "projectCashflow");

    // The generic cash flow, then the "projectContext" when missing.
    TProjectCashflow(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProjectCashflow() override;

    // The generic reset, then the analysis context and the block's petroleum regime are found.
    void reset() override;
    void calculate() override;

    // Per period: revenue items total + capex items investment + opex items total + other expense.
    TMathVector getActivityTotals() const;
    // Per period: produced oil rate + produced gas rate of the revenue items.
    TMathVector getProductionTotals() const;

    void calculateRevenue();
    void calculateCapex();
    void calculateExpenses();
    void calculatePetroleumTax();
    void applyWorkingInterest();
    void exchangePartnershipRevenue();
    void exchangePartnershipExpense();
    void calculateIncomeTax();

    TDecisionContext* m_pDecisionContext = nullptr;
    TPetroleumTaxRegime* m_pPetroleumTaxRegime = nullptr;

private:
    void calculateOpex();
    void calculateIndirectTax();
    void calculateDirectTax();
    // Series copied from an input that the reserve analysis has frozen hold the first
    // pass's scaled values already; they are copied again after the scaling, so that the
    // company's share applies to them once.
    void recopyFrozenSeries();
    void calculateTotals();

    // Working storage of applyWorkingInterest and calculateIncomeTax, kept between
    // calculations so that a recalculation reuses it; each use writes it in full.
    TMathVector m_workingInterestShare;
    TMathVector m_incomeTaxRevenueBase;
    TMathVector m_incomeTaxDeductions;
};

}  // namespace Kestrava
