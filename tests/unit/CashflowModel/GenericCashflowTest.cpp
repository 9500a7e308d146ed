/*
 * Unit tests of the cash flow node: the accounts it is created with, reset, calculation, scaling,
 * addition, average prices and repeatability. Each test builds its own tree in a TAnalysisTree,
 * writes series or dates into it, runs one or two operations and compares values or error texts.
 * setSeries gives a series an input that comes back on reset, while a value written by setValue is
 * replaced on reset unless the property is locked. Reset also gives series without input the
 * length of the timeline, so the tests of multiplyBy and add reset the tree before combining
 * vectors element by element.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>

#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/DirectTaxAccount/Brazil/DirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/IndirectTaxAccount/Brazil/IndirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/FractionRevenueItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/GasRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "ModelTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// The lock test compares the whole error text, so rewording the message in the library fails here
// even if the lock itself still works.
const char* const LOCKED = "Cannot modify a locked property.";

// Petroleum tax accounts of two regimes, to see which ones aggregation pairs.
class TTaxAccountA : public TPetroleumTaxAccount {
public:
    // The body runs after the member payment has been constructed, although payment is declared
    // below, so the address passed to registerSeries belongs to a live object. Registration is
    // what lets scaleUnlockedSeries and addSeriesOf reach payment without naming it.
    TTaxAccountA(TXmlDocument* document, const std::string& name) : TPetroleumTaxAccount(document, name) {
        registerSeries({&payment});
    }
    void multiplyBy(const TMathVector& factors) override { scaleUnlockedSeries(factors); }
    void add(const TPetroleumTaxAccount& other) override { addSeriesOf(other); }
    TMathVector getTaxPayment() override { return payment.getValue(); }
    TMathVectorProperty payment{"payment"};
};
// Adds no behaviour: only its dynamic type differs from its base. Because it derives from
// TTaxAccountA, matching by dynamic_cast would accept it as a partner of an A account, whereas
// matching by exact class rejects it. The add test relies on that difference.
class TTaxAccountB : public TTaxAccountA {
public:
    using TTaxAccountA::TTaxAccountA;
};

// Counts the calls that arrive from the tree walk. The overrides do not call the base class, so a
// reset or update of this node changes nothing but its own counters.
class TCountingContext : public TContextElement {
public:
    using TContextElement::TContextElement;
    void reset() override { ++resets; }
    void update() override { ++updates; }
    int resets = 0;
    int updates = 0;
};

// The default of three elements matches the three-period timelines used by most tests here; the
// seven-period test passes its length. The parentheses choose the count-and-value constructor,
// where braces would ask for a list of two elements.
std::vector<double> repeat(double value, std::size_t n = 3) { return std::vector<double>(n, value); }

}  // namespace

TEST(GenericCashflow, AFreshCashflowHoldsTheSixStandardAccountsFirst) {
    TAnalysisTree t;
    auto* cashflow = appendNew<TGenericCashflow>(t.portfolio, &t.document, "blockCashflow", "B");
    // The rows are in child order, because the loop below advances one sibling per row. Pointers
    // are stored since std::type_info cannot be copied. typeid compares the dynamic class exactly,
    // so a class derived from an expected account would not pass.
    const std::pair<const std::type_info*, const char*> expected[] = {
        {&typeid(TRevenueAccount), "revenueAccount"},
        {&typeid(TCapexAccount), "capexAccount"},
        {&typeid(TOpexAccount), "opexAccount"},
        {&typeid(TExpenseAccount), "expenseAccount"},
        {&typeid(Brazil::TDirectTaxAccount), "directTaxAccount"},
        {&typeid(Brazil::TIndirectTaxAccount), "directTaxAccount"},
    };
    TXmlNode* child = cashflow->getFirstChild();
    for (const auto& [type, tag] : expected) {
        // An assertion that ends the test is needed here, because the next lines dereference the
        // child.
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(typeid(*child), *type);
        EXPECT_EQ(child->getName(), tag);
        child = child->getNextSibling();
    }
    // After six steps the sibling chain must be finished, so appendNew by itself adds neither a
    // seventh account nor a context.
    EXPECT_EQ(child, nullptr);
    EXPECT_FALSE(cashflow->m_bStopAfterCalculation);
    // The count is asserted before front, back and index 4 are read, so a shorter list ends the
    // test instead of being read past its end. The checks on positions make the registration order
    // part of what is tested.
    ASSERT_EQ(cashflow->getSeriesList().size(), 24u);
    EXPECT_EQ(cashflow->getSeriesList().front()->getName(), "marketedOilVolumeBbl");
    EXPECT_EQ(cashflow->getSeriesList()[4]->getName(), "brentMarketedTotalVolumeBoe");
    EXPECT_EQ(cashflow->getSeriesList().back()->getName(), "netCashflow");
    EXPECT_EQ(cashflow->findSeries("residualValue"), &cashflow->residualValue);
    // The portfolio adds its context after the accounts.
    EXPECT_EQ(typeid(*t.portfolio->getFirstChild()), typeid(TRevenueAccount));
    EXPECT_EQ(t.portfolioContext->getName(), "portfolioContext");
}

// Reset walks the contexts, accounts and nested cash flows in child order, then the own
// series: input when given, else zeros of the timeline; locked series stay.
TEST(GenericCashflow, ResetReachesTheWholeSubtreeAndRebuildsTheSeries) {
    TAnalysisTree t;
    t.setYearlyTimeline(2020, 3);
    auto* parent = t.appendCashflow(t.portfolio, "blockCashflow", "B");
    auto* child = t.appendCashflow(parent, "projectCashflow", "X");
    auto* counting = appendNew<TCountingContext>(child, &t.document, "countingContext");
    // The date gets an input and then a different value, so the later check can tell a restored
    // input (February 2020) from a date that reset never touched (January 2000).
    TAnalysisTree::contextOf(child)->operationBeginDate.assignInput(day(2020, 2, 1));
    TAnalysisTree::contextOf(child)->operationBeginDate.setValue(day(2000, 1, 1));
    setSeries(parent->directRevenue, {1.0, 2.0, 3.0});
    parent->directRevenue.setValue(TMathVector{9.0});
    parent->totalRevenue.setValue(TMathVector{9.0});
    parent->netCashflow.setValue(TMathVector{9.0});
    // The lock comes after the value is written, since a locked property refuses setValue. Reset
    // must pass over it quietly and leave its single 9, although the timeline has three periods.
    parent->netCashflow.setLocked(true);
    child->netCashflow.setValue(TMathVector{9.0});
    child->getChild<TOpexAccount>()->fixedOperationalCost.setValue(TMathVector{9.0});

    parent->reset();
    EXPECT_EQ(valuesOf(parent->directRevenue), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(valuesOf(parent->totalRevenue), repeat(0.0));
    EXPECT_EQ(valuesOf(parent->netCashflow), std::vector<double>{9.0});
    EXPECT_EQ(valuesOf(child->netCashflow), repeat(0.0));
    EXPECT_EQ(valuesOf(child->getChild<TOpexAccount>()->fixedOperationalCost), repeat(0.0));
    EXPECT_EQ(TAnalysisTree::contextOf(child)->operationBeginDate.getValue(), day(2020, 2, 1));
    // The context hangs two levels below the node being reset. A count of exactly one shows that
    // the walk reaches it and does not visit it twice.
    EXPECT_EQ(counting->resets, 1);

    parent->calculate();  // updates only the parent's own contexts
    EXPECT_EQ(counting->updates, 0);
    // The same counter now moves, because this time the context is a direct child of the cash flow
    // being calculated.
    child->calculate();
    EXPECT_EQ(counting->updates, 1);
}

// multiplyBy scales every account first, then the 24 series; factors of another length
// fail on the first account series, before any own series is scaled.
TEST(GenericCashflow, MultiplyByScalesTheAccountsThenTheSeries) {
    TAnalysisTree t;
    t.setYearlyTimeline(2020, 3);
    auto* cashflow = t.appendCashflow(t.portfolio, "projectCashflow", "X");
    auto* tax = appendNew<TTaxAccountA>(cashflow, &t.document, "taxAccountA");
    cashflow->reset();
    tax->reset();
    cashflow->operationalCost.setValue(TMathVector(repeat(4.0)));
    cashflow->getChild<TCapexAccount>()->investmentExplorationPhase.setValue(TMathVector(repeat(4.0)));
    tax->payment.setValue(TMathVector(repeat(4.0)));
    // The three factors differ, so each period must be paired with its own factor: 4 * 0.5 = 2, 4
    // * 1 = 4 and 4 * 2 = 8. A single common factor could not reveal a shift between periods.
    cashflow->multiplyBy(TMathVector{0.5, 1.0, 2.0});
    EXPECT_EQ(valuesOf(cashflow->operationalCost), (std::vector<double>{2.0, 4.0, 8.0}));
    EXPECT_EQ(valuesOf(cashflow->getChild<TCapexAccount>()->investmentExplorationPhase),
              (std::vector<double>{2.0, 4.0, 8.0}));
    EXPECT_EQ(valuesOf(tax->payment), (std::vector<double>{2.0, 4.0, 8.0}));

    // One factor against three periods is refused, not spread over the timeline. The own series
    // keep the result of the first call, 2, 4, 8, because the accounts are scaled first and the
    // error leaves the method before the own series are reached.
    EXPECT_EQ(runtimeErrorOf([&] { cashflow->multiplyBy(TMathVector{0.5}); }), "size mismatch in operator *=");
    EXPECT_EQ(valuesOf(cashflow->operationalCost), (std::vector<double>{2.0, 4.0, 8.0}));
    EXPECT_EQ(valuesOf(cashflow->getChild<TRevenueAccount>()->marketedOilVolumeBbl), repeat(0.0));
}

// add: the 24 series, then the accounts of the same types; a petroleum tax account is
// added only from an account of exactly its class.
TEST(GenericCashflow, AddSumsTheSeriesAndTheAccountsOfTheSameClass) {
    TAnalysisTree t;
    t.setYearlyTimeline(2020, 3);
    auto* parent = t.appendCashflow(t.portfolio, "fieldCashflow", "F");
    auto* parentTax = appendNew<TTaxAccountA>(parent, &t.document, "taxAccountA");
    auto* first = t.appendCashflow(parent, "projectCashflow", "X");
    auto* firstTax = appendNew<TTaxAccountA>(first, &t.document, "taxAccountA");
    auto* second = t.appendCashflow(parent, "projectCashflow", "Y");
    auto* secondTax = appendNew<TTaxAccountB>(second, &t.document, "taxAccountB");
    // The projects are children of the parent, so this one call prepares all three cash flows. It
    // must come before the fill, which it would otherwise overwrite with zeros.
    parent->reset();

    // Writes one constant into the own series and into those of the direct child accounts; the
    // cast skips other children, such as contexts. The tax payment is set by name, so the test
    // does not depend on the loop reaching it. A TTaxAccountB pointer fits the parameter because B
    // derives from A.
    auto fill = [](TGenericCashflow* cashflow, TTaxAccountA* tax, double value) {
        for (TMathVectorProperty* series : cashflow->getSeriesList()) {
            series->setValue(TMathVector(repeat(value)));
        }
        for (TXmlNode* node = cashflow->getFirstChild(); node != nullptr; node = node->getNextSibling()) {
            if (auto* account = dynamic_cast<TAccountElement*>(node)) {
                for (TMathVectorProperty* series : account->getSeriesList()) {
                    series->setValue(TMathVector(repeat(value)));
                }
            }
        }
        tax->payment.setValue(TMathVector(repeat(value)));
    };
    // The two projects get different constants so that the outcomes can be told apart: 3 means
    // both were added, 1 only the first, and 2 that the second replaced the first.
    fill(first, firstTax, 1.0);
    fill(second, secondTax, 2.0);
    parent->add(*first);
    parent->add(*second);

    for (TMathVectorProperty* series : parent->getSeriesList()) {
        EXPECT_EQ(valuesOf(*series), repeat(3.0)) << series->getName();
    }
    // The direct tax account is left out, because not all of its series are summed; it is checked
    // separately below.
    for (TAccountElement* account : std::initializer_list<TAccountElement*>{
             parent->getChild<TRevenueAccount>(), parent->getChild<TCapexAccount>(), parent->getChild<TOpexAccount>(),
             parent->getChild<TExpenseAccount>(), parent->getChild<Brazil::TIndirectTaxAccount>()}) {
        for (TMathVectorProperty* series : account->getSeriesList()) {
            EXPECT_EQ(valuesOf(*series), repeat(3.0)) << account->getName() << "." << series->getName();
        }
    }
    // Two rules live in one account: incrementalIncomeTax is summed, 1 + 2 = 3, while
    // corporateOperationalProfit is overwritten by each add. The second therefore depends on the
    // call order; adding the projects the other way round would leave 1.
    auto* directTax = parent->getChild<Brazil::TDirectTaxAccount>();
    EXPECT_EQ(valuesOf(directTax->incrementalIncomeTax), repeat(3.0));
    EXPECT_EQ(valuesOf(directTax->corporateOperationalProfit), repeat(2.0));  // copied from the last child
    // The B account of the second project has no partner in the parent.
    EXPECT_EQ(valuesOf(parentTax->payment), repeat(1.0));

    // A locked series of the parent fails the call; what was added before it stays.
    parent->netCashflow.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] { parent->add(*first); }), LOCKED);
    // netCashflow is the last of the 24 series and marketedOilVolumeBbl the first, so the first
    // has already grown from 3 to 3 + 1 = 4 when the lock stops the call. The accounts come after
    // the own series and still hold 3. A failed add is not rolled back.
    EXPECT_EQ(valuesOf(parent->marketedOilVolumeBbl), repeat(4.0));
    EXPECT_EQ(valuesOf(parent->getChild<TRevenueAccount>()->marketedOilVolumeBbl), repeat(3.0));
}

// Oil produced only in periods 2, 3 and 5 of a seven-period timeline by item A (rate 100,
// price 50 + i in period i), and in period 2 by item B two levels deeper (rate 300, price 60):
//   period 2: (52 * 100 + 60 * 300) / 400 = 58; period 3: 53; period 5: 55;
//   periods 0, 1 take the first price (58), periods 4 and 6 the previous one (53, 55).
TEST(GenericCashflow, AverageOilPriceWeighsEveryOilItemBelowAndFillsTheGaps) {
    TAnalysisTree t;
    t.setYearlyTimeline(2020, 7);
    auto* block = t.appendCashflow(t.portfolio, "blockCashflow", "B");
    EXPECT_EQ(block->getAverageOilPrice(), TMathVector(repeat(0.0, 7)));  // no items: zeros

    auto* project = t.appendCashflow(block, "projectCashflow", "X");
    auto* field = t.appendCashflow(block, "fieldCashflow", "F");
    auto* deep = t.appendCashflow(field, "projectCashflow", "Y");
    block->reset();
    auto* a = appendNew<TOilRevenueItem>(project->getChild<TRevenueAccount>(), &t.document, "oilRevenueItem");
    auto* b = appendNew<TOilRevenueItem>(deep->getChild<TRevenueAccount>(), &t.document, "oilRevenueItem");
    block->reset();
    setSeries(a->producedOilRate, {0, 0, 100, 100, 0, 100, 0});
    setSeries(a->oilMarketPrice, {50, 51, 52, 53, 54, 55, 56});
    setSeries(b->producedOilRate, {0, 0, 300, 0, 0, 0, 0});
    setSeries(b->oilMarketPrice, repeat(60.0, 7));
    EXPECT_EQ(block->getAverageOilPrice(), TMathVector({58, 58, 58, 53, 53, 55, 55}));
    // Item A lies under a sibling project and does not count here. Only period 2 has volume, at
    // price 60, which is carried back to periods 0 and 1 and forward to periods 3 to 6.
    EXPECT_EQ(field->getAverageOilPrice(), TMathVector(repeat(60.0, 7)));

    // The price now has one element against seven rates. The product must fail instead of treating
    // the single price as valid for every period.
    b->oilMarketPrice.setValue(TMathVector{60.0});
    EXPECT_EQ(runtimeErrorOf([&] { block->getAverageOilPrice(); }),
              "size mismatch in operator* between TMathVector and TMathVector.");
}

// Gas: G1 markets 100 (its lift gas does not count) at 0.2, G2 100 + 100 imported at 0.5:
// (0.2 * 100 + 0.5 * 200) / 300 = 0.4.
TEST(GenericCashflow, AverageGasPriceCountsTheMarketedGasRate) {
    TAnalysisTree t;
    t.setYearlyTimeline(2020, 3);
    auto* project = t.appendCashflow(t.portfolio, "projectCashflow", "X");
    auto* g1 = appendNew<TGasRevenueItem>(project->getChild<TRevenueAccount>(), &t.document, "gasRevenueItem");
    auto* g2 = appendNew<TGasRevenueItem>(project->getChild<TRevenueAccount>(), &t.document, "gasRevenueItem");
    project->reset();
    setSeries(g1->producedGasRate, repeat(100.0));
    setSeries(g1->liftGasRate, repeat(1000.0));
    setSeries(g1->gasMarketPrice, repeat(0.2));
    setSeries(g2->producedGasRate, repeat(100.0));
    setSeries(g2->importedGasRate, repeat(100.0));
    setSeries(g2->gasMarketPrice, repeat(0.5));
    // The call on the portfolio has to find the items one cash flow further down. Counting the
    // lift gas would give (0.2 * 1100 + 0.5 * 200) / 1300, about 0.246. The comparison allows a
    // tolerance because 0.2 and 0.4 have no exact binary form.
    EXPECT_TRUE(nearSeries(repeat(0.4), t.portfolio->getAverageGasPrice()));
    // Gas items do not enter the oil average: without any oil item the result is zeros of the
    // timeline's length.
    EXPECT_EQ(t.portfolio->getAverageOilPrice(), TMathVector(repeat(0.0)));
}

// Unit-cost solvers recalculate the tree many times: reset followed by the same
// calculation must give every series back bit for bit, accumulators included.
TEST(GenericCashflow, ResetAndRecalculationReproduceEverySeriesBitForBit) {
    TAnalysisTree t;
    t.setYearlyTimeline(2020, 3);
    t.context->currencyISOCode.assignInput("BRL");
    setSeries(t.context->exchangeRate, {5.1, 5.2, 5.3});
    setSeries(t.context->brentOilPrice, {81.0, 82.5, 79.25});
    auto* field = t.appendCashflow(t.portfolio, "fieldCashflow", "F");
    std::vector<TGenericCashflow*> projects;
    for (const char* id : {"X", "Y"}) {
        auto* project = t.appendCashflow(field, "projectCashflow", id);
        // Both dates fall inside a year, so the operation interval covers neither the first nor
        // the last yearly period completely.
        TAnalysisTree::contextOf(project)->operationBeginDate.assignInput(day(2020, 3, 17));
        TAnalysisTree::contextOf(project)->operationLastDate.assignInput(day(2022, 8, 9));
        auto* account = project->getChild<TRevenueAccount>();
        auto* oil = appendNew<TOilRevenueItem>(account, &t.document, "oilRevenueItem");
        setSeries(oil->producedOilRate, {101.3, 207.9, 55.5});
        setSeries(oil->oilMarketPrice, {61.7, 70.3, 65.1});
        auto* gas = appendNew<TGasRevenueItem>(account, &t.document, "gasRevenueItem");
        setSeries(gas->producedGasRate, {1003.7, 2011.1, 999.9});
        setSeries(gas->gasMarketPrice, {0.21, 0.23, 0.27});
        gas->marketedGasCalorificPower.assignInput(9800.0);
        auto* lng = appendNew<TLngRevenueItem>(account, &t.document, "lngRevenueItem");
        setSeries(lng->lngFractionRate, {3.3, 4.4, 5.5});
        setSeries(lng->lngMarketPrice, {40.1, 41.2, 42.3});
        projects.push_back(project);
    }

    // What a revenue wrapper and the aggregation do, in miniature.
    auto calculate = [&] {
        // Resetting the field clears its sums and, through the walk, both projects. Without it the
        // second run would add the projects on top of the first totals.
        field->reset();
        for (TGenericCashflow* project : projects) {
            auto* account = project->getChild<TRevenueAccount>();
            account->oilDirectRevenue.setValue(
                account->sumItemValues<TOilRevenueItem>(&TOilRevenueItem::getDirectRevenue));
            account->gasDirectRevenue.setValue(
                account->sumItemValues<TGasRevenueItem>(&TGasRevenueItem::getDirectRevenue));
            account->lngDirectRevenue.setValue(
                account->sumItemValues<TLngRevenueItem>(&TLngRevenueItem::getDirectRevenue));
            // The first statement replaces the series with the oil volume and the second adds the
            // gas volume in place, so their order matters: swapped, the oil assignment would wipe
            // out the gas part.
            account->economicMarketedTotalVolumeBoe.setValue(
                account->sumItemValues<TOilRevenueItem>(&TOilRevenueItem::getMarketedVolumeBoe));
            account->economicMarketedTotalVolumeBoe.getValueForUpdate() +=
                account->sumItemValues<TGasRevenueItem>(&TGasRevenueItem::getEconomicMarketedVolumeBoe);
            // The project's own series must be complete before the field adds it, since add takes
            // the values as they stand at that moment.
            project->directRevenue.setValue(account->getDirectRevenue());
            field->add(*project);
        }
    };
    // Flattens the own series and the revenue account series of the field and both projects into
    // one array. The order is fixed, so equal positions in two snapshots belong to the same series
    // and period.
    auto snapshot = [&] {
        std::vector<double> values;
        for (TGenericCashflow* cashflow : {field, projects[0], projects[1]}) {
            for (TMathVectorProperty* series : cashflow->getSeriesList()) {
                values.insert(values.end(), series->getValue().begin(), series->getValue().end());
            }
            for (TMathVectorProperty* series : cashflow->getChild<TRevenueAccount>()->getSeriesList()) {
                values.insert(values.end(), series->getValue().begin(), series->getValue().end());
            }
        }
        return values;
    };
    calculate();
    const std::vector<double> first = snapshot();
    // Guards against an empty success: two runs that produced nothing but zeros would also match.
    EXPECT_GT(field->directRevenue.getValue()[0], 0.0);
    calculate();
    const std::vector<double> second = snapshot();
    // The sizes must agree before the comparison below, which takes its byte count from the first
    // array alone.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing numbers: it tells 0.0 from -0.0 and allows no
    // rounding difference, while an identical NaN pattern counts as equal.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(double)), 0);
}
