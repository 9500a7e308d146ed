// Reading and writing series through the XML layers: the cost per series entry
// must not grow with the size of the document (parsing, the date search cursor,
// appending output nodes, copying texts and printing are all linear).
//
// A document of 10^6 entries needs some 300 MB (input text, its parsed nodes, the
// series). By default the C allocator hands such amounts back to the system when
// they are freed, so every iteration would first fault in fresh pages, a kernel
// cost proportional to the memory that the small documents, served from memory
// the allocator keeps, never pay. The allocator is therefore told to keep freed
// memory, so that every size measures the layers' own work on the same warm heap.
// Set KESTRAVA_BENCH_COLD_HEAP=1 to measure with the allocator's defaults.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian.hpp>

#include "LibDecisionAnalysis/XmlExportDecisionAnalysis.h"
#include "LibDecisionAnalysis/XmlImportDecisionAnalysis.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"
#include "LibFoundation/XmlCore/NumberText.h"

namespace {

using namespace Kestrava;

// No trimming of the heap top, and blocks up to the largest threshold allowed
// (32 MiB) taken from the heap rather than mapped one by one.
const bool keepFreedMemory = [] {
    if (std::getenv("KESTRAVA_BENCH_COLD_HEAP") != nullptr) {
        return false;
    }
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    return true;
}();

// Consecutive days from 2000-01-01 as timeline labels (10^6 days end in 4737).
std::vector<std::string> makeTimeline(std::size_t n) {
    std::vector<std::string> timeline;
    timeline.reserve(n);
    const boost::gregorian::date first(2000, 1, 1);
    for (std::size_t i = 0; i < n; ++i) {
        timeline.push_back(
            boost::gregorian::to_iso_extended_string(first + boost::gregorian::days(static_cast<long>(i))));
    }
    return timeline;
}

double entryValue(std::size_t i) { return 1.0 + static_cast<double>(i) / 7.0; }

// <root><item><price><data date=".." value=".."/>...</price></item>...</root>: items
// elements, each with a series of one entry per period of the timeline.
std::string makeInput(const std::vector<std::string>& timeline, std::size_t items) {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?><root>";
    for (std::size_t item = 0; item < items; ++item) {
        text += "<item nodeId=\"I" + std::to_string(item) + "\"><price>";
        for (std::size_t i = 0; i < timeline.size(); ++i) {
            text += "<data date=\"" + timeline[i] + "\" value=\"" + formatDouble(entryValue(i)) + "\"/>";
        }
        text += "</price></item>";
    }
    return text + "</root>";
}

class TBenchImporter : public TXmlImportDecisionAnalysis {
public:
    using TXmlImportDecisionAnalysis::TXmlImportDecisionAnalysis;
    void importDocument() override {
        const TRapidXmlNode* root = m_rapidXmlDocument.first_node("root");
        for (const TRapidXmlNode* item = root->first_node("item"); item != nullptr; item = item->next_sibling("item")) {
            TStringProperty nodeId("nodeId");
            TMathVectorProperty price("price");
            readStringAttribute(item, nodeId);
            readMonetarySeriesElement(item, price);
            checksum += price.getValue().back();
        }
    }
    double checksum = 0.0;
};

class TBenchExporter : public TXmlExportDecisionAnalysis {
public:
    TBenchExporter(TDecisionDocument* pDocument, const std::vector<TMathVectorProperty>& series)
        : TXmlExportDecisionAnalysis(pDocument), m_series(series) {}
    void exportRoot() override {
        TRapidXmlNode* root = appendElement(&m_rapidXmlDocument, "root");
        appendElement(root, "logSystemReport");
        for (const TMathVectorProperty& property : m_series) {
            writeSeriesProperty(appendElement(root, "item"), property);
        }
    }

private:
    const std::vector<TMathVectorProperty>& m_series;
};

// range(0): series entries in all; range(1): periods per series.
void BM_ReadSeries(benchmark::State& state) {
    const auto entries = static_cast<std::size_t>(state.range(0));
    const auto periods = static_cast<std::size_t>(state.range(1));
    TDeterministicDocument document("deterministicDocument");
    document.setCashflowTimeline(makeTimeline(periods));
    document.setMonetaryUnitFactor(TMathVector(periods, 1000.0));
    const std::string text = makeInput(document.getCashflowTimeline(), entries / periods);
    for (auto _ : state) {
        auto pImporter = std::make_unique<TBenchImporter>(&document);
        pImporter->parse(text);
        benchmark::DoNotOptimize(pImporter->checksum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entries));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WriteSeries(benchmark::State& state) {
    const auto entries = static_cast<std::size_t>(state.range(0));
    const auto periods = static_cast<std::size_t>(state.range(1));
    TDeterministicDocument document("deterministicDocument");
    document.setCashflowTimeline(makeTimeline(periods));
    std::vector<TMathVectorProperty> series;
    for (std::size_t item = 0; item < entries / periods; ++item) {
        TMathVectorProperty property("price");
        TMathVector value(periods);
        for (std::size_t i = 0; i < periods; ++i) {
            value[i] = entryValue(i);
        }
        property.setValue(std::move(value));
        series.push_back(std::move(property));
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto pExporter = std::make_unique<TBenchExporter>(&document, series);
        std::string output;
        pExporter->exportDocument(output);
        bytes = output.size();
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entries));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// One series as long as the document (the date search over a long timeline), and
// many series of 100 periods (many elements under one parent).
void seriesSizes(benchmark::internal::Benchmark* benchmark) {
    for (std::int64_t entries = 1000; entries <= 1000000; entries *= 10) {
        benchmark->Args({entries, entries});
    }
    for (std::int64_t entries = 1000; entries <= 1000000; entries *= 10) {
        benchmark->Args({entries, 100});
    }
}

BENCHMARK(BM_ReadSeries)->Apply(seriesSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSeries)->Apply(seriesSizes)->Unit(benchmark::kMillisecond);

}  // namespace
