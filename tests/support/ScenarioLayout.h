#pragma once

// The names of the 26 series of a per-scenario report, as the layout declares them and as the
// answer writes them.

#include <string>
#include <vector>

namespace KestravaTest {

// Declared order: the key, the marketed then the produced volumes, directRevenue to
// totalExpense, the net line, financialExposition, governmentTake.
inline std::vector<std::string> scenarioLayoutNames(const std::string& key, const std::string& net) {
    return {key,
            "marketedOilVolumeBbl",
            "marketedGasVolumeM3",
            "volumetricMarketedTotalVolumeBoe",
            "economicMarketedTotalVolumeBoe",
            "producedOilVolumeBbl",
            "producedGasVolumeM3",
            "volumetricProducedTotalVolumeBoe",
            "energeticProducedTotalVolumeBoe",
            "directRevenue",
            "indirectRevenue",
            "investmentSignatureBonus",
            "investmentExplorationPhase",
            "investmentProductionPhase",
            "investmentAbandonmentPhase",
            "residualValue",
            "operationalCost",
            "otherExpenses",
            "petroleumTaxPayment",
            "incomeTaxPayment",
            "creditTaxRecovery",
            "totalRevenue",
            "totalExpense",
            net,
            "financialExposition",
            "governmentTake"};
}

// The places of the layout in written order: the produced volumes before the marketed ones,
// governmentTake before financialExposition.
const std::vector<int> SCENARIO_WRITTEN_ORDER = {0,  5,  6,  7,  8,  1,  2,  3,  4,  9,  10, 11, 12,
                                                 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 24};

inline std::vector<std::string> scenarioWrittenNames(const std::string& key, const std::string& net) {
    const std::vector<std::string> declared = scenarioLayoutNames(key, net);
    std::vector<std::string> written;
    for (const int place : SCENARIO_WRITTEN_ORDER) {
        written.push_back(declared[place]);
    }
    return written;
}

}  // namespace KestravaTest
