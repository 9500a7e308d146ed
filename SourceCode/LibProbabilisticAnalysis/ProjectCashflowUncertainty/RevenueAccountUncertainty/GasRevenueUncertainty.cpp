/*
 * Constructs the gas revenue uncertainty by giving its base template the messages and sites for a
 * missing or untreated simulation model; the rates it changes are fixed by the template arguments.
 */
#include "GasRevenueUncertainty.h"

namespace Kestrava {

namespace {
// The path consists of two adjacent literals joined into one string, so they take no comma between
// them.
const TSimulationErrorSites SIMULATION_ERROR_SITES{
    "SourceCode\\LibProbabilisticAnalysis\\ProjectCashflowUncertainty\\RevenueAccountUncertainty\\GasRevenueUncertaint"
    "y",
    "TGasRevenueUncertainty::simulateUncertainty: nullptr pointer",
    {63, "pStochasticSimulationModel == nullptr"},
    "TGasRevenueUncertainty::simulateUncertainty: untreated uncertainty",
    {112, nullptr},
};
}  // namespace

TGasRevenueUncertainty::TGasRevenueUncertainty(TXmlDocument* pOwnerDocument, const std::string& name)
    : TProductionRateUncertainty(pOwnerDocument, name, SIMULATION_ERROR_SITES) {}

}  // namespace Kestrava
