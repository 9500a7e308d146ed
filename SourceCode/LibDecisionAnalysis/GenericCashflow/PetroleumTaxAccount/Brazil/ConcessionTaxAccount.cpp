/*
 * Keeps a concession project's tax series and combines them when accounts are aggregated, treating
 * the project's own figures and the whole-field figures differently. The distinction rests on
 * positions in the registered series list, so the constructor and add depend on each other. For
 * the reserve analysis, the account freezes and cuts its one input and remembers where the cut
 * fell; getUnscaledInputSeries later uses that index to rebuild the input as it stood before any
 * scaling. The tax payment is a sum of the three incremental series, available as a new vector or
 * written straight into a target.
 */
#include "ConcessionTaxAccount.h"

#include "LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\PetroleumTaxAccount\\Brazil\\ConcessionTaxAccount";
const TErrorSite ADD_OTHER_TYPE{175, "pConcessionTaxAccount == nullptr"};

// Positions, in the declared series order, of the whole-field series (20th to 29th),
// which aggregation copies instead of adding.
constexpr std::size_t FIRST_FIELD_SERIES = 19;
// Both bounds are zero-based and inclusive: index 19 is the 20th series and index 28 the 29th, so
// ten series are copied.
constexpr std::size_t LAST_FIELD_SERIES = 28;
}  // namespace

TConcessionTaxAccount::TConcessionTaxAccount(TXmlDocument* pOwnerDocument, const std::string& name)
    : TPetroleumTaxAccount(pOwnerDocument, name),
      energeticProducedOilVolumeBoe("energeticProducedOilVolumeBoe"),
      energeticProducedGasVolumeBoe("energeticProducedGasVolumeBoe"),
      oilGrossRevenue("oilGrossRevenue"),
      gasGrossRevenue("gasGrossRevenue"),
      deductionIntangibleInvestmentExplorationPhase("deductionIntangibleInvestmentExplorationPhase"),
      deductionTangibleDepreciationExplorationPhase("deductionTangibleDepreciationExplorationPhase"),
      deductionIntangibleInvestmentProductionPhase("deductionIntangibleInvestmentProductionPhase"),
      deductionTangibleDepreciationProductionPhase("deductionTangibleDepreciationProductionPhase"),
      deductionProvisioningAbandonmentPhase("deductionProvisioningAbandonmentPhase"),
      deductionFixedOperationalCost("deductionFixedOperationalCost"),
      deductionVariableOperationalCost("deductionVariableOperationalCost"),
      deductionImportedGasVariableCost("deductionImportedGasVariableCost"),
      deductionNonDepreciableContingentExpense("deductionNonDepreciableContingentExpense"),
      deductionDepreciableContingentExpense("deductionDepreciableContingentExpense"),
      deductionResearchDevelopmentIncentive("deductionResearchDevelopmentIncentive"),
      deductionLandSurfaceOwnerRoyalty("deductionLandSurfaceOwnerRoyalty"),
      deductionOtherGovernmentObligation("deductionOtherGovernmentObligation"),
      deductionGovernmentRoyaltyPayment("deductionGovernmentRoyaltyPayment"),
      deductionOtherSpecialParticipation("deductionOtherSpecialParticipation"),
      fieldFiscalizedProductionVolumeMm3("fieldFiscalizedProductionVolumeMm3"),
      fieldProductionYearNumber("fieldProductionYearNumber"),
      fieldSpecialParticipationTaxRate("fieldSpecialParticipationTaxRate"),
      fieldProductionGrossRevenue("fieldProductionGrossRevenue"),
      fieldDeductionSpecialParticipation("fieldDeductionSpecialParticipation"),
      fieldFiscalizedProductionNetRevenue("fieldFiscalizedProductionNetRevenue"),
      fieldBalanceProductionNetRevenue("fieldBalanceProductionNetRevenue"),
      fieldDeductionProductionNetRevenue("fieldDeductionProductionNetRevenue"),
      fieldSpecialParticipationTaxBase("fieldSpecialParticipationTaxBase"),
      fieldSpecialParticipationPayment("fieldSpecialParticipationPayment"),
      incrementalGovernmentRoyaltyPayment("incrementalGovernmentRoyaltyPayment"),
      incrementalLandSurfaceRentalPayment("incrementalLandSurfaceRentalPayment"),
      incrementalSpecialParticipationPayment("incrementalSpecialParticipationPayment"),
      m_reserveCutIndex(NO_RESERVE_CUT) {
    // The order is part of the behaviour, because add decides by position whether to copy or to
    // sum. Inserting a series before fieldSpecialParticipationPayment shifts the whole-field
    // block, and FIRST_FIELD_SERIES and LAST_FIELD_SERIES must then be moved with it.
    registerSeries({&energeticProducedOilVolumeBoe,
                    &energeticProducedGasVolumeBoe,
                    &oilGrossRevenue,
                    &gasGrossRevenue,
                    &deductionIntangibleInvestmentExplorationPhase,
                    &deductionTangibleDepreciationExplorationPhase,
                    &deductionIntangibleInvestmentProductionPhase,
                    &deductionTangibleDepreciationProductionPhase,
                    &deductionProvisioningAbandonmentPhase,
                    &deductionFixedOperationalCost,
                    &deductionVariableOperationalCost,
                    &deductionImportedGasVariableCost,
                    &deductionNonDepreciableContingentExpense,
                    &deductionDepreciableContingentExpense,
                    &deductionResearchDevelopmentIncentive,
                    &deductionLandSurfaceOwnerRoyalty,
                    &deductionOtherGovernmentObligation,
                    &deductionGovernmentRoyaltyPayment,
                    &deductionOtherSpecialParticipation,
                    &fieldFiscalizedProductionVolumeMm3,
                    &fieldProductionYearNumber,
                    &fieldSpecialParticipationTaxRate,
                    &fieldProductionGrossRevenue,
                    &fieldDeductionSpecialParticipation,
                    &fieldFiscalizedProductionNetRevenue,
                    &fieldBalanceProductionNetRevenue,
                    &fieldDeductionProductionNetRevenue,
                    &fieldSpecialParticipationTaxBase,
                    &fieldSpecialParticipationPayment,
                    &incrementalGovernmentRoyaltyPayment,
                    &incrementalLandSurfaceRentalPayment,
                    &incrementalSpecialParticipationPayment});
}

TConcessionTaxAccount::~TConcessionTaxAccount() = default;

void TConcessionTaxAccount::lockInputs(TInputLevel level, bool locked) {
    TPetroleumTaxAccount::lockInputs(level, locked);
    // Accounts that are not at project level, and levels other than the reserve analysis, skip
    // this block and get the base behaviour only.
    if (isProjectReserveLevel(level)) {
        deductionOtherSpecialParticipation.setLocked(locked);
        // The index is dropped on locking as well as on release. A cut therefore has to come after
        // the lock: locking again after clearInputsFrom would forget it, and
        // getUnscaledInputSeries would return the input uncut.
        m_reserveCutIndex = NO_RESERVE_CUT;
    }
}

void TConcessionTaxAccount::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TPetroleumTaxAccount::clearInputsFrom(level, periodIndex);
    if (isProjectReserveLevel(level)) {
        // The series is normally frozen already when the cut arrives, so the clearing has to
        // bypass the lock that would otherwise refuse the change.
        deductionOtherSpecialParticipation.clearValuesFromIgnoringLock(periodIndex);
        // The cut changes the value, not the input, so the index must be kept for the same cut to
        // be applied again to a fresh copy of the input.
        m_reserveCutIndex = periodIndex;
    }
}

TMathVector TConcessionTaxAccount::getUnscaledInputSeries(const TMathVectorProperty& series) const {
    TMathVector basis;
    getUnscaledInputSeries(series, basis);
    return basis;
}

void TConcessionTaxAccount::getUnscaledInputSeries(const TMathVectorProperty& series, TMathVector& basis) const {
    // An unlocked series has not been frozen, so its current value is already the basis and the
    // cut index plays no part.
    if (!series.isLocked()) {
        basis = series.getValue();
        return;
    }
    // The frozen value may already carry working-interest factors, so the input is read instead.
    // Taking the value would let the scaling enter the regime's figures.
    basis = series.getInput();
    // A series without input still has to yield a vector of timeline length, so that it can be
    // combined with the other series.
    if (basis.empty()) {
        basis.assignZeros(getTimelineSize());
    }
    // With input {10, 20, 30, 40} and a cut index of 2, the basis becomes {10, 20, 0, 0}.
    // NO_RESERVE_CUT is the largest std::size_t, so without a cut the loop does not run; an index
    // at or past the end likewise clears nothing.
    for (std::size_t i = m_reserveCutIndex; i < basis.size(); ++i) {
        basis[i] = 0.0;
    }
}

void TConcessionTaxAccount::reset() {
    TPetroleumTaxAccount::reset();
    // This vector is not a registered series, so it needs its own reset. m_reserveCutIndex is not
    // touched here, which lets a recorded cut outlast the reset.
    resetVectorToZero(m_unitOfProductionBase);
}

void TConcessionTaxAccount::multiplyBy(const TMathVector& factors) { scaleUnlockedSeries(factors); }

void TConcessionTaxAccount::add(const TPetroleumTaxAccount& other) {
    // The type is checked before any series is changed, so a mismatched account leaves this one as
    // it was. The matching type also guarantees that both lists have the same length and order,
    // which the shared index below relies on.
    const auto* pConcessionTaxAccount = dynamic_cast<const TConcessionTaxAccount*>(&other);
    if (pConcessionTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, ADD_OTHER_TYPE);
    }
    const std::vector<TMathVectorProperty*>& mine = getSeriesList();
    const std::vector<TMathVectorProperty*>& theirs = pConcessionTaxAccount->getSeriesList();
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (i >= FIRST_FIELD_SERIES && i <= LAST_FIELD_SERIES) {
            // Each project already carries field-wide figures, so adding them would count the
            // field more than once. If two projects show field payments of 5 and then 8, with
            // increments of 5 and 3, the parent ends with a field payment of 8 and increments
            // totalling 8. The order of the add calls matters, because the last account added
            // decides these series.
            mine[i]->setValue(theirs[i]->getValue());
        } else {
            mine[i]->addValueOf(*theirs[i]);
        }
    }
}

// Both payment methods take their terms from here, so they cannot differ in which series they add
// or in what order.
std::array<const TMathVectorProperty*, 3> TConcessionTaxAccount::taxPaymentSeries() const {
    return {&incrementalGovernmentRoyaltyPayment, &incrementalLandSurfaceRentalPayment,
            &incrementalSpecialParticipationPayment};
}

TMathVector TConcessionTaxAccount::getTaxPayment() {
    TMathVector payment;
    SeriesOperations::assignSum(payment, taxPaymentSeries());
    return payment;
}

// Gives the same sum as getTaxPayment but avoids the temporary vector.
void TConcessionTaxAccount::assignTaxPaymentTo(TMathVectorProperty& target) {
    SeriesOperations::assignSum(target, taxPaymentSeries());
}

std::unique_ptr<TConcessionTaxAccount> createConcessionTaxAccount(TXmlDocument* pOwnerDocument,
                                                                  const std::string& tag) {
    // The caller receives sole ownership of the account. An empty tag selects the class default,
    // so the account is not created with an empty name.
    return std::make_unique<TConcessionTaxAccount>(
        pOwnerDocument, tag.empty() ? std::string(getDefaultTag<TConcessionTaxAccount>()) : tag);
}

}  // namespace Brazil
}  // namespace Kestrava
