/*
 * Constructs the tangible capex uncertainty by giving its base template the messages and sites for
 * a missing or untreated simulation model; the scenario calculation is inherited.
 */
#include "TangibleCapexUncertainty.h"

namespace Kestrava {

namespace {
// The first two literals join into a single path; separated by a comma they would fill two
// members.
const TSimulationErrorSites SIMULATION_ERROR_SITES{
    "SourceCode\\LibProbabilisticAnalysis\\ProjectCashflowUncertainty\\CapexAccountUncertainty\\TangibleCapexUncertaint"
    "y",
    "TTangibleCapexUncertainty::simulateUncertainty: nullptr pointer",
    {66, "pStochasticSimulationModel == nullptr"},
    "TTangibleCapexUncertainty::simulateUncertainty: untreated uncertainty",
    {93, nullptr},
};
}  // namespace

TTangibleCapexUncertainty::TTangibleCapexUncertainty(TXmlDocument* pOwnerDocument, const std::string& name)
    : TExpectedValueUncertainty(pOwnerDocument, name, SIMULATION_ERROR_SITES) {}

}  // namespace Kestrava
