#pragma once
// The named child nodes, each a child of fixed name.

#include "common/settings/i_settings_root.h"

namespace Common::Settings {

class SettingsRoot : public ISettingsRoot {
 public:
  std::shared_ptr<ISettingsNode> GetLinks() const override;
  std::shared_ptr<ISettingsNode> GetPluginsSettings() const override;
  std::shared_ptr<ISettingsNode> GetPreviewersSettings() const override;
  std::shared_ptr<ISettingsNode> GetAnnotationSettings() const override;
  std::shared_ptr<ISettingsNode> GetPdfPrinter() const override;
  std::shared_ptr<ISettingsNode> GetStartDialogState() const override;

 protected:
  ~SettingsRoot() = default;
};

}  // namespace Common::Settings
