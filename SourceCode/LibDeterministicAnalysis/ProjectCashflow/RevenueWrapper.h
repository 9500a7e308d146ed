#pragma once

namespace Kestrava {

class TRevenueAccount;

// Fills a project's revenue account from its product items (b = 6.28981 bbl per m3):
//   marketedOilVolumeBbl = sum oil marketed volume * b;  marketedGasVolumeM3 = sum gas
//   volumetric marketed BOE = oil marketed BOE + gas marketed BOE
//   economic marketed BOE = oil marketed BOE + gas, LNG, LPG, C5+, NGL, other economic BOE
//   Brent marketed BOE = the Brent BOE of every kind, in that order
//   producedOilVolumeBbl = sum oil produced volume * b;  producedGasVolumeM3 = sum gas
//   volumetric produced oil/gas BOE; energetic oil BOE = volumetric oil BOE; energetic gas BOE
//   gross and direct revenues by product; the partnership revenue value := zeros
class TRevenueWrapper {
public:
    explicit TRevenueWrapper(TRevenueAccount* pRevenueAccount);
    void calculate();

private:
    TRevenueAccount* m_pRevenueAccount;
};

}  // namespace Kestrava
