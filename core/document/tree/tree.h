#pragma once
// An ordered tree of shared values: the outline's items and the flat list of an action chain.
//
// Ownership: the tree holds its root node by value; every other node is owned by its parent while
// it is linked, and by whoever unlinked it (Detach) until it is linked again. Destroying a node
// unlinks it first, then destroys its children, then lets its value go. Not thread-safe: one
// owner changes and reads it.

#include <memory>
#include <stdexcept>
#include <utility>

namespace Core {

template <class Value>
class Tree {
 public:
  class Node {
   public:
    explicit Node(Value value) : value_(std::move(value)) {}
    ~Node() {
      Tree::Unlink(this);
      while (firstChild_) delete firstChild_;
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Node* GetParent() const { return parent_; }
    Node* GetNext() const { return next_; }
    Node* GetPrev() const { return prev_; }
    Node* GetFirstChild() const { return firstChild_; }
    Node* GetLastChild() const { return lastChild_; }
    const Value& GetValue() const { return value_; }
    void SetValue(Value value) { value_ = std::move(value); }
    // Whether `other` is this node or lies below it.
    bool Contains(const Node* other) const {
      for (; other; other = other->parent_)
        if (other == this) return true;
      return false;
    }

   private:
    friend class Tree;
    Node* parent_ = nullptr;
    Node* next_ = nullptr;
    Node* prev_ = nullptr;
    Node* firstChild_ = nullptr;
    Node* lastChild_ = nullptr;
    Value value_;
  };

  Tree() : root_(Value{}) {}
  explicit Tree(Value rootValue) : root_(std::move(rootValue)) {}
  ~Tree() { Clear(&root_); }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  Node* GetRoot() { return &root_; }
  const Node* GetRoot() const { return &root_; }

  // A new node holding the value, linked as the parent's last child; null for a null parent.
  static Node* AppendChild(Node* parent, Value value) {
    if (!parent) return nullptr;
    Node* node = new Node(std::move(value));
    Link(parent, parent->lastChild_, node);
    return node;
  }
  // Each of these first unlinks the node from wherever it is. Linking a node next to itself
  // changes nothing; linking it below itself raises std::invalid_argument and changes nothing.
  static void InsertAfter(Node* sibling, Node* node) {
    if (sibling == node) return;
    Check(sibling->parent_, node);
    Unlink(node);
    Link(sibling->parent_, sibling, node);
  }
  static void InsertBefore(Node* sibling, Node* node) {
    if (sibling == node) return;
    Check(sibling->parent_, node);
    Unlink(node);
    Link(sibling->parent_, sibling->prev_, node);
  }
  static void InsertFirst(Node* parent, Node* node) {
    Check(parent, node);
    Unlink(node);
    Link(parent, nullptr, node);
  }
  // Unlinks the node and hands it to the caller.
  static std::unique_ptr<Node> Detach(Node* node) {
    Unlink(node);
    return std::unique_ptr<Node>(node);
  }
  // Destroys every child of the node.
  static void Clear(Node* node) {
    while (node->firstChild_) delete node->firstChild_;
  }
  static void Unlink(Node* node) {
    if (Node* parent = node->parent_) {
      if (parent->firstChild_ == node) parent->firstChild_ = node->next_;
      if (parent->lastChild_ == node) parent->lastChild_ = node->prev_;
    }
    if (node->prev_) node->prev_->next_ = node->next_;
    if (node->next_) node->next_->prev_ = node->prev_;
    node->parent_ = node->prev_ = node->next_ = nullptr;
  }

 private:
  static void Check(const Node* parent, const Node* node) {
    if (!parent || node->Contains(parent)) throw std::invalid_argument("Core::Tree: a node cannot go below itself");
  }
  // Links an unlinked node under the parent after `after` (first when null).
  static void Link(Node* parent, Node* after, Node* node) {
    node->parent_ = parent;
    node->prev_ = after;
    node->next_ = after ? after->next_ : parent->firstChild_;
    if (node->next_) {
      node->next_->prev_ = node;
    } else {
      parent->lastChild_ = node;
    }
    if (after) {
      after->next_ = node;
    } else {
      parent->firstChild_ = node;
    }
  }

  Node root_;
};

}  // namespace Core
