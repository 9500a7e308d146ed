#pragma once

#include <array>
#include <cstddef>

namespace Kestrava {
namespace Brazil {

// Special-participation rates by production year (0 = first, 1 = second, 2 = third,
// 3 = fourth and later), water-depth class (0 = onshore, 1 = at most 400 m, 2 = deeper)
// and quarterly fiscalized volume band. Band k covers t_k <= V < t_{k+1} thousand m3 per
// quarter with the marginal rate r_k (band 0 is exempt). The levy on V is progressive:
//   r_k (V - D_k) = r_1 (t_2 - t_1) + ... + r_{k-1} (t_k - t_{k-1}) + r_k (V - t_k),
// so the deduction volume is D_0 = 0, D_1 = t_1 and
//   D_k = t_k - (r_{k-1} / r_k)(t_k - t_{k-1}) - ... - (r_1 / r_k)(t_2 - t_1).
class TSpecialParticipationTable {
public:
    static constexpr std::size_t PRODUCTION_YEARS = 4;
    static constexpr std::size_t DEPTH_CLASSES = 3;
    static constexpr std::size_t VOLUME_BANDS = 6;

    struct TVolumeBand {
        double lowerThreshold;  // thousand m3 per quarter
        double rate;            // fraction of the net revenue
    };

    // Built at construction; build fills it again from the rule's data.
    TSpecialParticipationTable();
    void build();

    // The rate of the band holding the quarterly volume V (thousand m3) and, in deduction,
    // its deduction volume D_k (thousand m3). Depth class: 0 for a depth of 0 or less, 1 up
    // to 400 m, 2 otherwise (a NaN depth included). A negative, NaN or non-finite volume
    // gives rate 0 and deduction 0. A year index outside 0..3 is std::out_of_range.
    double getRate(int yearIndex, double waterDepth, double quarterlyVolume, double& deduction) const;

    const TVolumeBand& getBand(std::size_t yearIndex, std::size_t depthClass, std::size_t band) const;

    // The depth class of a water depth in metres.
    static std::size_t getDepthClass(double waterDepth);

private:
    using TBands = std::array<TVolumeBand, VOLUME_BANDS>;
    std::array<std::array<TBands, DEPTH_CLASSES>, PRODUCTION_YEARS> m_bands{};
    // D_k of every band, worked out by build from the bands.
    std::array<std::array<std::array<double, VOLUME_BANDS>, DEPTH_CLASSES>, PRODUCTION_YEARS> m_deductions{};
};

}  // namespace Brazil
}  // namespace Kestrava
