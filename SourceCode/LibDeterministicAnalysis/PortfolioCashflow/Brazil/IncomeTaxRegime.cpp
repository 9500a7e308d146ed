#include "IncomeTaxRegime.h"

namespace Kestrava {
namespace Brazil {

TIncomeTaxRegime::TIncomeTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name)
    : TFrameworkElement(pOwnerDocument, name) {}

TIncomeTaxRegime::~TIncomeTaxRegime() = default;

void TIncomeTaxRegime::resetVectors() {
    for (TMathVector* pVector :
         {&m_signatureBonus, &m_volumetricProduction, &m_operationalRevenue, &m_operationalExpense,
          &m_signatureBonusTaxBenefit, &m_operationalProfit, &m_incomeTaxLossCompensation, &m_incomeTaxLossBalance,
          &m_incomeTaxableProfit, &m_incomeTaxAmount, &m_socialContributionAmount}) {
        resetVectorToZero(*pVector);
    }
}

// The income tax calculations. Each is an empty step that computes nothing yet, so the
// regime's vectors keep the zeros of the portfolio's reset and every project's income tax
// is 0; the schedules above come with the income tax calculations.

void TIncomeTaxRegime::calculateWithLossCompensation(const TMathVector& /*revenueBase*/,
                                                     const TMathVector& /*deductions*/) {
    // Empty step: spreadCapex, cumulative revenue and expense, operational profit, loss
    // compensation (TFiscalLossCompensation), taxable profit, income tax, social contribution.
}

void TIncomeTaxRegime::calculateWithoutLossCompensation(const TMathVector& /*revenueBase*/,
                                                        const TMathVector& /*deductions*/) {
    // Empty step: spreadCapex, cumulative revenue and expense, operational profit, zero loss
    // compensation and balance, taxable profit = operational profit, income tax, social contribution.
}

void TIncomeTaxRegime::spreadCapex() {
    // Empty step: m_signatureBonusTaxBenefit from the bonuses and the production weights.
}

TMathVector TIncomeTaxRegime::getSpreadWeights(std::size_t /*t*/) const {
    // Empty step: production from t on, normalised; zeros until then.
    return TMathVector(m_volumetricProduction.size(), 0.0);
}

}  // namespace Brazil
}  // namespace Kestrava
