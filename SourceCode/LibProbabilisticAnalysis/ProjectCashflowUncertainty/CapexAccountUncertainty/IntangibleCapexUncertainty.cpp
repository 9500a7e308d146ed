/*
 * Constructs the intangible capex uncertainty by giving its base template the messages and sites
 * for a missing or untreated simulation model; the scenario calculation is inherited.
 */
#include "IntangibleCapexUncertainty.h"

namespace Kestrava {

namespace {
// The path is split over two adjacent literals that join into one string, so no comma belongs
// between them.
const TSimulationErrorSites SIMULATION_ERROR_SITES{
    "SourceCode\\LibProbabilisticAnalysis\\ProjectCashflowUncertainty\\CapexAccountUncertainty\\IntangibleCapexUncertai"
    "nty",
    "TIntangibleCapexUncertainty::simulateUncertainty: nullptr pointer",
    {66, "pStochasticSimulationModel == nullptr"},
    "TIntangibleCapexUncertainty::simulateUncertainty: untreated uncertainty",
    {94, nullptr},
};
}  // namespace

TIntangibleCapexUncertainty::TIntangibleCapexUncertainty(TXmlDocument* pOwnerDocument, const std::string& name)
    : TExpectedValueUncertainty(pOwnerDocument, name, SIMULATION_ERROR_SITES) {}

}  // namespace Kestrava
