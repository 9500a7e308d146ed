#pragma once

// Inputs with uncertainties for calculation tests: the fixture probabilistic-uncertainties.xml
// (two concession blocks, every item with a nodeId, the deterministic Brent model, four
// scenarios from the seed 5489) with uncertainty elements placed after its Brent model, and
// the draws of the context's engine worked out apart from the code under test.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <locale>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnswerTree.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibFramework/AccountElement.h"
#include "ProbabilisticInput.h"

namespace KestravaTest {

// The Brent model element of the fixture, after which the uncertainties go.
const char* const UNCERTAINTY_BRENT_MODEL = "<brentOilPriceDeterministic/>";
const char* const UNCERTAINTY_SCENARIO_COUNT = "<numberMonteCarloSimulations value=\"4\"/>";

// The fixture with the uncertainty elements after the Brent model and further edits.
inline std::string uncertaintyInput(const std::string& uncertainties, const std::vector<TEdit>& edits = {}) {
    std::vector<TEdit> all = {{UNCERTAINTY_BRENT_MODEL, std::string(UNCERTAINTY_BRENT_MODEL) + uncertainties}};
    all.insert(all.end(), edits.begin(), edits.end());
    return applyEdits(readFixture("probabilistic-uncertainties.xml"), all);
}

// Elements of the uncertainty vocabulary.
inline std::string triangular(double lower, double mode, double upper) {
    return "<triangularSimulationModel><lowerLimit value=\"" + text17(lower) + "\"/><mostLikely value=\"" +
           text17(mode) + "\"/><upperLimit value=\"" + text17(upper) + "\"/></triangularSimulationModel>";
}
inline std::string userTable(const std::string& path) {
    return "<userDefinedSimulationModel><simulationTextFile text=\"" + path + "\"/></userDefinedSimulationModel>";
}
const char* const EXPECTED_MODEL = "<expectedDeterministicModel/>";

inline std::string element(const std::string& tag, const std::string& nodeId, const std::string& content) {
    return "<" + tag + " nodeId=\"" + nodeId + "\">" + content + "</" + tag + ">";
}
inline std::string blockUncertainty(const std::string& id, const std::string& content) {
    return element("blockCashflowUncertainty", id, content);
}
inline std::string fieldUncertainty(const std::string& id, const std::string& content) {
    return element("fieldCashflowUncertainty", id, content);
}
inline std::string projectUncertainty(const std::string& id, const std::string& content) {
    return element("projectCashflowUncertainty", id, content);
}
inline std::string account(const std::string& tag, const std::string& content) {
    return "<" + tag + ">" + content + "</" + tag + ">";
}
inline std::string revenue(const std::string& content) { return account("revenueAccountUncertainty", content); }
inline std::string capex(const std::string& content) { return account("capexAccountUncertainty", content); }
inline std::string opex(const std::string& content) { return account("opexAccountUncertainty", content); }

// A fixture path as the scenario file of a user table.
inline std::string fixturePath(const std::string& name) {
    return std::string(KESTRAVA_SOURCE_DIR) + "/tests/fixtures/" + name;
}

// An imported uncertainty input with the context reset and updated (every draw made, every
// uncertainty bound), and the scenario step of scenario i on freshly reset cash flows.
struct TUncertaintyTree {
    explicit TUncertaintyTree(const std::string& input) : imported(input) { imported.prepareContext(); }

    void simulate(std::size_t i) const {
        imported.analysis()->reset();
        imported.settings().simulateScenario(i);
    }
    // The item of exactly the class T with that nodeId under the project.
    template <class T>
    T& item(const std::string& project, const std::string& id) const {
        for (TXmlNode* pAccount = imported.find(project)->getFirstChild(); pAccount != nullptr;
             pAccount = pAccount->getNextSibling()) {
            for (TXmlNode* pNode = pAccount->getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
                auto* pItem = dynamic_cast<T*>(pNode);
                if (pItem != nullptr && pItem->nodeId.getValue() == id) {
                    return *pItem;
                }
            }
        }
        ADD_FAILURE() << "no item " << id;
        throw std::logic_error("no item " + id);
    }

    TProbabilisticImported imported;
};

// The context's permutations worked out apart: MT19937 from the seed, the uniform
// u = (x0 + x1 2^32) / 2^64 of two outputs, and for i = 0 .. n-1 the swap of v[i] with
// v[min(trunc(u n), n - 1)]. Levels are given in units of 1 / (n + 2).
class TReferenceDraws {
public:
    explicit TReferenceDraws(std::uint32_t seed = 5489) : m_engine(seed) {}

    std::vector<double> nextPermutation(std::size_t n) {
        std::vector<double> v(n);
        for (std::size_t k = 0; k < n; ++k) {
            v[k] = static_cast<double>(k + 1) / static_cast<double>(n + 2);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double x0 = static_cast<double>(m_engine());
            const double x1 = static_cast<double>(m_engine());
            const double u = (x0 + x1 * 4294967296.0) / (4294967296.0 * 4294967296.0);
            std::size_t j = static_cast<std::size_t>(u * static_cast<double>(n));
            j = j > n - 1 ? n - 1 : j;
            std::swap(v[i], v[j]);
        }
        return v;
    }

private:
    std::mt19937 m_engine;
};

// The inverse of the triangular distribution (a, b, c) at p, from its definition.
inline double triangularQuantile(double a, double b, double c, double p) {
    return p <= (b - a) / (c - a) ? a + std::sqrt((c - a) * (b - a) * p) : c - std::sqrt((1 - p) * (c - a) * (c - b));
}

}  // namespace KestravaTest
