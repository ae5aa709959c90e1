#include "core/document/history/embedded_file_action.h"

#include "core/document/files/embedded_file_manager.h"

namespace Core {

EmbeddedFileAction::EmbeddedFileAction(EmbeddedFileManager& manager, std::wstring name,
                                       std::shared_ptr<PDFFileSpecification> attachment)
    : RollableAction(1, -1), manager_(manager), name_(std::move(name)), held_(std::move(attachment)) {}

EmbeddedFileAction::EmbeddedFileAction(EmbeddedFileManager& manager, std::wstring name)
    : RollableAction(0, -1), manager_(manager), name_(std::move(name)) {}

EmbeddedFileAction::~EmbeddedFileAction() = default;

void EmbeddedFileAction::Add() {
  // Nothing held: the attachment was not there to remove, so there is nothing to put back.
  if (!held_) return;
  manager_.Add(name_, std::move(held_));
  held_.reset();
}

void EmbeddedFileAction::Remove() { held_ = manager_.Remove(name_); }

}  // namespace Core
