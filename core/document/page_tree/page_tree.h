#pragma once
// The page tree of a document: the root Pages node with everything below it.

#include <memory>

#include "core/document/page_tree/page_tree_node.h"

namespace Core {

class PDFFile;
class PDFObject;
class PdfPage;

// A node for a Pages dictionary or any dictionary with Kids, a leaf for a Page dictionary, null
// for anything else (a value that is not a reference included).
std::unique_ptr<PdfPageTreeElement> CreatePageTreeElement(PDFFile& file, const PDFObject& value, PDFPageNode* parent);

class PDFPageTree {
 public:
  // Raises CPages_Tree_Exception (46) when the reference names no node.
  PDFPageTree(PDFFile& file, const PDFObjectReference& pages);
  ~PDFPageTree();
  PDFPageTree(const PDFPageTree&) = delete;
  PDFPageTree& operator=(const PDFPageTree&) = delete;

  PDFPageNode* GetRootNode() const { return root_.get(); }
  void Save();

 private:
  PDFFile& file_;
  std::unique_ptr<PDFPageNode> root_;
};

}  // namespace Core
