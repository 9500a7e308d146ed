// Building the element tree: appending n children must cost time linear in n.

#include <benchmark/benchmark.h>

#include "LibFoundation/XmlCore/XmlDocument.h"
#include "LibFoundation/XmlCore/XmlNode.h"

namespace {

void BM_AppendChildren(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        // Built anew in each iteration so that the appends start from an empty parent; its
        // destruction falls within the timed loop too.
        Kestrava::TXmlNode parent(nullptr, "parent");
        for (std::size_t i = 0; i < count; ++i) {
            parent.appendChild(new Kestrava::TXmlNode(nullptr, "child"));
        }
        benchmark::DoNotOptimize(parent.getFirstChild());
    }
    // Counted per child: the rate stays roughly level over 1000, 10000 and 100000 children if
    // appending is linear.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_AppendChildren)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
