#include "main/panes/attachments/attachment_description_action.h"

#include "core/document/files/embedded_file_manager.h"

namespace Panes {

AttachmentDescriptionAction::AttachmentDescriptionAction(Core::EmbeddedFileManager& manager, std::wstring key,
                                                         std::wstring before, std::wstring after)
    : RollableAction(1, -1),
      manager_(manager),
      key_(std::move(key)),
      before_(std::move(before)),
      after_(std::move(after)) {}

void AttachmentDescriptionAction::Apply(Core::Document*) { manager_.SetDescription(key_, after_); }

void AttachmentDescriptionAction::Revert(Core::Document*) { manager_.SetDescription(key_, before_); }

}  // namespace Panes
