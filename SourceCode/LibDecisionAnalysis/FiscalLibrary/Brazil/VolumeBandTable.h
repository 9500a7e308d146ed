#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>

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
    // Inline: the quarter walks look it up once a producing quarter.
    double getRate(int yearIndex, double waterDepth, double quarterlyVolume, double& deduction) const {
        return getRateOfClass(yearIndex, getDepthClass(waterDepth), quarterlyVolume, deduction);
    }
    // The same, of a depth class (getDepthClass) worked out once by a caller walking quarters.
    double getRateOfClass(int yearIndex, std::size_t depthClass, double quarterlyVolume, double& deduction) const {
        if (yearIndex < 0 || yearIndex >= static_cast<int>(PRODUCTION_YEARS)) {
            throwYearIndexError();
        }
        const std::size_t year = static_cast<std::size_t>(yearIndex);
        const TBands& bands = m_bands[year][depthClass];
        deduction = 0.0;
        if (!(quarterlyVolume >= bands[0].lowerThreshold && quarterlyVolume < std::numeric_limits<double>::max())) {
            return 0.0;
        }
        // The band holding V: the thresholds rise from band to band, so it is the last band
        // whose threshold V reaches (looked for from the top: large quarters fall in the upper
        // bands).
        std::size_t k = VOLUME_BANDS - 1;
        while (k > 0 && quarterlyVolume < bands[k].lowerThreshold) {
            --k;
        }
        deduction = m_deductions[year][depthClass][k];
        return bands[k].rate;
    }

    const TVolumeBand& getBand(std::size_t yearIndex, std::size_t depthClass, std::size_t band) const;

    // The depth class of a water depth in metres.
    static std::size_t getDepthClass(double waterDepth) {
        if (waterDepth <= ONSHORE_DEPTH_LIMIT) {
            return 0;
        }
        if (waterDepth <= SHALLOW_WATER_DEPTH_LIMIT) {
            return 1;
        }
        return 2;
    }

private:
    // Depth classes: water depth in metres up to which a class applies (onshore: 0 or less).
    static constexpr double ONSHORE_DEPTH_LIMIT = 0.0;
    static constexpr double SHALLOW_WATER_DEPTH_LIMIT = 400.0;

    [[noreturn]] static void throwYearIndexError();

    using TBands = std::array<TVolumeBand, VOLUME_BANDS>;
    std::array<std::array<TBands, DEPTH_CLASSES>, PRODUCTION_YEARS> m_bands{};
    // D_k of every band, worked out by build from the bands.
    std::array<std::array<std::array<double, VOLUME_BANDS>, DEPTH_CLASSES>, PRODUCTION_YEARS> m_deductions{};
};

}  // namespace Brazil
}  // namespace Kestrava
