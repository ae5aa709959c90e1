#pragma once
// A text label of the presentation order.

#include <string>

#include "core/annots/optional_content/ocg_tree_node.h"

namespace Core {

class OCGTreeTextLeaf : public OCGTreeNode {
 public:
  OCGTreeTextLeaf() : OCGTreeNode(kTextLabel) {}
  explicit OCGTreeTextLeaf(std::wstring text) : OCGTreeNode(kTextLabel), text_(std::move(text)) {}

  std::unique_ptr<PDFObject> Save() const override;
  std::wstring GetText() const override { return text_; }
  // The string decoded as a text string; anything else leaves the text empty.
  void Load(PDFFile& file, const PDFObject& object, const OCProperties* properties) override;

 private:
  std::wstring text_;
};

}  // namespace Core
