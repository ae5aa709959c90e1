#pragma once
// One name tree of the catalog's Names dictionary, held flat: every leaf of the tree in one map
// from the decoded name to its value as the file gives it (usually a reference, not resolved).
// It is written back as a single leaf.

#include <map>
#include <memory>
#include <string>

namespace Core {

class IObjectSource;
class IObjectStore;
class PDFObject;
class PDFObjectReference;

class NameTree {
 public:
  // Names order by character values, a prefix before the longer name.
  using Entries = std::map<std::wstring, std::shared_ptr<PDFObject>>;

  // Adds every leaf entry of the tree under `root` (Names of a node, else its Kids, in order; a
  // later duplicate replaces an earlier one). Malformed parts are skipped. Kids that lead back to
  // one of their own ancestors raise CDocument_Exception (22) and leave the tree as it was; a
  // node reached a second time by another path is read once.
  void Load(const PDFObject* root, IObjectSource* file);

  // The value stored under the name, or an empty pointer.
  std::shared_ptr<PDFObject> Find(const std::wstring& name) const;
  void Set(const std::wstring& name, std::shared_ptr<PDFObject> value);
  void Clear() { entries_.clear(); }

  // Writes the tree as one new indirect leaf << /Names [...] >> and answers a reference to it;
  // null for an empty tree. Keys are written as text strings, sorted by their bytes as the PDF
  // standard orders name trees.
  std::unique_ptr<PDFObjectReference> Write(IObjectStore& file) const;

  const Entries& GetEntries() const { return entries_; }
  bool IsEmpty() const { return entries_.empty(); }

 private:
  Entries entries_;
};

}  // namespace Core
