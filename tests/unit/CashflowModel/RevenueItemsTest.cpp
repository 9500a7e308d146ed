/*
 * Checks the volumes, barrels of oil equivalent and revenues that oil, gas and fraction items work
 * out against figures calculated by hand. Apart from the two tests on bare items at the end, the
 * tests build their own RevenueTree, append items to its account and read results from the item's
 * getters. A result runs from daily rate to period volume through the project's operation window,
 * then to barrels and to money through prices and exchange rates. Items also depend on their
 * surroundings: the owning cash flow and its context give the window, and the account's oil items
 * give the oil price and calorific power used by the other products.
 */
#include <gtest/gtest.h>

#include "ItemLevels.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/FractionRevenueItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/GasRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "ModelTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const double B = 6.28981;  // barrels per cubic metre

// Two yearly periods, 2020 and 2021, and a project whose operation window is
// [2020-07-01, 2021-07-01): 184 producing days in 2020 (July to December) and 181 in
// 2021 (January to June). Exchange rate 5.0 and 5.5, Brent 80 and 100.
struct RevenueTree : TAnalysisTree {
    // These three point to nodes inside the tree and are filled by the constructor, so a test body
    // can use them without a null check.
    TGenericCashflow* project = nullptr;
    TGenericContext* projectContext = nullptr;
    TRevenueAccount* account = nullptr;

    // The currency and the series are stored as inputs, so a later reset brings these values back.
    // A test that changes something through setValue changes the current value only and loses it
    // at the next reset.
    explicit RevenueTree(const std::string& currency = "USD") {
        setYearlyTimeline(2020, 2);
        context->currencyISOCode.assignInput(currency);
        setSeries(context->exchangeRate, {5.0, 5.5});
        setSeries(context->brentOilPrice, {80.0, 100.0});
        // appendCashflow yields a cash flow that already has a context and a revenue account,
        // which the next lines rely on. A cash flow appended with plain appendNew has the account
        // but no context, and volumes cannot be read below it.
        project = appendCashflow(portfolio, "projectCashflow", "X");
        projectContext = contextOf(project);
        projectContext->operationBeginDate.assignInput(day(2020, 7, 1));
        projectContext->operationLastDate.assignInput(day(2021, 7, 1));
        account = project->getChild<TRevenueAccount>();
    }

    // Oil: produced 100 / 200, condensate 10 / 0, operating loss 5 / 10 m3 per day;
    // market price 60 / 70, reference price 65 / 75; calorific power 10000.
    TOilRevenueItem* addOil() {
        // Each call appends a further item. A second oil item in the same account changes the
        // average calorific power that the gas items read, so call this once where the single-item
        // figures are expected.
        auto* oil = appendNew<TOilRevenueItem>(account, &document, "oilRevenueItem");
        setSeries(oil->producedOilRate, {100.0, 200.0});
        setSeries(oil->condensateGasRate, {10.0, 0.0});
        setSeries(oil->operatingLossOilRate, {5.0, 10.0});
        setSeries(oil->oilMarketPrice, {60.0, 70.0});
        setSeries(oil->oilReferencePrice, {65.0, 75.0});
        oil->producedOilCalorificPower.assignInput(10000.0);
        return oil;
    }

    // Gas rates (m3 per day) produced 1000 / 2000, imported 100 / 0, injected 200 / 400,
    // consumed 50 / 50, operating loss 10 / 10, burned 20 / 20, transformed 0 / 100,
    // lift 500 / 500; calorific powers P 9000, I 18800, J 8000, C 4700, M 10000; market
    // price 0.2 / 0.25, reference price 0.18 / 0.2.
    TGasRevenueItem* addGas() {
        auto* gas = appendNew<TGasRevenueItem>(account, &document, "gasRevenueItem");
        setSeries(gas->producedGasRate, {1000.0, 2000.0});
        setSeries(gas->importedGasRate, {100.0, 0.0});
        setSeries(gas->injectedGasRate, {200.0, 400.0});
        setSeries(gas->consumedGasRate, {50.0, 50.0});
        setSeries(gas->operatingLossGasRate, {10.0, 10.0});
        setSeries(gas->BurnedGasRate, {20.0, 20.0});
        setSeries(gas->transformedGasRate, {0.0, 100.0});
        setSeries(gas->liftGasRate, {500.0, 500.0});
        setSeries(gas->gasMarketPrice, {0.2, 0.25});
        setSeries(gas->gasReferencePrice, {0.18, 0.2});
        gas->producedGasCalorificPower.assignInput(9000.0);
        gas->importedGasCalorificPower.assignInput(18800.0);
        gas->injectedGasCalorificPower.assignInput(8000.0);
        gas->consumedGasCalorificPower.assignInput(4700.0);
        gas->marketedGasCalorificPower.assignInput(10000.0);
        return gas;
    }
};

// Expected conversion factor for each of the two periods. For USD it is 1.0 although the tree
// still holds exchange rates 5.0 and 5.5, so a dollar case fails if those rates are applied by
// mistake.
struct Currency {
    const char* code;
    double fx[2];
};
const Currency CURRENCIES[] = {{"USD", {1.0, 1.0}}, {"BRL", {5.0, 5.5}}};

}  // namespace

// V(rate) = rate * the days that period shares with [operationBeginDate, operationLastDate).
// Rate 2 in 2020 (366 days) and 3 in 2021 (365 days).
TEST(ProductRevenueItem, PeriodVolumeCountsTheProducingDaysOfEachPeriod) {
    struct Case {
        TDate begin;
        TDate last;
        double days[2];
    };
    const Case cases[] = {
        {day(2020, 7, 1), day(2021, 7, 1), {184.0, 181.0}},  // partly inside both periods
        {day(2020, 7, 1), TDate(), {184.0, 365.0}},          // open at the end
        {TDate(), day(2021, 7, 1), {0.0, 0.0}},              // no begin: nothing produced
        {day(2020, 3, 1), day(2020, 3, 1), {0.0, 0.0}},      // equal dates: empty window
        {day(2020, 3, 1), day(2020, 3, 2), {1.0, 0.0}},      // one day
        {day(2020, 1, 1), day(2020, 12, 31), {365.0, 0.0}},  // the last date itself does not produce
        {day(2022, 1, 1), day(2023, 1, 1), {0.0, 0.0}},      // after the time frame
        {day(2019, 6, 1), day(2022, 6, 1), {366.0, 365.0}},  // covers everything
        {day(2021, 1, 1), day(2020, 6, 1), {0.0, 0.0}},      // ends before it begins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days[0]);
        RevenueTree t;
        // setValue replaces the July window of the constructor for this case only. A reset after
        // this point would bring the constructor's dates back and spoil the case.
        t.projectContext->operationBeginDate.setValue(c.begin);
        t.projectContext->operationLastDate.setValue(c.last);
        auto* oil = appendNew<TOilRevenueItem>(t.account, &t.document, "oilRevenueItem");
        // Exact comparison works here because days and rates are whole numbers, which doubles hold
        // without rounding: 2 * 184 = 368 and 3 * 181 = 543. The two rates differ, so swapped
        // periods would show.
        EXPECT_EQ(oil->getPeriodVolume(TMathVector{2.0, 3.0}), TMathVector({2.0 * c.days[0], 3.0 * c.days[1]}));
    }
}

TEST(ProductRevenueItem, PeriodVolumeNeedsARateForEveryPeriodAndAnOwningCashflowWithAContext) {
    RevenueTree t;
    auto* oil = t.addOil();
    // The rates are multiplied entry by entry with the producing days of the two periods, so a
    // series with one entry has nothing to pair with 2021 and the product throws.
    EXPECT_EQ(runtimeErrorOf([&] { oil->getPeriodVolume(TMathVector{2.0}); }),
              "size mismatch in operator* between TMathVector and TMathVector.");
    // A longer rate series is read for the timeline's periods only.
    EXPECT_EQ(oil->getPeriodVolume(TMathVector{2.0, 3.0, 4.0}), TMathVector({368.0, 543.0}));

    const char* const source = "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\RevenueAccount\\ProductRevenueItem";
    // This account hangs under the analysis, so there is no cash flow above the item and the first
    // of the two pointer checks throws.
    auto* looseAccount = appendNew<TRevenueAccount>(t.analysis, &t.document, "revenueAccount");
    auto* loose = appendNew<TOilRevenueItem>(looseAccount, &t.document, "oilRevenueItem");
    expectError(exceptionOf([&] {
                    loose->getPeriodVolume(TMathVector{1.0, 1.0});
                }),
                "pointer with null memory address", source, 107, "pGenericCashflow == nullptr");

    // Here the cash flow is found but has no context. The second check is reached only because the
    // first one passed, and the two are told apart by the condition text.
    auto* withoutContext = appendNew<TGenericCashflow>(t.portfolio, &t.document, "projectCashflow", "Y");
    auto* orphan =
        appendNew<TOilRevenueItem>(withoutContext->getChild<TRevenueAccount>(), &t.document, "oilRevenueItem");
    expectError(exceptionOf([&] {
                    orphan->getPeriodVolume(TMathVector{1.0, 1.0});
                }),
                "pointer with null memory address", source, 111, "pGenericContext == nullptr");
}

// Marketed rate 100 + 10 - 5 = 105 and 200 + 0 - 10 = 190: volumes 105 * 184 = 19320 and
// 190 * 181 = 34390 m3; produced 100 * 184 = 18400 and 200 * 181 = 36200 m3.
TEST(OilRevenueItem, VolumesBarrelsAndRevenuesInUsDollarsAndInTheLocalCurrency) {
    for (const Currency& currency : CURRENCIES) {
        SCOPED_TRACE(currency.code);
        RevenueTree t(currency.code);
        t.context->reset();
        const TOilRevenueItem* oil = t.addOil();
        const double* fx = currency.fx;
        // Three sums over the same series: produced adds condensate (100 + 10 = 110), total also
        // adds the operating loss (110 + 5 = 115), while the marketed rate subtracts that loss
        // (110 - 5 = 105). The produced volume further down uses the oil rate of 100 alone,
        // without condensate, so gross revenue leaves condensate out and direct revenue includes
        // it.
        EXPECT_EQ(oil->getProducedRate(), TMathVector({110.0, 200.0}));
        EXPECT_EQ(oil->getTotalRate(), TMathVector({115.0, 210.0}));
        EXPECT_EQ(oil->getProducedOilRate(), TMathVector({100.0, 200.0}));
        EXPECT_EQ(oil->getMarketedVolume(), TMathVector({19320.0, 34390.0}));
        EXPECT_EQ(oil->getProducedVolume(), TMathVector({18400.0, 36200.0}));
        // From here on the figures contain the factor B or a quotient, where the order of the
        // operations can change the last bits. They are therefore compared with a tolerance,
        // unlike the whole-number volumes above.
        EXPECT_TRUE(nearSeries({19320.0 * B, 34390.0 * B}, oil->getMarketedVolumeBoe()));
        EXPECT_TRUE(nearSeries({18400.0 * B, 36200.0 * B}, oil->getProducedVolumeBoe()));
        // Brent BOE: marketed barrels * market price / Brent (60 / 80, 70 / 100); never converted.
        EXPECT_TRUE(
            nearSeries({19320.0 * B * 60.0 / 80.0, 34390.0 * B * 70.0 / 100.0}, oil->getBrentMarketedVolumeBoe()));
        // Gross revenue: produced barrels * reference price * FX.
        EXPECT_TRUE(nearSeries({18400.0 * B * 65.0 * fx[0], 36200.0 * B * 75.0 * fx[1]}, oil->getGrossRevenue()));
        // Direct revenue: marketed barrels * market price * FX.
        EXPECT_TRUE(nearSeries({19320.0 * B * 60.0 * fx[0], 34390.0 * B * 70.0 * fx[1]}, oil->getDirectRevenue()));
    }
}

// Held volumes are kept from the first read until released: a rate written meanwhile shows
// only after the release (marketed oil 100 + 10 - 5 = 105 m3 per day over 184 days = 19320,
// then 300 + 10 - 5 = 305 over 184 days = 56120; produced 100 * 184 = 18400, then 300 * 184
// = 55200).
TEST(OilRevenueItem, HeldVolumesAreKeptUntilReleased) {
    RevenueTree t;
    t.context->reset();
    TOilRevenueItem* oil = t.addOil();
    oil->holdVolumes(true);
    EXPECT_EQ(oil->getMarketedVolume()[0], 19320.0);
    EXPECT_EQ(oil->getProducedVolume()[0], 18400.0);
    // The held figures must not notice this write. Worked out anew, the first marketed volume
    // would be 305 * 184 = 56120 instead of 19320.
    setSeries(oil->producedOilRate, {300.0, 200.0});
    EXPECT_EQ(oil->getMarketedVolume()[0], 19320.0);
    EXPECT_EQ(oil->getProducedVolume()[0], 18400.0);
    oil->holdVolumes(false);
    EXPECT_EQ(oil->getMarketedVolume()[0], 56120.0);
    EXPECT_EQ(oil->getProducedVolume()[0], 55200.0);
    // Held again, the volumes are worked out afresh.
    oil->holdVolumes(true);
    // The rate changes after holding starts but before the first read. If holdVolumes(true) took
    // the volumes at the moment of the call, the next read would give 56120.
    setSeries(oil->producedOilRate, {100.0, 200.0});
    EXPECT_EQ(oil->getMarketedVolume()[0], 19320.0);
    oil->holdVolumes(false);
}

// Marketed gas rate 1000 + 100 - 200 - 50 - 10 - 20 - 0 = 820 and 2000 + 0 - 400 - 50 - 10
// - 20 - 100 = 1420 (lift gas not counted): 820 * 184 = 150880 and 1420 * 181 = 257020 m3.
// Produced: r = J / P = 8000 / 9000; (1000 - 200 r) * 184 and (2000 - 400 r) * 181.
// The account's single oil item gives the average oil price 60 / 70 and H = 10000.
TEST(GasRevenueItem, VolumesBarrelsAndMoneyWithCalorificPowers) {
    // Injected gas is converted to its equivalent at the produced gas's power before it is taken
    // off: 200 * 8000 / 9000 is about 177.8, so 2020 gives 822.2 * 184, about 151289 m3. The
    // marketed volume takes off the full 200 without this ratio, which is why the two differ.
    const double r = 8000.0 / 9000.0;
    const double produced[2] = {(1000.0 - 200.0 * r) * 184.0, (2000.0 - 400.0 * r) * 181.0};
    const double marketed[2] = {150880.0, 257020.0};
    // Gas prices apply at a reference power of 9400, so an amount of money is scaled by the power
    // of the gas it concerns over 9400. For marketed gas that is about 1.064.
    const double marketedPower = 10000.0 / 9400.0;
    for (const Currency& currency : CURRENCIES) {
        SCOPED_TRACE(currency.code);
        RevenueTree t(currency.code);
        t.context->reset();
        // The oil item has to be in the account before the gas figures are read: the economic
        // barrels divide by its market price and the energetic barrels by its calorific power.
        t.addOil();
        const TGasRevenueItem* gas = t.addGas();
        const double* fx = currency.fx;
        EXPECT_EQ(gas->getProducedRate(), TMathVector({1000.0, 2000.0}));
        EXPECT_EQ(gas->getTotalRate(), TMathVector({1880.0, 3080.0}));  // the eight rates, lift included
        EXPECT_EQ(gas->getMarketedVolume(), TMathVector({marketed[0], marketed[1]}));
        EXPECT_TRUE(nearSeries({produced[0], produced[1]}, gas->getProducedVolume()));
        // A thousand cubic metres of gas count as one cubic metre of oil: 150880 / 1000 * 6.28981
        // is about 949 barrels in 2020.
        EXPECT_TRUE(nearSeries({marketed[0] / 1000.0 * B, marketed[1] / 1000.0 * B}, gas->getMarketedVolumeBoe()));
        EXPECT_TRUE(nearSeries({produced[0] / 1000.0 * B, produced[1] / 1000.0 * B}, gas->getProducedVolumeBoe()));
        // These barrels measure value, not volume: dollars earned divided by the oil price. For
        // 2020, 150880 * 0.2 * 1.0638 / 60 is about 535. No exchange rate enters, so both
        // currencies expect the same figures here and in the Brent check below.
        EXPECT_TRUE(nearSeries({marketed[0] * 0.2 * marketedPower / 60.0, marketed[1] * 0.25 * marketedPower / 70.0},
                               gas->getEconomicMarketedVolumeBoe()));
        EXPECT_TRUE(nearSeries({marketed[0] * 0.2 * marketedPower / 80.0, marketed[1] * 0.25 * marketedPower / 100.0},
                               gas->getBrentMarketedVolumeBoe()));
        // Energetic BOE: produced volume * P / H * b with P = 9000, H = 10000.
        EXPECT_TRUE(nearSeries({produced[0] * 0.9 * B, produced[1] * 0.9 * B}, gas->getEnergeticProducedVolumeBoe()));
        // Gross revenue pairs the produced volume with the reference price and the produced gas's
        // power of 9000. Direct revenue pairs the marketed volume with the market price and the
        // marketed power of 10000.
        EXPECT_TRUE(
            nearSeries({produced[0] * 0.18 * (9000.0 / 9400.0) * fx[0], produced[1] * 0.2 * (9000.0 / 9400.0) * fx[1]},
                       gas->getGrossRevenue()));
        EXPECT_TRUE(nearSeries({marketed[0] * 0.2 * marketedPower * fx[0], marketed[1] * 0.25 * marketedPower * fx[1]},
                               gas->getDirectRevenue()));
        // Consumed: 50 * 184 and 50 * 181 m3 at power 4700 (half the reference).
        EXPECT_TRUE(nearSeries({9200.0 * 0.2 * 0.5 * fx[0], 9050.0 * 0.25 * 0.5 * fx[1]}, gas->getConsumedGasCost()));
        // Imported: 100 * 184 m3 in 2020 only, at power 18800 (twice the reference).
        EXPECT_TRUE(nearSeries({18400.0 * 0.2 * 2.0 * fx[0], 0.0}, gas->getImportedGasCost()));
    }
}

TEST(GasRevenueItem, OilCalorificPowerOfTheAccount) {
    RevenueTree t;
    // The gas item is added first and the oil items afterwards, yet each later call sees them. The
    // power is thus looked up in the account at the time of the call and not fixed when the gas
    // item is created.
    TGasRevenueItem* gas = t.addGas();
    // No oil item: H = 0 and the energetic BOE is cleaned to 0.
    EXPECT_EQ(gas->getOilCalorificPower(), 0.0);
    EXPECT_EQ(gas->getEnergeticProducedVolumeBoe(), TMathVector({0.0, 0.0}));
    // One oil item, even without production: its own power.
    TOilRevenueItem* first = t.addOil();
    // With one item no weighting takes place. A weighted average would be 0 / 0 here and would end
    // as 0 instead of 10000.
    setSeries(first->producedOilRate, {0.0, 0.0});
    EXPECT_EQ(gas->getOilCalorificPower(), 10000.0);
    // Two items weigh their powers by total produced rate: (10000 * 300 + 8000 * 100) / 400 = 9500.
    setSeries(first->producedOilRate, {100.0, 200.0});
    TOilRevenueItem* second = t.addOil();
    setSeries(second->producedOilRate, {50.0, 50.0});
    second->producedOilCalorificPower.setValue(8000.0);
    // The weights are the oil rates summed over the periods, 100 + 200 = 300 and 50 + 50 = 100.
    // Condensate stays out, since 310 and 110 would give about 9476, and so do the producing days,
    // which would give about 9499.
    EXPECT_DOUBLE_EQ(gas->getOilCalorificPower(), 9500.0);
    // Two items without production: 0 / 0 gives 0.
    setSeries(first->producedOilRate, {0.0, 0.0});
    setSeries(second->producedOilRate, {0.0, 0.0});
    EXPECT_EQ(gas->getOilCalorificPower(), 0.0);
}

TEST(GasRevenueItem, DivisionsByZeroAreCleanedAndLiftGasOnlyCountsInTheTotalRate) {
    RevenueTree t;
    t.addOil();
    TGasRevenueItem* gas = t.addGas();
    // A zero Brent price gives a Brent BOE of 0 in that period.
    t.context->brentOilPrice.setValue(TMathVector{0.0, 100.0});
    const TMathVector brent = gas->getBrentMarketedVolumeBoe();
    EXPECT_EQ(brent[0], 0.0);
    EXPECT_GT(brent[1], 0.0);
    // P = 0: the injected-gas correction vanishes, the produced volume is V(produced) in full.
    gas->producedGasCalorificPower.setValue(0.0);
    EXPECT_EQ(gas->getProducedVolume(), TMathVector({1000.0 * 184.0, 2000.0 * 181.0}));
    // Lift gas changes the total rate but no volume.
    const TMathVector marketed = gas->getMarketedVolume();
    gas->liftGasRate.setValue(TMathVector{9999.0, 9999.0});
    EXPECT_EQ(gas->getMarketedVolume(), marketed);
    EXPECT_EQ(gas->getTotalRate(), TMathVector({1880.0 - 500.0 + 9999.0, 3080.0 - 500.0 + 9999.0}));
}

// Fraction rate 10 / 20 m3 per day at 50 / 40 dollars per barrel: V = 1840 and 3620 m3.
TEST(FractionRevenueItems, BarrelsOfValueAndRevenueForEveryProduct) {
    // The caller passes the item's own price and rate members because each product class names
    // them differently; the name checks then tie each member to its expected property name. The
    // account must already hold the oil item, whose price 60 / 70 is the divisor of the economic
    // barrels. Volumes become barrels through B directly, without the division by 1000 used for
    // gas: 1840 * 6.28981 is about 11573.
    auto check = [](auto* item, TMathVectorProperty& price, TMathVectorProperty& rate, const Currency& currency,
                    const std::string& priceName, const std::string& rateName) {
        EXPECT_EQ(price.getName(), priceName);
        EXPECT_EQ(rate.getName(), rateName);
        setSeries(rate, {10.0, 20.0});
        setSeries(price, {50.0, 40.0});
        EXPECT_EQ(item->getTotalRate(), TMathVector({10.0, 20.0}));
        // Economic BOE at the account's average oil price 60 / 70, Brent BOE at 80 / 100.
        EXPECT_TRUE(
            nearSeries({1840.0 * B * 50.0 / 60.0, 3620.0 * B * 40.0 / 70.0}, item->getEconomicMarketedVolumeBoe()));
        EXPECT_TRUE(
            nearSeries({1840.0 * B * 50.0 / 80.0, 3620.0 * B * 40.0 / 100.0}, item->getBrentMarketedVolumeBoe()));
        EXPECT_TRUE(nearSeries({1840.0 * B * 50.0 * currency.fx[0], 3620.0 * B * 40.0 * currency.fx[1]},
                               item->getDirectRevenue()));
    };
    for (const Currency& currency : CURRENCIES) {
        SCOPED_TRACE(currency.code);
        RevenueTree t(currency.code);
        // All five products below join this one account, and each still expects the average oil
        // price 60 / 70. The prices of fraction items must therefore not enter that average.
        t.addOil();
        auto* lng = appendNew<TLngRevenueItem>(t.account, &t.document, "lngRevenueItem");
        check(lng, lng->lngMarketPrice, lng->lngFractionRate, currency, "lngMarketPrice", "lngFractionRate");
        auto* lpg = appendNew<TLpgRevenueItem>(t.account, &t.document, "lpgRevenueItem");
        check(lpg, lpg->lpgMarketPrice, lpg->lpgFractionRate, currency, "lpgMarketPrice", "lpgFractionRate");
        auto* c5 = appendNew<TC5plusRevenueItem>(t.account, &t.document, "c5plusRevenueItem");
        check(c5, c5->c5plusMarketPrice, c5->c5plusFractionRate, currency, "c5plusMarketPrice", "c5plusFractionRate");
        auto* ngl = appendNew<TNglRevenueItem>(t.account, &t.document, "nglRevenueItem");
        check(ngl, ngl->nglMarketPrice, ngl->nglFractionRate, currency, "nglMarketPrice", "nglFractionRate");
        auto* other = appendNew<TOtherRevenueItem>(t.account, &t.document, "otherRevenueItem");
        check(other, other->otherMarketPrice, other->otherFractionRate, currency, "otherMarketPrice",
              "otherFractionRate");
    }
}

TEST(ProductRevenueItem, OnlyTheExactTextUsdIsUsDollars) {
    // The comparison ignores neither case nor trailing spaces. A code that does not match exactly
    // is treated as local currency and multiplied by the exchange rates 5.0 and 5.5.
    for (const char* code : {"usd", "USD ", "BRL", ""}) {
        SCOPED_TRACE(code);
        RevenueTree t(code);
        const TOilRevenueItem* oil = t.addOil();
        EXPECT_FALSE(oil->isUsdCurrency());
        EXPECT_TRUE(nearSeries({19320.0 * B * 60.0 * 5.0, 34390.0 * B * 70.0 * 5.5}, oil->getDirectRevenue()));
    }
    RevenueTree t("USD");
    EXPECT_TRUE(t.addOil()->isUsdCurrency());
}

// A price or exchange-rate series of another length than the timeline is a size error.
TEST(ProductRevenueItem, SeriesOfTheWrongLengthAreSizeErrors) {
    // A local currency is needed for the exchange-rate series to take part in the revenue; the
    // dollar figures do not use it.
    RevenueTree t("BRL");
    TOilRevenueItem* oil = t.addOil();
    TGasRevenueItem* gas = t.addGas();
    oil->oilMarketPrice.setValue(TMathVector{60.0});
    EXPECT_EQ(runtimeErrorOf([&] { oil->getDirectRevenue(); }), "size mismatch in operator *=");
    // The faulty series stay in place from step to step, so each call has to avoid the earlier
    // ones. The gas item still has good prices, which leaves the exchange rate as the cause here,
    // and the Brent barrels that follow do not use the exchange rate at all.
    t.context->exchangeRate.setValue(TMathVector{5.0});
    EXPECT_EQ(runtimeErrorOf([&] { gas->getDirectRevenue(); }), "size mismatch in operator *=");
    t.context->brentOilPrice.setValue(TMathVector{80.0, 80.0, 80.0});
    EXPECT_EQ(runtimeErrorOf([&] { gas->getBrentMarketedVolumeBoe(); }), "size mismatch in operator /=");
    gas->injectedGasRate.setValue(TMathVector{1.0});
    // The operator named in the message shows how each figure is built: the produced volume
    // subtracts the correction into a new vector, while the marketed volume subtracts in place.
    EXPECT_EQ(runtimeErrorOf([&] { gas->getProducedVolume(); }),
              "size mismatch in operator- between TMathVector and TMathVector.");
    EXPECT_EQ(runtimeErrorOf([&] { gas->getMarketedVolume(); }), "size mismatch in operator -=");
    // A series that is too long is refused as well when rates are summed, although getPeriodVolume
    // on its own accepts surplus entries.
    oil->condensateGasRate.setValue(TMathVector{1.0, 2.0, 3.0});
    EXPECT_EQ(runtimeErrorOf([&] { oil->getMarketedVolume(); }), "size mismatch in operator +=");
}

TEST(ProductRevenueItem, EconomicBarrelsNeedTheRevenueAccountAbove) {
    RevenueTree t;
    // An item directly under a cash flow: the revenue account lookup fails.
    auto* misplaced = appendNew<TLngRevenueItem>(t.project, &t.document, "lngRevenueItem");
    setSeries(misplaced->lngFractionRate, {1.0, 1.0});
    setSeries(misplaced->lngMarketPrice, {1.0, 1.0});
    const TException e = exceptionOf([&] { misplaced->getEconomicMarketedVolumeBoe(); });
    EXPECT_EQ(e.getMessage(), "null pointer result for object search : class Kestrava::TRevenueAccount");
    EXPECT_EQ(e.getLineNumber(), 201);
}

TEST(RevenueItems, ResetRestoresUnlockedInputsAndKeepsLockedCuts) {
    RevenueTree t;
    TOilRevenueItem* oil = t.addOil();
    TGasRevenueItem* gas = t.addGas();
    oil->lockInputs(RESERVE_ANALYSIS_LEVEL, true);
    // The cut zeroes the current values from index 1 on, giving 100 / 0, and leaves the stored
    // input alone. That is why 200 comes back once the lock is removed and the account is reset.
    oil->clearInputsFrom(RESERVE_ANALYSIS_LEVEL, 1);  // cut whatever the lock
    oil->oilMarketPrice.setValue(TMathVector{1.0, 1.0});
    oil->producedOilCalorificPower.setValue(1.0);
    gas->marketedGasCalorificPower.setValue(1.0);
    auto* fresh = appendNew<TLpgRevenueItem>(t.account, &t.document, "lpgRevenueItem");
    // Resetting the account reaches the items below it. The lock covers the oil rates only, so the
    // price and the calorific powers return to their inputs while the cut rates stay.
    t.account->reset();
    EXPECT_EQ(valuesOf(oil->producedOilRate), (std::vector<double>{100.0, 0.0}));
    EXPECT_EQ(valuesOf(oil->oilMarketPrice), (std::vector<double>{60.0, 70.0}));
    EXPECT_EQ(oil->producedOilCalorificPower.getValue(), 10000.0);
    EXPECT_EQ(gas->marketedGasCalorificPower.getValue(), 10000.0);
    EXPECT_EQ(valuesOf(fresh->lpgFractionRate), (std::vector<double>{0.0, 0.0}));  // no input: zeros of the timeline
    oil->lockInputs(RESERVE_ANALYSIS_LEVEL, false);
    t.account->reset();
    EXPECT_EQ(valuesOf(oil->producedOilRate), (std::vector<double>{100.0, 200.0}));
}

// The market price is multiplied before the reference price and nothing is rolled back. When the
// locked second series throws, the first has already gone from 60 to 120, so a caller that catches
// the error is left with a partly changed item.
TEST(RevenueItems, ALockedSeriesStopsAMultiplicationAfterTheSeriesBeforeIt) {
    TOilRevenueItem oil(nullptr, "oilRevenueItem");
    setSeries(oil.oilMarketPrice, {60.0});
    setSeries(oil.oilReferencePrice, {65.0});
    oil.oilReferencePrice.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] { oil.multiplyValues(PRICE_LEVEL, TMathVector{2.0}); }),
              "Cannot modify a locked property.");
    EXPECT_EQ(valuesOf(oil.oilMarketPrice), std::vector<double>{120.0});
}

TEST(RevenueItems, InputLevelsLockMultiplyAndCutTheirSets) {
    const std::set<std::string> oilPrices{"oilMarketPrice", "oilReferencePrice"};
    const std::set<std::string> oilRates{"producedOilRate", "condensateGasRate", "operatingLossOilRate"};
    std::set<std::string> oilAll = oilPrices;
    oilAll.insert(oilRates.begin(), oilRates.end());

    const std::set<std::string> gasPrices{"gasMarketPrice", "gasReferencePrice"};
    const std::set<std::string> gasRates{"producedGasRate",    "importedGasRate",      "injectedGasRate",
                                         "consumedGasRate",    "operatingLossGasRate", "BurnedGasRate",
                                         "transformedGasRate", "liftGasRate"};
    // The narrower gas set used at level 5 leaves out imported, consumed and burned gas, whereas
    // level 0 covers all eight rates. For oil the two levels use the same set.
    const std::set<std::string> gasProduction{"producedGasRate", "injectedGasRate", "operatingLossGasRate",
                                              "transformedGasRate", "liftGasRate"};
    // Built from the prices and the production set, not from all the rates, so imported, consumed
    // and burned gas are missing at level 8 too.
    std::set<std::string> gasAll = gasPrices;
    gasAll.insert(gasProduction.begin(), gasProduction.end());

    // Levels 1 to 4 and 9 act on prices and level 5 on rates. Levels 0 and 8 have no entry here
    // although they appear in the first table of each item.
    auto priceLevels = [](const std::set<std::string>& prices, const std::set<std::string>& rates) {
        return TLevelSets{{1, prices}, {2, prices}, {3, prices}, {4, prices}, {9, prices}, {5, rates}};
    };

    // The helper gets a factory and a function listing the series, so it can make its own items
    // and reach their members through the base class. A new series has to be added both to this
    // list and to the expected sets.
    checkItemLevels({"TOilRevenueItem",
                     [] { return std::make_unique<TOilRevenueItem>(nullptr, "oilRevenueItem"); },
                     [](TSubaccountElement& e) {
                         // The cast is to a reference, so an element of another class throws
                         // std::bad_cast instead of giving a null pointer. The addresses returned
                         // stay valid only as long as the element lives.
                         auto& o = dynamic_cast<TOilRevenueItem&>(e);
                         return std::vector<TMathVectorProperty*>{&o.oilMarketPrice, &o.oilReferencePrice,
                                                                  &o.producedOilRate, &o.condensateGasRate,
                                                                  &o.operatingLossOilRate};
                     },
                     {{0, oilRates}, {4, oilPrices}, {5, oilRates}, {8, oilAll}},
                     priceLevels(oilPrices, oilRates),
                     oilRates,
                     {}});
    checkItemLevels({"TGasRevenueItem",
                     [] { return std::make_unique<TGasRevenueItem>(nullptr, "gasRevenueItem"); },
                     [](TSubaccountElement& e) {
                         auto& g = dynamic_cast<TGasRevenueItem&>(e);
                         return std::vector<TMathVectorProperty*>{
                             &g.gasMarketPrice,     &g.gasReferencePrice, &g.producedGasRate,      &g.importedGasRate,
                             &g.injectedGasRate,    &g.consumedGasRate,   &g.operatingLossGasRate, &g.BurnedGasRate,
                             &g.transformedGasRate, &g.liftGasRate};
                     },
                     {{0, gasRates}, {4, gasPrices}, {5, gasProduction}, {8, gasAll}},
                     priceLevels(gasPrices, gasProduction),
                     gasRates,
                     {}});
    // Of the five fraction products tested above, this is the one put through the level check.
    // With one price and one rate, each set has a single name except at level 8, which joins both.
    checkItemLevels({"TNglRevenueItem",
                     [] { return std::make_unique<TNglRevenueItem>(nullptr, "nglRevenueItem"); },
                     [](TSubaccountElement& e) {
                         auto& f = dynamic_cast<TNglRevenueItem&>(e);
                         return std::vector<TMathVectorProperty*>{&f.nglMarketPrice, &f.nglFractionRate};
                     },
                     {{0, {"nglFractionRate"}},
                      {4, {"nglMarketPrice"}},
                      {5, {"nglFractionRate"}},
                      {8, {"nglMarketPrice", "nglFractionRate"}}},
                     priceLevels({"nglMarketPrice"}, {"nglFractionRate"}),
                     {"nglFractionRate"},
                     {}});
}
