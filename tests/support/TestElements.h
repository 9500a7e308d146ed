/*
 * Overrides the operations of analysis, context, cash-flow and account elements with empty bodies,
 * so a tree assembled through appendNew gets no computed values from them. Only the account adds
 * state, a log of its lock calls.
 */
#pragma once

// Minimal element classes for testing the tree, lookup and broadcast machinery
// without the model's own classes.

#include <string>
#include <vector>

#include "LibDecisionAnalysis/DecisionAnalysis.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"
#include "LibFramework/AccountElement.h"
#include "LibFramework/Cashflow/CashflowElement.h"
#include "LibFramework/ContextElement.h"

namespace KestravaTest {

using namespace Kestrava;

class TTestAnalysis : public TDecisionAnalysis {
public:
    using TDecisionAnalysis::TDecisionAnalysis;
    void run() override {}
};

class TTestContext : public TContextElement {
public:
    using TContextElement::TContextElement;
    void reset() override {}
    void update() override {}
};

// Adds nothing but a distinct type: a dynamic_cast to TTestContext accepts it, an exact type
// comparison does not.
class TDerivedTestContext : public TTestContext {
public:
    using TTestContext::TTestContext;
};

class TTestCashflow : public TCashflowElement {
public:
    using TCashflowElement::TCashflowElement;
    void reset() override {}
    void calculate() override {}
    void multiplyBy(const TMathVector&) override {}
};

// Records every lock broadcast that reaches it.
class TTestAccount : public TAccountElement {
public:
    using TAccountElement::TAccountElement;
    void reset() override {}
    void calculate() override {}
    void multiplyBy(const TMathVector&) override {}
    void lockInputs(TInputLevel level, bool locked) override {
        // Logged before the base class acts, so the entry stands even if that call throws.
        locks.push_back({level, locked});
        TAccountElement::lockInputs(level, locked);
    }
    // In call order, repeats included; reset() does not empty it.
    std::vector<std::pair<TInputLevel, bool>> locks;
};

// T needs a nodeId member even when id is empty, because the branch below is compiled regardless.
template <class T>
T* appendNew(TXmlNode* parent, TXmlDocument* document, const std::string& name, const std::string& id = "") {
    auto* node = new T(document, name);
    parent->appendChild(node);
    // The id is set after linking, so appendChild sees the node without it.
    if (!id.empty()) {
        node->nodeId.setValue(id);
    }
    return node;
}

}  // namespace KestravaTest
