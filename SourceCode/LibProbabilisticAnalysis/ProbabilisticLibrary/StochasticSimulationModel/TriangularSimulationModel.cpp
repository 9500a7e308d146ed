/*
 * Turns a probability level into one multiplier per period. reset restores the three limits,
 * update hands them to the distribution, and getStochasticSimulation reads only the distribution,
 * so a changed limit has no effect until the next update. The scenario index is ignored: two
 * scenarios with the same level get the same multipliers.
 */
#include "TriangularSimulationModel.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "LibFramework/FrameworkDocument.h"
#include "LibProbabilisticAnalysis/ProbabilisticContext.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticLibrary\\StochasticSimulationModel\\TriangularSimulationModel";
const TErrorSite EVALUATION_PERIOD_OUT_OF_RANGE{58, "k > n"};

constexpr double UNCHANGED = 1.0;
}  // namespace

TTriangularSimulationModel::TTriangularSimulationModel(TXmlDocument* pOwnerDocument, const std::string& name)
    : TStochasticSimulationModel(pOwnerDocument, name),
      lowerLimit("lowerLimit"),
      mostLikely("mostLikely"),
      upperLimit("upperLimit"),
      m_triangularDistribution(0.0, 0.5, 1.0) {}

TTriangularSimulationModel::~TTriangularSimulationModel() = default;

void TTriangularSimulationModel::reset() {
    resetProperty(lowerLimit);
    resetProperty(mostLikely);
    resetProperty(upperLimit);
}

void TTriangularSimulationModel::update() {
    m_triangularDistribution.setParameters(lowerLimit.getValue(), mostLikely.getValue(), upperLimit.getValue());
}

TMathVector TTriangularSimulationModel::getStochasticSimulation(std::size_t /*scenarioIndex*/,
                                                                double probabilityLevel) {
    const TProbabilisticContext& context = *getContext<TProbabilisticContext>();
    const std::size_t n = getTimelineSize();
    const std::vector<TDatePeriod>& periods = getDocument<TFrameworkDocument>()->getCashflowPeriods();
    const TDate evaluation = context.evaluationDate.getValue();
    std::size_t k = 0;
    // Both ends of a period count as inside it. When no period holds the evaluation date, k ends
    // at periods.size(), which still passes the check below if it equals n.
    while (k < periods.size() && !(periods[k].begin() <= evaluation && evaluation <= periods[k].last())) {
        ++k;
    }
    if (k > n) {
        throw TException("TTriangularSimulationModel::getStochasticSimulation: out of range", SOURCE_FILE,
                         EVALUATION_PERIOD_OUT_OF_RANGE);
    }
    // With n = 5, e = 1 and an inverse of 1.2 the result is 1, 1, 1.2, 1.2, 1.2.
    TMathVector result(n, m_triangularDistribution.getInverseCdf(probabilityLevel));
    const std::size_t e = context.getEvaluationDateIndex();
    // std::fill checks no bounds, so the count e + 1 is compared with n first. e = n - 1 is the
    // last index accepted and leaves 1.0 in every period.
    if (e + 1 > n) {
        throw std::out_of_range("fill_first_n: n exceeds the size of the vector");
    }
    std::fill(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(e + 1), UNCHANGED);
    return result;
}

}  // namespace Kestrava
