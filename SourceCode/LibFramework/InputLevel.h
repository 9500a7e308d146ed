#pragma once

#include <cstdint>

namespace Kestrava {

// The group of input properties that a broadcast operation concerns. Passed as a
// 32-bit unsigned value; values above SIMULATED_PRICE_LEVEL are ignored by every
// element.
enum TInputLevel : std::uint32_t {
    RESERVE_ANALYSIS_LEVEL = 0,  // reserve-analysis second pass: lock, unlock, cut after the economic limit
    BRENT_PRICE_LEVEL = 1,       // Brent break-even price search
    OIL_PRICE_LEVEL = 2,         // oil break-even price search
    PRICE_LEVEL_3 = 3,           // no sender; treated like the other price levels
    PRICE_LEVEL = 4,             // price sweep of the sensitivity analysis
    PRODUCTION_LEVEL = 5,        // production sweep
    CAPEX_LEVEL = 6,             // capex sweep
    OPEX_LEVEL = 7,              // opex sweep
    ALL_INPUTS_LEVEL = 8,        // locking only: each class's primary inputs
    SIMULATED_PRICE_LEVEL = 9    // Monte Carlo price scenario
};

// True for the levels that scale prices (1, 2, 3, 4 and 9).
inline bool isPriceLevel(TInputLevel level) {
    return level == BRENT_PRICE_LEVEL || level == OIL_PRICE_LEVEL || level == PRICE_LEVEL_3 ||
           level == PRICE_LEVEL || level == SIMULATED_PRICE_LEVEL;
}

}  // namespace Kestrava
