/*
 * Gathers the facts of an error report and hands them to the bug-tracking service. CreateInfo
 * builds a report with the machine's description, the dialogs add the user's part, and
 * SendToBugTracker maps the fields to one request. Only the inline file travels in that request;
 * the list of attachments is not part of it and needs the report number for its own upload.
 */
#include "main/webservices/error_report_info.h"

#include "common/system_info.h"
#include "common/text_conversion.h"
#include "common/web/internet_settings.h"
#include "main/webservices/report_service_wrapper.h"
#include "platform/mime_defaults.h"
#include "platform/system_facts.h"

namespace ErrorReport {

namespace {

// "7.4.7" of "4:7.4.7-1+deb12u8": the upstream part, without epoch and packaging revision.
std::string UpstreamVersion(std::string version) {
  // The epoch goes first: "4:7.4.7-1+deb12u8" becomes "7.4.7-1+deb12u8", and cutting at the dash
  // leaves "7.4.7".
  if (const std::size_t colon = version.find(':'); colon != std::string::npos) version.erase(0, colon + 1);
  // The last dash is the one that counts, because the upstream part may hold dashes itself:
  // "1.2-rc1-3" gives "1.2-rc1".
  if (const std::size_t dash = version.rfind('-'); dash != std::string::npos) version.erase(dash);
  return version;
}

std::wstring DefaultBrowserEntry() {
  std::string desktopId;
  // The user's own choice wins; the system's default is read only when that lookup fails. If both
  // fail, the entry is empty.
  if (Platform::ReadUserDefaultApplication("x-scheme-handler/http", desktopId) != Platform::Error::Success &&
      Platform::ReadSystemDefaultApplication("x-scheme-handler/http", desktopId) != Platform::Error::Success)
    return {};
  constexpr std::string_view suffix = ".desktop";
  // The strict comparison keeps a bare ".desktop" from becoming an empty name.
  // "firefox-esr.desktop" is cut from 19 characters to 11.
  if (desktopId.size() > suffix.size() &&
      desktopId.compare(desktopId.size() - suffix.size(), suffix.size(), suffix) == 0)
    desktopId.resize(desktopId.size() - suffix.size());
  return Common::Utf8ToWide(desktopId);
}

}  // namespace

bool Info::SendToBugTracker(int& reportNumber, const Common::WebServiceSettings& service) const {
  ReportService::SubmitReportRequest request;
  request.title = title;
  request.description = description;
  // Several request fields carry a differently named fact: the version text goes out as the
  // project name and the reporter as the tester name.
  request.projectName = versionText;
  request.testerName = reporter;
  request.windowsVersion = windowsVersion;
  request.msOffice = officeVersion;
  request.ieVersion = ieVersion;
  request.firefoxVersion = firefoxVersion;
  request.defaultBrowser = defaultBrowser;
  request.isServitorStared = servitorRunning;
  request.cpu = processor;
  request.ram = memoryMiB;
  request.installedPAth = installPath;
  request.availableSpace = freeSpaceGiB;
  request.attachName = attachName;
  request.data = attachData;
  ReportService::ReportServiceWrapper wrapper(service);
  // The answer goes into a local first, so a failed call cannot touch the caller's number. A call
  // that succeeds with a negative number does store it, yet still returns false.
  int number = -1;
  if (!wrapper.SubmitReport(request, number)) return false;
  reportNumber = number;
  return number >= 0;
}

// The size is given explicitly, so zero bytes inside a dump or picture are kept. The caller may
// free its buffer afterwards.
void Info::SetData(const void* bytes, std::size_t size) { attachData.assign(static_cast<const char*>(bytes), size); }

std::shared_ptr<Info> CreateInfo() {
  namespace System = Common::SystemInfo;
  auto info = std::make_shared<Info>();
  // One set of readers serves every lookup below.
  const System::Readers readers = System::Readers::System();
  info->windowsVersion = System::GetWindowsVersion(readers);
  info->officeVersion = System::GetOfficeVersions(readers);
  info->ieVersion = System::GetInternetExplorerVersion(readers);
  info->firefoxVersion = System::GetFirefoxVersion(readers);
  info->defaultBrowser = System::GetDefaultBrowser(readers);
  info->processor = System::GetProcessorName(readers);
  info->servitorRunning = System::IsProcessRunning(L"kelo-pdf-5-servitor", readers);
  info->memoryMiB = System::GetAvailableMemoryMb(readers);
  info->installPath = System::GetProgramFolder(readers);
  info->freeSpaceGiB = System::GetFreeDiskSpaceGb(readers);
  return info;
}

bool Send(const Info& info, int& bugNumber, const Common::WebServiceSettings& service) {
  return info.SendToBugTracker(bugNumber, service);
}

// Overwrites three fields and leaves the rest of the report alone. The default browser's entry
// goes into `ieVersion`, not into `defaultBrowser`.
void FillSystemFacts(Info& info, const std::filesystem::path& packageStatus) {
  info.windowsVersion = Common::Utf8ToWide(Platform::KernelDescription());
  const std::string office = Platform::InstalledPackageVersion("libreoffice-core", packageStatus);
  // Without an installed package the field stays empty instead of holding a lone "LibreOffice ".
  info.officeVersion = office.empty() ? std::wstring() : L"LibreOffice " + Common::Utf8ToWide(UpstreamVersion(office));
  info.ieVersion = DefaultBrowserEntry();
}

}  // namespace ErrorReport
