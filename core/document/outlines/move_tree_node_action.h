#pragma once
// An undoable move of a tree node with its subtree. Apply and revert are one swap: the node goes
// to the recorded place and the place it left is recorded, so a second run undoes the first.

#include "core/document/history/rollable_action.h"
#include "core/document/tree/tree.h"

namespace Core {

template <class Value>
class MoveTreeNodeAction : public RollableAction {
 public:
  using Node = typename Tree<Value>::Node;

  // The node goes after `prev` or, without one, first under `parent`.
  MoveTreeNodeAction(Node* parent, Node* prev, Node* node)
      : RollableAction(1, -1), parent_(parent), prev_(prev), node_(node) {}

  void Apply(Document*) override { Swap(); }
  void Revert(Document*) override { Swap(); }

 private:
  void Swap() {
    Node* parent = node_->GetParent();
    Node* prev = node_->GetPrev();
    if (prev_) {
      Tree<Value>::InsertAfter(prev_, node_);
    } else {
      Tree<Value>::InsertFirst(parent_, node_);
    }
    parent_ = parent;
    prev_ = prev;
  }

  Node* parent_;
  Node* prev_;
  Node* node_;
};

}  // namespace Core
