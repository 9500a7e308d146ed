/*
 * Constructs the oil revenue uncertainty by giving its base template the messages and sites for a
 * missing or untreated simulation model; the rates it changes are fixed by the template arguments.
 */
#include "OilRevenueUncertainty.h"

namespace Kestrava {

namespace {
// The first two literals are one path, continued on the next line without a comma.
const TSimulationErrorSites SIMULATION_ERROR_SITES{
    "SourceCode\\LibProbabilisticAnalysis\\ProjectCashflowUncertainty\\RevenueAccountUncertainty\\OilRevenueUncertaint"
    "y",
    "TOilRevenueUncertainty::simulateUncertainty: nullptr pointer",
    {62, "pStochasticSimulationModel == nullptr"},
    "TOilRevenueUncertainty::simulateUncertainty: untreated uncertainty",
    {95, nullptr},
};
}  // namespace

TOilRevenueUncertainty::TOilRevenueUncertainty(TXmlDocument* pOwnerDocument, const std::string& name)
    : TProductionRateUncertainty(pOwnerDocument, name, SIMULATION_ERROR_SITES) {}

}  // namespace Kestrava
