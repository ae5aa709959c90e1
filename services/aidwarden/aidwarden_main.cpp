// The helper service: one per user on the session bus, started by the bus on the first call to
// its name. Under systemd it runs until it is stopped; started by the bus itself it ends 1 s
// after its last call. The session watcher runs for as long as the loop.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>

#include "common/buses/aidwarden_bus.h"
#include "common/product_name.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "platform/bus.h"
#include "platform/module_path.h"
#include "services/aidwarden/installed_manifest.h"
#include "services/aidwarden/login_session_source.h"
#include "services/aidwarden/previewer_switcher.h"
#include "services/aidwarden/session_watcher.h"
#include "services/common/idle_timer.h"
#include "services/common/service_loop.h"

namespace {

constexpr std::chrono::milliseconds kIdleTime{1000};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(Common::JoinText("The helper service of ", Common::kProductName).text, "kelo-pdf-5-aidwarden");
  bool replace = false;
  app.add_flag("--replace", replace, "Take the bus name over from a running instance");
  app.set_version_flag("--version", KELO_VERSION);
  CLI11_PARSE(app, argc, argv);

  Services::ServiceLoop loop;

  try {
    const auto programFolder = Platform::ProgramFolder();
    if (!programFolder) throw std::runtime_error("the service's own folder is unknown");
    // Read on every request, as the installer's database would be asked afresh.
    const auto manifestFile = *programFolder / Aidwarden::kManifestName;

    Aidwarden::LoginSessionSource logins;
    Aidwarden::SessionWatcher watcher(logins);
    watcher.Start();

    std::unique_ptr<Platform::Bus> bus = Platform::Bus::ConnectSession();
    std::optional<Services::IdleTimer> idle;
    if (!Services::UnderSystemd()) idle.emplace(kIdleTime, [&] { bus->StopReleasingNames(); });

    std::optional<Aidwarden::InstalledManifest> manifest;
    std::optional<Aidwarden::PreviewerEnvironment> environment;
    Aidwarden::PreviewerSwitcher switcher(
        [&](std::uint32_t session) {
          manifest.emplace(Aidwarden::InstalledManifest::Read(manifestFile));
          environment.emplace(
              Aidwarden::PreviewerEnvironment{Common::Settings::CreateNode(Common::Settings::RootKey::CurrentUser,
                                                                           Common::Settings::Keys::SettingsPath),
                                              *manifest, *manifest, Aidwarden::ThumbnailerEntry()});
          return Aidwarden::MakePreviewers(*environment, session);
        },
        [&] {
          if (idle) idle->Touch();
        });
    switcher.Export(*bus);
    loop.Run(*bus, Common::AidwardenBus::kService.busName, replace);
    watcher.Stop();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "kelo-pdf-5-aidwarden: %s\n", failure.what());
    return 1;
  }
  return 0;
}
