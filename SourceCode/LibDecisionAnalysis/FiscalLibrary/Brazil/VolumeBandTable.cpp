#include "VolumeBandTable.h"

#include <stdexcept>

namespace Kestrava {
namespace Brazil {

namespace {
// Special-participation table of Decree 2,705 of 1998, article 22: lower thresholds of the
// taxed bands 1 to 5 in thousand m3 of fiscalized production per quarter, by production
// year and depth class (onshore, water depth up to 400 m, deeper than 400 m). Band 0
// (below band 1) is exempt.
constexpr double TAXED_BAND_THRESHOLDS
    [TSpecialParticipationTable::PRODUCTION_YEARS][TSpecialParticipationTable::DEPTH_CLASSES]
    [TSpecialParticipationTable::VOLUME_BANDS - 1] = {
        // first year of production
        {{450, 900, 1350, 1800, 2250}, {900, 1350, 1800, 2250, 2700}, {1350, 1800, 2250, 2700, 3150}},
        // second year
        {{350, 800, 1250, 1700, 2150}, {750, 1200, 1650, 2100, 2550}, {1050, 1500, 1950, 2400, 2850}},
        // third year
        {{250, 700, 1150, 1600, 2050}, {500, 950, 1400, 1850, 2300}, {750, 1200, 1650, 2100, 2550}},
        // fourth year and later
        {{150, 600, 1050, 1500, 1950}, {300, 750, 1200, 1650, 2100}, {450, 900, 1350, 1800, 2250}},
};

// Every row's thresholds rise from band 1 to band 5 above band 0's (0): the band of a volume is
// the last one whose threshold it reaches.
constexpr bool thresholdsRise() {
    for (const auto& year : TAXED_BAND_THRESHOLDS) {
        for (const auto& row : year) {
            double previous = 0.0;
            for (const double threshold : row) {
                if (!(previous < threshold)) {
                    return false;
                }
                previous = threshold;
            }
        }
    }
    return true;
}
static_assert(thresholdsRise(), "the thresholds of each row rise band by band");

// Decree 2,705 of 1998, article 22: marginal rates of bands 0 (exempt) to 5.
constexpr double BAND_RATES[TSpecialParticipationTable::VOLUME_BANDS] = {0.0, 0.10, 0.20, 0.30, 0.35, 0.40};

const char* const YEAR_INDEX_ERROR = "production year index out of range in class TSpecialParticipationTable";
}  // namespace

TSpecialParticipationTable::TSpecialParticipationTable() { build(); }

void TSpecialParticipationTable::build() {
    for (std::size_t y = 0; y < PRODUCTION_YEARS; ++y) {
        for (std::size_t d = 0; d < DEPTH_CLASSES; ++d) {
            m_bands[y][d][0] = TVolumeBand{0.0, BAND_RATES[0]};
            for (std::size_t b = 1; b < VOLUME_BANDS; ++b) {
                m_bands[y][d][b] = TVolumeBand{TAXED_BAND_THRESHOLDS[y][d][b - 1], BAND_RATES[b]};
            }
            // D_k, its terms subtracted from t_k from the band below k down to band 1.
            const TBands& bands = m_bands[y][d];
            m_deductions[y][d][0] = 0.0;
            for (std::size_t k = 1; k < VOLUME_BANDS; ++k) {
                double deduction = bands[k].lowerThreshold;
                for (std::size_t m = k - 1; m >= 1; --m) {
                    deduction -=
                        (bands[m].rate / bands[k].rate) * (bands[m + 1].lowerThreshold - bands[m].lowerThreshold);
                }
                m_deductions[y][d][k] = deduction;
            }
        }
    }
}

void TSpecialParticipationTable::throwYearIndexError() { throw std::out_of_range(YEAR_INDEX_ERROR); }

const TSpecialParticipationTable::TVolumeBand& TSpecialParticipationTable::getBand(std::size_t yearIndex,
                                                                                   std::size_t depthClass,
                                                                                   std::size_t band) const {
    return m_bands.at(yearIndex).at(depthClass).at(band);
}

}  // namespace Brazil
}  // namespace Kestrava
