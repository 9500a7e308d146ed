#pragma once

// Trees for the reports and indicators: one cash flow under the portfolio, holding a
// report container and an indicator container, in a document whose time-frame
// vectors (periods, weights, discount factors, money-unit factors) are set directly.

#include <limits>
#include <string>
#include <vector>

#include "LibFramework/IndicatorElement.h"
#include "LibFramework/ReportElement.h"
#include "ModelTree.h"

namespace KestravaTest {

using namespace Kestrava;

const double NaN = std::numeric_limits<double>::quiet_NaN();

// Containers that only hold their leaves.
class TTestIndicatorContainer : public TIndicatorElement {
public:
    using TIndicatorElement::TIndicatorElement;
    void createChildren() override {}
    void reset() override {}
    void calculate(double) override {}
};

class TTestReportContainer : public TReportElement {
public:
    using TReportElement::TReportElement;
    void createChildren() override {}
    void reset() override {}
    void calculate(double) override {}
};

// document > analysis > (context, portfolio > (..., cash flow "X" > (accounts, context,
// reports container, indicators container)))
struct TReportTree : TAnalysisTree {
    TGenericCashflow* cashflow = nullptr;
    TTestReportContainer* reports = nullptr;
    TTestIndicatorContainer* indicators = nullptr;

    // `years` yearly periods from 1 January of firstYear, every weight, discount factor
    // and money-unit factor 1; the cash flow reset, so that every series holds zeros.
    explicit TReportTree(int years = 3, int firstYear = 2021) {
        setYearlyTimeline(firstYear, years);
        setFrame(std::vector<double>(years, 1.0), std::vector<double>(years, 1.0), std::vector<double>(years, 1.0));
        cashflow = appendCashflow(portfolio, "projectCashflow", "X");
        reports = appendNew<TTestReportContainer>(cashflow, &document, "deterministicAnalysisReport");
        indicators = appendNew<TTestIndicatorContainer>(cashflow, &document, "deterministicAnalysisIndicator");
        cashflow->reset();
    }

    void setFrame(const std::vector<double>& weights, const std::vector<double>& discountFactors,
                  const std::vector<double>& moneyFactors) {
        document.setEvaluationWeights(TMathVector(weights));
        document.setDiscountFactors(TMathVector(discountFactors));
        document.setMonetaryUnitFactor(TMathVector(moneyFactors));
    }

    template <class T>
    T* addIndicator(const std::string& tag) {
        return appendNew<T>(indicators, &document, tag);
    }
    template <class T>
    T* addReport(const std::string& tag) {
        return appendNew<T>(reports, &document, tag);
    }
};

// Relative comparison of two doubles.
inline ::testing::AssertionResult near(double expected, double actual, double tolerance = 1e-12) {
    const double scale = std::max(std::fabs(expected), 1.0);
    if (std::fabs(expected - actual) <= tolerance * scale) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << ", expected " << expected;
}

}  // namespace KestravaTest
