/*
 * Constructs the abandonment capex uncertainty by handing its base template the error texts and
 * sites with which a missing or untreated simulation model is reported; the scenario calculation
 * is inherited.
 */
#include "AbandonmentCapexUncertainty.h"

namespace Kestrava {

namespace {
// The two adjacent literals form one path, and a comma between them would shift the members that
// follow.
const TSimulationErrorSites SIMULATION_ERROR_SITES{
    "SourceCode\\LibProbabilisticAnalysis\\ProjectCashflowUncertainty\\CapexAccountUncertainty\\AbandonmentCapexUncerta"
    "inty",
    "TAbandonmentCapexUncertainty::simulateUncertainty: nullptr pointer",
    {66, "pStochasticSimulationModel == nullptr"},
    "TAbandonmentCapexUncertainty::simulateUncertainty: untreated uncertainty",
    {93, nullptr},
};
}  // namespace

TAbandonmentCapexUncertainty::TAbandonmentCapexUncertainty(TXmlDocument* pOwnerDocument, const std::string& name)
    : TExpectedValueUncertainty(pOwnerDocument, name, SIMULATION_ERROR_SITES) {}

}  // namespace Kestrava
