#include <gtest/gtest.h>

#include "LibDeterministicAnalysis/DeterministicIndicator/NominalCashflowIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/PaybackIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/ProfitabilityIndicator.h"
#include "LibDeterministicAnalysis/DeterministicReport/NominalCashflowReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/OpexReport.h"
#include "ReportTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const char* const SOURCE = "SourceCode\\LibFramework\\Cashflow\\CashflowElement";

class TDerivedProfitabilityIndicator : public TProfitabilityIndicator {
public:
    using TProfitabilityIndicator::TProfitabilityIndicator;
};

}  // namespace

// The indicator of a given exact type inside the element's container is calculated; a
// derived class does not count, and a missing one is the lookup error naming the type.
TEST(IndicatorLookup, CalculatesTheIndicatorOfExactlyTheType) {
    TReportTree t;
    setSeries(t.cashflow->netCashflow, {1.0, 2.0, 3.0});
    auto* nominal = t.addIndicator<TNominalCashflowIndicator>("nominalCashflowIndicator");
    t.addIndicator<TDerivedProfitabilityIndicator>("profitabilityIndicator");
    t.cashflow->calculateIndicatorByType<TTestIndicatorContainer>(typeid(TNominalCashflowIndicator), 0.0);
    EXPECT_EQ(nominal->netCashflow.getValue(), 6.0);

    expectError(exceptionOf([&] {
                    t.cashflow->calculateIndicatorByType<TTestIndicatorContainer>(typeid(TProfitabilityIndicator), 0.0);
                }),
                "pointer with null memory address : class Kestrava::TProfitabilityIndicator", SOURCE, 347,
                "pIndicatorElement == nullptr");
    // A child of the type that is no indicator does not count either.
    EXPECT_EQ(exceptionOf([&] {
                  TCashflowElement::getIndicatorByType(*t.reports, typeid(TNominalCashflowReport));
              }).getLineNumber(),
              347);
    // Without the container: the exact-type child lookup's error.
    expectError(exceptionOf([&] {
                    t.portfolio->calculateIndicatorByType<TTestIndicatorContainer>(typeid(TPaybackIndicator), 0.0);
                }),
                "null pointer result for object search : class KestravaTest::TTestIndicatorContainer",
                "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
}

TEST(IndicatorLookup, FindsTheReportOfExactlyTheType) {
    TReportTree t;
    auto* opex = t.addReport<TOpexReport>("opexReport");
    EXPECT_EQ(TCashflowElement::getReportByType(*t.reports, typeid(TOpexReport)), opex);
    expectError(exceptionOf([&] { TCashflowElement::getReportByType(*t.reports, typeid(TNominalCashflowReport)); }),
                "pointer with null memory address : class Kestrava::TNominalCashflowReport", SOURCE, 233,
                "pReportElement == nullptr");
}
