#pragma once

#include <cstddef>
#include <string>

#include "LibDecisionAnalysis/FiscalLibrary/KeptCalculator.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/FrameworkElement.h"

namespace Kestrava {
class TFiscalLossCompensation;

namespace Brazil {

// The portfolio-wide work area of the corporate income tax and the social contribution
// ("incomeTaxRegime", a child of the portfolio). The tax is charged on the portfolio as a
// whole: each project adds its revenue base R and its deductions D and the regime
// recomputes the portfolio's schedule; the project pays the increase. Each block adds its
// signature bonus, written off over the portfolio's later production.
//   operational revenue  += R;   operational expense += D
//   signature bonus benefit = each bonus b of period t spread as b * w,
//       w_k = production_k / sum_{j >= t} production_j for k >= t, in real terms times
//       f_k = prod_{t <= j < k} (1 + i_j)^(-d_j / 365.25) (normalised before deflating);
//       b itself in period t when nothing is produced from t on
//   operational profit   = operational revenue - operational expense - bonus benefit
//   with loss compensation: losses carried forward, offset against at most 30 % of a
//       later period's profit; without: taxable profit = operational profit
//   income tax = taxable profit * incomeTaxRate; social contribution = taxable profit
//       * socialContributionTaxRate (without loss compensation a loss gives a negative tax)
// Rates and the real-terms switch (cashflowInflationEnumValue 1, deflation by
// nationalInflationRate) come from the deterministic context.
// The portfolio's reset zeroes the eleven vectors at the start of every pass.
class TIncomeTaxRegime : public TFrameworkElement {
public:
    KESTRAVA_DEFAULT_TAG(TIncomeTaxRegime, "incomeTaxRegime");

    TIncomeTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TIncomeTaxRegime() override;

    // The eleven vectors := zeros of the timeline.
    void resetVectors();

    // Adds a project's revenue base and deductions and recomputes the portfolio's tax
    // (incomeTaxEnumValue 0: with loss compensation; otherwise without).
    void calculateWithLossCompensation(const TMathVector& revenueBase, const TMathVector& deductions);
    void calculateWithoutLossCompensation(const TMathVector& revenueBase, const TMathVector& deductions);
    // m_signatureBonusTaxBenefit rebuilt from m_signatureBonus and m_volumetricProduction.
    void spreadCapex();
    // The spreading weights of a bonus paid in period t.
    TMathVector getSpreadWeights(std::size_t t) const;
    // The same written into weights' storage.
    void getSpreadWeights(std::size_t t, TMathVector& weights) const;

    TMathVector m_signatureBonus;
    TMathVector m_volumetricProduction;
    TMathVector m_operationalRevenue;
    TMathVector m_operationalExpense;
    TMathVector m_signatureBonusTaxBenefit;
    TMathVector m_operationalProfit;
    TMathVector m_incomeTaxLossCompensation;
    TMathVector m_incomeTaxLossBalance;
    TMathVector m_incomeTaxableProfit;
    TMathVector m_incomeTaxAmount;
    TMathVector m_socialContributionAmount;

private:
    // spreadCapex, then revenue += R, expense += D and profit = revenue - expense - benefit.
    void addProjectAndComputeProfit(const TMathVector& revenueBase, const TMathVector& deductions);

    // The loss compensation, kept between calculations so that its series are reused rather
    // than allocated again for every project.
    TKeptCalculator<TFiscalLossCompensation> m_lossCompensation;
    // The weights of the bonus being spread, kept so that their storage is reused.
    TMathVector m_spreadWeights;
};

}  // namespace Brazil
}  // namespace Kestrava
