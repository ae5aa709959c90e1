#pragma once
// An undoable step that puts a tree node in or takes it out. `mode` 1: apply inserts and revert
// removes; 0: the other way round. While the node is out, the step owns it (and destroys it with
// its subtree when the step goes); where it goes back is where it was taken from.

#include <memory>

#include "core/document/history/rollable_action.h"
#include "core/document/tree/tree.h"

namespace Core {

template <class Value>
class TreeNodeAction : public RollableAction {
 public:
  using Node = typename Tree<Value>::Node;

  // Inserting (mode 1): takes over a new, unlinked node that goes after `prev` or, without one,
  // first under `parent`.
  TreeNodeAction(Node* parent, Node* prev, std::unique_ptr<Node> node)
      : RollableAction(1, -1), parent_(parent), prev_(prev), node_(node.get()), owned_(std::move(node)) {}
  // Removing (mode 0): the node is in the tree.
  explicit TreeNodeAction(Node* node) : RollableAction(0, -1), node_(node) {}

  void Apply(Document*) override { mode_ == 1 ? Insert() : Remove(); }
  void Revert(Document*) override { mode_ == 1 ? Remove() : Insert(); }

  Node* GetNode() const { return node_; }

 private:
  void Insert() {
    if (!owned_) return;
    if (prev_) {
      Tree<Value>::InsertAfter(prev_, node_);
    } else {
      Tree<Value>::InsertFirst(parent_, node_);
    }
    owned_.release();
  }
  void Remove() {
    if (owned_) return;
    parent_ = node_->GetParent();
    prev_ = node_->GetPrev();
    owned_ = Tree<Value>::Detach(node_);
  }

  Node* parent_ = nullptr;
  Node* prev_ = nullptr;
  Node* node_;
  std::unique_ptr<Node> owned_;
};

}  // namespace Core
