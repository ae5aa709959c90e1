#pragma once
// The least services a document can load and save with, until their subsystems provide them: a
// page that keeps its dictionary as read and has no annotations, an empty form that leaves the
// catalog's AcroForm as it is, and no caret. A modified page writes its leaf back on save.

#include <memory>

#include "core/document/document/document_services.h"

namespace Core {

class PageStub : public IDocumentPage {
 public:
  explicit PageStub(PdfPage& leaf) : leaf_(leaf) {}
  PdfPage& GetLeaf() const override { return leaf_; }
  bool IsLoaded() const override { return true; }
  bool IsModified() const override { return modified_; }
  void Load() override {}
  void SaveAnnotations() override {}
  void SaveContent() override;
  void SaveResources() override {}
  void Unload() override {}
  void LoadContent() override {}
  void UnloadContent() override {}
  Math::Point GetRotatedSize() const override;
  void SetModified(bool modified) override { modified_ = modified; }
  void Invalidate() override {}

 private:
  PdfPage& leaf_;
  bool modified_ = false;
};

class EmptyForm : public IDocumentForm {
 public:
  bool HasPendingSignatures() const override { return false; }
  bool SignPendingSignatures(const std::filesystem::path&, SaveContext&) override { return true; }
  void ClearPendingSignatures() override {}
  std::shared_ptr<PDFObjectReference> Write(IObjectStore&) override { return nullptr; }
};

class NoCaret : public IDocumentCaret {
 public:
  void ResetSelection() override {}
  void RefreshSelection() override {}
};

}  // namespace Core
