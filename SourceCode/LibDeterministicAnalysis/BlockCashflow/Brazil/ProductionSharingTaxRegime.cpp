#include "ProductionSharingTaxRegime.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibDeterministicAnalysis\\BlockCashflow\\Brazil\\ProductionSharingTaxRegime";
const TErrorSite WRONG_ACCOUNT_TYPE{201, "pProductionSharingTaxAccount == nullptr"};

// The production-sharing rules apply from the day the pre-salt law took effect.
const char* const VALIDITY_BEGIN = "2010-06-30";
const char* const VALIDITY_END = "9999-12-31";
const char* const FIRST_BIDDING_ROUND = "R1";
}  // namespace

TProductionSharingTaxRegime::TProductionSharingTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name)
    : TBrazilPetroleumTaxRegime(pOwnerDocument, name),
      biddingRoundCode("biddingRoundCode"),
      profitOilGovernmentPercentage("profitOilGovernmentPercentage"),
      costOilRecoveryMaximumPercentage("costOilRecoveryMaximumPercentage"),
      m_validityPeriod(boost::gregorian::from_simple_string(VALIDITY_BEGIN),
                       boost::gregorian::from_simple_string(VALIDITY_END)) {}

TProductionSharingTaxRegime::~TProductionSharingTaxRegime() = default;

const std::type_info& TProductionSharingTaxRegime::getTaxAccountType() const {
    return typeid(TProductionSharingTaxAccount);
}

std::unique_ptr<TPetroleumTaxAccount> TProductionSharingTaxRegime::createTaxAccount() const {
    return createProductionSharingTaxAccount(m_pOwnerDocument, "");
}

void TProductionSharingTaxRegime::reset() {
    TBrazilPetroleumTaxRegime::reset();
    resetProperty(biddingRoundCode);
    resetProperty(profitOilGovernmentPercentage);
    resetProperty(costOilRecoveryMaximumPercentage);
    resetVectorToZero(m_chargedLandOwnerRoyalty);
    resetVectorToZero(m_chargedResearchDevelopment);
    resetVectorToZero(m_chargedGovernmentRoyalty);
    resetVectorToZero(m_chargedProfitOilGovernmentPayment);
    resetVectorToZero(m_accumulatedAverageWellProduction);
}

void TProductionSharingTaxRegime::accumulateRevenue(const TRevenueAccount& revenueAccount) {
    accumulateRevenueStandard(revenueAccount);
}

void TProductionSharingTaxRegime::accumulateCapex(const TCapexAccount& /*capexAccount*/) {}

void TProductionSharingTaxRegime::accumulateOpex(const TOpexAccount& /*opexAccount*/) {}

bool TProductionSharingTaxRegime::isFirstBiddingRound() const {
    return biddingRoundCode.getValue() == FIRST_BIDDING_ROUND;
}

void TProductionSharingTaxRegime::calculateExpenses(TExpenseAccount& expenseAccount) {
    if (!m_firstProductionDate.is_special() && !m_commercialDeclarationDate.is_special()) {
        calculateResearchDevelopment(expenseAccount);
    }
    if (!m_firstProductionDate.is_special()) {
        calculateLandOwnerRoyalty(expenseAccount);
    }
}

void TProductionSharingTaxRegime::calculatePetroleumTaxes(TPetroleumTaxAccount& petroleumTaxAccount) {
    auto* pProductionSharingTaxAccount = dynamic_cast<TProductionSharingTaxAccount*>(&petroleumTaxAccount);
    if (pProductionSharingTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, WRONG_ACCOUNT_TYPE);
    }
    TProductionSharingTaxAccount& account = *pProductionSharingTaxAccount;
    if (!m_firstProductionDate.is_special()) {
        calculateRoyalty(account);
    }
    m_accumulatedAverageWellProduction += account.updateAverageWellProduction();

    TMathVector& costs = m_accumulatedDeductions;
    for (const TMathVectorProperty* pSeries :
         {&account.recoveryInvestmentExplorationPhase, &account.recoveryInvestmentProductionPhase,
          &account.recoveryProvisioningAbandonmentPhase, &account.recoveryFixedOperationalCost,
          &account.recoveryVariableOperationalCost, &account.recoveryImportedGasVariableCost,
          &account.recoveryConsumedGasVariableCost, &account.recoveryContingentExpense,
          &account.recoveryIncreaseDeltaCostOil}) {
        costs += pSeries->getValue();
    }
    costs -= account.recoveryDecreaseDeltaCostOil.getValue();

    if (!m_firstProductionDate.is_special() && !m_commercialDeclarationDate.is_special()) {
        calculateProfitOil(account);
    }
}

// The charges themselves. Each is an empty step that charges nothing yet: its calculator
// run (proration, quarterly threshold, cost oil and profit oil, first-round rules for "R1")
// and its charge of the target series come with the production-sharing calculations.

void TProductionSharingTaxRegime::calculateResearchDevelopment(TExpenseAccount& /*expenseAccount*/) {
    // Empty step: research-and-development obligation into researchDevelopmentIncentive.
}

void TProductionSharingTaxRegime::calculateLandOwnerRoyalty(TExpenseAccount& /*expenseAccount*/) {
    // Empty step: land-surface-owner royalty into landSurfaceOwnerRoyalty.
}

void TProductionSharingTaxRegime::calculateRoyalty(TProductionSharingTaxAccount& /*account*/) {
    // Empty step: royalty into incrementalGovernmentRoyaltyPayment (m_chargedGovernmentRoyalty
    // then holds the block-level royalty that profit oil reads).
}

void TProductionSharingTaxRegime::calculateProfitOil(TProductionSharingTaxAccount& /*account*/) {
    // Empty step: the whole-field cost-oil and profit-oil series and
    // incrementalProfitOilGovernmentPayment.
}

}  // namespace Brazil
}  // namespace Kestrava
