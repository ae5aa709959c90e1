#pragma once
// One report as the report dialogs gather it, shared between a dialog and its sender, and its
// sending to the bug-tracking service.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/web/web_service_settings.h"

namespace ErrorReport {

class Info {
 public:
  std::wstring title;
  std::wstring description;
  // The reporter's name or e-mail address as typed.
  std::wstring reporter;
  std::wstring versionText = L"5.0.2.1040";
  // On Linux: the kernel's description, the office suite's version and the default browser.
  std::wstring windowsVersion;
  std::wstring officeVersion;
  std::wstring ieVersion;
  std::wstring firefoxVersion;
  std::wstring defaultBrowser;
  std::wstring processor;
  bool servitorRunning = false;
  int memoryMiB = 0;
  std::wstring installPath;
  int freeSpaceGiB = 0;
  // The one file sent inline (a screenshot or a crash dump): its name and bytes.
  std::wstring attachName;
  std::string attachData;
  bool attachScreenshot = true;
  bool attachDocuments = false;
  std::vector<std::wstring> attachments;

  // Sends the report to the service; true when it gave a number of 0 or more, which is stored in
  // `reportNumber`. A failed call leaves the number as it was.
  // Replaces the inline file's bytes by a copy of `size` bytes at `bytes`.
  void SetData(const void* bytes, std::size_t size);

  bool SendToBugTracker(int& reportNumber,
                        const Common::WebServiceSettings& service = Common::WebServiceSettings::Read()) const;
};

// Fills the system's facts: the kernel's description, the office suite's version ("LibreOffice
// 7.4.7" from the package manager's status file; empty without one) and the desktop entry of the
// default browser ("firefox-esr").
void FillSystemFacts(Info& info, const std::filesystem::path& packageStatus = "/var/lib/dpkg/status");

// A new report with the machine's description taken now: the report dialogs build theirs when
// they are built, before they show.
std::shared_ptr<Info> CreateInfo();
// Sends `info`; true when the service gave a number of 0 or more, stored in `bugNumber`, which the
// caller sets to -1 beforehand and which stays as it was when the call fails.
bool Send(const Info& info, int& bugNumber,
          const Common::WebServiceSettings& service = Common::WebServiceSettings::Read());

}  // namespace ErrorReport
