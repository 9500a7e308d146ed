#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "LibDeterministicAnalysis/DeterministicContext.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

class TProbabilisticSettings;

// The assumptions of a Monte Carlo analysis ("probabilisticContext"): the deterministic
// context with the analysis's random engine, its grid of probability levels and, as a
// child, the settings ("probabilisticSettings"). Every random number of an analysis is
// drawn while the deterministic run resets and updates this context, never in a scenario.
//
//   engine       MT19937, the 32-bit Mersenne Twister, seeded with 5489 at construction
//                (x0 = seed, xi = 1812433253 (x(i-1) XOR (x(i-1) >> 30)) + i, 32 bits)
//   levels       p_k = k / (n + 2), k = 1 .. n, n = numberMonteCarloSimulations
//                (n = 8: 0.1, 0.2, ..., 0.8; never 0 or 1)
//   uniform      u = (x0 + x1 2^32) / 2^64 of two consecutive engine outputs, in doubles
//                (s = 0, f = 1; s += x0 f; f *= 2^32; s += x1 f; f *= 2^32; u = s / f;
//                the rounding of s can make u exactly 1)
//   permutation  of a copy v of the levels: for i = 0 .. n-1, j = min(trunc(u n), n - 1)
//                with a fresh u, v[i] and v[j] swapped when j != i; the partner is drawn
//                over all n places (not i .. n-1 as Fisher-Yates does), 2n outputs in all
//
// For a fixed seed the draws, and so every result, are the same on every machine: the
// engine is the standard one and the uniform and the permutation are the formulas above,
// never the standard library's distributions or shuffle.
class TProbabilisticContext : public TDeterministicContext {
public:
    KESTRAVA_DEFAULT_TAG(TProbabilisticContext, "probabilisticContext");

    using TRandomEngine = std::mt19937;
    // Where a fresh seed comes from when the settings ask for one.
    using TSeedSource = std::function<std::uint32_t()>;

    static constexpr std::uint32_t DEFAULT_SEED = 5489;

    // The deterministic context, the engine seeded with 5489, then a settings child
    // unless one of exactly that type is already there.
    TProbabilisticContext(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProbabilisticContext() override;

    // In this order: the deterministic context's reset (brentOilPrice back to its input
    // among the rest); when fixedRandomSeed is 0, the engine reseeded from the seed
    // source (or, after startDrawsFrom, the engine set to the state given there, whatever
    // the switch); the engine's state kept as the draws' start; the level grid of n = numberMonteCarloSimulations levels (a negative n:
    // std::length_error "vector too long"); the settings' reset (their properties, then
    // the price model, then the block uncertainties, which draw their permutations). The
    // seed switch and n are read before the settings are reset.
    void reset() override;
    // The time frame (buildTimeFrame), then the settings' update (the price model, then the
    // block uncertainties, which bind the tree).
    void update() override;

    // A fresh permutation of the level grid, drawn from the engine (nothing is drawn for
    // an empty grid).
    std::vector<double> getShuffledProbabilityLevels();
    const std::vector<double>& getProbabilityLevels() const { return m_probabilityLevels; }

    TProbabilisticSettings& getSettings() const;

    // The seed source used from now on; by default one value of std::random_device.
    void setSeedSource(TSeedSource seedSource);
    static std::uint32_t drawRandomDeviceSeed();

    TRandomEngine& getRandomEngine() { return m_randomEngine; }

    // The engine as the last reset left it, before any permutation or path was drawn: the
    // state every random number of the run comes from.
    const TRandomEngine& getDrawsStart() const { return m_drawsStart; }
    // The next reset sets the engine to this state in place of reseeding it or going on from
    // the current one, so that a tree imported again from the same input draws exactly what
    // the tree whose getDrawsStart this is drew.
    void startDrawsFrom(const TRandomEngine& engine);

private:
    double drawUniform();

    TRandomEngine m_randomEngine;
    TRandomEngine m_drawsStart;
    std::optional<TRandomEngine> m_nextDrawsStart;
    std::vector<double> m_probabilityLevels;
    TSeedSource m_seedSource;
};

}  // namespace Kestrava
