#pragma once
// The page tree of a document: the root Pages node with everything below it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "core/document/page_tree/page_tree_node.h"

namespace Core {

class PDFFile;
class PDFObject;
class PdfPage;

enum class ElementKind { None, Node, Leaf };
// What a Kids element's object makes in the tree (see CreatePageTreeElement).
ElementKind KindOfPageTreeObject(PDFFile& file, const PDFObject* object);

// What the tree being read on this thread has met so far: the nodes on the path from the root
// (a kid naming one of them would loop), the elements still to be made (kids that name one node
// many times over multiply the tree) and the pages made (a page listed over and over is kept a
// bounded number of times).
class PageTreeReading {
 public:
  explicit PageTreeReading(PDFFile& file);
  ~PageTreeReading();
  PageTreeReading(const PageTreeReading&) = delete;
  PageTreeReading& operator=(const PageTreeReading&) = delete;

  // The reading open on this thread; null outside the reading of a tree.
  static PageTreeReading* Current();
  PDFFile& GetFile() const { return file_; }

  bool IsOnPath(std::int32_t number) const { return path_.count(number) != 0; }
  void Enter(std::int32_t number) { path_.insert(number); }
  void Leave(std::int32_t number) { path_.erase(number); }
  std::size_t Depth() const { return path_.size(); }
  // False once the bound of elements is reached.
  bool TakeElement();
  // False for a page listed again past the bound of repeats.
  bool TakePage(std::int32_t number);
  void Forget(std::int32_t number) { pages_.erase(number); }

 private:
  static thread_local PageTreeReading* current_;
  PDFFile& file_;
  PageTreeReading* previous_;
  std::unordered_set<std::int32_t> path_;
  std::unordered_set<std::int32_t> pages_;
  std::size_t budget_;
  std::size_t repeats_ = 0;
  std::size_t repeatsLeftOut_ = 0;
};

// A node for a Pages dictionary or any dictionary with Kids, a leaf for a Page dictionary or one
// without Type and Kids, null for anything else (a value that is not a reference included).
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
