#pragma once
// Accessors of the named child nodes of the settings key.

#include "common/settings/i_settings_node.h"

namespace Common::Settings {

class ISettingsRoot : public ISettingsNode {
 public:
  virtual std::shared_ptr<ISettingsNode> GetLinks() const = 0;
  virtual std::shared_ptr<ISettingsNode> GetPluginsSettings() const = 0;
  virtual std::shared_ptr<ISettingsNode> GetPreviewersSettings() const = 0;
  virtual std::shared_ptr<ISettingsNode> GetAnnotationSettings() const = 0;
  virtual std::shared_ptr<ISettingsNode> GetPdfPrinter() const = 0;
  virtual std::shared_ptr<ISettingsNode> GetStartDialogState() const = 0;

 protected:
  ~ISettingsRoot() = default;
};

}  // namespace Common::Settings
