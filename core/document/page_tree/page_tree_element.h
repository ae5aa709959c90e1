#pragma once
// Base of the two kinds of page-tree entries: the nodes (Pages dictionaries) and the leaves
// (Page dictionaries). Each knows its own object number and the node above it.

#include <memory>

#include "core/objects/model/pdf_object_reference.h"

namespace Core {

class PDFPageNode;

class PdfPageTreeElement {
 public:
  enum Kind { kNode = 0, kLeaf = 1 };

  virtual ~PdfPageTreeElement() = default;
  PdfPageTreeElement(const PdfPageTreeElement&) = delete;
  PdfPageTreeElement& operator=(const PdfPageTreeElement&) = delete;

  int GetKind() const { return kind_; }
  bool IsNode() const { return kind_ == kNode; }
  bool IsLeaf() const { return kind_ == kLeaf; }
  const PDFObjectReference& GetOwnReference() const { return ownReference_; }
  // The Parent entry as read, or null.
  const PDFObjectReference* GetParentReference() const { return parentReference_.get(); }
  PDFPageNode* GetParentNode() const { return parentNode_; }
  // Page-list changes move leaves between nodes.
  void SetParentNode(PDFPageNode* parent) { parentNode_ = parent; }

 protected:
  PdfPageTreeElement(int kind, const PDFObjectReference& own, PDFPageNode* parent)
      : kind_(kind), ownReference_(own.GetNumber(), own.GetGeneration()), parentNode_(parent) {}

  int kind_;
  PDFObjectReference ownReference_;
  std::unique_ptr<PDFObjectReference> parentReference_;
  PDFPageNode* parentNode_;
};

}  // namespace Core
