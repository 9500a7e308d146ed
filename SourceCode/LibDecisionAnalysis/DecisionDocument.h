#pragma once

#include <string>

#include "../LibFramework/FrameworkDocument.h"
#include "FiscalLibrary/FiscalCalendar.h"

namespace Kestrava {

class TDecisionAnalysis;

// The document one call works on: the facade builds the kind that matches the
// input's root element, imports the text into it, runs its analysis, exports the
// answer and destroys it.
class TDecisionDocument : public TFrameworkDocument {
public:
    explicit TDecisionDocument(const std::string& name) : TFrameworkDocument(name) {}

    virtual void importFromXml(const std::string& xmlText) = 0;
    virtual void exportToXml(std::string& xmlText) = 0;

    // The first child that is a TDecisionAnalysis (derived types accepted).
    TDecisionAnalysis* getDecisionAnalysis() const;

    // The calendar months of the cash-flow periods, worked out on first use after the periods
    // change, for the month walks of the fiscal calculators.
    const FiscalCalendar::TMonthTable& getCashflowMonths() const {
        if (m_cashflowMonthsRevision != getCashflowPeriodsRevision()) {
            m_cashflowMonths = FiscalCalendar::TMonthTable(getCashflowPeriods());
            m_cashflowMonthsRevision = getCashflowPeriodsRevision();
        }
        return m_cashflowMonths;
    }

    std::string m_version;
    // Set when the document is exported once and then destroyed (as the facade does): the
    // export may then release the series it has written (the deterministic report lines), so
    // that a large tree and its answer are not held together. Off, a tree can be exported
    // again with the same bytes.
    bool m_exportedOnce = false;

private:
    mutable FiscalCalendar::TMonthTable m_cashflowMonths;
    // The periods' revision the months were worked out from (none yet: the largest count).
    mutable std::size_t m_cashflowMonthsRevision = static_cast<std::size_t>(-1);
};

// The cash-flow months of the node's owner document, or null when it has no decision document.
inline const FiscalCalendar::TMonthTable* findCashflowMonths(const TXmlNode& node) {
    const auto* pDocument = dynamic_cast<const TDecisionDocument*>(node.getOwnerDocument());
    return pDocument != nullptr ? &pDocument->getCashflowMonths() : nullptr;
}

}  // namespace Kestrava
