#pragma once

#include "../LibDecisionAnalysis/DecisionDocument.h"

namespace Kestrava {

// Document of a deterministic analysis ("deterministicDocument").
class TDeterministicDocument : public TDecisionDocument {
public:
    using TDecisionDocument::TDecisionDocument;
    // Parses the text and builds the tree with a TXmlImportDeterministicAnalysis
    // that lives for this call only, also when it throws. When the tree is a deterministic
    // analysis that asks for the unit-cost indicators, a copy of the text is kept: their
    // passes may run on worker threads, each on a tree of its own imported from it.
    void importFromXml(const std::string& xmlText) override;
    // The tree built from the text, and no copy of it kept.
    void importTreeFromXml(const std::string& xmlText);
    // The kept input text; empty when none was kept.
    const std::string& getInputText() const { return m_inputText; }
    // Writes the tree at the end of xmlText with a TXmlExportDeterministicAnalysis
    // that lives for this call only, also when it throws. With m_exportedOnce the report
    // lines are released as they are written (a second export then finds them empty, the
    // writing layer's size error, until the reports are reset and calculated again).
    void exportToXml(std::string& xmlText) override;

private:
    std::string m_inputText;
};

}  // namespace Kestrava
