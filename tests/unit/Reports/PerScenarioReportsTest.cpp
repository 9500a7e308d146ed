// The per-scenario reports (one row of 26 series per scenario: a key and the 25 totals of the
// cash flow) of the Monte Carlo analysis, and the writer that prints any report of that
// layout.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LibDecisionAnalysis/XmlExportDecisionAnalysis.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/CashflowProbabilisticReport.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/ProbabilisticAnalysisReport.h"
#include "ReportTree.h"
#include "ScenarioLayout.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const char* const LOCKED = "Cannot modify a locked property.";

// The cash-flow series behind the layout's lines 1 .. 22, in layout order.
TMathVectorProperty TGenericCashflow::*const LINE_SERIES[] = {
    &TGenericCashflow::marketedOilVolumeBbl,
    &TGenericCashflow::marketedGasVolumeM3,
    &TGenericCashflow::volumetricMarketedTotalVolumeBoe,
    &TGenericCashflow::economicMarketedTotalVolumeBoe,
    &TGenericCashflow::producedOilVolumeBbl,
    &TGenericCashflow::producedGasVolumeM3,
    &TGenericCashflow::volumetricProducedTotalVolumeBoe,
    &TGenericCashflow::energeticProducedTotalVolumeBoe,
    &TGenericCashflow::directRevenue,
    &TGenericCashflow::indirectRevenue,
    &TGenericCashflow::investmentSignatureBonus,
    &TGenericCashflow::investmentExplorationPhase,
    &TGenericCashflow::investmentProductionPhase,
    &TGenericCashflow::investmentAbandonmentPhase,
    &TGenericCashflow::residualValue,
    &TGenericCashflow::operationalCost,
    &TGenericCashflow::otherExpenses,
    &TGenericCashflow::petroleumTaxPayment,
    &TGenericCashflow::incomeTaxPayment,
    &TGenericCashflow::creditTaxRecovery,
    &TGenericCashflow::totalRevenue,
    &TGenericCashflow::totalExpense,
};
constexpr std::size_t VOLUME_LINES = 8;

// A cash flow with its probabilistic container (built by createChildren) in a frame of
// three yearly periods: weights 1, 0.5, 1; discount factors 1, 0.8, 0.5; money in thousands.
struct TScenarioTree : TReportTree {
    TScenarioTree() {
        setFrame({1.0, 0.5, 1.0}, {1.0, 0.8, 0.5}, {1000.0, 1000.0, 1000.0});
        container = appendNew<TProbabilisticAnalysisReport>(cashflow, &document, "probabilisticAnalysisReport");
        container->createChildren();
        nominal = container->getChild<TNominalCashflowProbabilisticReport>();
        discounted = container->getChild<TDiscountedCashflowProbabilisticReport>();
        container->reset();
    }
    TProbabilisticAnalysisReport* container;
    TNominalCashflowProbabilisticReport* nominal;
    TDiscountedCashflowProbabilisticReport* discounted;
};

std::vector<std::string> namesOf(const TScenarioCashflowReport& report) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < TScenarioCashflowReport::SERIES_COUNT; ++i) {
        names.push_back(report.getSeries(i).getName());
    }
    return names;
}

// An exporter that writes one report under a root element.
class TReportExporter : public TXmlExportDecisionAnalysis {
public:
    TReportExporter(TDecisionDocument* pDocument, const TScenarioCashflowReport& report)
        : TXmlExportDecisionAnalysis(pDocument), m_report(report) {}
    void exportRoot() override { exportCashflowReport(appendElement(&m_rapidXmlDocument, "root"), m_report); }

private:
    const TScenarioCashflowReport& m_report;
};

std::string exported(TDecisionDocument& document, const TScenarioCashflowReport& report) {
    auto pExporter = std::make_unique<TReportExporter>(&document, report);
    std::string text;
    pExporter->exportDocument(text);
    return text;
}

const std::string DECLARATION = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

}  // namespace

TEST(PerScenarioReports, ContainerHoldsTheNominalThenTheDiscountedReport) {
    EXPECT_STREQ(getDefaultTag<TProbabilisticAnalysisReport>(), "probabilisticAnalysisReport");
    TScenarioTree t;
    const TXmlNode* first = t.container->getFirstChild();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getNextSibling(), nullptr);
    EXPECT_EQ(first, t.nominal);
    EXPECT_EQ(first->getName(), "nominalCashflowProbabilisticReport");
    EXPECT_EQ(first->getNextSibling(), t.discounted);
    EXPECT_EQ(first->getNextSibling()->getName(), "discountedCashflowProbabilisticReport");
    EXPECT_EQ(first->getNextSibling()->getNextSibling(), nullptr);
}

TEST(PerScenarioReports, TheContainerIsNeverCalculated) {
    TScenarioTree t;
    expectError(exceptionOf([&] { t.container->calculate(0.0); }), "internal system logic error",
                "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticReport\\ProbabilisticAnalysisReport", 53, "");
}

TEST(PerScenarioReports, ContainerResetNeedsBothReports) {
    TScenarioTree t;
    auto* lonely = appendNew<TProbabilisticAnalysisReport>(t.cashflow, &t.document, "probabilisticAnalysisReport");
    expectError(exceptionOf([&] { lonely->reset(); }),
                "null pointer result for object search : class Kestrava::TNominalCashflowProbabilisticReport",
                "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
}

// The two reports share 25 names; the twenty-fourth series is the net line of their kind.
TEST(PerScenarioReports, LayoutNamesInDeclaredOrder) {
    TScenarioTree t;
    EXPECT_EQ(namesOf(*t.nominal), scenarioLayoutNames("probabilisticScenarioNumber", "netCashflow"));
    EXPECT_EQ(namesOf(*t.discounted), scenarioLayoutNames("probabilisticScenarioNumber", "netPresentValue"));
    EXPECT_EQ(&t.nominal->probabilisticScenarioNumber, &t.nominal->getSeries(TScenarioCashflowReport::KEY_SERIES));
    EXPECT_EQ(&t.nominal->netCashflow, &t.nominal->getSeries(TScenarioCashflowReport::NET_SERIES));
    EXPECT_EQ(&t.discounted->netPresentValue, &t.discounted->getSeries(TScenarioCashflowReport::NET_SERIES));
    EXPECT_EQ(t.nominal->getKind(), TScenarioCashflowReport::TKind::NOMINAL);
    EXPECT_EQ(t.discounted->getKind(), TScenarioCashflowReport::TKind::DISCOUNTED);
    EXPECT_THROW(t.nominal->getSeries(TScenarioCashflowReport::SERIES_COUNT), std::out_of_range);
}

// Reset empties every series (input, value, saved input) and unlocks it; nothing else runs.
TEST(PerScenarioReports, ResetEmptiesAndUnlocksEverySeries) {
    TScenarioTree t;
    t.nominal->calculate(0.0);
    t.nominal->directRevenue.setInput(TMathVector{1.0});
    t.nominal->directRevenue.saveInputData();
    t.nominal->governmentTake.setLocked(true);
    t.container->reset();
    for (const TScenarioCashflowReport* report :
         {static_cast<TScenarioCashflowReport*>(t.nominal), static_cast<TScenarioCashflowReport*>(t.discounted)}) {
        for (std::size_t i = 0; i < TScenarioCashflowReport::SERIES_COUNT; ++i) {
            SCOPED_TRACE(report->getSeries(i).getName());
            EXPECT_TRUE(report->getSeries(i).getValue().empty());
            EXPECT_TRUE(report->getSeries(i).getInput().empty());
            EXPECT_TRUE(report->getSeries(i).getSavedInput().empty());
            EXPECT_FALSE(report->getSeries(i).isLocked());
        }
    }
}

// Scenario i (the driver passes i = 0, 1, 2) is numbered i + 1 whatever the totals; one call
// appends one entry to every series of its own report only.
TEST(PerScenarioReports, ScenariosAreNumberedFromOne) {
    TScenarioTree t;
    for (int i = 0; i < 3; ++i) {
        t.nominal->calculate(i);
        t.discounted->calculate(i);
    }
    t.nominal->calculate(41.0);
    EXPECT_EQ(t.nominal->probabilisticScenarioNumber.getValue(), (TMathVector{1.0, 2.0, 3.0, 42.0}));
    EXPECT_EQ(t.discounted->probabilisticScenarioNumber.getValue(), (TMathVector{1.0, 2.0, 3.0}));
    for (std::size_t i = 0; i < TScenarioCashflowReport::SERIES_COUNT; ++i) {
        EXPECT_EQ(t.nominal->getSeries(i).size(), 4u);
        EXPECT_EQ(t.discounted->getSeries(i).size(), 3u);
    }
}

// Line i (1 .. 22) is the total of its own series. With series i holding (i) * 1e6 in each
// period and weights 1, 0.5, 1:
//   nominal    i * (1 + 0.5 + 1)            = 2.5 i   (volumes, millions)
//                                           = 2500 i  (money, thousands)
//   discounted i * (1 + 0.5 x 0.8 + 1 x 0.5) = 1.9 i  (volumes), 1900 i (money)
TEST(PerScenarioReports, EachLineIsTheTotalOfItsSeries) {
    TScenarioTree t;
    for (std::size_t i = 0; i < std::size(LINE_SERIES); ++i) {
        setSeries(t.cashflow->*LINE_SERIES[i], std::vector<double>(3, (i + 1) * 1e6));
    }
    t.nominal->calculate(0.0);
    t.discounted->calculate(0.0);
    for (std::size_t i = 0; i < std::size(LINE_SERIES); ++i) {
        const TScenarioCashflowReport& nominal = *t.nominal;
        SCOPED_TRACE(nominal.getSeries(i + 1).getName());
        EXPECT_EQ(nominal.getSeries(i + 1).getName(), (t.cashflow->*LINE_SERIES[i]).getName());
        const double unit = static_cast<double>(i + 1) * (i < VOLUME_LINES ? 1.0 : 1000.0);
        ASSERT_EQ(nominal.getSeries(i + 1).size(), 1u);
        ASSERT_EQ(t.discounted->getSeries(i + 1).size(), 1u);
        EXPECT_TRUE(near(2.5 * unit, nominal.getSeries(i + 1).getValue()[0]));
        EXPECT_TRUE(near(1.9 * unit, t.discounted->getSeries(i + 1).getValue()[0]));
    }
}

// The result lines. netCashflow -4e6, 1e6, 6e6 in thousands, weighted: -4000, 500, 6000;
// discounted: -4000, 400, 3000.
//   nominal:    net 2500, running sums -4000, -3500, 2500: exposition -4000
//   discounted: NPV -600, running sums -4000, -3600, -600: exposition -4000
// Government take with totalRevenue 3e6 each period, petroleum tax 1e6 each period and
// income tax 2e6 in the last:
//   nominal    (1000 + 500 + 1000 + 2000) / (3000 + 1500 + 3000) = 4500 / 7500 = 0.6
//   discounted (1000 + 400 + 1500) / (3000 + 1200 + 1500)        = 2900 / 5700
TEST(PerScenarioReports, NetLineExpositionAndGovernmentTake) {
    TScenarioTree t;
    setSeries(t.cashflow->netCashflow, {-4e6, 1e6, 6e6});
    setSeries(t.cashflow->totalRevenue, {3e6, 3e6, 3e6});
    setSeries(t.cashflow->petroleumTaxPayment, {1e6, 1e6, 1e6});
    setSeries(t.cashflow->incomeTaxPayment, {0.0, 0.0, 2e6});
    t.nominal->calculate(0.0);
    t.discounted->calculate(0.0);
    EXPECT_TRUE(near(2500.0, t.nominal->netCashflow.getValue().at(0)));
    EXPECT_TRUE(near(-4000.0, t.nominal->financialExposition.getValue().at(0)));
    EXPECT_TRUE(near(0.6, t.nominal->governmentTake.getValue().at(0)));
    EXPECT_TRUE(near(-600.0, t.discounted->netPresentValue.getValue().at(0)));
    EXPECT_TRUE(near(-4000.0, t.discounted->financialExposition.getValue().at(0)));
    EXPECT_TRUE(near(2900.0 / 5700.0, t.discounted->governmentTake.getValue().at(0)));
}

// A row reads the cash flow as it stands: later scenarios append their own totals, and a
// cash flow without production gives 0 in every volume line.
TEST(PerScenarioReports, EachRowReadsTheCashflowAsItStands) {
    TScenarioTree t;
    setSeries(t.cashflow->directRevenue, {1e6, 0.0, 0.0});
    t.nominal->calculate(0.0);
    setSeries(t.cashflow->directRevenue, {2e6, 0.0, 0.0});
    t.nominal->calculate(1.0);
    EXPECT_EQ(t.nominal->directRevenue.getValue(), (TMathVector{1000.0, 2000.0}));
    for (std::size_t i = 1; i <= VOLUME_LINES; ++i) {
        EXPECT_EQ(t.nominal->getSeries(i).getValue(), (TMathVector{0.0, 0.0}));
    }
}

// Without a cash flow above the container, the core of the report's kind refuses to start and
// nothing is appended; a locked series stops the row there.
TEST(PerScenarioReports, ErrorsOfARow) {
    TScenarioTree t;
    auto* loose = appendNew<TProbabilisticAnalysisReport>(t.analysis, &t.document, "probabilisticAnalysisReport");
    loose->createChildren();
    loose->reset();
    expectError(exceptionOf([&] { loose->getChild<TNominalCashflowProbabilisticReport>()->calculate(0.0); }),
                "pointer with null memory address",
                "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticNominalCashflowIndicator", 24,
                "pGenericCashflow == nullptr");
    expectError(exceptionOf([&] { loose->getChild<TDiscountedCashflowProbabilisticReport>()->calculate(0.0); }),
                "pointer with null memory address",
                "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticDiscountedCashflowIndicator", 24,
                "pGenericCashflow == nullptr");
    EXPECT_TRUE(loose->getChild<TNominalCashflowProbabilisticReport>()->probabilisticScenarioNumber.getValue().empty());

    t.nominal->directRevenue.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] { t.nominal->calculate(0.0); }), LOCKED);
    EXPECT_EQ(t.nominal->indirectRevenue.size(), 0u);
    EXPECT_EQ(t.nominal->energeticProducedTotalVolumeBoe.size(), 1u);
}

// The writer takes the series by their place in the layout: with series i holding (i, 0),
// the written elements show the order key; produced 5-8; marketed 1-4; 9-22; net 23;
// governmentTake 25; financialExposition 24. Zeros are written, no date attribute.
TEST(PerScenarioReports, WriterOrderAndEntries) {
    TScenarioTree t;
    TScenarioCashflowReport& report = *t.discounted;
    for (std::size_t i = 0; i < TScenarioCashflowReport::SERIES_COUNT; ++i) {
        const_cast<TMathVectorProperty&>(report.getSeries(i)).setValue(TMathVector{static_cast<double>(i), 0.0});
    }
    const std::vector<std::string> names = scenarioLayoutNames("probabilisticScenarioNumber", "netPresentValue");
    std::string expected = DECLARATION + "<root><discountedCashflowProbabilisticReport>";
    for (const int i : SCENARIO_WRITTEN_ORDER) {
        expected +=
            "<" + names[i] + "><data value=\"" + std::to_string(i) + "\"/><data value=\"0\"/></" + names[i] + ">";
    }
    expected += "</discountedCashflowProbabilisticReport></root>";
    EXPECT_EQ(exported(t.document, report), expected);
}

// An empty report writes 26 empty elements; numbers have 17 significant digits, nan its sign.
TEST(PerScenarioReports, WriterOfEmptySeriesAndNumberTexts) {
    TScenarioTree t;
    const std::string text = exported(t.document, *t.nominal);
    const std::string head =
        DECLARATION + "<root><nominalCashflowProbabilisticReport><probabilisticScenarioNumber/><producedOilVolumeBbl/>";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("<totalExpense/><netCashflow/><governmentTake/><financialExposition/>"
                        "</nominalCashflowProbabilisticReport>"),
              std::string::npos);

    t.nominal->governmentTake.setValue(TMathVector{0.1, -NaN, std::numeric_limits<double>::infinity()});
    const std::string numbers = exported(t.document, *t.nominal);
    EXPECT_NE(numbers.find("<governmentTake><data value=\"0.10000000000000001\"/><data value=\"-nan\"/>"
                           "<data value=\"inf\"/></governmentTake>"),
              std::string::npos);
}

TEST(PerScenarioReports, WriterNeedsAParentInItsDocument) {
    TScenarioTree t;
    TReportExporter exporter(&t.document, *t.nominal);
    expectError(exceptionOf([&] { exporter.exportCashflowReport(nullptr, *t.nominal); }),
                "pointer with null memory address", "SourceCode\\LibDecisionAnalysis\\XmlExportDecisionAnalysis", 91,
                "pRapidXMLNode == nullptr");
}
