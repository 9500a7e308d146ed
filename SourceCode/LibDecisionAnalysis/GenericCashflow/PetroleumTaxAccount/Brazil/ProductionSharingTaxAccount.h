#pragma once

#include <memory>
#include <string>

#include "LibDecisionAnalysis/FiscalLibrary/KeptCalculator.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/AccountElement.h"

namespace Kestrava {
namespace Brazil {

class TProductionSharingTaxWrapper;

// The petroleum tax account of a production-sharing block ("productionSharingTaxAccount"):
// the project's production and gross revenues (series 1-4), its recoverable costs (5-12),
// its inputs (13-15: further recoverable cost, its reduction, producing wells per period),
// the whole-field results of the regime (16-25) and the project's increments of royalty
// and government profit oil (26-27).
//   tax payment = incrementalGovernmentRoyaltyPayment + incrementalProfitOilGovernmentPayment
//   average well production_i = (sum over the oil items of the project's revenue account
//     of producedOilRate_i) * 6.28981 / producerWellsNumber_i, non-finite entries 0 (bbl/d)
// Aggregation adds series 1-15 and 26-27 and copies 16-25. Reserve analysis (project
// accounts only): recoveryIncreaseDeltaCostOil and recoveryDecreaseDeltaCostOil are frozen
// and cut at level 0.
class TProductionSharingTaxAccount : public TPetroleumTaxAccount {
public:
    KESTRAVA_DEFAULT_TAG(TProductionSharingTaxAccount, "productionSharingTaxAccount");

    TProductionSharingTaxAccount(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProductionSharingTaxAccount() override;

    void lockInputs(TInputLevel level, bool locked) override;
    void clearInputsFrom(TInputLevel level, std::size_t periodIndex) override;
    // Every unlocked series *= factors, except producerWellsNumber, whose entries become 0
    // (a count of wells does not scale with a share).
    void multiplyBy(const TMathVector& factors) override;
    // other must be a TProductionSharingTaxAccount (else TException); series 1-15 and
    // 26-27 += other's, 16-25 := other's, each lock-checked.
    void add(const TPetroleumTaxAccount& other) override;
    TMathVector getTaxPayment() override;
    // The project's oil production per producing well, barrels per day (see above).
    TMathVector updateAverageWellProduction() const;

    TMathVectorProperty energeticProducedOilVolumeBoe;
    TMathVectorProperty energeticProducedGasVolumeBoe;
    TMathVectorProperty oilGrossRevenue;
    TMathVectorProperty gasGrossRevenue;
    TMathVectorProperty recoveryInvestmentExplorationPhase;
    TMathVectorProperty recoveryInvestmentProductionPhase;
    TMathVectorProperty recoveryProvisioningAbandonmentPhase;
    TMathVectorProperty recoveryFixedOperationalCost;
    TMathVectorProperty recoveryVariableOperationalCost;
    TMathVectorProperty recoveryImportedGasVariableCost;
    TMathVectorProperty recoveryConsumedGasVariableCost;
    TMathVectorProperty recoveryContingentExpense;
    TMathVectorProperty recoveryIncreaseDeltaCostOil;
    TMathVectorProperty recoveryDecreaseDeltaCostOil;
    TMathVectorProperty producerWellsNumber;
    TMathVectorProperty fieldAverageWellProductionBopd;
    TMathVectorProperty fieldProfitOilGovernmentPercentage;
    TMathVectorProperty fieldProductionGrossRevenue;
    TMathVectorProperty fieldGovernmentRoyaltyPayment;
    TMathVectorProperty fieldCostOilExpenseRecognized;
    TMathVectorProperty fieldCostOilRecoveryPercentage;
    TMathVectorProperty fieldCostOilEffectivelyRecovered;
    TMathVectorProperty fieldCostOilAccumulatedBalance;
    TMathVectorProperty fieldProfitOilProducionSharing;
    TMathVectorProperty fieldProfitOilGovernmentPayment;
    TMathVectorProperty incrementalGovernmentRoyaltyPayment;
    TMathVectorProperty incrementalProfitOilGovernmentPayment;

private:
    // The deduction calculators of the production-sharing wrapper, kept between calculations.
    friend class TProductionSharingTaxWrapper;
    TDeductionCalculators m_deductionCalculators;
};

// A new production-sharing account named tag, or "productionSharingTaxAccount" when tag is empty.
std::unique_ptr<TProductionSharingTaxAccount> createProductionSharingTaxAccount(TXmlDocument* pOwnerDocument,
                                                                                const std::string& tag);

}  // namespace Brazil
}  // namespace Kestrava
