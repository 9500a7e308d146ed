#pragma once

#include <list>
#include <string>

#include "XmlNode.h"

namespace Kestrava {

// The top node of a tree: its single child is the root element. Holds the
// non-fatal import warnings in the order they were raised (never written out).
class TXmlDocument : public TXmlNode {
public:
    explicit TXmlDocument(const std::string& name);
    ~TXmlDocument() override;

    // The document's only child.
    TXmlNode* getRootNode() const;

    std::list<std::string> m_warningMessages;
};

}  // namespace Kestrava
