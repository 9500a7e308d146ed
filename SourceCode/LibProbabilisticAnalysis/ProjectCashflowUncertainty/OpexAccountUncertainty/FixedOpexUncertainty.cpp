/*
 * Constructs the fixed opex uncertainty by giving its base template the messages and sites for a
 * missing or untreated simulation model; the scenario calculation is inherited.
 */
#include "FixedOpexUncertainty.h"

namespace Kestrava {

namespace {
// The first site carries the text of the failed condition, the second a null pointer instead.
const TSimulationErrorSites SIMULATION_ERROR_SITES{
    "SourceCode\\LibProbabilisticAnalysis\\ProjectCashflowUncertainty\\OpexAccountUncertainty\\FixedOpexUncertainty",
    "TFixedOpexUncertainty::simulateUncertainty: nullptr pointer",
    {66, "pStochasticSimulationModel == nullptr"},
    "TFixedOpexUncertainty::simulateUncertainty: untreated uncertainty",
    {94, nullptr},
};
}  // namespace

TFixedOpexUncertainty::TFixedOpexUncertainty(TXmlDocument* pOwnerDocument, const std::string& name)
    : TExpectedValueUncertainty(pOwnerDocument, name, SIMULATION_ERROR_SITES) {}

}  // namespace Kestrava
