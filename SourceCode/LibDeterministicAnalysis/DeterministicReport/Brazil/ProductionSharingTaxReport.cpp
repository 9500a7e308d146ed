/*
 * Shows the Brazilian production-sharing tax account as report series in three scalings: volumes,
 * money and plain values that are weighted but not converted to another unit. Each table row joins
 * a report series, its account series and the scaling, and the same rows serve resetting, listing
 * and calculating. Cost recovery, balances and the government's share arrive finished from the
 * account, so a wrong figure is to be traced there, while a wrong unit points to the scale in the
 * row. Calculation needs a cash flow above the report's container and an account of the exact type
 * beneath that cash flow.
 */
#include "ProductionSharingTaxReport.h"

#include "../AccountReportLines.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"

namespace Kestrava {
namespace Brazil {

namespace {
// Identifies this report in the error raised by the shared cash flow lookup. It is plain text that
// the build does not check, so it has to be changed by hand if the file moves.
const char* const SOURCE_FILE =
    "SourceCode\\LibDeterministicAnalysis\\DeterministicReport\\Brazil\\ProductionSharingTaxReport";
// Same line number and condition text as in the sibling reports; only SOURCE_FILE tells their
// errors apart.
const TErrorSite NULL_CASHFLOW{22, "pGenericCashflow == nullptr"};

using AccountReportLines::TLineScale;

// Each report series with the account series it shows and its scaling, in report order.
const AccountReportLines::TScaledAccountRow<TProductionSharingTaxReport, TProductionSharingTaxAccount> ACCOUNT_ROWS[] =
    {{&TProductionSharingTaxReport::energeticProducedOilVolumeBoe,
      &TProductionSharingTaxAccount::energeticProducedOilVolumeBoe, TLineScale::VOLUME},
     {&TProductionSharingTaxReport::energeticProducedGasVolumeBoe,
      &TProductionSharingTaxAccount::energeticProducedGasVolumeBoe, TLineScale::VOLUME},
     {&TProductionSharingTaxReport::oilGrossRevenue, &TProductionSharingTaxAccount::oilGrossRevenue, TLineScale::MONEY},
     {&TProductionSharingTaxReport::gasGrossRevenue, &TProductionSharingTaxAccount::gasGrossRevenue, TLineScale::MONEY},
     {&TProductionSharingTaxReport::recoveryInvestmentExplorationPhase,
      &TProductionSharingTaxAccount::recoveryInvestmentExplorationPhase, TLineScale::MONEY},
     {&TProductionSharingTaxReport::recoveryInvestmentProductionPhase,
      &TProductionSharingTaxAccount::recoveryInvestmentProductionPhase, TLineScale::MONEY},
     {&TProductionSharingTaxReport::recoveryProvisioningAbandonmentPhase,
      &TProductionSharingTaxAccount::recoveryProvisioningAbandonmentPhase, TLineScale::MONEY},
     {&TProductionSharingTaxReport::recoveryFixedOperationalCost,
      &TProductionSharingTaxAccount::recoveryFixedOperationalCost, TLineScale::MONEY},
     {&TProductionSharingTaxReport::recoveryVariableOperationalCost,
      &TProductionSharingTaxAccount::recoveryVariableOperationalCost, TLineScale::MONEY},
     {&TProductionSharingTaxReport::recoveryImportedGasVariableCost,
      &TProductionSharingTaxAccount::recoveryImportedGasVariableCost, TLineScale::MONEY},
     {&TProductionSharingTaxReport::recoveryConsumedGasVariableCost,
      &TProductionSharingTaxAccount::recoveryConsumedGasVariableCost, TLineScale::MONEY},
     {&TProductionSharingTaxReport::recoveryContingentExpense, &TProductionSharingTaxAccount::recoveryContingentExpense,
      TLineScale::MONEY},
     {&TProductionSharingTaxReport::recoveryIncreaseDeltaCostOil,
      &TProductionSharingTaxAccount::recoveryIncreaseDeltaCostOil, TLineScale::MONEY},
     {&TProductionSharingTaxReport::recoveryDecreaseDeltaCostOil,
      &TProductionSharingTaxAccount::recoveryDecreaseDeltaCostOil, TLineScale::MONEY},
     {&TProductionSharingTaxReport::producerWellsNumber, &TProductionSharingTaxAccount::producerWellsNumber,
      TLineScale::PLAIN},
     {&TProductionSharingTaxReport::fieldAverageWellProductionBopd,
      &TProductionSharingTaxAccount::fieldAverageWellProductionBopd, TLineScale::PLAIN},
     {&TProductionSharingTaxReport::fieldProfitOilGovernmentPercentage,
      &TProductionSharingTaxAccount::fieldProfitOilGovernmentPercentage, TLineScale::PLAIN},
     {&TProductionSharingTaxReport::fieldProductionGrossRevenue,
      &TProductionSharingTaxAccount::fieldProductionGrossRevenue, TLineScale::MONEY},
     {&TProductionSharingTaxReport::fieldGovernmentRoyaltyPayment,
      &TProductionSharingTaxAccount::fieldGovernmentRoyaltyPayment, TLineScale::MONEY},
     {&TProductionSharingTaxReport::fieldCostOilExpenseRecognized,
      &TProductionSharingTaxAccount::fieldCostOilExpenseRecognized, TLineScale::MONEY},
     {&TProductionSharingTaxReport::fieldCostOilRecoveryPercentage,
      &TProductionSharingTaxAccount::fieldCostOilRecoveryPercentage, TLineScale::PLAIN},
     {&TProductionSharingTaxReport::fieldCostOilEffectivelyRecovered,
      &TProductionSharingTaxAccount::fieldCostOilEffectivelyRecovered, TLineScale::MONEY},
     {&TProductionSharingTaxReport::fieldCostOilAccumulatedBalance,
      &TProductionSharingTaxAccount::fieldCostOilAccumulatedBalance, TLineScale::MONEY},
     {&TProductionSharingTaxReport::fieldProfitOilProducionSharing,
      &TProductionSharingTaxAccount::fieldProfitOilProducionSharing, TLineScale::MONEY},
     {&TProductionSharingTaxReport::fieldProfitOilGovernmentPayment,
      &TProductionSharingTaxAccount::fieldProfitOilGovernmentPayment, TLineScale::MONEY},
     {&TProductionSharingTaxReport::incrementalGovernmentRoyaltyPayment,
      &TProductionSharingTaxAccount::incrementalGovernmentRoyaltyPayment, TLineScale::MONEY},
     {&TProductionSharingTaxReport::incrementalProfitOilGovernmentPayment,
      &TProductionSharingTaxAccount::incrementalProfitOilGovernmentPayment, TLineScale::MONEY}};
}  // namespace

// The text names match the members letter for letter, fieldProfitOilProducionSharing included.
// Renaming a member does not change its text, so anything that finds a series by name depends on
// the string here and not on the identifier. A new series also needs a row with a deliberate
// choice of scale: a count or percentage marked MONEY would compile and be divided by the
// money-unit factor.
TProductionSharingTaxReport::TProductionSharingTaxReport(TXmlDocument* pOwnerDocument, const std::string& name)
    : TReportElement(pOwnerDocument, name),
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
      incrementalProfitOilGovernmentPayment("incrementalProfitOilGovernmentPayment") {}

TProductionSharingTaxReport::~TProductionSharingTaxReport() = default;

// Empty because the report holds its figures in members of its own and has no child elements.
void TProductionSharingTaxReport::createChildren() {}

// Covers volume, money and plain series alike, since resetting does not depend on the scale.
void TProductionSharingTaxReport::reset() { AccountReportLines::resetLines(*this, ACCOUNT_ROWS); }

// Callers get the series in row order with no scale attached. Counting from zero, entries 0 and 1
// are volumes, entries 14, 15, 16 and 20 are plain values, and the others are money. Inserting a
// row shifts these positions for any caller that relies on them.
std::vector<TMathVectorProperty*> TProductionSharingTaxReport::getSeriesList() {
    std::vector<TMathVectorProperty*> series;
    for (const auto& row : ACCOUNT_ROWS) {
        // The address is taken of the member itself, not of a copy, so a caller sees later results
        // of calculate through the same pointer.
        series.push_back(&(this->*row.line));
    }
    return series;
}

// The scenario value is left unnamed because the result depends only on the account and the
// document. Calling it again after the account changes replaces the stored values.
void TProductionSharingTaxReport::calculate(double /*scenarioValue*/) {
    // Throws if no cash flow is found, which is why the result is a reference and needs no null
    // test.
    const TGenericCashflow& cashflow = AccountReportLines::getReportedCashflow(*this, SOURCE_FILE, NULL_CASHFLOW);
    // The type argument alone selects the account. It must be the account type used in
    // ACCOUNT_ROWS, because the rows hold pointers to members of that class.
    const TProductionSharingTaxAccount& account = *cashflow.getChild<TProductionSharingTaxAccount>();
    const TFrameworkDocument& document = *getDocument<TFrameworkDocument>();
    // Plain rows are still multiplied by the evaluation weight: with a weight of 0.5, a
    // producerWellsNumber of 8 is shown as 4. A money row with the same input and a money factor
    // of 1000 would give 0.004, so the scale in the row matters.
    AccountReportLines::storeScaledLines(*this, account, ACCOUNT_ROWS, document);
}

}  // namespace Brazil
}  // namespace Kestrava
