#pragma once
// The program's side of the update check: the offers of the two products, the automatic check at
// start-up and the manual check of the command, with its messages. The service is asked on a
// worker thread (under the progress dialog in a manual check); the offers and messages are shown
// on the GUI thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "updatemanager/abbyy_ocr_plugin_updater.h"
#include "updatemanager/check_for_updates_process.h"
#include "updatemanager/pdf_software_updater.h"

namespace UpdateChecker {

class PdfSoftwareUpdater : public UpdateManager::PdfSoftwareUpdater {
 public:
  PdfSoftwareUpdater() { CompareVersions(); }
  // Asks whether to download the new version; "Download" opens the link in the browser.
  bool OfferUpdate() override;
};

class AbbyyOcrPluginUpdater : public UpdateManager::AbbyyOcrPluginUpdater {
 public:
  AbbyyOcrPluginUpdater() { CompareVersions(); }
  // Asks whether to upgrade the add-in; "Upgrade" downloads and installs the signed package of
  // the service's link. True when the user chose "Upgrade".
  bool OfferUpdate() override;
};

// True when the user chose to download a new version of the program (the start then ends).
bool RunAutomaticCheck();
bool RunManualCheck();
// Asks the service for every installed product, under the progress dialog when `showProgress`,
// then hands them to the mode.
bool RunCheck(const std::shared_ptr<UpdateManager::ICheckForUpdatesProcces>& policy, bool showProgress = false);

std::shared_ptr<UpdateManager::ManualModeUpdate> MakeManualModeUpdate();
void ShowConnectionError();
void ShowUpToDate(const std::vector<std::wstring>& names);
// The text of the up-to-date message.
std::wstring UpToDateText(const std::vector<std::wstring>& names);

}  // namespace UpdateChecker
