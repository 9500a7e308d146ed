/*
 * Runs the discount-rate, price, production, capex and opex sweeps over the tree that the
 * deterministic run leaves. After that run, updatePointerAttributes finds the settings, the swept
 * cash flow and the evaluation index, which the later steps share, so it must come before them.
 * Each cash-flow element then gets an emptied report container, and TSensitivityScenarios takes
 * the scenarios over. One flat index numbers the scenarios across the sweeps, and runScenarios
 * splits it again, so that a range of them can be computed on its own. Each scenario resets,
 * applies its value, calculates and adds its rows.
 */
#include "SensitivityAnalysis.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "../LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "../LibDeterministicAnalysis/PortfolioCashflow/PortfolioContext.h"
#include "SensitivityContext.h"
#include "SensitivityDocument.h"
#include "SensitivityReport/SensitivityAnalysisReport.h"
#include "SensitivityScenarios.h"
#include "SensitivitySettings.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibSensitivityAnalysis\\SensitivityAnalysis";
const TErrorSite SWEPT_ELEMENT_NOT_FOUND{75, "pCashflowElement == nullptr"};
const TErrorSite SWEPT_ELEMENT_NOT_GENERIC{79, "m_pGenericCashflow == nullptr"};

const char* const SWEPT_ELEMENT_NOT_FOUND_MESSAGE = "TSensitivityAnalysis::updatePointerAttributes: pCashflowElement, ";
const char* const SWEPT_ELEMENT_NOT_GENERIC_MESSAGE =
    "TSensitivityAnalysis::updatePointerAttributes: m_pGenericCashflow, ";

// The standard errors of a negative scenario count and of an evaluation index past the
// timeline, as hosts have always received them.
const char* const NEGATIVE_COUNT_ERROR = "vector too long";
const char* const FACTORS_TOO_SHORT_ERROR = "fill_first_n: n exceeds the size of the vector";

// visit(child) for every child of the node that is a cash-flow element, in sibling order (the
// node keeps the list it finds, so that the walk of every scenario pays no search).
template <class TVisit>
void forEachCashflowChild(const TXmlNode& node, TVisit visit) {
    for (TCashflowElement* pCashflow : node.getChildrenOf<TCashflowElement>()) {
        visit(*pCashflow);
    }
}

}  // namespace

// One of the four factor sweeps: its range, its apply operation, its level and its two
// reports. The price sweep scales the whole analysis, the others the swept cash flow.
struct TSensitivityAnalysis::TFactorSweep {
    // Pointers to members, not to values: the table is static and shared, and the settings object
    // is bound only at the call, as in settings.*sweep.minimum.
    TDoubleProperty TSensitivityCashflow::*minimum;
    TDoubleProperty TSensitivityCashflow::*maximum;
    void (TSensitivityAnalysis::*apply)(double);
    TInputLevel level;
    const std::type_info& nominalReport;
    const std::type_info& discountedReport;
};

// The index is not checked and must be 0 to 3. The discount rate has no entry, so runScenarios
// passes sweep - 1: its sweep 1 is entry 0, the price.
const TSensitivityAnalysis::TFactorSweep& TSensitivityAnalysis::getFactorSweep(std::size_t index) {
    // The four factor sweeps in the order of the run.
    static const TFactorSweep SWEEPS[] = {
        {&TSensitivityCashflow::minimumPrice, &TSensitivityCashflow::maximumPrice,
         &TSensitivityAnalysis::applyPriceFactor, PRICE_LEVEL, typeid(TNominalPriceSensitivityReport),
         typeid(TDiscontedPriceSensitivityReport)},
        {&TSensitivityCashflow::minimumProduction, &TSensitivityCashflow::maximumProduction,
         &TSensitivityAnalysis::applyProductionFactor, PRODUCTION_LEVEL, typeid(TNominalProductionSensitivityReport),
         typeid(TDiscountedProductionSensitivityReport)},
        {&TSensitivityCashflow::minimumCapex, &TSensitivityCashflow::maximumCapex,
         &TSensitivityAnalysis::applyCapexFactor, CAPEX_LEVEL, typeid(TNominalCapexSensitivityReport),
         typeid(TDiscountedCapexSensitivityReport)},
        {&TSensitivityCashflow::minimumOpex, &TSensitivityCashflow::maximumOpex, &TSensitivityAnalysis::applyOpexFactor,
         OPEX_LEVEL, typeid(TNominalOpexSensitivityReport), typeid(TDiscountedOpexSensitivityReport)}};
    return SWEEPS[index];
}

// The deterministic run must come first, because the sweeps overwrite the cash flows from which it
// fills its own reports.
void TSensitivityAnalysis::run() {
    TDeterministicAnalysis::run();
    prepareSweeps();
    runSweeps();
}

// The order matters: creating needs no earlier state, but resetting throws where a container is
// missing. The reset is needed because a container that already exists is kept, and its old rows
// would otherwise stand before those of scenario 0.
void TSensitivityAnalysis::prepareSweeps() {
    updatePointerAttributes();
    forEachCashflowChild(*this, [this](TCashflowElement& child) { createSensitivityReports(child); });
    forEachCashflowChild(*this, [this](TCashflowElement& child) { resetSensitivityReports(child); });
}

void TSensitivityAnalysis::prepareScenarioTree() {
    calculateCashflowPasses();
    if (isReserveAnalysis()) {
        // The lock comes off here because the first pass of a scenario runs without it;
        // runMarrScenario and runFactorScenario set it themselves before their second pass.
        lockInputs(RESERVE_ANALYSIS_LEVEL, false);
    }
    prepareSweeps();
}

bool TSensitivityAnalysis::mayRunOnWorkerTrees() const { return TSensitivityScenarios::workerTreeCount(*this) > 0; }

void TSensitivityAnalysis::runSweeps() { runSweeps(TSensitivityScenarios::workerTreeCount(*this)); }

void TSensitivityAnalysis::runSweeps(std::size_t workerTrees) {
    // What the sweeps look up before their first scenario, in their order: the document, the
    // discount rate swept, the scenario values (a negative count fails here).
    getDocument<TSensitivityDocument>();
    getSweptRate();
    // Only the count matters here, hence the range 0 to 0. The values are dropped, and
    // runScenarios builds those of each sweep from its own range.
    getScenarioValues(m_pSensitivityCashflow->numberScenarios.getValue(), 0.0, 0.0);
    TSensitivityScenarios(*this).run(workerTrees);
}

// Reads the settings through the tree and not through m_pSensitivityCashflow, so it also works
// before updatePointerAttributes. findChild lets a missing node count as no scenarios instead of
// throwing. The sign is tested before the cast, which would turn a negative n into a huge count; n
// = 11 gives 55.
std::size_t TSensitivityAnalysis::getScenarioCount(const TSensitivityAnalysis& analysis) {
    const auto* pContext = analysis.findChild<TSensitivityContext>();
    const auto* pSettings = pContext != nullptr ? pContext->findChild<TSensitivitySettings>() : nullptr;
    const auto* pCashflow = pSettings != nullptr ? pSettings->findChild<TSensitivityCashflow>() : nullptr;
    const std::int32_t n = pCashflow != nullptr ? pCashflow->numberScenarios.getValue() : 0;
    return n > 0 ? SWEEP_COUNT * static_cast<std::size_t>(n) : 0;
}

// Splits each flat index into sweep and position: with count = 11, j = 25 is sweep 2, position 3,
// so the fourth production factor. A count of 0 is only allowed with an empty range, since j is
// divided by it. The pointers and report containers must be in place already.
void TSensitivityAnalysis::runScenarios(std::size_t first, std::size_t last) {
    const TSensitivityCashflow& settings = *m_pSensitivityCashflow;
    const std::int32_t count = settings.numberScenarios.getValue();
    // The values of the sweep last met.
    std::size_t valuesSweep = SWEEP_COUNT;
    TMathVector values;
    for (std::size_t j = first; j < last; ++j) {
        const std::size_t sweep = j / static_cast<std::size_t>(count);
        // valuesSweep starts at SWEEP_COUNT, which is no sweep's index, so the first scenario
        // builds the values even when the range begins inside a sweep. They are built for the full
        // count, so a scenario's value does not depend on where the range is cut.
        if (sweep != valuesSweep) {
            valuesSweep = sweep;
            values = sweep == 0 ? getScenarioValues(count, settings.minimumMARR.getValue(),
                                                    settings.maximumMARR.getValue())
                                : getScenarioValues(count, (settings.*getFactorSweep(sweep - 1).minimum).getValue(),
                                                    (settings.*getFactorSweep(sweep - 1).maximum).getValue());
        }
        const double value = values[j % static_cast<std::size_t>(count)];
        if (sweep == 0) {
            runMarrScenario(value);
        } else {
            runFactorScenario(getFactorSweep(sweep - 1), value);
        }
    }
}

void TSensitivityAnalysis::updatePointerAttributes() {
    TSensitivityContext* pContext = getChild<TSensitivityContext>();
    m_pSensitivityCashflow = pContext->getChild<TSensitivitySettings>()->getChild<TSensitivityCashflow>();
    TSensitivityAnalysis* pAnalysis = getAnalysis<TSensitivityAnalysis>();
    TCashflowElement* pCashflowElement = pAnalysis->findCashflowElementById(m_pSensitivityCashflow->nodeId.getValue());
    if (pCashflowElement == nullptr) {
        throw TException(std::string(SWEPT_ELEMENT_NOT_FOUND_MESSAGE) + NULL_POINTER_ERROR, SOURCE_FILE,
                         SWEPT_ELEMENT_NOT_FOUND);
    }
    // The id may belong to another kind of cash-flow element, so the cast is tested before later
    // steps use the pointer.
    m_pGenericCashflow = dynamic_cast<TGenericCashflow*>(pCashflowElement);
    if (m_pGenericCashflow == nullptr) {
        throw TException(std::string(SWEPT_ELEMENT_NOT_GENERIC_MESSAGE) + NULL_POINTER_ERROR, SOURCE_FILE,
                         SWEPT_ELEMENT_NOT_GENERIC);
    }
    m_evaluationDateIndex = pContext->getEvaluationDateIndex();
}

void TSensitivityAnalysis::createSensitivityReports(TCashflowElement& element) {
    if (element.findChild<TSensitivityAnalysisReport>() == nullptr) {
        auto* pContainer =
            new TSensitivityAnalysisReport(element.getOwnerDocument(), getDefaultTag<TSensitivityAnalysisReport>());
        element.appendChild(pContainer);
        // Only a new container gets its reports here: createChildren appends without looking, so a
        // second call would double them.
        pContainer->createChildren();
    }
    // Outside the test above, so that an element without a container is still reached below one
    // that has its own.
    forEachCashflowChild(element, [this](TCashflowElement& child) { createSensitivityReports(child); });
}

void TSensitivityAnalysis::resetSensitivityReports(TCashflowElement& element) {
    element.getChild<TSensitivityAnalysisReport>()->reset();
    forEachCashflowChild(element, [this](TCashflowElement& child) { resetSensitivityReports(child); });
}

void TSensitivityAnalysis::addScenarioToReports(TCashflowElement& element, const std::type_info& reportType,
                                                double value) {
    // The container's own calculate throws, so the report of the sweep is picked by its type and
    // called directly.
    getReportByType(*element.getChild<TSensitivityAnalysisReport>(), reportType)->calculate(value);
    forEachCashflowChild(element, [&](TCashflowElement& child) { addScenarioToReports(child, reportType, value); });
}

void TSensitivityAnalysis::addScenarioToAllReports(const std::type_info& reportType, double value) {
    forEachCashflowChild(*this, [&](TCashflowElement& child) { addScenarioToReports(child, reportType, value); });
}

TMathVector TSensitivityAnalysis::getScenarioValues(std::int32_t count, double minimum, double maximum) {
    // Tested before the cast to std::size_t, which would turn -1 into the largest size.
    if (count < 0) {
        throw std::length_error(NEGATIVE_COUNT_ERROR);
    }
    TMathVector values(static_cast<std::size_t>(count));
    if (count == 1) {
        values[0] = minimum;
    } else if (count > 1) {
        const double step = (maximum - minimum) / static_cast<double>(count - 1);
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Multiplying by i instead of adding the step repeatedly keeps rounding errors from
            // building up along the sweep.
            values[i] = static_cast<double>(i) * step + minimum;
        }
    }
    return values;
}

TDoubleProperty& TSensitivityAnalysis::getSweptRate() const {
    return m_pGenericCashflow->getUpwardAssetContext<TPortfolioContext>()->minimumAttractiveRateReturn;
}

void TSensitivityAnalysis::runMarrScenarios() {
    // Both lookups are repeated in each scenario; making them here as well lets them fail even
    // when the count is 0 and the loop does not run.
    getDocument<TSensitivityDocument>();
    getSweptRate();
    const TSensitivityCashflow& settings = *m_pSensitivityCashflow;
    const TMathVector values = getScenarioValues(settings.numberScenarios.getValue(), settings.minimumMARR.getValue(),
                                                 settings.maximumMARR.getValue());
    for (const double value : values) {
        runMarrScenario(value);
    }
}

void TSensitivityAnalysis::runMarrScenario(double value) {
    auto* pDocument = getDocument<TSensitivityDocument>();
    const TMathVector inputDiscountFactors = pDocument->getDiscountFactors();
    TDoubleProperty& rate = getSweptRate();
    const TSensitivityContext& context = *getChild<TSensitivityContext>();
    // The reset comes before the new rate, because it puts unlocked values back to their inputs
    // and would undo a rate set earlier.
    reset();
    rate.setValue(value);
    // The discounted reports read the document's factors when a row is added, so these must stay
    // in place until addScenarioToAllReports is done.
    pDocument->setDiscountFactors(context.getDiscountFactors(value));
    calculate();
    const bool reserveAnalysis = isReserveAnalysis();
    if (reserveAnalysis) {
        // The locked rate survives the reset; the discount factors are the document's.
        lockInputs(RESERVE_ANALYSIS_LEVEL, true);
        rate.setLocked(true);
        resetAndCalculateCashflows();
    }
    addScenarioToAllReports(typeid(TDiscountedMarrSensitivityReport), value);
    // The locks are released only after the rows are added, and must be released so that the next
    // scenario's reset can return to the inputs.
    if (reserveAnalysis) {
        rate.setLocked(false);
        lockInputs(RESERVE_ANALYSIS_LEVEL, false);
    }
    // The scenario's discount factors are its own: the next calculation has the document's.
    pDocument->setDiscountFactors(inputDiscountFactors);
}

void TSensitivityAnalysis::runPriceScenarios() { runFactorScenarios(getFactorSweep(0)); }

void TSensitivityAnalysis::runProductionScenarios() { runFactorScenarios(getFactorSweep(1)); }

void TSensitivityAnalysis::runCapexScenarios() { runFactorScenarios(getFactorSweep(2)); }

void TSensitivityAnalysis::runOpexScenarios() { runFactorScenarios(getFactorSweep(3)); }

// Runs one sweep whole on this tree, with the same scenario step as runScenarios. prepareSweeps
// must have run, for the pointers and the report containers.
void TSensitivityAnalysis::runFactorScenarios(const TFactorSweep& sweep) {
    const TSensitivityCashflow& settings = *m_pSensitivityCashflow;
    const TMathVector values =
        getScenarioValues(settings.numberScenarios.getValue(), (settings.*sweep.minimum).getValue(),
                          (settings.*sweep.maximum).getValue());
    for (const double value : values) {
        runFactorScenario(sweep, value);
    }
}

void TSensitivityAnalysis::runFactorScenario(const TFactorSweep& sweep, double value) {
    const bool priceSweep = sweep.level == PRICE_LEVEL;
    // This must be the element that sweep.apply scales, or the second pass would reset the scaled
    // values before the rows are added.
    TFrameworkElement& scaled = priceSweep ? static_cast<TFrameworkElement&>(*this) : *m_pGenericCashflow;
    // The prices of every scenario are set against the Brent input path; the resets of the
    // cash flows do not reach the context, a sibling of theirs.
    TMathVectorProperty& brentOilPrice = getChild<TSensitivityContext>()->brentOilPrice;
    if (priceSweep) {
        brentOilPrice.setValue(brentOilPrice.getInput());
    }
    // The factors multiply the current values, so without this reset they would pile up: 0.8
    // followed by 0.9 would leave 0.72 of the input.
    reset();
    (this->*sweep.apply)(value);
    calculate();
    const bool reserveAnalysis = isReserveAnalysis();
    if (reserveAnalysis) {
        // The locks keep the scaled values through the reset of the second pass.
        lockInputs(RESERVE_ANALYSIS_LEVEL, true);
        scaled.lockInputs(sweep.level, true);
        resetAndCalculateCashflows();
    }
    addScenarioToAllReports(sweep.nominalReport, value);
    addScenarioToAllReports(sweep.discountedReport, value);
    if (reserveAnalysis) {
        scaled.lockInputs(sweep.level, false);
        lockInputs(RESERVE_ANALYSIS_LEVEL, false);
    }
    if (priceSweep) {
        // The scenario's prices are its own: the next calculation has the input path.
        brentOilPrice.setValue(brentOilPrice.getInput());
    }
}

// Leaves the periods up to and including m_evaluationDateIndex as they are and scales the rest.
// With 6 periods, index 1 and value 1.2 the factors are 1, 1, 1.2, 1.2, 1.2, 1.2.
void TSensitivityAnalysis::applyFactor(TFrameworkElement& element, TInputLevel level, double value) {
    TMathVector factors(getTimelineSize(), value);
    const std::size_t unscaledPeriods = m_evaluationDateIndex + 1;
    // std::fill_n checks no bounds and would write past the end. Equality is allowed: all factors
    // are then 1 and the scenario changes nothing.
    if (unscaledPeriods > factors.size()) {
        throw std::out_of_range(FACTORS_TOO_SHORT_ERROR);
    }
    std::fill_n(factors.begin(), unscaledPeriods, 1.0);
    element.multiplyValues(level, factors);
}

void TSensitivityAnalysis::applyPriceFactor(double value) { applyFactor(*this, PRICE_LEVEL, value); }

// The factors go in at the swept cash flow, yet addScenarioToAllReports still writes a row for
// each cash-flow element under the analysis.
void TSensitivityAnalysis::applyProductionFactor(double value) {
    applyFactor(*m_pGenericCashflow, PRODUCTION_LEVEL, value);
}

void TSensitivityAnalysis::applyCapexFactor(double value) { applyFactor(*m_pGenericCashflow, CAPEX_LEVEL, value); }

void TSensitivityAnalysis::applyOpexFactor(double value) { applyFactor(*m_pGenericCashflow, OPEX_LEVEL, value); }

}  // namespace Kestrava
