#pragma once

#include <string>

#include "../LibFramework/FrameworkDocument.h"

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

    std::string m_version;
    // Set when the document is exported once and then destroyed (as the facade does): the
    // export may then release the series it has written (the deterministic report lines), so
    // that a large tree and its answer are not held together. Off, a tree can be exported
    // again with the same bytes.
    bool m_exportedOnce = false;
};

}  // namespace Kestrava
