/*
 * Keeps what the Brazilian petroleum regimes gather while a field's projects are calculated: date
 * ranges, first production, commercial declaration, and running production and revenue totals.
 * Projects are registered and their revenue accumulated into the same members, which grow until
 * reset() clears them. Derived regimes compute charges on those totals and use chargeIncrement to
 * give a project its part. An unset date or an empty period means that nothing has qualified yet.
 */
#include "BrazilPetroleumTaxRegime.h"

#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"
#include "LibDeterministicAnalysis/FieldCashflow/FieldCashflow.h"
#include "LibDeterministicAnalysis/FieldCashflow/FieldContext.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectContext.h"

namespace Kestrava {
namespace Brazil {

namespace {

// The shortest operation interval, in days from operationBeginDate to operationLastDate,
// that dates the block's first production.
constexpr long FIRST_PRODUCTION_MINIMUM_DAYS = 4;

// hull := p when hull is empty, else the span of both; an empty p changes nothing.
void widen(TDatePeriod& hull, const TDatePeriod& p) {
    if (TBrazilPetroleumTaxRegime::isEmptyPeriod(p)) {
        return;
    }
    // The span covers any gap: January to March joined with June to August gives January to
    // August.
    hull = TBrazilPetroleumTaxRegime::isEmptyPeriod(hull) ? p : hull.span(p);
}

}  // namespace

TBrazilPetroleumTaxRegime::TBrazilPetroleumTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name)
    : TPetroleumTaxRegime(pOwnerDocument, name),
      blockArea("blockArea"),
      blockDeepwater("blockDeepwater"),
      landSurfaceOwnerRoyaltyRate("landSurfaceOwnerRoyaltyRate"),
      researchDevelopmentIncentiveRate("researchDevelopmentIncentiveRate"),
      governmentRoyaltyRate("governmentRoyaltyRate"),
      m_investmentPeriod(emptyPeriod()),
      m_operationPeriod(emptyPeriod()) {}

TBrazilPetroleumTaxRegime::~TBrazilPetroleumTaxRegime() = default;

bool TBrazilPetroleumTaxRegime::isEmptyPeriod(const TDatePeriod& period) {
    // The special values need their own tests: an unset period has the same not-a-date value at
    // both ends, so the last comparison alone would take it for a filled one. An infinite end also
    // counts as empty.
    return period.begin().is_special() || period.last().is_special() || period.last() < period.begin();
}

TDatePeriod TBrazilPetroleumTaxRegime::makePeriod(const TDate& begin, const TDate& end) {
    if (begin.is_special() || end.is_special()) {
        return emptyPeriod();
    }
    // A begin on or after end is accepted and comes out empty: 1 May to 1 May has 30 April as its
    // last day, before its begin.
    return TDatePeriod(begin, end);
}

TDatePeriod TBrazilPetroleumTaxRegime::emptyPeriod() { return TDatePeriod(TDate(), TDate()); }

void TBrazilPetroleumTaxRegime::reset() {
    resetProperty(blockArea);
    resetProperty(blockDeepwater);
    resetProperty(landSurfaceOwnerRoyaltyRate);
    resetProperty(researchDevelopmentIncentiveRate);
    resetProperty(governmentRoyaltyRate);
    // registerProject only moves a set date earlier, so a left-over 2020 would hide the next
    // field's 2025.
    m_firstProductionDate = TDate();
    m_commercialDeclarationDate = TDate();
    m_investmentPeriod = emptyPeriod();
    m_operationPeriod = emptyPeriod();
    resetVectorToZero(m_accumulatedVolumetricBoe);
    resetVectorToZero(m_accumulatedEnergeticBoe);
    resetVectorToZero(m_accumulatedGrossRevenue);
    resetVectorToZero(m_accumulatedDeductions);
}

void TBrazilPetroleumTaxRegime::registerProject(const TProjectContext& projectContext) {
    widen(m_investmentPeriod,
          makePeriod(projectContext.investmentBeginDate.getValue(), projectContext.investmentLastDate.getValue()));

    const TProjectCashflow* pProject = projectContext.getAncestor<TProjectCashflow>();
    const bool producing = pProject->getProductionTotals().sum() != 0.0;
    if (producing) {
        const TDate& operationBegin = projectContext.operationBeginDate.getValue();
        const TDate& operationLast = projectContext.operationLastDate.getValue();
        const TDatePeriod q = makePeriod(operationBegin, operationLast);
        widen(m_operationPeriod, q);
        // Days are counted between the two dates: 1 to 5 January gives 4 and qualifies, 1 to 4
        // January gives 3 and does not, though it has already widened m_operationPeriod. The empty
        // test comes first so that the subtraction sees real dates.
        if (!isEmptyPeriod(q) && (operationLast - operationBegin).days() >= FIRST_PRODUCTION_MINIMUM_DAYS &&
            (m_firstProductionDate.is_special() || m_firstProductionDate > operationBegin)) {
            m_firstProductionDate = operationBegin;
        }
    }

    // Climbs to the nearest node whose type is exactly TFieldCashflow; a derived class would be
    // passed over. If that field's date is unset, the next registered project searches again.
    if (m_commercialDeclarationDate.is_special()) {
        for (const TXmlNode* pNode = projectContext.getParentNode(); pNode != nullptr; pNode = pNode->getParentNode()) {
            if (typeid(*pNode) == typeid(TFieldCashflow)) {
                m_commercialDeclarationDate = pNode->getChild<TFieldContext>()->commercialDeclarationDate.getValue();
                break;
            }
        }
    }
}

void TBrazilPetroleumTaxRegime::accumulateRevenueStandard(const TRevenueAccount& revenueAccount) {
    SeriesOperations::addSum(m_accumulatedVolumetricBoe, revenueAccount.volumetricProducedOilVolumeBoe.getValue(),
                             revenueAccount.volumetricProducedGasVolumeBoe.getValue());
    SeriesOperations::addSum(m_accumulatedEnergeticBoe, revenueAccount.energeticProducedOilVolumeBoe.getValue(),
                             revenueAccount.energeticProducedGasVolumeBoe.getValue());
    SeriesOperations::addSum(m_accumulatedGrossRevenue, revenueAccount.oilGrossRevenue.getValue(),
                             revenueAccount.gasGrossRevenue.getValue());
}

void TBrazilPetroleumTaxRegime::chargeIncrement(const TMathVector& blockResult, TMathVector& charged,
                                                TMathVectorProperty& target) {
    target.setValue(blockResult);
    // With a result of 100 after the first project and 130 after the second, the targets are 100
    // and 30; a fall to 120 after that gives -10. The record is replaced last, since the
    // subtraction needs its old value.
    target.getValueForUpdate() -= charged;
    charged = blockResult;
}

}  // namespace Brazil
}  // namespace Kestrava
