/*
 * Gives a table one row per Monte Carlo scenario and then overwrites it from a file; sizing comes
 * first, because the table's shape decides how much the file must supply.
 */
#include "ScenarioTable.h"

#include <stdexcept>

#include "LibFoundation/XmlCore/CommaSeparatedFile.h"
#include "LibProbabilisticAnalysis/ProbabilisticContext.h"
#include "LibProbabilisticAnalysis/ProbabilisticSettings.h"

namespace Kestrava {

void sizeScenarioTable(const TFrameworkElement& model, TDoubleMatrix& table) {
    const TProbabilisticContext& context = *model.getContext<TProbabilisticContext>();
    const std::int32_t n = context.getSettings().numberMonteCarloSimulations.getValue();
    // A negative count cast to std::size_t would become a huge row count, so it is refused before
    // the cast.
    if (n < 0) {
        throw std::length_error("vector too long");
    }
    table.resizeRows(static_cast<std::size_t>(n), context.brentOilPrice.getValue());
}

void fillScenarioTable(const std::string& path, TDoubleMatrix& table) {
    TTextRows rows;
    readCommaSeparatedFile(path, rows);
    table.assignFromStrings(rows);
}

}  // namespace Kestrava
