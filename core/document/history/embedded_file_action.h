#pragma once
// Adds an attachment to the document (mode 1 on apply) or removes it (mode 0), and does the other
// on undo. The action holds the file specification while the attachment is out of the document.

#include <memory>
#include <string>

#include "core/document/history/rollable_action.h"

namespace Core {

class EmbeddedFileManager;
class PDFFileSpecification;

class EmbeddedFileAction : public RollableAction {
 public:
  // Adds `attachment` under `name` on apply. The manager must outlive the action.
  EmbeddedFileAction(EmbeddedFileManager& manager, std::wstring name, std::shared_ptr<PDFFileSpecification> attachment);
  // Removes the attachment of that name on apply.
  EmbeddedFileAction(EmbeddedFileManager& manager, std::wstring name);
  ~EmbeddedFileAction() override;

  void Apply(Document*) override { mode_ == 1 ? Add() : Remove(); }
  void Revert(Document*) override { mode_ == 1 ? Remove() : Add(); }

  const std::shared_ptr<PDFFileSpecification>& GetHeld() const { return held_; }

 private:
  void Add();
  void Remove();

  EmbeddedFileManager& manager_;
  std::wstring name_;
  std::shared_ptr<PDFFileSpecification> held_;
};

}  // namespace Core
