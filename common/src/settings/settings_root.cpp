#include "common/settings/settings_root.h"

namespace Common::Settings {

std::shared_ptr<ISettingsNode> SettingsRoot::GetLinks() const { return GetChild(L"Links"); }
std::shared_ptr<ISettingsNode> SettingsRoot::GetPluginsSettings() const { return GetChild(L"Plugins Settings"); }
std::shared_ptr<ISettingsNode> SettingsRoot::GetPreviewersSettings() const { return GetChild(L"Previewers Settings"); }
std::shared_ptr<ISettingsNode> SettingsRoot::GetAnnotationSettings() const { return GetChild(L"Annotation Settings"); }
std::shared_ptr<ISettingsNode> SettingsRoot::GetPdfPrinter() const { return GetChild(L"PDF Printer"); }
std::shared_ptr<ISettingsNode> SettingsRoot::GetStartDialogState() const { return GetChild(L"Start Dialog State"); }

}  // namespace Common::Settings
