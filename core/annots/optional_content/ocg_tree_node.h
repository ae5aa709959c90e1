#pragma once
// A node of a configuration's presentation order (its Order array): a collection (a nested
// array), a text label or a leaf that names a group.

#include <cstdint>
#include <memory>
#include <string>

namespace Core {

class OCProperties;
class PDFFile;
class PDFObject;

class OCGTreeNode {
 public:
  enum Kind : std::int32_t { kCollection = 0, kTextLabel = 1, kGroupLeaf = 2 };

  virtual ~OCGTreeNode() = default;
  OCGTreeNode(const OCGTreeNode&) = delete;
  OCGTreeNode& operator=(const OCGTreeNode&) = delete;

  // What the node writes into the Order array; null for nothing.
  virtual std::unique_ptr<PDFObject> Save() const = 0;
  virtual std::wstring GetText() const = 0;
  virtual void Load(PDFFile& file, const PDFObject& object, const OCProperties* properties) = 0;

  std::int32_t GetKind() const { return kind_; }

 protected:
  explicit OCGTreeNode(std::int32_t kind) : kind_(kind) {}

 private:
  std::int32_t kind_;
};

}  // namespace Core
