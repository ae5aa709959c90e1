#pragma once
// What a page needs of its annotation list: read it from the page's /Annots, write it back, draw
// it, drop it. The annotation subsystem implements it (the page support's factory makes one per
// page); NoPageAnnotations keeps the /Annots entry as read and draws nothing. The page calls
// every member under its annotation lock.

#include <memory>

namespace Core {

class Document;
class DrawContext;
class PDFFile;
class PDFObject;
class PDFObjectArray;
class PDFObjectReference;

class IPageAnnotations {
 public:
  virtual ~IPageAnnotations() = default;
  virtual bool IsLoaded() const = 0;
  // A page without /Annots has its (empty) list read.
  virtual void MarkLoaded() = 0;
  // `through` is the reference the array was found through, null for a direct array.
  virtual void Load(const PDFObjectArray& annots, const PDFObjectReference* through, Document& document) = 0;
  // The new /Annots value; null leaves the page's entry as it is.
  virtual std::unique_ptr<PDFObject> Save(PDFFile& file) = 0;
  virtual void Clear() = 0;
  // Draws what shows on the page, in the page's user space.
  virtual void Draw(const DrawContext& context) = 0;
};

class NoPageAnnotations : public IPageAnnotations {
 public:
  bool IsLoaded() const override { return loaded_; }
  void MarkLoaded() override { loaded_ = true; }
  void Load(const PDFObjectArray&, const PDFObjectReference*, Document&) override { loaded_ = true; }
  std::unique_ptr<PDFObject> Save(PDFFile&) override { return nullptr; }
  void Clear() override { loaded_ = false; }
  void Draw(const DrawContext&) override {}

 private:
  bool loaded_ = false;
};

}  // namespace Core
