#pragma once

#include <string>

#include "BrazilPetroleumTaxRegime.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ProductionSharingRates.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {
namespace Brazil {

class TProductionSharingTaxAccount;

// The regime of a block contracted under production sharing ("productionSharingTaxRegime").
// Its charges are the government royalty and the government's share of profit oil
// (production-sharing tax account), the land-surface-owner royalty and the
// research-and-development obligation (expense account). Profit oil is the gross revenue
// less royalty and less the recovered costs (cost oil); the government's share comes from
// the bidding round's rate table. The code "R1" (first round) has rules of its own.
// The base's accumulated deductions hold the block's recoverable costs:
//   accumulated deductions += recoveryInvestmentExplorationPhase + ... + recoveryContingentExpense
//                           + recoveryIncreaseDeltaCostOil - recoveryDecreaseDeltaCostOil
//   accumulated average well production += the project's oil production per well (bbl/d)
// Charges on the block's accumulated gross revenue G, each charged by increment:
//   royalty_i          = G_i x governmentRoyaltyRate x (days of period i in validity / days of i)
//   land-owner royalty = the same with landSurfaceOwnerRoyaltyRate
//   research and development: "R1" accrues G x researchDevelopmentIncentiveRate month by month
//     from the later of the commercial declaration and the first production; the other
//     rounds owe it for each quarter whose production exceeds the falling threshold
//   profit oil, month by month (TProfitOilCalculator, or TProfitOilR1Calculator for "R1"):
//     cost oil = min(balance of recoverable costs, limit x revenue) from the later of the two
//     dates, limit = costOilRecoveryMaximumPercentage; profit oil = revenue - royalty - cost oil;
//     government share = profit oil x the table's rate at (Brent price, average well production)
// Royalty and land-owner royalty need a first production date; research and development and
// profit oil need the commercial declaration date as well.
// Validity: from 2010-06-30 on.
class TProductionSharingTaxRegime : public TBrazilPetroleumTaxRegime {
public:
    KESTRAVA_DEFAULT_TAG(TProductionSharingTaxRegime, "productionSharingTaxRegime");

    TProductionSharingTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProductionSharingTaxRegime() override;

    const std::type_info& getTaxAccountType() const override;
    std::unique_ptr<TPetroleumTaxAccount> createTaxAccount() const override;
    // The base reset, the code and the two percentages back to their inputs, the five
    // vectors zeros. The validity period and the rate table are kept.
    void reset() override;
    void accumulateRevenue(const TRevenueAccount& revenueAccount) override;
    void accumulateCapex(const TCapexAccount& capexAccount) override;
    void accumulateOpex(const TOpexAccount& opexAccount) override;
    // Research and development (with first production and commercial declaration dates),
    // then land-owner royalty (with a first production date).
    void calculateExpenses(TExpenseAccount& expenseAccount) override;
    // Royalty (with a first production date), the accumulation of the average well
    // production and of the recoverable costs, profit oil (with both dates).
    void calculatePetroleumTaxes(TPetroleumTaxAccount& petroleumTaxAccount) override;

    // True when the stored code is exactly "R1".
    bool isFirstBiddingRound() const;
    void calculateResearchDevelopment(TExpenseAccount& expenseAccount);
    void calculateLandOwnerRoyalty(TExpenseAccount& expenseAccount);
    void calculateRoyalty(TProductionSharingTaxAccount& account);
    void calculateProfitOil(TProductionSharingTaxAccount& account);

    TStringProperty biddingRoundCode;
    TDoubleProperty profitOilGovernmentPercentage;
    TDoubleProperty costOilRecoveryMaximumPercentage;

    TMathVector m_chargedLandOwnerRoyalty;
    TMathVector m_chargedResearchDevelopment;
    TMathVector m_chargedGovernmentRoyalty;
    TMathVector m_chargedProfitOilGovernmentPayment;
    TMathVector m_accumulatedAverageWellProduction;
    TDatePeriod m_validityPeriod;
    // Built once by the import from the code and the offered percentage.
    TProductionSharingRates m_productionSharingRates;
};

}  // namespace Brazil
}  // namespace Kestrava
