#pragma once
// A tree of text rows for tree-control tests: a DefaultTreeController that records what the tree
// asked of it, and a text painter in which every character is 6 pixels wide and every line 13
// high, so that widths can be worked out by hand.

#include <string>
#include <vector>

#include "main/controls/trees/default_tree_controller.h"
#include "main/controls/trees/tree_text_painter.h"
#include "main/controls/trees/tree_view.h"

namespace TreeTest {

class TextNode : public Controls::TreeNodeData {
 public:
  explicit TextNode(std::wstring text) : text_(std::move(text)) {}
  const Graphics::SmartBitmap* GetImage() const override { return nullptr; }
  std::wstring GetText() const override { return text_; }

 private:
  std::wstring text_;
};

class FixedTextPainter : public Controls::TreeTextPainter {
 public:
  Controls::TreeTextSize Measure(const Controls::TreeFont&, const std::wstring& text) override {
    return {6.0f * static_cast<float>(text.size()), 13.0f};
  }
  void Draw(Graphics::RenderTarget&, const Controls::TreeFont&, float, float, std::uint32_t,
            const std::wstring&) override {}
};

class FakeController : public Controls::DefaultTreeController {
 public:
  using Node = Controls::DefaultTreeController::Node;

  Node* Add(Node* parent, const std::wstring& text, bool expanded = false) {
    Node* node = NodeTree::AppendChild(parent ? parent : tree.GetRoot(), std::make_shared<TextNode>(text));
    if (expanded) node->GetValue()->Expand();
    return node;
  }
  void LoadImages() override {}
  void Activate() override { ++activations; }
  bool CanRename() override { return canRename; }
  void OnRename(Controls::TreeItem item, const std::wstring& text) override { renames.emplace_back(item, text); }
  bool CanMoveTo(Controls::TreeItem target, Controls::TreeItem dragged, int) override {
    return canMove && target != dragged;
  }
  void MoveTo(Controls::TreeItem target, Controls::TreeItem, int position) override {
    moves.emplace_back(target, position);
  }
  void OnClick(Controls::TreeItem item) override { clicks.push_back(item); }

  NodeTree tree;
  bool canRename = true;
  bool canMove = true;
  int activations = 0;
  std::vector<std::pair<Controls::TreeItem, std::wstring>> renames;
  std::vector<std::pair<Controls::TreeItem, int>> moves;
  std::vector<Controls::TreeItem> clicks;
};

// Rows 16 pixels high, levels 20 wide, a 2-pixel text margin: a row's text starts at
// 3 + 20 * (level + 1) + 2.
inline Controls::TreeView::Metrics TestMetrics() {
  Controls::TreeView::Metrics metrics;
  metrics.indent = 20;
  metrics.rowHeight = 16;
  metrics.textMargin = 2;
  metrics.dragX = metrics.dragY = 4;
  metrics.wheelLines = 3;
  return metrics;
}

}  // namespace TreeTest
