#include "services/aidwarden/previewer_switcher.h"

#include <unistd.h>

#include "common/aidwarden/previewer_switcher_context.h"
#include "common/conversion/archive_error.h"
#include "common/conversion/xml_archive.h"
#include "services/aidwarden/ie_previewer.h"
#include "services/aidwarden/mozilla_previewer.h"
#include "services/aidwarden/outlook_previewer.h"

namespace Aidwarden {

namespace {

using Platform::BusCaller;
using Platform::BusError;
using Platform::BusValues;

[[noreturn]] void Fail(const std::string& why) { throw BusError(Common::AidwardenBus::kFailed, why); }

}  // namespace

Previewers MakePreviewers(const PreviewerEnvironment& environment, std::uint32_t sessionId) {
  return {
      {FirefoxKey, std::make_shared<MozillaPreviewer>(environment, sessionId)},
      {InternetExplorerKey, std::make_shared<IEPreviewer>(environment, sessionId)},
      {OutlookKey, std::make_shared<OutlookPreviewer>(environment, sessionId)},
  };
}

PreviewerSwitcher::PreviewerSwitcher(Factory factory, std::function<void()> onCall)
    : factory_(std::move(factory)), onCall_(std::move(onCall)) {}

void PreviewerSwitcher::Export(Platform::Bus& bus) {
  bus.ExportMethod(Common::AidwardenBus::kService, Common::AidwardenBus::kSwitch,
                   [this](const BusCaller& caller, const BusValues& arguments) { return Switch(caller, arguments); });
}

BusValues PreviewerSwitcher::Switch(const BusCaller& caller, const BusValues& arguments) {
  std::lock_guard lock(mutex_);
  struct AfterCall {
    const std::function<void()>& onCall;
    ~AfterCall() {
      if (onCall) onCall();
    }
  } after{onCall_};
  // Only the user whose bus this is may call; another uid means a bus set up wrongly.
  if (caller.uid != static_cast<std::uint32_t>(::getuid())) Fail("the caller is another user");
  if (arguments.size() != 1 || !std::holds_alternative<std::string>(arguments[0])) Fail("expected one text");

  Common::Aidwarden::PreviewerSwitcherContext request;
  try {
    Common::FromXmlArchive(std::get<std::string>(arguments[0]), request);
  } catch (const Common::Conversion::ArchiveError& error) {
    Fail(std::string("unreadable request: ") + error.what());
  }
  // A request acts for its caller's own login session only.
  if (request.sessionId != caller.sessionId) Fail("the request names another session");

  Previewers previewers = factory_(request.sessionId);
  const std::map<int, bool> flags = {{FirefoxKey, request.mozillaPreviewer},
                                     {InternetExplorerKey, request.internetExplorerPreviewer},
                                     {OutlookKey, request.outlookPreviewer}};
  for (const auto& [key, on] : flags) {
    const auto found = previewers.find(key);
    if (found == previewers.end() || !found->second) continue;
    if (on) {
      found->second->TurnOn();
    } else {
      found->second->TurnOff();
    }
  }
  return {};
}

}  // namespace Aidwarden
