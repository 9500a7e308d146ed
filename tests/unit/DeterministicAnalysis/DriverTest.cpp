// The deterministic driver's report and indicator steps: the containers of every cash-flow
// element, the calculation option, the reserve-analysis locks, and the exactness that the
// unit-cost indicators rely on: a reset and a calculation reproduce every series bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DeterministicInput.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/BrentProductionUnitaryCostIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/DeterministicAnalysisIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/NominalCashflowIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/OilProductionUnitaryCostIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/PaybackIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/ProfitabilityIndicator.h"
#include "LibDeterministicAnalysis/DeterministicReport/DeterministicAnalysisReport.h"
#include "LibFramework/AccountElement.h"
#include "LibFramework/Cashflow/StopException.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// Every cash-flow element below the analysis, depth first, parents first.
std::vector<TGenericCashflow*> cashflowsOf(const TXmlNode& node) {
    std::vector<TGenericCashflow*> found;
    for (TXmlNode* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        if (auto* cashflow = dynamic_cast<TGenericCashflow*>(child)) {
            found.push_back(cashflow);
            const auto below = cashflowsOf(*cashflow);
            found.insert(found.end(), below.begin(), below.end());
        }
    }
    return found;
}

// The bytes of every series of every cash flow and account of the tree, each tagged with
// its owner and name, in tree order.
struct TSnapshot {
    std::vector<std::string> names;
    std::vector<std::vector<double>> values;
};

void collect(const TXmlNode& node, const std::string& path, TSnapshot& snapshot) {
    for (TXmlNode* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        const std::vector<TMathVectorProperty*>* series = nullptr;
        std::string owner = path + "/" + child->getName();
        if (auto* cashflow = dynamic_cast<TGenericCashflow*>(child)) {
            series = &cashflow->getSeriesList();
            owner += "[" + cashflow->nodeId.getValue() + "]";
        } else if (auto* account = dynamic_cast<TAccountElement*>(child)) {
            series = &account->getSeriesList();
        }
        if (series != nullptr) {
            for (const TMathVectorProperty* s : *series) {
                snapshot.names.push_back(owner + "." + s->getName());
                snapshot.values.emplace_back(s->getValue().begin(), s->getValue().end());
            }
        }
        collect(*child, owner, snapshot);
    }
}

TSnapshot snapshotOf(const TImported& imported) {
    TSnapshot snapshot;
    collect(*imported.analysis(), "", snapshot);
    return snapshot;
}

// Equal bit for bit (a not-a-number equals a not-a-number of the same bits).
void expectIdentical(const TSnapshot& expected, const TSnapshot& actual) {
    ASSERT_EQ(expected.names, actual.names);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < expected.values.size(); ++i) {
        const auto& a = expected.values[i];
        const auto& b = actual.values[i];
        if (a.size() != b.size() || (!a.empty() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) != 0)) {
            if (++differing <= 5) {
                ADD_FAILURE() << expected.names[i] << " differs";
            }
        }
    }
    EXPECT_EQ(differing, 0u);
}

// The report elements of the answer, in order: everything the reports hold, as written.
std::vector<std::string> reportTexts(TImported& imported) {
    imported.document.m_version = "1.0.9147.3678";
    std::string answer;
    imported.document.exportToXml(answer);
    std::vector<std::string> texts;
    const std::string open = "<deterministicAnalysisReport>", close = "</deterministicAnalysisReport>";
    for (std::size_t at = answer.find(open); at != std::string::npos; at = answer.find(open, at + 1)) {
        texts.push_back(answer.substr(at, answer.find(close, at) - at));
    }
    return texts;
}

std::string withOption(const std::string& input, int option) {
    const std::string zero = "<calculationOptionEnumValue value=\"0\"/>";
    const std::string wanted = "<calculationOptionEnumValue value=\"" + std::to_string(option) + "\"/>";
    if (input.find(zero) != std::string::npos) {
        return applyEdits(input, {{zero, wanted}});
    }
    return applyEdits(input, {{"<reserveAnalysisEnumValue", wanted + "<reserveAnalysisEnumValue"}});
}

// The base input with a fixed opex of 2 000 000 from 2022, so that its field reaches its
// economic limit in 2021, and the given reserve-analysis and partnership options.
std::string baseInput(bool reserve, int partnership) {
    return applyEdits(readFixture("deterministic-base.xml"),
                      {{"<reserveAnalysisEnumValue value=\"0\"/>",
                        std::string("<reserveAnalysisEnumValue value=\"") + (reserve ? "1" : "0") + "\"/>"},
                       {"<partnershipAnalysisEnumValue value=\"0\"/>",
                        "<partnershipAnalysisEnumValue value=\"" + std::to_string(partnership) + "\"/>"},
                       {"<data date=\"2022-01-01\" value=\"100\"/><data date=\"2023-01-01\" value=\"100\"/>",
                        "<data date=\"2022-01-01\" value=\"2000000\"/><data date=\"2023-01-01\" value=\"2000000\"/>"}});
}

struct TNamedInput {
    const char* name;
    std::string text;
    bool reserveAnalysis;
};

std::vector<TNamedInput> allInputs() {
    return {{"answer-small", readFixture("answer-small.xml"), false},
            {"base", baseInput(false, 0), false},
            {"base, partnership 1", baseInput(false, 1), false},
            {"base, partnership 2", baseInput(false, 2), false},
            {"base, reserve analysis", baseInput(true, 0), true},
            {"base, reserve analysis, partnership 1", baseInput(true, 1), true},
            {"concession example", readExample("concession-portfolio.xml"), false},
            {"onerous-assignment example", readExample("onerous-assignment-portfolio.xml"), false},
            {"production-sharing example", readExample("production-sharing-portfolio.xml"), false}};
}

}  // namespace

TEST(DeterministicDriver, EveryCashflowElementGetsOneReportAndOneIndicatorContainerLast) {
    TImported imported(readFixture("answer-small.xml"));
    imported.run();
    const std::vector<TGenericCashflow*> cashflows = cashflowsOf(*imported.analysis());
    std::vector<std::string> ids;
    std::vector<const TXmlNode*> containers;
    for (const TGenericCashflow* cashflow : cashflows) {
        ids.push_back(cashflow->nodeId.getValue());
        const TXmlNode* last = cashflow->getFirstChild();
        const TXmlNode* beforeLast = nullptr;
        while (last->getNextSibling() != nullptr) {
            beforeLast = last;
            last = last->getNextSibling();
        }
        EXPECT_TRUE(typeid(*beforeLast) == typeid(TDeterministicAnalysisReport)) << cashflow->nodeId.getValue();
        EXPECT_TRUE(typeid(*last) == typeid(TDeterministicAnalysisIndicator)) << cashflow->nodeId.getValue();
        EXPECT_EQ(beforeLast->getName(), "deterministicAnalysisReport");
        EXPECT_EQ(last->getName(), "deterministicAnalysisIndicator");
        containers.push_back(beforeLast);
        containers.push_back(last);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"PF", "B1", "F1", "P1", "PG"}));
    // A second run keeps the containers and their children and adds none.
    const TXmlNode* firstReport = containers[0]->getFirstChild();
    imported.run();
    std::vector<const TXmlNode*> again;
    for (const TGenericCashflow* cashflow : cashflows) {
        std::size_t reports = 0, indicators = 0;
        for (TXmlNode* child = cashflow->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
            reports += typeid(*child) == typeid(TDeterministicAnalysisReport);
            indicators += typeid(*child) == typeid(TDeterministicAnalysisIndicator);
        }
        EXPECT_EQ(reports, 1u);
        EXPECT_EQ(indicators, 1u);
        again.push_back(cashflow->getChild<TDeterministicAnalysisReport>());
        again.push_back(cashflow->getChild<TDeterministicAnalysisIndicator>());
    }
    EXPECT_EQ(again, containers);
    EXPECT_EQ(containers[0]->getFirstChild(), firstReport);
    std::size_t count = 0;
    for (TXmlNode* child = containers[1]->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        ++count;
    }
    EXPECT_EQ(count, 6u);
}

TEST(DeterministicDriver, CalculationOptionDecidesTheProfitabilityPaybackAndUnitCostPasses) {
    for (const int option : {0, 1}) {
        SCOPED_TRACE(option);
        TImported imported(withOption(readFixture("answer-small.xml"), option));
        imported.run();
        for (TGenericCashflow* cashflow : cashflowsOf(*imported.analysis())) {
            SCOPED_TRACE(cashflow->nodeId.getValue());
            const auto* container = cashflow->getChild<TDeterministicAnalysisIndicator>();
            EXPECT_GT(container->getChild<TNominalCashflowIndicator>()->netCashflow.getValue(), 1e6);
            const double later[] = {
                container->getChild<TProfitabilityIndicator>()->internalRateReturn.getValue(),
                container->getChild<TPaybackIndicator>()->productionBreakevenRatio.getValue(),
                container->getChild<TBrentProductionUnitaryCostIndicator>()->constantUnitPrice.getValue(),
                container->getChild<TOilProductionUnitaryCostIndicator>()->operationalUnitCost.getValue()};
            for (const double value : later) {
                EXPECT_EQ(std::isfinite(value), option == 0) << value;
                EXPECT_EQ(std::isnan(value), option == 1) << value;
            }
        }
    }
}

TEST(DeterministicDriver, ReserveAnalysisLocksLastUntilTheUnitCostsAreDone) {
    TImported imported(baseInput(true, 0));
    imported.run();
    // The unit costs were solved on the inputs cut at the field's economic limit: the
    // project's production stops after 2021.
    TGenericCashflow* project = imported.find("P1");
    EXPECT_EQ(project->producedOilVolumeBbl.getValue()[2], 0.0);
    EXPECT_TRUE(std::isfinite(project->getChild<TDeterministicAnalysisIndicator>()
                                  ->getChild<TBrentProductionUnitaryCostIndicator>()
                                  ->constantUnitPrice.getValue()));
    // Nothing stays locked after the run.
    const auto* oil = project->getChild<TRevenueAccount>()->getChild<TOilRevenueItem>();
    EXPECT_FALSE(oil->producedOilRate.isLocked());
}

// The unit-cost passes recalculate the analysis many times; afterwards every series of the
// tree and every report is what the run without those passes leaves, bit for bit.
TEST(DeterministicDriver, UnitCostPassesLeaveTheTreeAsTheyFoundIt) {
    for (const TNamedInput& input : allInputs()) {
        SCOPED_TRACE(input.name);
        TImported without(withOption(input.text, 1));
        without.run();
        TImported with(withOption(input.text, 0));
        with.run();
        expectIdentical(snapshotOf(without), snapshotOf(with));
        EXPECT_EQ(reportTexts(without), reportTexts(with));
    }
}

// A reset followed by a calculation reproduces every series of the tree bit for bit: no
// accumulator of a regime, of the income tax or of an account survives a reset. With reserve
// analysis the run leaves the series of its second pass, on the inputs cut at each field's
// economic limit; those hold while level 0 is locked, as during the unit-cost passes, so the
// level is locked again as the second pass locks it (the fields cut at the same limits).
TEST(DeterministicDriver, ResetAndCalculationReproduceEverySeriesBitForBit) {
    for (const TNamedInput& input : allInputs()) {
        SCOPED_TRACE(input.name);
        TImported imported(input.text);
        imported.run();
        const TSnapshot first = snapshotOf(imported);
        if (input.reserveAnalysis) {
            imported.analysis()->lockInputs(RESERVE_ANALYSIS_LEVEL, true);
        }
        for (int pass = 0; pass < 2; ++pass) {
            imported.analysis()->resetAndCalculateCashflows();
            expectIdentical(first, snapshotOf(imported));
        }
        if (input.reserveAnalysis) {
            imported.analysis()->lockInputs(RESERVE_ANALYSIS_LEVEL, false);
            // Unlocked, the inputs are whole again: the production after the limit is back.
            imported.analysis()->resetAndCalculateCashflows();
            EXPECT_GT(imported.find("P1")->producedOilVolumeBbl.getValue()[2], 0.0);
        }
    }
}

// A unit-cost solve leaves the analysis calculated at the input prices up to its element and
// every element after it in the walk as a whole reset leaves it, although its trials after the
// first reset and rescale only the elements before the stop: the same tree as a whole reset
// and a calculation cut short after the element give, bit for bit, for each element in turn.
TEST(DeterministicDriver, AUnitCostSolveLeavesTheTreeAsAWholeResetAndACutCalculation) {
    const std::vector<TNamedInput> inputs = {{"two-block portfolio", readFixture("two-block-portfolio.xml"), false},
                                             {"concession example", readExample("concession-portfolio.xml"), false},
                                             {"base, reserve analysis, partnership 1", baseInput(true, 1), true}};
    for (const TNamedInput& input : inputs) {
        SCOPED_TRACE(input.name);
        TImported solved(withOption(input.text, 1));
        solved.run();
        TImported cut(withOption(input.text, 1));
        cut.run();
        const std::vector<TGenericCashflow*> elements = cashflowsOf(*solved.analysis());
        const std::vector<TGenericCashflow*> cutElements = cashflowsOf(*cut.analysis());
        ASSERT_EQ(elements.size(), cutElements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            SCOPED_TRACE(elements[i]->nodeId.getValue());
            elements[i]->calculateIndicatorByType<TDeterministicAnalysisIndicator>(
                typeid(TBrentProductionUnitaryCostIndicator), 0.0);
            cut.analysis()->reset();
            cutElements[i]->m_bStopAfterCalculation = true;
            try {
                cut.analysis()->calculate();
            } catch (const TStopException&) {
            }
            cutElements[i]->m_bStopAfterCalculation = false;
            expectIdentical(snapshotOf(cut), snapshotOf(solved));
        }
    }
}
