/*
 * Holds the random state of a Monte Carlo run and hands out shuffled copies of its probability
 * levels. reset settles the engine's state and the level grid before it resets the settings,
 * because the draws made there use both. All draws share one engine, so adding, removing or
 * reordering one changes every draw after it.
 */
#include "ProbabilisticContext.h"

#include <stdexcept>

#include "ProbabilisticSettings.h"

namespace Kestrava {

namespace {

constexpr double TWO_TO_32 = 4294967296.0;

// The switch value of fixedRandomSeed that asks for a fresh seed.
constexpr std::int32_t FRESH_SEED_SWITCH = 0;

}  // namespace

TProbabilisticContext::TProbabilisticContext(TXmlDocument* pOwnerDocument, const std::string& name)
    : TDeterministicContext(pOwnerDocument, name),
      m_randomEngine(DEFAULT_SEED),
      m_drawsStart(DEFAULT_SEED),
      m_seedSource(&TProbabilisticContext::drawRandomDeviceSeed) {
    if (findChild<TProbabilisticSettings>() == nullptr) {
        appendChild(new TProbabilisticSettings(pOwnerDocument, getDefaultTag<TProbabilisticSettings>()));
    }
}

TProbabilisticContext::~TProbabilisticContext() = default;

std::uint32_t TProbabilisticContext::drawRandomDeviceSeed() {
    std::random_device device;
    return static_cast<std::uint32_t>(device());
}

void TProbabilisticContext::setSeedSource(TSeedSource seedSource) { m_seedSource = std::move(seedSource); }

void TProbabilisticContext::startDrawsFrom(const TRandomEngine& engine) { m_nextDrawsStart = engine; }

TProbabilisticSettings& TProbabilisticContext::getSettings() const { return *getChild<TProbabilisticSettings>(); }

void TProbabilisticContext::reset() {
    TDeterministicContext::reset();
    TProbabilisticSettings& settings = getSettings();
    // A given start wins over the seed switch and serves one reset only: once cleared, the next
    // reset follows the switch again. With a switch other than 0 the engine simply goes on from
    // its current state.
    if (m_nextDrawsStart) {
        m_randomEngine = *m_nextDrawsStart;
        m_nextDrawsStart.reset();
    } else if (settings.fixedRandomSeed.getValue() == FRESH_SEED_SWITCH) {
        m_randomEngine.seed(m_seedSource());
    }
    // Must stay ahead of settings.reset(), which advances the engine.
    m_drawsStart = m_randomEngine;
    const std::int64_t n = getContext<TProbabilisticContext>()->getSettings().numberMonteCarloSimulations.getValue();
    // Checked before the cast below, which would turn a negative n into a huge size.
    if (n < 0) {
        throw std::length_error("vector too long");
    }
    m_probabilityLevels.resize(static_cast<std::size_t>(n));
    for (std::int64_t k = 1; k <= n; ++k) {
        // For n = 3 the levels are 0.2, 0.4 and 0.6.
        m_probabilityLevels[static_cast<std::size_t>(k - 1)] = static_cast<double>(k) / static_cast<double>(n + 2);
    }
    settings.reset();
}

void TProbabilisticContext::update() {
    buildTimeFrame();
    getSettings().update();
}

double TProbabilisticContext::drawUniform() {
    const double x0 = static_cast<double>(m_randomEngine());
    const double x1 = static_cast<double>(m_randomEngine());
    double s = 0.0;
    double f = 1.0;
    s = s + x0 * f;
    f = f * TWO_TO_32;
    s = s + x1 * f;
    f = f * TWO_TO_32;
    return s / f;
}

std::vector<double> TProbabilisticContext::getShuffledProbabilityLevels() {
    std::vector<double> levels = m_probabilityLevels;
    const std::size_t n = levels.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double scaled = drawUniform() * static_cast<double>(n);
        std::size_t j = static_cast<std::size_t>(scaled);
        // With n = 4, u = 0.6 gives 2.4 and so j = 2, but u = 1 gives j = 4, one past the end.
        if (j > n - 1) {
            j = n - 1;
        }
        if (j != i) {
            std::swap(levels[i], levels[j]);
        }
    }
    return levels;
}

}  // namespace Kestrava
