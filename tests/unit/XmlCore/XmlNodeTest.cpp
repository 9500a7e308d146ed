/*
 * Checks the node tree behind the documents: appending children, ownership on destruction, the
 * single root of a document, and lookups by type. Appending links a node to its parent and
 * siblings and passes ownership to the parent, so tests build trees with new and delete nothing.
 * Lookups for one child or ancestor match the exact type, while lists of children also include
 * derived types; results are kept and must follow later appends. Failures are checked through the
 * fields of the thrown TException, including its file and line values.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LibFoundation/XmlCore/XmlDocument.h"
#include "LibFoundation/XmlCore/XmlNode.h"
#include "TestElements.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// Names in the order of destruction, shared by all tests in the program that use recording nodes.
std::vector<std::string> g_destroyed;

class TRecordingNode : public TXmlNode {
public:
    using TXmlNode::TXmlNode;
    // Runs before the base part is destroyed, so the name is still readable and a node is logged
    // ahead of the children that its base part deletes.
    ~TRecordingNode() override { g_destroyed.push_back(getName()); }
};

// Adds no behaviour; it is a separate type, which tells an exact type match from one that accepts
// derived classes.
class TDerivedRecordingNode : public TRecordingNode {
public:
    using TRecordingNode::TRecordingNode;
};

class TLinkableNode : public TXmlNode {
public:
    using TXmlNode::TXmlNode;
    // Sets the link without a parent or any check, to build a state that appendChild does not
    // produce.
    void setNextSibling(TXmlNode* next) { m_pNextSibling = next; }
};

// Node types of their own, many more than a node keeps lookups of at once.
template <int N>
class TTaggedNode : public TXmlNode {
public:
    using TXmlNode::TXmlNode;
};

class TTestDocument : public TXmlDocument {
public:
    using TXmlDocument::TXmlDocument;
};

template <class F>
TException exceptionOf(F f) {
    try {
        f();
    } catch (const TException& e) {
        return e;
    }
    return TException("no error", "", 0);
}

}  // namespace

TEST(XmlNode, ChildrenKeepInsertionOrderAndParent) {
    // The parent lives on the stack and its children on the heap: it deletes them when it goes out
    // of scope, so a child must not be a local variable.
    TXmlNode parent(nullptr, "parent");
    TXmlNode* a = parent.appendChild(new TXmlNode(nullptr, "a"));
    TXmlNode* b = parent.appendChild(new TXmlNode(nullptr, "b"));
    TXmlNode* c = parent.appendChild(new TXmlNode(nullptr, "c"));
    EXPECT_EQ(parent.getFirstChild(), a);
    EXPECT_EQ(a->getNextSibling(), b);
    EXPECT_EQ(b->getNextSibling(), c);
    EXPECT_EQ(c->getNextSibling(), nullptr);
    for (TXmlNode* n : {a, b, c}) {
        EXPECT_EQ(n->getParentNode(), &parent);
    }
}

TEST(XmlNode, AppendErrorsLeaveBothNodesUnchanged) {
    TXmlNode first(nullptr, "first");
    TXmlNode second(nullptr, "second");
    TXmlNode* child = first.appendChild(new TXmlNode(nullptr, "child"));
    TXmlNode* sibling = first.appendChild(new TXmlNode(nullptr, "sibling"));

    const TException nullChild = exceptionOf([&] { second.appendChild(nullptr); });
    // Comparing the whole serialized form also fixes the order of the elements; the later cases
    // look only at single fields.
    EXPECT_EQ(nullChild.toXml(),
              "<exception><what>pointer with null memory address</what>"
              "<file>SourceCode\\LibFoundation\\XmlCore\\XmlNode</file><line>325</line>"
              "<condition>pNewChildNode == nullptr</condition></exception>");

    // The last child has a parent but no next sibling, so this failure can only come from the
    // parent check.
    const TException hasParent = exceptionOf([&] { second.appendChild(sibling); });
    EXPECT_STREQ(hasParent.what(), "pointer with non-null memory address");
    EXPECT_EQ(hasParent.getLineNumber(), 328);
    EXPECT_EQ(hasParent.getCondition(), "pNewChildNode->m_pParentNode != nullptr");
    EXPECT_EQ(second.getFirstChild(), nullptr);
    EXPECT_EQ(sibling->getParentNode(), &first);

    // A node with a next sibling but no parent cannot arise from appending: link one by hand.
    TLinkableNode detached(nullptr, "detached");
    detached.setNextSibling(child);
    // The append has to fail here: if it succeeded, second would own and later delete a local
    // variable.
    const TException hasSibling = exceptionOf([&] { second.appendChild(&detached); });
    EXPECT_EQ(hasSibling.getLineNumber(), 329);
    EXPECT_EQ(hasSibling.getCondition(), "pNewChildNode->m_pNextSibling != nullptr");
    // The link is undone before detached is destroyed, so that its destruction cannot reach a node
    // owned by first.
    detached.setNextSibling(nullptr);
}

TEST(XmlNode, DestructionDeletesEveryNodeOnceInSiblingOrder) {
    // Nodes local to other tests are destroyed after the last statement there and may leave names
    // behind, so the log is emptied before this tree is built.
    g_destroyed.clear();
    {
        // The inner scope ends the document, and with it the whole tree, before the log is
        // compared. The document is not a recording node, so "doc" is not in the list.
        TTestDocument document("doc");
        auto* root = document.appendChild(new TRecordingNode(&document, "root"));
        auto* a = root->appendChild(new TRecordingNode(&document, "a"));
        a->appendChild(new TRecordingNode(&document, "a1"));
        a->appendChild(new TRecordingNode(&document, "a2"));
        root->appendChild(new TRecordingNode(&document, "b"));
    }
    // A node's own part goes first, then its children in sibling order.
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));
}

TEST(XmlDocument, RootNodeMustBeTheOnlyChild) {
    TTestDocument document("doc");
    const TException none = exceptionOf([&] { document.getRootNode(); });
    EXPECT_STREQ(none.what(), "null pointer result for object search");
    EXPECT_EQ(none.getSourceFile(), "SourceCode\\LibFoundation\\XmlCore\\XmlDocument");
    EXPECT_EQ(none.getLineNumber(), 61);
    EXPECT_EQ(none.getCondition(), "pXmlRootNode == nullptr");

    TXmlNode* root = document.appendChild(new TXmlNode(&document, "root"));
    EXPECT_EQ(document.getRootNode(), root);
    // Appending a second root is accepted; the rule of a single root is enforced only when the
    // root is asked for.
    document.appendChild(new TXmlNode(&document, "second"));
    const TException two = exceptionOf([&] { document.getRootNode(); });
    EXPECT_STREQ(two.what(), "the document has at least two root elements");
    EXPECT_EQ(two.getLineNumber(), 63);
    EXPECT_EQ(two.getCondition(), "pXmlRootNode->getNextSibling() != nullptr");
}

TEST(XmlNodeLookup, GetChildMatchesTheExactTypeFirstInSiblingOrder) {
    TXmlNode parent(nullptr, "p");
    parent.appendChild(new TDerivedRecordingNode(nullptr, "derived"));
    auto* first = parent.appendChild(new TRecordingNode(nullptr, "first"));
    parent.appendChild(new TRecordingNode(nullptr, "second"));
    // The derived node comes first among the siblings but is passed over, and of the two exact
    // matches the earlier one wins.
    EXPECT_EQ(parent.getChild<TRecordingNode>(), first);
    EXPECT_EQ(parent.findChild<TTestAnalysis>(), nullptr);

    // findChild answers a missing type with null, whereas getChild throws and names the type in
    // its message.
    const TException e = exceptionOf([&] { parent.getChild<TTestAnalysis>(); });
    EXPECT_EQ(e.getMessage(), "null pointer result for object search : class KestravaTest::TTestAnalysis");
    EXPECT_EQ(e.getLineNumber(), 223);
    EXPECT_EQ(e.getCondition(), "pXmlNode == nullptr");
    EXPECT_EQ(e.getSourceFile(), "SourceCode\\LibFoundation\\XmlCore\\XmlNode");
    g_destroyed.clear();
}

TEST(XmlNodeLookup, GetAncestorStartsAtTheParentAndMatchesTheExactType) {
    TRecordingNode outer(nullptr, "outer");
    auto* middle = outer.appendChild(new TDerivedRecordingNode(nullptr, "middle"));
    auto* inner = middle->appendChild(new TRecordingNode(nullptr, "inner"));
    // The search does not consider inner itself, although its type would match.
    EXPECT_EQ(inner->getAncestor<TRecordingNode>(), &outer);  // the derived middle does not match
    EXPECT_EQ(inner->getAncestor<TDerivedRecordingNode>(), middle);

    // outer has no parent, so the search ends at once, even though outer is of the requested type.
    const TException e = exceptionOf([&] { outer.getAncestor<TRecordingNode>(); });
    EXPECT_EQ(e.getMessage(), "null pointer result for object search : class (anonymous namespace)::TRecordingNode");
    EXPECT_EQ(e.getLineNumber(), 201);
    EXPECT_EQ(e.getCondition(), "pXmlNode == nullptr");
    g_destroyed.clear();
}

// The lookups keep what they found; an appended child is seen by the next lookup of every kind.
TEST(XmlNodeLookup, KeptListsFollowEveryAppendedChild) {
    TXmlNode parent(nullptr, "p");
    // Asking while the node is still empty matters: "nothing found" is also a result that could be
    // kept, and the appends below must replace it.
    EXPECT_TRUE(parent.getChildrenOf<TRecordingNode>().empty());
    EXPECT_EQ(parent.findChild<TRecordingNode>(), nullptr);
    auto* derived = parent.appendChild(new TDerivedRecordingNode(nullptr, "derived"));
    EXPECT_EQ(parent.getChildrenOf<TRecordingNode>(),
              std::vector<TRecordingNode*>{static_cast<TRecordingNode*>(derived)});
    // The list just above contains this derived node, but the single lookup still finds nothing.
    EXPECT_EQ(parent.findChild<TRecordingNode>(), nullptr);  // the exact type only
    parent.appendChild(new TXmlNode(nullptr, "plain"));
    auto* first = static_cast<TRecordingNode*>(parent.appendChild(new TRecordingNode(nullptr, "first")));
    EXPECT_EQ(parent.findChild<TRecordingNode>(), first);
    EXPECT_EQ(parent.getChildrenOf<TRecordingNode>(),
              (std::vector<TRecordingNode*>{static_cast<TRecordingNode*>(derived), first}));
    // The plain node is counted only here; it was left out of the list of recording nodes.
    EXPECT_EQ(parent.getChildrenOf<TXmlNode>().size(), 3u);
    EXPECT_EQ(parent.getChildrenOf<TDerivedRecordingNode>().size(), 1u);
    auto* second = static_cast<TRecordingNode*>(parent.appendChild(new TRecordingNode(nullptr, "second")));
    EXPECT_EQ(parent.getChildrenOf<TRecordingNode>().back(), second);
    // A later node of the same type extends the list but does not displace the first match.
    EXPECT_EQ(parent.findChild<TRecordingNode>(), first);
    g_destroyed.clear();
}

namespace {

// The comma fold runs from left to right, so children[n] is the node of type TTaggedNode<n>; the
// lookup checks rely on that index.
template <int... N>
void appendTagged(TXmlNode& parent, std::vector<TXmlNode*>& children, std::integer_sequence<int, N...>) {
    (children.push_back(parent.appendChild(new TTaggedNode<N>(nullptr, "tagged"))), ...);
}

// Each lookup of the tagged types, as getChild and getChildrenOf, against the children appended.
template <int... N>
void expectEveryTaggedLookup(const TXmlNode& parent, const std::vector<TXmlNode*>& children,
                             std::integer_sequence<int, N...>) {
    const auto expectOne = [&](auto* pFound, const auto& list, int n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(static_cast<const TXmlNode*>(pFound), children[static_cast<std::size_t>(n)]);
        // ASSERT leaves only the lambda, which is enough to keep front() from being called on an
        // empty list; the fold goes on with the next type.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(static_cast<const TXmlNode*>(list.front()), children[static_cast<std::size_t>(n)]);
        // Asking for all children after each tagged type puts one more kept list in competition
        // with the 48 others.
        EXPECT_EQ(parent.getChildrenOf<TXmlNode>().size(), children.size());
    };
    (expectOne(parent.getChild<TTaggedNode<N>>(), parent.getChildrenOf<TTaggedNode<N>>(), N), ...);
}

}  // namespace

// A node asked for the children of many types finds each again, however the kept lists of
// different types share the room they are looked up in, and an appended child is seen by all.
TEST(XmlNodeLookup, KeptListsOfManyTypesAreEachFoundAgain) {
    using TTags = std::make_integer_sequence<int, 48>;
    TXmlNode parent(nullptr, "p");
    std::vector<TXmlNode*> children;
    appendTagged(parent, children, TTags{});
    // The first round looks each type up for the first time; the next two must find the same nodes
    // after all the other types have been asked for.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        expectEveryTaggedLookup(parent, children, TTags{});
    }
    // Type 0 already has a kept list with one node. It must grow to two, the first match must stay
    // the old node, and the total becomes 48 + 1 = 49.
    auto* second = parent.appendChild(new TTaggedNode<0>(nullptr, "second"));
    EXPECT_EQ(parent.getChildrenOf<TTaggedNode<0>>().size(), 2u);
    EXPECT_EQ(parent.getChildrenOf<TTaggedNode<0>>().back(), second);
    EXPECT_EQ(parent.getChild<TTaggedNode<0>>(), children[0]);
    EXPECT_EQ(parent.getChildrenOf<TXmlNode>().size(), 49u);
    // A type the append did not concern must still lead to its own node.
    EXPECT_EQ(parent.getChild<TTaggedNode<47>>(), children[47]);
}
