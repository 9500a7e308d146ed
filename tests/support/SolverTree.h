#pragma once

// A tree for the break-even solver and the unit-cost indicators: an analysis whose cash
// flow computes its net cash flow from the Brent price it is calculated at, so that the
// net present value of every trial is a chosen function of the trial price.

#include <functional>
#include <string>
#include <vector>

#include "LibDecisionAnalysis/DecisionContext.h"
#include "ReportTree.h"

namespace KestravaTest {

using namespace Kestrava;

// netCashflow(0) := npv(p), p the Brent price of period 0 at the time of the calculation;
// brentMarketedTotalVolumeBoe and economicMarketedTotalVolumeBoe of period 0 := volume; the
// other series as their inputs (set with setSeries). Every price seen is recorded.
class TScriptedCashflow : public TGenericCashflow {
public:
    using TGenericCashflow::TGenericCashflow;

    void calculate() override {
        TGenericCashflow::calculate();
        const double price = getContext<TDecisionContext>()->brentOilPrice.getValue()[0];
        prices.push_back(price);
        netCashflow.getValueForUpdate()[0] = npv(price);
        brentMarketedTotalVolumeBoe.getValueForUpdate()[0] = volume;
        economicMarketedTotalVolumeBoe.getValueForUpdate()[0] = volume;
    }

    // The element's average oil price: the given one, or that of its oil items.
    TMathVector getAverageOilPrice() const override {
        return averageOilPrice.empty() ? TGenericCashflow::getAverageOilPrice() : averageOilPrice;
    }

    std::function<double(double)> npv = [](double) { return 0.0; };
    TMathVector averageOilPrice;
    double volume = 0.0;
    std::vector<double> prices;
};

// document > analysis > (context, portfolio, scripted cash flow "S" > (accounts, context,
// report container, indicator container)); `years` yearly periods from 2021 with weights,
// discount factors and money-unit factors 1; currency "USD", Brent 60 in every period.
struct TSolverTree : TAnalysisTree {
    TScriptedCashflow* cashflow = nullptr;
    TTestIndicatorContainer* indicators = nullptr;

    explicit TSolverTree(int years = 1) {
        setYearlyTimeline(2021, years);
        document.setEvaluationWeights(TMathVector(years, 1.0));
        document.setDiscountFactors(TMathVector(years, 1.0));
        document.setMonetaryUnitFactor(TMathVector(years, 1.0));
        context->currencyISOCode.assignInput("USD");
        setSeries(context->brentOilPrice, std::vector<double>(years, 60.0));
        setSeries(context->exchangeRate, std::vector<double>(years, 5.0));
        cashflow = appendNew<TScriptedCashflow>(analysis, &document, "scriptedCashflow", "S");
        appendNew<TGenericContext>(cashflow, &document, "genericContext");
        indicators = appendNew<TTestIndicatorContainer>(cashflow, &document, "deterministicAnalysisIndicator");
        analysis->reset();
    }

    // Trials at prices other than the input Brent price of period 0.
    std::vector<double> trialPrices() const {
        std::vector<double> trials;
        for (double p : cashflow->prices) {
            if (p != 60.0) {
                trials.push_back(p);
            }
        }
        return trials;
    }

    template <class T>
    T* addIndicator(const std::string& tag) {
        return appendNew<T>(indicators, &document, tag);
    }
};

}  // namespace KestravaTest
