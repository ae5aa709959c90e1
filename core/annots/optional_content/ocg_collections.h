#pragma once
// A collection of the presentation order: a nested array of labels, group leaves and further
// collections, in file order.
//
// Hostile orders: arrays reached through references are read once per order tree (a
// self-referencing Order ends there), and nesting deeper than kMaxDepth is left out.

#include <memory>
#include <set>
#include <vector>

#include "core/annots/optional_content/ocg_tree_node.h"

namespace Core {

class OCGCollections : public OCGTreeNode {
 public:
  static constexpr int kMaxDepth = 64;

  OCGCollections() : OCGTreeNode(kCollection) {}
  ~OCGCollections() override;

  // A new array of the children's results, in order; children that write nothing are left out.
  std::unique_ptr<PDFObject> Save() const override;
  std::wstring GetText() const override { return {}; }
  // Nothing without properties or for the null object; otherwise the array's entries in order:
  // strings become labels, arrays collections, references to dictionaries group leaves; other
  // entries are skipped.
  void Load(PDFFile& file, const PDFObject& object, const OCProperties* properties) override;

  std::size_t GetChildCount() const { return children_.size(); }
  OCGTreeNode* GetChild(std::size_t index) const { return children_[index].get(); }
  void AddChild(std::shared_ptr<OCGTreeNode> child) { children_.push_back(std::move(child)); }

 private:
  void LoadBounded(PDFFile& file, const PDFObject& object, const OCProperties* properties, int depth,
                   std::set<std::int32_t>& visited);

  std::vector<std::shared_ptr<OCGTreeNode>> children_;
};

}  // namespace Core
