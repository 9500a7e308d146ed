#pragma once

namespace Kestrava {
namespace Brazil {

// Fiscalized volumes are measured in thousand cubic metres; one barrel is 0.158987 m3.
constexpr double THOUSAND_M3_PER_BARREL = 0.000158987;

}  // namespace Brazil
}  // namespace Kestrava
