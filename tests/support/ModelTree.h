#pragma once

// Trees of the cash-flow model for tests: a deterministic document whose timeline is
// set directly, with the analysis, its context and the portfolio.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ErrorCapture.h"
#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibDecisionAnalysis/GenericCashflow/GenericContext.h"
#include "LibDeterministicAnalysis/DeterministicAnalysis.h"
#include "LibDeterministicAnalysis/DeterministicContext.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioContext.h"
#include "TestElements.h"

namespace KestravaTest {

using namespace Kestrava;

inline TDate day(int year, int month, int dayOfMonth) {
    return TDate(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                 static_cast<unsigned short>(dayOfMonth));
}

// Input and value of an unlocked series.
inline void setSeries(TMathVectorProperty& series, const std::vector<double>& values) {
    series.setInput(TMathVector(values));
    series.setValue(TMathVector(values));
}

inline std::vector<double> valuesOf(const TMathVectorProperty& series) {
    return std::vector<double>(series.getValue().begin(), series.getValue().end());
}

// Entry by entry: v * factor; a + b.
inline std::vector<double> times(const std::vector<double>& v, double factor) {
    std::vector<double> r = v;
    for (double& x : r) {
        x *= factor;
    }
    return r;
}
inline std::vector<double> plus(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r = a;
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i] += b[i];
    }
    return r;
}

// Relative comparison of two series, entry by entry.
inline ::testing::AssertionResult nearSeries(const std::vector<double>& expected, const TMathVector& actual,
                                             double tolerance = 1e-12) {
    if (expected.size() != actual.size()) {
        return ::testing::AssertionFailure() << "length " << actual.size() << ", expected " << expected.size();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double scale = std::max(std::fabs(expected[i]), 1.0);
        if (!(std::fabs(expected[i] - actual[i]) <= tolerance * scale)) {
            return ::testing::AssertionFailure() << "entry " << i << ": " << actual[i] << ", expected " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// document > deterministicAnalysis > (deterministicContext, portfolioCashflow > (six accounts, portfolioContext))
struct TAnalysisTree {
    TDeterministicDocument document{"deterministicDocument"};
    TDeterministicAnalysis* analysis = appendNew<TDeterministicAnalysis>(&document, &document, "deterministicAnalysis");
    TDeterministicContext* context = appendNew<TDeterministicContext>(analysis, &document, "deterministicContext");
    TPortfolioCashflow* portfolio = appendNew<TPortfolioCashflow>(analysis, &document, "portfolioCashflow", "P");
    TPortfolioContext* portfolioContext = portfolio->getChild<TPortfolioContext>();

    // The time-model inputs of the context.
    void setTimeFrame(int horizonYears, int periodMonths, int firstYear, const TDate& evaluation) {
        context->timeHorizonLength.assignInput(horizonYears);
        context->timePeriodLength.assignInput(periodMonths);
        context->initialCashflowYear.assignInput(firstYear);
        context->evaluationDate.assignInput(evaluation);
    }

    // Yearly periods from 1 January of firstYear, written straight into the document
    // (labels and periods), as the import and the first update would leave them.
    void setYearlyTimeline(int firstYear, int years) {
        std::vector<std::string> labels;
        std::vector<TDatePeriod> periods;
        for (int i = 0; i < years; ++i) {
            labels.push_back(std::to_string(firstYear + i) + "-01-01");
            periods.emplace_back(day(firstYear + i, 1, 1), day(firstYear + i + 1, 1, 1));
        }
        document.setCashflowTimeline(labels);
        document.setCashflowPeriods(periods);
    }

    // A cash flow of the given tag under `parent`, with a generic context as its last child.
    TGenericCashflow* appendCashflow(TXmlNode* parent, const std::string& tag, const std::string& id) {
        auto* cashflow = appendNew<TGenericCashflow>(parent, &document, tag, id);
        appendNew<TGenericContext>(cashflow, &document, "genericContext");
        return cashflow;
    }

    static TGenericContext* contextOf(TGenericCashflow* cashflow) {
        for (TXmlNode* node = cashflow->getFirstChild(); node != nullptr; node = node->getNextSibling()) {
            if (auto* context = dynamic_cast<TGenericContext*>(node)) {
                return context;
            }
        }
        return nullptr;
    }
};

template <class F>
std::string runtimeErrorOf(F f) {
    try {
        f();
    } catch (const TException& e) {
        return std::string("TException: ") + e.what();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace KestravaTest
