#pragma once

#include <string>
#include <vector>

#include "../LibDecisionAnalysis/DecisionContext.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The decision context of a deterministic analysis ("deterministicContext"), base of
// the probabilistic and sensitivity contexts. Each update builds the analysis time
// frame into the owner document (periods, evaluation weights, discount factors,
// inflation index); the import takes the timeline labels from buildPeriodLabels.
//
// With n periods [B_i, B_i+1) (B as in TDecisionContext), E the evaluation date:
//   period i          = (B_i, B_i+1 - 1 day), label i = B_i as YYYY-MM-DD
//   weight i          = 1 when E <= B_0 or cashflowScopeEnumValue is 1; otherwise 0
//                       before the period holding E, (B_i+1 - E) / (B_i+1 - B_i) in
//                       days for it, 1 after it (E on or after B_n is an error)
//   discount factor i = DF_i(minimumAttractiveRateReturn of the portfolio context)
//   inflation index k = prod_j (1 + foreignInflationRate_j) ^ (x_kj / 365.25)
// where x_kj, the exposure days, is the signed overlap of the interval between E and
// the cash instant of period k with [B_j, B_j+1): positive when the instant lies after
// E, negative before it (so the index is 1 at E, below 1 before E for positive rates).
class TDeterministicContext : public TDecisionContext {
public:
    KESTRAVA_DEFAULT_TAG(TDeterministicContext, "deterministicContext");

    TDeterministicContext(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TDeterministicContext() override;

    // The decision context's reset, then the three own properties.
    void reset() override;
    // buildTimeFrame.
    void update() override;

    // Replaces the document's periods, evaluation weights, discount factors and
    // inflation index, in this order.
    void buildTimeFrame();
    std::vector<std::string> buildPeriodLabels() const;
    std::vector<TDatePeriod> buildPeriods() const;
    TMathVector buildEvaluationWeights() const;
    // foreignInflationRate shorter than n fails with the size error.
    TMathVector buildInflationIndex() const;
    // x_kj for j = 0 .. n-1, period k given by its days and its cash instant; every entry
    // is not-a-number when the evaluation date is absent.
    TMathVector getInflationExposureDays(const TDatePeriod& period, const TCashInstant& instant) const;

    TIncomeTaxEnumType incomeTaxEnumValue;
    TDoubleProperty incomeTaxRate;
    TDoubleProperty socialContributionTaxRate;

private:
    TMathVector buildEvaluationWeights(const std::vector<TDatePeriod>& periods) const;
    // x_kj into `days` (n entries) from the period begins B_0 .. B_n.
    void computeExposureDays(const std::vector<TDate>& begins, const TDatePeriod& period, const TCashInstant& instant,
                             TMathVector& days) const;
};

}  // namespace Kestrava
