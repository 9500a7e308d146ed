#include "ConcessionTaxRegime.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectContext.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\BlockCashflow\\Brazil\\ConcessionTaxRegime";
const TErrorSite WRONG_ACCOUNT_TYPE{213, "pConcessionTaxAccount == nullptr"};

// The concession rules apply from the day the petroleum law's regulation took effect.
const char* const VALIDITY_BEGIN = "1998-08-06";
const char* const VALIDITY_END = "9999-12-31";

// True when the begin of either period lies inside the other.
bool intersects(const TDatePeriod& a, const TDatePeriod& b) { return a.contains(b.begin()) || b.contains(a.begin()); }
}  // namespace

TConcessionTaxRegime::TConcessionTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name)
    : TBrazilPetroleumTaxRegime(pOwnerDocument, name),
      explorationSurfaceRentalRate("explorationSurfaceRentalRate"),
      developmentSurfaceRentalRate("developmentSurfaceRentalRate"),
      productionSurfaceRentalRate("productionSurfaceRentalRate"),
      m_validityPeriod(boost::gregorian::from_simple_string(VALIDITY_BEGIN),
                       boost::gregorian::from_simple_string(VALIDITY_END)) {}

TConcessionTaxRegime::~TConcessionTaxRegime() = default;

const std::type_info& TConcessionTaxRegime::getTaxAccountType() const { return typeid(TConcessionTaxAccount); }

std::unique_ptr<TPetroleumTaxAccount> TConcessionTaxRegime::createTaxAccount() const {
    return createConcessionTaxAccount(m_pOwnerDocument, "");
}

void TConcessionTaxRegime::reset() {
    TBrazilPetroleumTaxRegime::reset();
    resetProperty(explorationSurfaceRentalRate);
    resetProperty(developmentSurfaceRentalRate);
    resetProperty(productionSurfaceRentalRate);
    resetVectorToZero(m_chargedResearchDevelopment);
    resetVectorToZero(m_chargedLandOwnerRoyalty);
    resetVectorToZero(m_chargedSurfaceRental);
    resetVectorToZero(m_chargedGovernmentRoyalty);
    resetVectorToZero(m_chargedSpecialParticipation);
    m_projectOperationPeriods.clear();
}

void TConcessionTaxRegime::registerProject(const TProjectContext& projectContext) {
    TBrazilPetroleumTaxRegime::registerProject(projectContext);
    if (m_firstProductionDate.is_special()) {
        return;
    }
    const TDatePeriod p =
        makePeriod(projectContext.operationBeginDate.getValue(), projectContext.operationLastDate.getValue());
    if (isEmptyPeriod(p)) {
        return;
    }
    if (!m_projectOperationPeriods.empty() && intersects(m_projectOperationPeriods.back(), p)) {
        m_projectOperationPeriods.back() = m_projectOperationPeriods.back().span(p);
    } else {
        m_projectOperationPeriods.push_back(p);
    }
}

void TConcessionTaxRegime::accumulateRevenue(const TRevenueAccount& revenueAccount) {
    accumulateRevenueStandard(revenueAccount);
}

void TConcessionTaxRegime::accumulateCapex(const TCapexAccount& /*capexAccount*/) {}

void TConcessionTaxRegime::accumulateOpex(const TOpexAccount& /*opexAccount*/) {}

void TConcessionTaxRegime::calculateExpenses(TExpenseAccount& expenseAccount) {
    if (!m_firstProductionDate.is_special()) {
        calculateResearchDevelopment(expenseAccount);
    }
    if (!m_firstProductionDate.is_special()) {
        calculateLandOwnerRoyalty(expenseAccount);
    }
}

void TConcessionTaxRegime::calculatePetroleumTaxes(TPetroleumTaxAccount& petroleumTaxAccount) {
    auto* pConcessionTaxAccount = dynamic_cast<TConcessionTaxAccount*>(&petroleumTaxAccount);
    if (pConcessionTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, WRONG_ACCOUNT_TYPE);
    }
    TConcessionTaxAccount& account = *pConcessionTaxAccount;
    if (!isEmptyPeriod(m_investmentPeriod)) {
        calculateSurfaceRental(account);
    }
    if (!m_firstProductionDate.is_special()) {
        calculateRoyalty(account);
    }
    // The special participation deducts the fifteen deduction series, royalty included.
    TMathVector& deductions = m_accumulatedDeductions;
    for (const TMathVectorProperty* pSeries :
         {&account.deductionIntangibleInvestmentExplorationPhase,
          &account.deductionTangibleDepreciationExplorationPhase, &account.deductionIntangibleInvestmentProductionPhase,
          &account.deductionTangibleDepreciationProductionPhase, &account.deductionProvisioningAbandonmentPhase,
          &account.deductionFixedOperationalCost, &account.deductionVariableOperationalCost,
          &account.deductionImportedGasVariableCost, &account.deductionNonDepreciableContingentExpense,
          &account.deductionDepreciableContingentExpense, &account.deductionResearchDevelopmentIncentive,
          &account.deductionLandSurfaceOwnerRoyalty, &account.deductionOtherGovernmentObligation,
          &account.deductionGovernmentRoyaltyPayment, &account.deductionOtherSpecialParticipation}) {
        deductions += pSeries->getValue();
    }
    if (!m_firstProductionDate.is_special()) {
        calculateSpecialParticipation(account);
    }
}

// The charges themselves. Each is an empty step that charges nothing yet: its calculator
// run and its chargeIncrement on the target series come with the concession calculations.

void TConcessionTaxRegime::calculateResearchDevelopment(TExpenseAccount& /*expenseAccount*/) {
    // Empty step: research-and-development obligation into researchDevelopmentIncentive.
}

void TConcessionTaxRegime::calculateLandOwnerRoyalty(TExpenseAccount& /*expenseAccount*/) {
    // Empty step: land-surface-owner royalty into landSurfaceOwnerRoyalty.
}

void TConcessionTaxRegime::calculateRoyalty(TConcessionTaxAccount& /*account*/) {
    // Empty step: royalty into incrementalGovernmentRoyaltyPayment and deductionGovernmentRoyaltyPayment.
}

void TConcessionTaxRegime::calculateSurfaceRental(TConcessionTaxAccount& /*account*/) {
    // Empty step: surface rental into incrementalLandSurfaceRentalPayment.
}

void TConcessionTaxRegime::calculateSpecialParticipation(TConcessionTaxAccount& /*account*/) {
    // Empty step: the whole-field special-participation series and
    // incrementalSpecialParticipationPayment.
}

}  // namespace Brazil
}  // namespace Kestrava
