#pragma once

#include "../LibDecisionAnalysis/DecisionDocument.h"

namespace Kestrava {

// Document of a deterministic analysis ("deterministicDocument").
class TDeterministicDocument : public TDecisionDocument {
public:
    using TDecisionDocument::TDecisionDocument;
    // Builds the tree from the text (importTreeFromXml). When its analysis may run part of
    // its work on worker trees (keepsInputText), a copy of the text is kept: each worker tree
    // is imported from it.
    void importFromXml(const std::string& xmlText) override;
    // Parses the text and builds the tree with the importer of the document's kind (here a
    // TXmlImportDeterministicAnalysis) that lives for this call only, also when it throws;
    // no copy of the text is kept.
    virtual void importTreeFromXml(const std::string& xmlText);
    // The kept input text; empty when none was kept.
    const std::string& getInputText() const { return m_inputText; }
    // Writes the tree at the end of xmlText with a TXmlExportDeterministicAnalysis
    // that lives for this call only, also when it throws. With m_exportedOnce the report
    // lines are released as they are written (a second export then finds them empty, the
    // writing layer's size error, until the reports are reset and calculated again).
    void exportToXml(std::string& xmlText) override;

protected:
    // True when the imported tree's analysis may run part of its work on worker trees
    // (TDeterministicAnalysis::mayRunOnWorkerTrees).
    virtual bool keepsInputText() const;

private:
    std::string m_inputText;
};

}  // namespace Kestrava
