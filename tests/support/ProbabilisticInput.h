#pragma once

// Probabilistic inputs for calculation tests: the fixture probabilistic-base.xml, edited by
// text replacement, imported through the probabilistic document.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeterministicInput.h"
#include "ErrorCapture.h"
#include "LibProbabilisticAnalysis/ProbabilisticAnalysis.h"
#include "LibProbabilisticAnalysis/ProbabilisticContext.h"
#include "LibProbabilisticAnalysis/ProbabilisticDocument.h"
#include "LibProbabilisticAnalysis/ProbabilisticSettings.h"

namespace KestravaTest {

using namespace Kestrava;

// The Brent model element of the base input.
const char* const BASE_BROWNIAN_MODEL =
    "<brentOilPriceBrownianMotion>\n"
    "        <driftRate value=\"0.05\"/>\n"
    "        <volatility value=\"0.3\"/>\n"
    "        <maximumPriceLimit value=\"1000\"/>\n"
    "      </brentOilPriceBrownianMotion>";
const char* const BASE_SCENARIO_COUNT = "<numberMonteCarloSimulations value=\"2\"/>";
const char* const BASE_SEED_SWITCH = "<fixedRandomSeed value=\"1\"/>";

// The sixteen values of the economic indicator, in their declared and written order.
const std::vector<std::string> ECONOMIC_VALUE_NAMES = {"npvMeanValue",
                                                       "npvStandardDeviation",
                                                       "npvSkewnessCoefficient",
                                                       "npvKurtosisCoefficient",
                                                       "npvVariationCoefficient",
                                                       "npvMeanMinusStandardDeviation",
                                                       "npvMeanPlusStandardDeviation",
                                                       "npvProbabilityOneStandarDeviation",
                                                       "npvProbabilityLessThanZero",
                                                       "npvProbabilityLessThanDeterministicNPV",
                                                       "npv0thPercentile",
                                                       "npv10thPercentile",
                                                       "npv50thPercentile",
                                                       "npv90thPercentile",
                                                       "npv100thPercentile",
                                                       "npvOmegaRatio"};

// The base input with the edits applied.
inline std::string probabilisticInput(const std::vector<TEdit>& edits = {}) {
    return applyEdits(readFixture("probabilistic-base.xml"), edits);
}

// The base input with another Brent model element (empty: none) and scenario count.
inline std::string probabilisticInputWithModel(const std::string& model, int scenarios = 2) {
    return probabilisticInput(
        {{BASE_BROWNIAN_MODEL, model},
         {BASE_SCENARIO_COUNT, "<numberMonteCarloSimulations value=\"" + std::to_string(scenarios) + "\"/>"}});
}

// An imported probabilistic analysis.
struct TProbabilisticImported {
    explicit TProbabilisticImported(const std::string& text) {
        document.m_version = "1.0.9147.3678";
        document.importFromXml(text);
    }

    TProbabilisticAnalysis* analysis() const {
        return static_cast<TProbabilisticAnalysis*>(document.getDecisionAnalysis());
    }
    TProbabilisticContext& context() const { return *analysis()->getChild<TProbabilisticContext>(); }
    TProbabilisticSettings& settings() const { return context().getSettings(); }
    template <class T = TGenericCashflow>
    T* find(const std::string& id) const {
        auto* pElement = dynamic_cast<T*>(analysis()->findCashflowElementById(id));
        EXPECT_NE(pElement, nullptr) << id;
        return pElement;
    }
    // The context's reset and update: every random draw of an analysis.
    void prepareContext() const {
        context().reset();
        context().update();
    }

    TProbabilisticDocument document{"probabilisticDocument"};
};

}  // namespace KestravaTest
