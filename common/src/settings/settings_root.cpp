#include "common/settings/settings_root.h"

#include "common/settings/settings_keys.h"

namespace Common::Settings {

std::shared_ptr<ISettingsNode> SettingsRoot::GetLinks() const { return GetChild(Keys::Links); }
std::shared_ptr<ISettingsNode> SettingsRoot::GetPluginsSettings() const { return GetChild(Keys::PluginsSettings); }
std::shared_ptr<ISettingsNode> SettingsRoot::GetPreviewersSettings() const {
  return GetChild(Keys::PreviewersSettings);
}
std::shared_ptr<ISettingsNode> SettingsRoot::GetAnnotationSettings() const {
  return GetChild(Keys::AnnotationSettings);
}
std::shared_ptr<ISettingsNode> SettingsRoot::GetPdfPrinter() const { return GetChild(Keys::PdfPrinter); }
std::shared_ptr<ISettingsNode> SettingsRoot::GetStartDialogState() const { return GetChild(Keys::StartDialogState); }

}  // namespace Common::Settings
