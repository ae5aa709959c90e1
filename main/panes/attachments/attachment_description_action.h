#pragma once
// The undo step of an edited attachment description: applying sets the new text, reverting the
// old one. The manager must outlive the step.

#include <string>

#include "core/document/history/rollable_action.h"

namespace Core {
class EmbeddedFileManager;
}

namespace Panes {

class AttachmentDescriptionAction : public Core::RollableAction {
 public:
  AttachmentDescriptionAction(Core::EmbeddedFileManager& manager, std::wstring key, std::wstring before,
                              std::wstring after);

  void Apply(Core::Document*) override;
  void Revert(Core::Document*) override;

 private:
  Core::EmbeddedFileManager& manager_;
  std::wstring key_;
  std::wstring before_;
  std::wstring after_;
};

}  // namespace Panes
