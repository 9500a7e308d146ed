#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "FiscalLinearDepreciation.h"
#include "FiscalLinearProvisioning.h"
#include "FiscalUnitOfProductionDepreciation.h"
#include "LibFoundation/XmlCore/Dates.h"

namespace Kestrava {

// A calculator kept by the element that runs it, so that a recalculation reuses its series
// instead of allocating them again. It is built anew on the periods whenever their revision
// changes (and on first use). Each run sets every input and zeroes the results its
// calculation adds into, so that it computes what a new calculator would.
template <class T>
class TKeptCalculator {
public:
    T& on(const std::vector<TDatePeriod>& periods, std::size_t periodsRevision) {
        if (m_pCalculator == nullptr || m_periodsRevision != periodsRevision) {
            m_pCalculator = std::make_unique<T>(periods);
            m_periodsRevision = periodsRevision;
        }
        return *m_pCalculator;
    }

private:
    std::unique_ptr<T> m_pCalculator;
    std::size_t m_periodsRevision = 0;
};

// The calculators of the deductions a tax account's wrapper builds from the project's cost
// items, kept by the account between calculations.
struct TDeductionCalculators {
    TKeptCalculator<TFiscalLinearDepreciation> linearDepreciation;
    TKeptCalculator<TFiscalUnitOfProductionDepreciation> unitOfProductionDepreciation;
    TKeptCalculator<TFiscalLinearProvisioning> linearProvisioning;
    // The investment of the run being set up, written before its calculator is found and then
    // swapped into it.
    TMathVector investment;
};

}  // namespace Kestrava
