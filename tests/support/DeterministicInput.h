#pragma once

// Deterministic inputs for calculation tests: fixtures under tests/fixtures, edited by
// text replacement, imported through the document and calculated with run.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibDeterministicAnalysis/DeterministicAnalysis.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"

namespace KestravaTest {

using namespace Kestrava;

inline std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(KESTRAVA_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string readExample(const std::string& name) {
    std::ifstream in(std::string(KESTRAVA_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using TEdit = std::pair<std::string, std::string>;

// text with each edit applied once, in order (the replaced text must occur).
inline std::string applyEdits(std::string text, const std::vector<TEdit>& edits) {
    for (const TEdit& edit : edits) {
        const std::size_t at = text.find(edit.first);
        if (at == std::string::npos) {
            ADD_FAILURE() << "not in the input: " << edit.first;
            continue;
        }
        text.replace(at, edit.first.size(), edit.second);
    }
    return text;
}

// The data entries of a yearly series from 2020 on (numbers written in the classic locale).
inline std::string yearlyData(const std::vector<double>& values) {
    std::ostringstream xml;
    xml.imbue(std::locale::classic());
    xml.precision(17);
    for (std::size_t i = 0; i < values.size(); ++i) {
        xml << "<data date=\"" << 2020 + i << "-01-01\" value=\"" << values[i] << "\"/>";
    }
    return xml.str();
}

// A yearly series element from 2020 on.
inline std::string yearlySeries(const std::string& name, const std::vector<double>& values) {
    return "<" + name + ">" + yearlyData(values) + "</" + name + ">";
}

// An imported analysis.
struct TImported {
    explicit TImported(const std::string& text) { document.importFromXml(text); }

    TDeterministicAnalysis* analysis() const {
        return static_cast<TDeterministicAnalysis*>(document.getDecisionAnalysis());
    }
    template <class T = TGenericCashflow>
    T* find(const std::string& id) const {
        auto* pElement = dynamic_cast<T*>(analysis()->findCashflowElementById(id));
        EXPECT_NE(pElement, nullptr) << id;
        return pElement;
    }
    void run() const { analysis()->run(); }

    TDeterministicDocument document{"deterministicDocument"};
};

}  // namespace KestravaTest
