#pragma once
// A leaf of the presentation order that names a group; the group is borrowed from the
// properties, which outlive the order tree.

#include <memory>

#include "core/annots/optional_content/ocg_tree_node.h"

namespace Core {

class OCG;

class OCGTreeOCLeaf : public OCGTreeNode {
 public:
  OCGTreeOCLeaf() : OCGTreeNode(kGroupLeaf) {}
  explicit OCGTreeOCLeaf(const OCG* group) : OCGTreeNode(kGroupLeaf), group_(group) {}

  // The group's reference; null (the leaf is left out of the saved order) without a group.
  std::unique_ptr<PDFObject> Save() const override;
  // The group's name; empty without a group.
  std::wstring GetText() const override;
  // Points to the group the properties know under the reference; none for anything else.
  void Load(PDFFile& file, const PDFObject& object, const OCProperties* properties) override;

  const OCG* GetGroup() const { return group_; }

 private:
  const OCG* group_ = nullptr;
};

}  // namespace Core
