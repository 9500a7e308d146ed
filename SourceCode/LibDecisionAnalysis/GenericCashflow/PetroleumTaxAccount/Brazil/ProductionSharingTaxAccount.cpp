/*
 * Keeps the yearly series of a production-sharing tax account and the rules for freezing, cutting,
 * scaling and aggregating them. The constructor registers the series in a fixed order, and scaling
 * and aggregation then walk that shared list instead of naming members. Aggregation tells
 * whole-field results from project amounts by position alone, so the order is part of the logic.
 * The tax payment is read from the two incremental series as they stand, while the average well
 * production is worked out on demand from the sibling revenue account, which needs the account to
 * sit under a project node.
 */
#include "ProductionSharingTaxAccount.h"

#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\PetroleumTaxAccount\\Brazil\\ProductionSharingTaxAccount";
// Used by add, which takes a reference: the null pointer named here is the result of a failed
// cast, so it means an account of another type and not a missing argument.
const TErrorSite ADD_OTHER_TYPE{164, "pProductionSharingTaxAccount == nullptr"};
const TErrorSite NO_PROJECT{190, "pProjectCashflow == nullptr"};

// Positions, in the declared series order, of the whole-field series (16th to 25th),
// which aggregation copies instead of adding.
constexpr std::size_t FIRST_FIELD_SERIES = 15;
// Both bounds are inclusive and count from zero: index 15 is fieldAverageWellProductionBopd and
// index 24 is fieldProfitOilGovernmentPayment, ten series in all.
constexpr std::size_t LAST_FIELD_SERIES = 24;
}  // namespace

TProductionSharingTaxAccount::TProductionSharingTaxAccount(TXmlDocument* pOwnerDocument, const std::string& name)
    : TPetroleumTaxAccount(pOwnerDocument, name),
      energeticProducedOilVolumeBoe("energeticProducedOilVolumeBoe"),
      energeticProducedGasVolumeBoe("energeticProducedGasVolumeBoe"),
      oilGrossRevenue("oilGrossRevenue"),
      gasGrossRevenue("gasGrossRevenue"),
      recoveryInvestmentExplorationPhase("recoveryInvestmentExplorationPhase"),
      recoveryInvestmentProductionPhase("recoveryInvestmentProductionPhase"),
      recoveryProvisioningAbandonmentPhase("recoveryProvisioningAbandonmentPhase"),
      recoveryFixedOperationalCost("recoveryFixedOperationalCost"),
      recoveryVariableOperationalCost("recoveryVariableOperationalCost"),
      recoveryImportedGasVariableCost("recoveryImportedGasVariableCost"),
      recoveryConsumedGasVariableCost("recoveryConsumedGasVariableCost"),
      recoveryContingentExpense("recoveryContingentExpense"),
      recoveryIncreaseDeltaCostOil("recoveryIncreaseDeltaCostOil"),
      recoveryDecreaseDeltaCostOil("recoveryDecreaseDeltaCostOil"),
      producerWellsNumber("producerWellsNumber"),
      fieldAverageWellProductionBopd("fieldAverageWellProductionBopd"),
      fieldProfitOilGovernmentPercentage("fieldProfitOilGovernmentPercentage"),
      fieldProductionGrossRevenue("fieldProductionGrossRevenue"),
      fieldGovernmentRoyaltyPayment("fieldGovernmentRoyaltyPayment"),
      fieldCostOilExpenseRecognized("fieldCostOilExpenseRecognized"),
      fieldCostOilRecoveryPercentage("fieldCostOilRecoveryPercentage"),
      fieldCostOilEffectivelyRecovered("fieldCostOilEffectivelyRecovered"),
      fieldCostOilAccumulatedBalance("fieldCostOilAccumulatedBalance"),
      fieldProfitOilProducionSharing("fieldProfitOilProducionSharing"),
      fieldProfitOilGovernmentPayment("fieldProfitOilGovernmentPayment"),
      incrementalGovernmentRoyaltyPayment("incrementalGovernmentRoyaltyPayment"),
      incrementalProfitOilGovernmentPayment("incrementalProfitOilGovernmentPayment") {
    // The order here must match the two position constants above. A series inserted before
    // fieldAverageWellProductionBopd would shift the range by one, so that add would overwrite
    // producerWellsNumber and sum fieldProfitOilGovernmentPayment. A new series therefore needs
    // both constants checked.
    registerSeries({&energeticProducedOilVolumeBoe,
                    &energeticProducedGasVolumeBoe,
                    &oilGrossRevenue,
                    &gasGrossRevenue,
                    &recoveryInvestmentExplorationPhase,
                    &recoveryInvestmentProductionPhase,
                    &recoveryProvisioningAbandonmentPhase,
                    &recoveryFixedOperationalCost,
                    &recoveryVariableOperationalCost,
                    &recoveryImportedGasVariableCost,
                    &recoveryConsumedGasVariableCost,
                    &recoveryContingentExpense,
                    &recoveryIncreaseDeltaCostOil,
                    &recoveryDecreaseDeltaCostOil,
                    &producerWellsNumber,
                    &fieldAverageWellProductionBopd,
                    &fieldProfitOilGovernmentPercentage,
                    &fieldProductionGrossRevenue,
                    &fieldGovernmentRoyaltyPayment,
                    &fieldCostOilExpenseRecognized,
                    &fieldCostOilRecoveryPercentage,
                    &fieldCostOilEffectivelyRecovered,
                    &fieldCostOilAccumulatedBalance,
                    &fieldProfitOilProducionSharing,
                    &fieldProfitOilGovernmentPayment,
                    &incrementalGovernmentRoyaltyPayment,
                    &incrementalProfitOilGovernmentPayment});
}

TProductionSharingTaxAccount::~TProductionSharingTaxAccount() = default;

// The base class handles its own inputs first. The two cost oil adjustments follow the lock only
// when isProjectReserveLevel accepts the level; at other levels this override leaves them as they
// are. producerWellsNumber is an input too but is not touched here.
void TProductionSharingTaxAccount::lockInputs(TInputLevel level, bool locked) {
    TPetroleumTaxAccount::lockInputs(level, locked);
    if (isProjectReserveLevel(level)) {
        SeriesOperations::setLocked({&recoveryIncreaseDeltaCostOil, &recoveryDecreaseDeltaCostOil}, locked);
    }
}

// Uses the same level test and the same two series as lockInputs, so what is frozen for reserve
// analysis is also what gets cut. Keep the two lists in step when adding an input.
void TProductionSharingTaxAccount::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TPetroleumTaxAccount::clearInputsFrom(level, periodIndex);
    if (isProjectReserveLevel(level)) {
        SeriesOperations::clearValuesFrom({&recoveryIncreaseDeltaCostOil, &recoveryDecreaseDeltaCostOil}, periodIndex);
    }
}

// The whole-field series are scaled here like the project's own, although add treats them
// differently. With a factor of 0.5 in a period, a revenue of 200 becomes 100 and a count of 3
// wells becomes 0.
void TProductionSharingTaxAccount::multiplyBy(const TMathVector& factors) {
    for (TMathVectorProperty* pSeries : getSeriesList()) {
        // Locked series are passed over before getValueForUpdate is asked for, so a frozen input
        // keeps its values while the rest of the account is scaled.
        if (pSeries->isLocked()) {
            continue;
        }
        // The series is recognised by its address, which works because the list holds pointers to
        // this object's own members. With the count at 0, updateAverageWellProduction later yields
        // 0 for the scaled account.
        if (pSeries == &producerWellsNumber) {
            pSeries->getValueForUpdate().fill(0.0);
        } else {
            pSeries->getValueForUpdate() *= factors;
        }
    }
}

// Merges another account into this one. The type is checked before anything is written, so a wrong
// type leaves this account unchanged.
void TProductionSharingTaxAccount::add(const TPetroleumTaxAccount& other) {
    const auto* pProductionSharingTaxAccount = dynamic_cast<const TProductionSharingTaxAccount*>(&other);
    if (pProductionSharingTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, ADD_OTHER_TYPE);
    }
    const std::vector<TMathVectorProperty*>& mine = getSeriesList();
    const std::vector<TMathVectorProperty*>& theirs = pProductionSharingTaxAccount->getSeriesList();
    // The two lists are matched by index, which holds because both accounts are of this class and
    // register their series in the same order.
    for (std::size_t i = 0; i < mine.size(); ++i) {
        // Whole-field figures describe the same field in both accounts, so adding them would count
        // the field twice. If both hold a field gross revenue, 300 here and 500 there, the result
        // is 500, whereas project revenues of 300 and 500 give 800. When several accounts are
        // added in turn, the field figures of the last one remain.
        if (i >= FIRST_FIELD_SERIES && i <= LAST_FIELD_SERIES) {
            mine[i]->setValue(theirs[i]->getValue());
        } else {
            mine[i]->addValueOf(*theirs[i]);
        }
    }
}

// Works on a copy of the royalty increment, so neither stored series changes. Nothing is
// recalculated: both increments must be up to date before the call. A royalty of 10 and a profit
// oil payment of 25 give 35.
TMathVector TProductionSharingTaxAccount::getTaxPayment() {
    TMathVector payment(incrementalGovernmentRoyaltyPayment.getValue());
    payment += incrementalProfitOilGovernmentPayment.getValue();
    return payment;
}

// Returns the result without storing it: the method is const and fieldAverageWellProductionBopd
// keeps its old value until a caller assigns it.
TMathVector TProductionSharingTaxAccount::updateAverageWellProduction() const {
    const TXmlNode* pProject = getParentNode();
    if (pProject == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_PROJECT);
    }
    const TRevenueAccount* pRevenueAccount = pProject->getChild<TRevenueAccount>();
    // The rates of the oil items are added up before the division, so the average covers the
    // project's whole oil stream and not one item. This vector then serves as the result buffer.
    TMathVector production = pRevenueAccount->sumItemSeries<TOilRevenueItem>(&TOilRevenueItem::producedOilRate);
    const TMathVector& wells = producerWellsNumber.getValue();
    // Must come before the loop, which runs over the production size and indexes wells with the
    // same counter.
    requireSameSize(production, wells, DIVIDE_SIZE_ERROR);
    for (std::size_t i = 0; i < production.size(); ++i) {
        // With 1000 cubic metres per day and 4 wells this gives 1000 * 6.28981 / 4 = 1572.4525
        // barrels per day. With 0 wells the division gives infinity, or not-a-number when the
        // production is 0 as well.
        production[i] = production[i] * ProductConstants::BARRELS_PER_CUBIC_METRE / wells[i];
    }
    // Turns the periods without producing wells into 0, so the division above needs no test of its
    // own.
    SeriesOperations::replaceNonFinite(production);
    return production;
}

std::unique_ptr<TProductionSharingTaxAccount> createProductionSharingTaxAccount(TXmlDocument* pOwnerDocument,
                                                                                const std::string& tag) {
    // The caller owns the new account. This function does not place it under a project, which
    // updateAverageWellProduction requires.
    return std::make_unique<TProductionSharingTaxAccount>(
        pOwnerDocument, tag.empty() ? std::string(getDefaultTag<TProductionSharingTaxAccount>()) : tag);
}

}  // namespace Brazil
}  // namespace Kestrava
