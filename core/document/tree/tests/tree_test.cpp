// The ordered tree under outlines and action lists: linking, moving, detaching and destroying.

#include "core/document/tree/tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Core {
namespace tree_test {
namespace {

using StringTree = Tree<std::shared_ptr<std::string>>;
using Node = StringTree::Node;

// "value[children]" of every child of the node, checking the back links on the way.
std::string Describe(const Node* node) {
  std::string text;
  const Node* previous = nullptr;
  for (const Node* child = node->GetFirstChild(); child; child = child->GetNext()) {
    if (child->GetParent() != node || child->GetPrev() != previous) text += "!";
    text += (previous ? " " : "") + *child->GetValue();
    if (child->GetFirstChild()) text += "[" + Describe(child) + "]";
    previous = child;
  }
  if (node->GetLastChild() != previous) text += "!last";
  return text;
}

std::shared_ptr<std::string> V(const char* text) { return std::make_shared<std::string>(text); }

TEST(TreeTest, NodesMoveWithTheirSubtreesAndNeverBelowThemselves) {
  StringTree tree;
  Node* a = StringTree::AppendChild(tree.GetRoot(), V("a"));
  Node* b = StringTree::AppendChild(tree.GetRoot(), V("b"));
  Node* c = StringTree::AppendChild(tree.GetRoot(), V("c"));
  Node* d = StringTree::AppendChild(b, V("d"));
  EXPECT_EQ(StringTree::AppendChild(nullptr, V("x")), nullptr);
  EXPECT_EQ(Describe(tree.GetRoot()), "a b[d] c");

  StringTree::InsertBefore(a, c);
  EXPECT_EQ(Describe(tree.GetRoot()), "c a b[d]");
  StringTree::InsertAfter(d, a);
  EXPECT_EQ(Describe(tree.GetRoot()), "c b[d a]");
  StringTree::InsertFirst(tree.GetRoot(), b);
  EXPECT_EQ(Describe(tree.GetRoot()), "b[d a] c");
  // Next to itself: nothing changes. Below itself: refused, nothing changes.
  StringTree::InsertAfter(b, b);
  StringTree::InsertBefore(b, b);
  EXPECT_THROW(StringTree::InsertFirst(d, b), std::invalid_argument);
  EXPECT_THROW(StringTree::InsertAfter(d, b), std::invalid_argument);
  EXPECT_THROW(StringTree::InsertFirst(b, b), std::invalid_argument);
  EXPECT_THROW(StringTree::InsertAfter(tree.GetRoot(), c), std::invalid_argument);
  EXPECT_EQ(Describe(tree.GetRoot()), "b[d a] c");

  // A detached node keeps its subtree and goes back in one piece.
  std::unique_ptr<Node> taken = StringTree::Detach(b);
  EXPECT_EQ(Describe(tree.GetRoot()), "c");
  EXPECT_EQ(taken->GetParent(), nullptr);
  StringTree::InsertAfter(c, taken.release());
  EXPECT_EQ(Describe(tree.GetRoot()), "c b[d a]");

  // Destroying a node unlinks it and its subtree; the values go with the last holder.
  const std::weak_ptr<std::string> value = a->GetValue();
  delete b;
  EXPECT_EQ(Describe(tree.GetRoot()), "c");
  EXPECT_TRUE(value.expired());
  StringTree::Clear(tree.GetRoot());
  EXPECT_EQ(Describe(tree.GetRoot()), "");
}

}  // namespace
}  // namespace tree_test
}  // namespace Core
