/*
 * Writes the tree of a deterministic analysis as XML, with a nested element for each cash flow the
 * walk reaches. exportRoot starts the walk, exportAnalysis splits it into the portfolio and the
 * programs, and the level writers go down the tree, handing on the element just appended as the
 * next parent. What a report or indicator element contains is set by tables of member pointers
 * that two templates loop over, so editing a table changes the output without new code. The
 * document's m_exportedOnce is state shared by the whole walk: when it is set, report data is
 * given up as soon as it is written.
 */
#include "XmlExportDeterministicAnalysis.h"

#include <cstddef>

#include "BlockCashflow/BlockCashflow.h"
#include "DeterministicAnalysis.h"
#include "DeterministicIndicator/BrentProductionUnitaryCostIndicator.h"
#include "DeterministicIndicator/DeterministicAnalysisIndicator.h"
#include "DeterministicIndicator/DiscountedCashflowIndicator.h"
#include "DeterministicIndicator/NominalCashflowIndicator.h"
#include "DeterministicIndicator/OilProductionUnitaryCostIndicator.h"
#include "DeterministicIndicator/PaybackIndicator.h"
#include "DeterministicIndicator/ProfitabilityIndicator.h"
#include "DeterministicReport/Brazil/ConcessionTaxReport.h"
#include "DeterministicReport/Brazil/DirectTaxReport.h"
#include "DeterministicReport/Brazil/OnerousAssignmentTaxReport.h"
#include "DeterministicReport/Brazil/ProductionSharingTaxReport.h"
#include "DeterministicReport/CapexReport.h"
#include "DeterministicReport/DeterministicAnalysisReport.h"
#include "DeterministicReport/DiscountedCashflowReport.h"
#include "DeterministicReport/ExpenseReport.h"
#include "DeterministicReport/NominalCashflowReport.h"
#include "DeterministicReport/OpexReport.h"
#include "DeterministicReport/RevenueReport.h"
#include "FieldCashflow/FieldCashflow.h"
#include "PortfolioCashflow/PortfolioCashflow.h"
#include "ProgramCashflow/ProgramCashflow.h"
#include "ProjectCashflow/ProjectCashflow.h"
#include "SubportfolioCashflow/SubportfolioCashflow.h"

namespace Kestrava {

namespace {

// This name and the attribute name below are spelled out because no tree node supplies them; the
// other elements appended here take their names from getName().
const char* const LOG_SYSTEM_REPORT_ELEMENT = "logSystemReport";
const char* const VERSION_ATTRIBUTE = "version";

// Points to a member of T without needing an object; the report being written is supplied later
// through the .* operator. The alias is transparent to template deduction, so T can be found from
// a table's element type alone. Members that T inherits fit as well, because a pointer to a member
// of a non-virtual base converts to a pointer to a member of the derived class.
template <class T>
using TSeriesMember = TMathVectorProperty T::*;
// The scalar counterpart, for the indicator tables. Since the member type is part of the pointer
// type, a series put into a value table, or a value put into a series table, is refused by the
// compiler.
template <class T>
using TValueMember = TDoubleProperty T::*;

// What each report and indicator element holds, in the order the answer lists it (which
// is not always the order of the class's members).

// TRevenueReport: the series in written order.
const TSeriesMember<TRevenueReport> REVENUE_REPORT_SERIES[] = {
    &TRevenueReport::oilDirectRevenue,          &TRevenueReport::gasDirectRevenue,
    &TRevenueReport::lngDirectRevenue,          &TRevenueReport::lpgDirectRevenue,
    &TRevenueReport::c5plusDirectRevenue,       &TRevenueReport::nglDirectRevenue,
    &TRevenueReport::otherDirectRevenue,        &TRevenueReport::indirectTaxableRevenue,
    &TRevenueReport::indirectNonTaxableRevenue, &TRevenueReport::indirectRevenuePartnership,
    &TRevenueReport::totalDirectRevenue,        &TRevenueReport::totalIndirectRevenue};

// TCapexReport: the series in written order.
const TSeriesMember<TCapexReport> CAPEX_REPORT_SERIES[] = {
    &TCapexReport::investmentSignatureBonus,      &TCapexReport::investmentExplorationPhase,
    &TCapexReport::investmentProductionPhase,     &TCapexReport::investmentAbandonmentPhase,
    &TCapexReport::residualValueExplorationPhase, &TCapexReport::residualValueProductionPhase};

// TOpexReport: the series in written order.
const TSeriesMember<TOpexReport> OPEX_REPORT_SERIES[] = {
    &TOpexReport::fixedOperationalCost, &TOpexReport::variableOperationalCost, &TOpexReport::importedGasVariableCost};

// TExpenseReport: the series in written order.
const TSeriesMember<TExpenseReport> EXPENSE_REPORT_SERIES[] = {
    &TExpenseReport::researchDevelopmentIncentive, &TExpenseReport::landSurfaceOwnerRoyalty,
    &TExpenseReport::otherGovernmentObligation,    &TExpenseReport::otherTaxablePenalty,
    &TExpenseReport::otherNonTaxablePenalty,       &TExpenseReport::totalLocalContentPenalty,
    &TExpenseReport::totalContingentExpense,       &TExpenseReport::residualValueContingentExpense,
    &TExpenseReport::indirectExpensePartnership};

// Brazil::TConcessionTaxReport: the series in written order.
const TSeriesMember<Brazil::TConcessionTaxReport> CONCESSION_REPORT_SERIES[] = {
    &Brazil::TConcessionTaxReport::energeticProducedOilVolumeBoe,
    &Brazil::TConcessionTaxReport::energeticProducedGasVolumeBoe,
    &Brazil::TConcessionTaxReport::oilGrossRevenue,
    &Brazil::TConcessionTaxReport::gasGrossRevenue,
    &Brazil::TConcessionTaxReport::incrementalGovernmentRoyaltyPayment,
    &Brazil::TConcessionTaxReport::incrementalLandSurfaceRentalPayment,
    &Brazil::TConcessionTaxReport::deductionIntangibleInvestmentExplorationPhase,
    &Brazil::TConcessionTaxReport::deductionTangibleDepreciationExplorationPhase,
    &Brazil::TConcessionTaxReport::deductionIntangibleInvestmentProductionPhase,
    &Brazil::TConcessionTaxReport::deductionTangibleDepreciationProductionPhase,
    &Brazil::TConcessionTaxReport::deductionProvisioningAbandonmentPhase,
    &Brazil::TConcessionTaxReport::deductionFixedOperationalCost,
    &Brazil::TConcessionTaxReport::deductionVariableOperationalCost,
    &Brazil::TConcessionTaxReport::deductionImportedGasVariableCost,
    &Brazil::TConcessionTaxReport::deductionNonDepreciableContingentExpense,
    &Brazil::TConcessionTaxReport::deductionDepreciableContingentExpense,
    &Brazil::TConcessionTaxReport::deductionResearchDevelopmentIncentive,
    &Brazil::TConcessionTaxReport::deductionLandSurfaceOwnerRoyalty,
    &Brazil::TConcessionTaxReport::deductionOtherGovernmentObligation,
    &Brazil::TConcessionTaxReport::deductionGovernmentRoyaltyPayment,
    &Brazil::TConcessionTaxReport::deductionOtherSpecialParticipation,
    &Brazil::TConcessionTaxReport::fieldFiscalizedProductionVolumeMm3,
    &Brazil::TConcessionTaxReport::fieldProductionYearNumber,
    &Brazil::TConcessionTaxReport::fieldSpecialParticipationTaxRate,
    &Brazil::TConcessionTaxReport::fieldProductionGrossRevenue,
    &Brazil::TConcessionTaxReport::fieldDeductionSpecialParticipation,
    &Brazil::TConcessionTaxReport::fieldFiscalizedProductionNetRevenue,
    &Brazil::TConcessionTaxReport::fieldBalanceProductionNetRevenue,
    &Brazil::TConcessionTaxReport::fieldDeductionProductionNetRevenue,
    &Brazil::TConcessionTaxReport::fieldSpecialParticipationTaxBase,
    &Brazil::TConcessionTaxReport::fieldSpecialParticipationPayment,
    &Brazil::TConcessionTaxReport::incrementalSpecialParticipationPayment};

// Brazil::TOnerousAssignmentTaxReport: the series in written order.
const TSeriesMember<Brazil::TOnerousAssignmentTaxReport> ONEROUS_ASSIGNMENT_REPORT_SERIES[] = {
    &Brazil::TOnerousAssignmentTaxReport::volumetricProducedOilVolumeBoe,
    &Brazil::TOnerousAssignmentTaxReport::volumetricProducedGasVolumeBoe,
    &Brazil::TOnerousAssignmentTaxReport::oilGrossRevenue,
    &Brazil::TOnerousAssignmentTaxReport::gasGrossRevenue,
    &Brazil::TOnerousAssignmentTaxReport::fieldProductionGrossRevenue,
    &Brazil::TOnerousAssignmentTaxReport::fieldGovernmentRoyaltyPayment,
    &Brazil::TOnerousAssignmentTaxReport::incrementalGovernmentRoyaltyPayment};

// Brazil::TProductionSharingTaxReport: the series in written order.
const TSeriesMember<Brazil::TProductionSharingTaxReport> PRODUCTION_SHARING_REPORT_SERIES[] = {
    &Brazil::TProductionSharingTaxReport::energeticProducedOilVolumeBoe,
    &Brazil::TProductionSharingTaxReport::energeticProducedGasVolumeBoe,
    &Brazil::TProductionSharingTaxReport::oilGrossRevenue,
    &Brazil::TProductionSharingTaxReport::gasGrossRevenue,
    &Brazil::TProductionSharingTaxReport::recoveryInvestmentExplorationPhase,
    &Brazil::TProductionSharingTaxReport::recoveryInvestmentProductionPhase,
    &Brazil::TProductionSharingTaxReport::recoveryProvisioningAbandonmentPhase,
    &Brazil::TProductionSharingTaxReport::recoveryFixedOperationalCost,
    &Brazil::TProductionSharingTaxReport::recoveryVariableOperationalCost,
    &Brazil::TProductionSharingTaxReport::recoveryImportedGasVariableCost,
    &Brazil::TProductionSharingTaxReport::recoveryConsumedGasVariableCost,
    &Brazil::TProductionSharingTaxReport::recoveryContingentExpense,
    &Brazil::TProductionSharingTaxReport::recoveryIncreaseDeltaCostOil,
    &Brazil::TProductionSharingTaxReport::recoveryDecreaseDeltaCostOil,
    &Brazil::TProductionSharingTaxReport::producerWellsNumber,
    &Brazil::TProductionSharingTaxReport::fieldAverageWellProductionBopd,
    &Brazil::TProductionSharingTaxReport::fieldProfitOilGovernmentPercentage,
    &Brazil::TProductionSharingTaxReport::fieldProductionGrossRevenue,
    &Brazil::TProductionSharingTaxReport::fieldGovernmentRoyaltyPayment,
    &Brazil::TProductionSharingTaxReport::fieldCostOilExpenseRecognized,
    &Brazil::TProductionSharingTaxReport::fieldCostOilRecoveryPercentage,
    &Brazil::TProductionSharingTaxReport::fieldCostOilEffectivelyRecovered,
    &Brazil::TProductionSharingTaxReport::fieldCostOilAccumulatedBalance,
    &Brazil::TProductionSharingTaxReport::fieldProfitOilProducionSharing,
    &Brazil::TProductionSharingTaxReport::fieldProfitOilGovernmentPayment,
    &Brazil::TProductionSharingTaxReport::incrementalGovernmentRoyaltyPayment,
    &Brazil::TProductionSharingTaxReport::incrementalProfitOilGovernmentPayment};

// Brazil::TDirectTaxReport: the series in written order.
const TSeriesMember<Brazil::TDirectTaxReport> DIRECT_TAX_REPORT_SERIES[] = {
    &Brazil::TDirectTaxReport::directRevenue,
    &Brazil::TDirectTaxReport::indirectTaxableRevenue,
    &Brazil::TDirectTaxReport::indirectRevenuePartnership,
    &Brazil::TDirectTaxReport::deductionIntangibleInvestmentExplorationPhase,
    &Brazil::TDirectTaxReport::deductionTangibleDepreciationExplorationPhase,
    &Brazil::TDirectTaxReport::deductionIntangibleInvestmentProductionPhase,
    &Brazil::TDirectTaxReport::deductionTangibleDepreciationProductionPhase,
    &Brazil::TDirectTaxReport::deductionInvestmentAbandonmentPhase,
    &Brazil::TDirectTaxReport::deductionFixedOperationalCost,
    &Brazil::TDirectTaxReport::deductionVariableOperationalCost,
    &Brazil::TDirectTaxReport::deductionImportedGasVariableCost,
    &Brazil::TDirectTaxReport::deductionNonDepreciableContingentExpense,
    &Brazil::TDirectTaxReport::deductionDepreciableContingentExpense,
    &Brazil::TDirectTaxReport::deductionResearchDevelopmentIncentive,
    &Brazil::TDirectTaxReport::deductionLandSurfaceOwnerRoyalty,
    &Brazil::TDirectTaxReport::deductionOtherGovernmentObligation,
    &Brazil::TDirectTaxReport::deductionLocalContentPenalty,
    &Brazil::TDirectTaxReport::deductionOtherTaxablePenalty,
    &Brazil::TDirectTaxReport::deductionIndirectExpensePartnership,
    &Brazil::TDirectTaxReport::deductionPetroleumTax,
    &Brazil::TDirectTaxReport::deductionOtherIncomeTax,
    &Brazil::TDirectTaxReport::corporateOperationalRevenue,
    &Brazil::TDirectTaxReport::corporateOperationalExpense,
    &Brazil::TDirectTaxReport::corporateSignatureBonusTaxBenefit,
    &Brazil::TDirectTaxReport::corporateOperationalProfit,
    &Brazil::TDirectTaxReport::corporateIncomeTaxLossCompensation,
    &Brazil::TDirectTaxReport::corporateIncomeTaxLossBalance,
    &Brazil::TDirectTaxReport::corporateIncomeTaxableProfit,
    &Brazil::TDirectTaxReport::incrementalIncomeTaxableProfit,
    &Brazil::TDirectTaxReport::incrementalIncomeTax,
    &Brazil::TDirectTaxReport::incrementalSocialContributionTax};

// TNominalCashflowReport: the series in written order.
const TSeriesMember<TNominalCashflowReport> NOMINAL_REPORT_SERIES[] = {
    &TNominalCashflowReport::producedOilVolumeBbl,
    &TNominalCashflowReport::producedGasVolumeM3,
    &TNominalCashflowReport::volumetricProducedTotalVolumeBoe,
    &TNominalCashflowReport::energeticProducedTotalVolumeBoe,
    &TNominalCashflowReport::marketedOilVolumeBbl,
    &TNominalCashflowReport::marketedGasVolumeM3,
    &TNominalCashflowReport::volumetricMarketedTotalVolumeBoe,
    &TNominalCashflowReport::economicMarketedTotalVolumeBoe,
    &TNominalCashflowReport::directRevenue,
    &TNominalCashflowReport::indirectRevenue,
    &TNominalCashflowReport::investmentSignatureBonus,
    &TNominalCashflowReport::investmentExplorationPhase,
    &TNominalCashflowReport::investmentProductionPhase,
    &TNominalCashflowReport::investmentAbandonmentPhase,
    &TNominalCashflowReport::residualValue,
    &TNominalCashflowReport::operationalCost,
    &TNominalCashflowReport::otherExpenses,
    &TNominalCashflowReport::petroleumTaxPayment,
    &TNominalCashflowReport::incomeTaxPayment,
    &TNominalCashflowReport::creditTaxRecovery,
    &TNominalCashflowReport::totalRevenue,
    &TNominalCashflowReport::totalExpense,
    &TNominalCashflowReport::netCashflow};

// TDiscountedCashflowReport: the series in written order.
const TSeriesMember<TDiscountedCashflowReport> DISCOUNTED_REPORT_SERIES[] = {
    &TDiscountedCashflowReport::cashflowDiscountFactor,
    &TDiscountedCashflowReport::producedOilVolumeBbl,
    &TDiscountedCashflowReport::producedGasVolumeM3,
    &TDiscountedCashflowReport::volumetricProducedTotalVolumeBoe,
    &TDiscountedCashflowReport::energeticProducedTotalVolumeBoe,
    &TDiscountedCashflowReport::marketedOilVolumeBbl,
    &TDiscountedCashflowReport::marketedGasVolumeM3,
    &TDiscountedCashflowReport::volumetricMarketedTotalVolumeBoe,
    &TDiscountedCashflowReport::economicMarketedTotalVolumeBoe,
    &TDiscountedCashflowReport::directRevenue,
    &TDiscountedCashflowReport::indirectRevenue,
    &TDiscountedCashflowReport::investmentSignatureBonus,
    &TDiscountedCashflowReport::investmentExplorationPhase,
    &TDiscountedCashflowReport::investmentProductionPhase,
    &TDiscountedCashflowReport::investmentAbandonmentPhase,
    &TDiscountedCashflowReport::residualValue,
    &TDiscountedCashflowReport::operationalCost,
    &TDiscountedCashflowReport::otherExpenses,
    &TDiscountedCashflowReport::petroleumTaxPayment,
    &TDiscountedCashflowReport::incomeTaxPayment,
    &TDiscountedCashflowReport::creditTaxRecovery,
    &TDiscountedCashflowReport::totalRevenue,
    &TDiscountedCashflowReport::totalExpense,
    &TDiscountedCashflowReport::netCashflow};

// TNominalCashflowIndicator: the values in written order.
const TValueMember<TNominalCashflowIndicator> NOMINAL_INDICATOR_VALUES[] = {
    &TNominalCashflowIndicator::producedOilVolumeBbl,
    &TNominalCashflowIndicator::producedGasVolumeM3,
    &TNominalCashflowIndicator::volumetricProducedTotalVolumeBoe,
    &TNominalCashflowIndicator::energeticProducedTotalVolumeBoe,
    &TNominalCashflowIndicator::marketedOilVolumeBbl,
    &TNominalCashflowIndicator::marketedGasVolumeM3,
    &TNominalCashflowIndicator::volumetricMarketedTotalVolumeBoe,
    &TNominalCashflowIndicator::economicMarketedTotalVolumeBoe,
    &TNominalCashflowIndicator::directRevenue,
    &TNominalCashflowIndicator::indirectRevenue,
    &TNominalCashflowIndicator::totalRevenue,
    &TNominalCashflowIndicator::investmentSignatureBonus,
    &TNominalCashflowIndicator::investmentExplorationPhase,
    &TNominalCashflowIndicator::investmentProductionPhase,
    &TNominalCashflowIndicator::investmentAbandonmentPhase,
    &TNominalCashflowIndicator::residualValue,
    &TNominalCashflowIndicator::operationalCost,
    &TNominalCashflowIndicator::otherExpenses,
    &TNominalCashflowIndicator::petroleumTaxPayment,
    &TNominalCashflowIndicator::incomeTaxPayment,
    &TNominalCashflowIndicator::creditTaxRecovery,
    &TNominalCashflowIndicator::totalExpense,
    &TNominalCashflowIndicator::netCashflow,
    &TNominalCashflowIndicator::financialExposition,
    &TNominalCashflowIndicator::governmentTake};

// TDiscountedCashflowIndicator: the values in written order.
const TValueMember<TDiscountedCashflowIndicator> DISCOUNTED_INDICATOR_VALUES[] = {
    &TDiscountedCashflowIndicator::producedOilVolumeBbl,
    &TDiscountedCashflowIndicator::producedGasVolumeM3,
    &TDiscountedCashflowIndicator::volumetricProducedTotalVolumeBoe,
    &TDiscountedCashflowIndicator::energeticProducedTotalVolumeBoe,
    &TDiscountedCashflowIndicator::marketedOilVolumeBbl,
    &TDiscountedCashflowIndicator::marketedGasVolumeM3,
    &TDiscountedCashflowIndicator::volumetricMarketedTotalVolumeBoe,
    &TDiscountedCashflowIndicator::economicMarketedTotalVolumeBoe,
    &TDiscountedCashflowIndicator::directRevenue,
    &TDiscountedCashflowIndicator::indirectRevenue,
    &TDiscountedCashflowIndicator::totalRevenue,
    &TDiscountedCashflowIndicator::investmentSignatureBonus,
    &TDiscountedCashflowIndicator::investmentExplorationPhase,
    &TDiscountedCashflowIndicator::investmentProductionPhase,
    &TDiscountedCashflowIndicator::investmentAbandonmentPhase,
    &TDiscountedCashflowIndicator::residualValue,
    &TDiscountedCashflowIndicator::operationalCost,
    &TDiscountedCashflowIndicator::otherExpenses,
    &TDiscountedCashflowIndicator::petroleumTaxPayment,
    &TDiscountedCashflowIndicator::incomeTaxPayment,
    &TDiscountedCashflowIndicator::creditTaxRecovery,
    &TDiscountedCashflowIndicator::totalExpense,
    &TDiscountedCashflowIndicator::netPresentValue,
    &TDiscountedCashflowIndicator::financialExposition,
    &TDiscountedCashflowIndicator::governmentTake};

// TProfitabilityIndicator: the values in written order.
const TValueMember<TProfitabilityIndicator> PROFITABILITY_INDICATOR_VALUES[] = {
    &TProfitabilityIndicator::internalRateReturn, &TProfitabilityIndicator::unitProfitPerBoe,
    &TProfitabilityIndicator::investmentProfitabilityIndex, &TProfitabilityIndicator::expenseProfitabilityIndex};

// TPaybackIndicator: the values in written order.
const TValueMember<TPaybackIndicator> PAYBACK_INDICATOR_VALUES[] = {
    &TPaybackIndicator::paybackPeriodBeginInvestment, &TPaybackIndicator::paybackPeriodBeginOperation,
    &TPaybackIndicator::productionBreakevenPoint, &TPaybackIndicator::productionBreakevenRatio};

}  // namespace

TXmlExportDeterministicAnalysis::TXmlExportDeterministicAnalysis(TDecisionDocument* pOwnerDocument)
    : TXmlExportDecisionAnalysis(pOwnerDocument) {}

namespace {

// The report's element under the report container's element, with its series.
template <class TReport, std::size_t N>
void writeReport(TXmlExportDecisionAnalysis& exporter, TRapidXmlNode* pParent, TReport& report,
                 const TSeriesMember<TReport> (&series)[N]) {
    // The element's name comes from the report and its contents from the table, so the two can
    // change independently. N is deduced from the array reference, so the loop covers the whole
    // table and a new entry needs no count changed elsewhere; for the revenue table N is 12.
    TRapidXmlNode* pElement = exporter.appendElement(pParent, report.getName());
    // Read once for each report, so its series are treated alike. When the flag is false nothing
    // is released here, and the report can be written again.
    const bool release = exporter.getOwnerDocument()->m_exportedOnce;
    // Table order is output order: moving an entry in a table moves the series in the answer.
    for (const TSeriesMember<TReport> member : series) {
        exporter.writeSeriesProperty(pElement, report.*member);
        // The release follows the write of the same series instead of waiting for the end of the
        // loop, so a report and its written form overlap by one series at a time. With the flag
        // set, the first four of the 12 revenue series are already released when the fifth is
        // written. A table must therefore not list a series twice, as the second write would come
        // after its release. This step is also why the report is taken by non-const reference.
        if (release) {
            // Written, and the document exported once: the answer holds the line.
            (report.*member).releaseValue();
        }
    }
}

// The indicator's element under the indicator container's element, with its values.
template <class TWritten, class TValues>
void writeIndicator(TXmlExportDecisionAnalysis& exporter, TRapidXmlNode* pParent, const TWritten& indicator,
                    const TValues& values) {
    // TWritten and TValues are separate parameters so that an indicator can be written with a
    // table declared in another class, as exportIndicators does for the oil unitary cost
    // indicator. In writeReport, by contrast, the report and its table have to agree on one type.
    TRapidXmlNode* pElement = exporter.appendElement(pParent, indicator.getName());
    // The type is left to auto because the pointers in the table may name a class other than
    // TWritten.
    for (const auto member : values) {
        // This compiles only if the member belongs to TWritten or to an accessible, unambiguous
        // base of it, so a table of an unrelated class fails at build time. The indicator is const
        // and nothing is released here, whatever m_exportedOnce says.
        exporter.writeDoubleProperty(pElement, indicator.*member);
    }
}

// The report of exactly the type T in the container, when there is one.
template <class T, std::size_t N>
void writeReportWhenPresent(TXmlExportDecisionAnalysis& exporter, TRapidXmlNode* pParent,
                            const TDeterministicAnalysisReport& container, const TSeriesMember<T> (&series)[N]) {
    // T appears in the table's type and not in the container's, so the table alone selects the
    // report: passing CONCESSION_REPORT_SERIES looks for a Brazil::TConcessionTaxReport. On null
    // nothing is appended, so an absent report leaves no empty element behind.
    if (T* pReport = container.findChild<T>()) {
        writeReport(exporter, pParent, *pReport, series);
    }
}

}  // namespace

// Takes its input from the owner document: the analysis is looked up as its child, and the version
// is the document's own m_version, not something the analysis holds. m_pOwnerDocument is used
// without a null check, so the exporter needs a document before this is called.
void TXmlExportDeterministicAnalysis::exportRoot() {
    TDeterministicAnalysis& analysis = *m_pOwnerDocument->getChild<TDeterministicAnalysis>();
    // The parent is the XML document itself, which makes this the top-level element. Well-formed
    // XML has just one of those, so the rest of the output hangs below pRootElement.
    TRapidXmlNode* pRootElement = appendElement(&m_rapidXmlDocument, analysis.getName());
    appendAttribute(pRootElement, VERSION_ATTRIBUTE, m_pOwnerDocument->m_version);
    // A virtual call, so a derived exporter can replace the contents of the root without repeating
    // the lookup, the root element or the version attribute.
    exportAnalysis(pRootElement, analysis);
}

// The portfolio is looked up by type and written first, and a separate pass then picks out the
// programs, so the output does not depend on where the portfolio stands among the children. With
// the children program A, portfolio, program B, the answer lists the portfolio, A, B.
void TXmlExportDeterministicAnalysis::exportAnalysis(TRapidXmlNode* pRootElement, TDeterministicAnalysis& analysis) {
    appendElement(pRootElement, LOG_SYSTEM_REPORT_ELEMENT);
    // The pass below looks for programs alone, so a second portfolio among the children would not
    // be written.
    TPortfolioCashflow& portfolio = *analysis.getChild<TPortfolioCashflow>();
    // The division of work used at each level: the caller appends and names the element, and the
    // level writer fills it. A level writer given its parent's element by mistake would mix the
    // attributes and results of two cash flows.
    exportPortfolioCashflow(appendElement(pRootElement, portfolio.getName()), portfolio);
    // Children of other types fail the cast and are passed over. The next sibling is read after
    // the body has run, so a hook called from here must not remove or move the node being written.
    for (TXmlNode* pNode = analysis.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pProgram = dynamic_cast<TProgramCashflow*>(pNode)) {
            exportProgramCashflow(appendElement(pRootElement, pProgram->getName()), *pProgram);
        }
    }
}

// The empty bodies make the hooks optional: a derived exporter overrides just the levels it has
// results for. When a hook runs, pElement already holds the identity, reports and indicators, and
// what the override appends follows them. With m_exportedOnce set, the report series of this cash
// flow have been released by then, so an override must not count on reading them.
void TXmlExportDeterministicAnalysis::exportPortfolioExtras(TRapidXmlNode* /*pElement*/,
                                                            TPortfolioCashflow& /*cashflow*/) {}
// Runs for nested subportfolios too, each time before exportPortfolioChildren goes down, so added
// results stand ahead of the nested cash flows.
void TXmlExportDeterministicAnalysis::exportSubportfolioExtras(TRapidXmlNode* /*pElement*/,
                                                               TSubportfolioCashflow& /*cashflow*/) {}
void TXmlExportDeterministicAnalysis::exportBlockExtras(TRapidXmlNode* /*pElement*/, TBlockCashflow& /*cashflow*/) {}
void TXmlExportDeterministicAnalysis::exportFieldExtras(TRapidXmlNode* /*pElement*/, TFieldCashflow& /*cashflow*/) {}
void TXmlExportDeterministicAnalysis::exportProjectExtras(TRapidXmlNode* /*pElement*/, TProjectCashflow& /*cashflow*/) {
}
// A program has no child cash flows written, so whatever an override appends here closes the
// program's element. The same holds for the project hook above.
void TXmlExportDeterministicAnalysis::exportProgramExtras(TRapidXmlNode* /*pElement*/, TProgramCashflow& /*cashflow*/) {
}

// The common first part of the six level writers, which gives portfolio, subportfolio, block,
// field, project and program elements the same opening layout. It can take the general
// TGenericCashflow because the identity and both containers are reached in the same way at each
// level.
void TXmlExportDeterministicAnalysis::exportIdentityAndResults(TRapidXmlNode* pElement,
                                                               const TGenericCashflow& cashflow) {
    writeStringProperty(pElement, cashflow.nodeId);
    writeStringProperty(pElement, cashflow.nodeLabel);
    // With m_exportedOnce set, the report series are already released when the next call reads the
    // indicators. The indicator values therefore have to be in place beforehand and cannot be
    // worked out from the report lines at that point.
    exportReports(pElement, cashflow);
    exportIndicators(pElement, cashflow);
}

// Forms a recursion with exportSubportfolioCashflow, which comes back here for its own children,
// so subportfolios can nest to whatever depth the tree has. It ends because each round moves down
// to a child. If a portfolio holds subportfolio S1 and block B1, and S1 holds block B2, the output
// is S1 with B2 inside it, then B1.
void TXmlExportDeterministicAnalysis::exportPortfolioChildren(TRapidXmlNode* pElement,
                                                              const TGenericCashflow& cashflow) {
    // A single pass tests for both types, which keeps the tree order; one pass for each type would
    // put the subportfolios ahead of blocks that precede them. The report and indicator containers
    // are children of the cash flow as well, and they fall through both casts here.
    for (TXmlNode* pNode = cashflow.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        // The walk knows a child just as a TXmlNode, so the cast is what selects the writer and,
        // through it, the hook. Unlike the exact type lookup of getChild, dynamic_cast also
        // accepts classes derived from the one named.
        if (auto* pSubportfolio = dynamic_cast<TSubportfolioCashflow*>(pNode)) {
            exportSubportfolioCashflow(appendElement(pElement, pSubportfolio->getName()), *pSubportfolio);
        } else if (auto* pBlock = dynamic_cast<TBlockCashflow*>(pNode)) {
            exportBlockCashflow(appendElement(pElement, pBlock->getName()), *pBlock);
        }
    }
}

// The cash flow is taken as non-const for the hook's sake; the shared helpers before and after it
// need no more than a const reference.
void TXmlExportDeterministicAnalysis::exportPortfolioCashflow(TRapidXmlNode* pElement, TPortfolioCashflow& cashflow) {
    exportIdentityAndResults(pElement, cashflow);
    exportPortfolioExtras(pElement, cashflow);
    exportPortfolioChildren(pElement, cashflow);
}

// Differs from the portfolio writer in the hook alone, which lets a derived exporter treat the two
// levels differently while their children go through the same code.
void TXmlExportDeterministicAnalysis::exportSubportfolioCashflow(TRapidXmlNode* pElement,
                                                                 TSubportfolioCashflow& cashflow) {
    exportIdentityAndResults(pElement, cashflow);
    exportSubportfolioExtras(pElement, cashflow);
    exportPortfolioChildren(pElement, cashflow);
}

// Projects can hang directly under a block or inside one of its fields, so project elements may
// appear at two depths. With the children P1, F1 and P3, where field F1 holds project P2, the
// block's element gets P1, then F1 with P2 inside it, then P3.
void TXmlExportDeterministicAnalysis::exportBlockCashflow(TRapidXmlNode* pElement, TBlockCashflow& cashflow) {
    exportIdentityAndResults(pElement, cashflow);
    exportBlockExtras(pElement, cashflow);
    for (TXmlNode* pNode = cashflow.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pProject = dynamic_cast<TProjectCashflow*>(pNode)) {
            exportProjectCashflow(appendElement(pElement, pProject->getName()), *pProject);
        } else if (auto* pField = dynamic_cast<TFieldCashflow*>(pNode)) {
            exportFieldCashflow(appendElement(pElement, pField->getName()), *pField);
        }
    }
}

// The lowest level that still descends, and it looks for projects alone. A child of another type
// is left out of the answer without an error.
void TXmlExportDeterministicAnalysis::exportFieldCashflow(TRapidXmlNode* pElement, TFieldCashflow& cashflow) {
    exportIdentityAndResults(pElement, cashflow);
    exportFieldExtras(pElement, cashflow);
    for (TXmlNode* pNode = cashflow.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pProject = dynamic_cast<TProjectCashflow*>(pNode)) {
            exportProjectCashflow(appendElement(pElement, pProject->getName()), *pProject);
        }
    }
}

// The end of the walk below the portfolio: there is no loop over children, so a cash flow placed
// under a project would not be written.
void TXmlExportDeterministicAnalysis::exportProjectCashflow(TRapidXmlNode* pElement, TProjectCashflow& cashflow) {
    exportIdentityAndResults(pElement, cashflow);
    exportProjectExtras(pElement, cashflow);
}

// Reached from exportAnalysis for direct children of the analysis. The loops over portfolio,
// subportfolio, block and field children do not test for programs, so one placed there would not
// be written.
void TXmlExportDeterministicAnalysis::exportProgramCashflow(TRapidXmlNode* pElement, TProgramCashflow& cashflow) {
    exportIdentityAndResults(pElement, cashflow);
    exportProgramExtras(pElement, cashflow);
}

// The order of the calls is the order of the report elements. If a required report is missing, the
// exception comes part way: elements already appended stay in the XML tree and, with
// m_exportedOnce set, series already written stay released, so the reports are then no longer
// complete for another try.
void TXmlExportDeterministicAnalysis::exportReports(TRapidXmlNode* pElement, const TGenericCashflow& cashflow) {
    // The const on the cash flow and on the container does not extend to the reports: getChild
    // still hands out modifiable children, and that is what lets writeReport release their series.
    const TDeterministicAnalysisReport& container = *cashflow.getChild<TDeterministicAnalysisReport>();
    TRapidXmlNode* pContainer = appendElement(pElement, container.getName());
    writeReport(*this, pContainer, *container.getChild<TRevenueReport>(), REVENUE_REPORT_SERIES);
    writeReport(*this, pContainer, *container.getChild<TCapexReport>(), CAPEX_REPORT_SERIES);
    writeReport(*this, pContainer, *container.getChild<TOpexReport>(), OPEX_REPORT_SERIES);
    writeReport(*this, pContainer, *container.getChild<TExpenseReport>(), EXPENSE_REPORT_SERIES);
    // Three independent tests, not a choice of one: a container with two of these reports gets
    // both elements, in this order, and a container with none goes straight on to the direct tax
    // report.
    writeReportWhenPresent(*this, pContainer, container, CONCESSION_REPORT_SERIES);
    writeReportWhenPresent(*this, pContainer, container, ONEROUS_ASSIGNMENT_REPORT_SERIES);
    writeReportWhenPresent(*this, pContainer, container, PRODUCTION_SHARING_REPORT_SERIES);
    // Required again from here on, whichever of the three petroleum tax reports were found.
    writeReport(*this, pContainer, *container.getChild<Brazil::TDirectTaxReport>(), DIRECT_TAX_REPORT_SERIES);
    writeReport(*this, pContainer, *container.getChild<TNominalCashflowReport>(), NOMINAL_REPORT_SERIES);
    writeReport(*this, pContainer, *container.getChild<TDiscountedCashflowReport>(), DISCOUNTED_REPORT_SERIES);
}

// Has no optional part, unlike exportReports: the lack of any one of the six indicators ends the
// export with an exception. Since it releases nothing, it leaves the indicators available to the
// hook that runs next.
void TXmlExportDeterministicAnalysis::exportIndicators(TRapidXmlNode* pElement, const TGenericCashflow& cashflow) {
    const TDeterministicAnalysisIndicator& container = *cashflow.getChild<TDeterministicAnalysisIndicator>();
    TRapidXmlNode* pContainer = appendElement(pElement, container.getName());
    writeIndicator(*this, pContainer, *container.getChild<TNominalCashflowIndicator>(), NOMINAL_INDICATOR_VALUES);
    writeIndicator(*this, pContainer, *container.getChild<TDiscountedCashflowIndicator>(), DISCOUNTED_INDICATOR_VALUES);
    writeIndicator(*this, pContainer, *container.getChild<TProfitabilityIndicator>(), PROFITABILITY_INDICATOR_VALUES);
    writeIndicator(*this, pContainer, *container.getChild<TPaybackIndicator>(), PAYBACK_INDICATOR_VALUES);
    // The table belongs to the indicator class itself, so an entry added there reaches the answer
    // without a change here.
    writeIndicator(*this, pContainer, *container.getChild<TBrentProductionUnitaryCostIndicator>(),
                   TBrentProductionUnitaryCostIndicator::VALUES);
    // Uses the same table as the call before it, so the two elements list the same members in the
    // same order, while the element name and the values come from the oil indicator. A change to
    // VALUES changes both elements.
    writeIndicator(*this, pContainer, *container.getChild<TOilProductionUnitaryCostIndicator>(),
                   TBrentProductionUnitaryCostIndicator::VALUES);
}

}  // namespace Kestrava
