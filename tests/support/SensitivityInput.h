#pragma once

// Sensitivity inputs for calculation tests: tests/fixtures/sensitivity-base.xml, edited by text
// replacement, imported into a sensitivity document and run whole or sweep by sweep.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeterministicInput.h"
#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibSensitivityAnalysis/SensitivityAnalysis.h"
#include "LibSensitivityAnalysis/SensitivityContext.h"
#include "LibSensitivityAnalysis/SensitivityDocument.h"
#include "LibSensitivityAnalysis/SensitivityReport/SensitivityAnalysisReport.h"
#include "LibSensitivityAnalysis/SensitivitySettings.h"

namespace KestravaTest {

using namespace Kestrava;

// The base sensitivity input with the edits applied.
inline std::string sensitivityInput(const std::vector<TEdit>& edits = {}) {
    return applyEdits(readFixture("sensitivity-base.xml"), edits);
}

inline std::vector<std::string> childNamesOf(const TXmlNode& node) {
    std::vector<std::string> names;
    for (const TXmlNode* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        names.push_back(child->getName());
    }
    return names;
}

// An imported sensitivity analysis.
struct TSweptAnalysis {
    explicit TSweptAnalysis(const std::string& text) {
        document.m_version = "1.0.9147.3678";
        document.importFromXml(text);
    }

    TSensitivityAnalysis* analysis() const {
        return static_cast<TSensitivityAnalysis*>(document.getDecisionAnalysis());
    }
    TSensitivityContext* context() const { return analysis()->getChild<TSensitivityContext>(); }
    TSensitivityCashflow* settings() const {
        return context()->getChild<TSensitivitySettings>()->getChild<TSensitivityCashflow>();
    }
    TGenericCashflow* find(const std::string& id) const {
        auto* pElement = dynamic_cast<TGenericCashflow*>(analysis()->findCashflowElementById(id));
        EXPECT_NE(pElement, nullptr) << id;
        return pElement;
    }
    template <class TReport>
    const TReport& report(const std::string& id) const {
        return *find(id)->getChild<TSensitivityAnalysisReport>()->getChild<TReport>();
    }

    void run() const { analysis()->run(); }
    // What the run does before its first sweep: the deterministic run, the pointers, and an
    // emptied report container under every cash-flow element.
    void prepareSweeps() const {
        analysis()->TDeterministicAnalysis::run();
        analysis()->prepareSweeps();
    }

    TSensitivityDocument document{"sensitivityDocument"};
};

}  // namespace KestravaTest
