#include "main/panes/attachments/attachment_edit.h"

#include <memory>

#include "core/document/document/document.h"
#include "core/document/files/embedded_file_manager.h"
#include "main/document/edits/history_step.h"
#include "main/panes/attachments/attachment_description_action.h"

namespace Panes {

void AttachmentEdit::SetTarget(std::wstring key, Core::EmbeddedFileManager* manager) {
  key_ = std::move(key);
  manager_ = manager;
}

bool AttachmentEdit::Commit(const std::wstring& text, Core::Document& document) {
  if (!manager_) return false;
  const auto attachment = manager_->Find(key_);
  if (!attachment || attachment->GetDescription() == text) return false;
  auto step = std::make_unique<AttachmentDescriptionAction>(*manager_, key_, attachment->GetDescription(), text);
  Documents::Edits::ApplyStep(document, std::move(step));
  return true;
}

}  // namespace Panes
