#pragma once
// An inner node of the page tree (a Pages dictionary) with its kids in Kids order. Inheritable
// attributes are resolved from the parent while the tree is read.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/math/rectangle.h"
#include "core/document/page_tree/page_tree_element.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/wrappers/cpdf_array.h"
#include "core/objects/wrappers/cpdf_dictionary.h"

namespace Core {

class PDFFile;

class PDFPageNode : public PdfPageTreeElement {
 public:
  // Nodes deeper than this are not kept: their pages hang from the node at this depth.
  static constexpr std::size_t kMaxKeptDepth = 1000;

  // Raises CPages_Tree_Exception (46) and the wrappers' errors for entries of the wrong kind.
  PDFPageNode(PDFFile& file, const PDFObjectReference& own, const PDFObjectDictionary& node, PDFPageNode* parent);
  ~PDFPageNode() override;

  std::size_t GetKidCount() const { return kids_.size(); }
  PdfPageTreeElement* GetKid(std::size_t index) const { return index < kids_.size() ? kids_[index].get() : nullptr; }
  // -1 when the element is not a kid of this node.
  int GetKidIndex(const PdfPageTreeElement* kid) const;
  const Math::Rectangle& GetMediaBox() const { return mediaBox_; }
  const Math::Rectangle& GetCropBox() const { return cropBox_; }
  int GetRotate() const { return rotate_; }
  int GetCount() const { return count_; }
  CPDF_Dictionary* GetResources() const { return resources_.get(); }
  CPDF_Array* GetKids() const { return kidsWrapper_.get(); }
  bool IsChanged() const { return changed_; }
  // The node is written again by the next save (read past a fault in it).
  void MarkChanged() { SetChanged(); }
  // Leaves below this node, through all levels.
  int GetLeafCount() const;

  // Inserts `element` right after `after`, or at the front when `after` is null. Raises
  // CPages_Tree_Element_Exception (49) when `after` is not a kid.
  void InsertPage(PdfPageTreeElement* after, std::unique_ptr<PdfPageTreeElement> element);
  // -1 inserts at the front, an index with a kid after it inserts after that index, any other
  // index appends.
  void InsertPageAt(int after, std::unique_ptr<PdfPageTreeElement> element);
  // Takes the kid out and hands it back. Raises CPages_Tree_Element_Exception (49) when absent.
  std::unique_ptr<PdfPageTreeElement> RemovePage(PdfPageTreeElement* kid);
  // Null for an index outside the kids. A node left without kids leaves its parent as well.
  std::unique_ptr<PdfPageTreeElement> RemovePageAt(int index);

  // Writes this node back when it has changed, then every kid that is a node.
  void Save(PDFFile& file);

 private:
  void LoadEntry(const std::string& key, const PDFObject& value);
  void LoadKids(const PDFObject* kids);
  std::shared_ptr<PDFObjectReference> MakeKidIndirect(const PDFObject& kid);
  // The pages below `first`, walked without recursion, as kids of this node.
  void LoadFlattened(const PDFObject& first);
  void SetChanged();
  std::shared_ptr<PDFObjectDictionary> BuildDictionary(PDFFile& file);

  PDFFile& file_;
  std::unique_ptr<CPDF_Array> kidsWrapper_;
  int count_ = 0;
  std::unique_ptr<CPDF_Dictionary> resources_;
  Math::Rectangle mediaBox_;
  Math::Rectangle cropBox_;
  int rotate_ = -1;
  std::map<std::string, std::unique_ptr<PDFObject>, std::less<>> other_;
  std::vector<std::unique_ptr<PdfPageTreeElement>> kids_;
  // Nodes that emptied and left this node: kept until the tree goes, since leaves removed with
  // them may still name them as their parent.
  std::vector<std::unique_ptr<PdfPageTreeElement>> leftKids_;
  bool changed_ = false;
  // While the tree is read: the leaves read below this node, and whether a kid was left out.
  int leavesRead_ = 0;
  bool kidsLeftOut_ = false;
};

}  // namespace Core
