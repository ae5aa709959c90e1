#include "services/recaster/work_module.h"

#include "common/conversion/event_names.h"
#include "common/process/process_creator.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "common/settings/settings_read.h"
#include "common/text_conversion.h"
#include "common/win_ex.h"
#include "platform/named_event.h"
#include "services/recaster/client_settings_archive.h"

namespace Recaster {

namespace {

// The program the previewers ask for, beside the service's own program.
constexpr char kMainProgram[] = "kelo-pdf-5";

// Where the calling user's client settings are kept, one binary value per application.
std::shared_ptr<Common::Settings::ISettingsNode> PluginsSettings() {
  return Common::Settings::CreateNode(Platform::Registry::RootKey::CurrentUser, Common::Settings::Keys::SettingsPath)
      ->GetPluginsSettings();
}

}  // namespace

WorkModule::WorkModule(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

WorkModule::~WorkModule() {
  StopWorker();
  queue_.Stop();
}

void WorkModule::StartWorker() {
  std::lock_guard lock(lock_);
  if (worker_.joinable()) return;
  stopWatch_ = false;
  worker_ = std::thread([this] { Watch(); });
}

void WorkModule::StopWorker() {
  std::thread worker;
  {
    std::lock_guard lock(lock_);
    if (!worker_.joinable()) return;
    worker = std::move(worker_);
    stopWatch_ = true;
    if (printer_) printer_->RequestStop();
  }
  stopRequested_.notify_all();
  worker.join();
}

bool WorkModule::WorkerRunning() const {
  std::lock_guard lock(lock_);
  return worker_.joinable();
}

void WorkModule::OpenPrinter(ServerEngine& engine, const std::string& name, const std::filesystem::path& spoolRoot) {
  printer_ =
      std::make_unique<Printer>(name,
                                Printer::Hooks{queue_, [this] { RestoreDefaultPrinter(); }, engine,
                                               [this] { ExpireJobs(std::chrono::steady_clock::now()); },
                                               [this] { return queue_.Size() > 0 || GuardedSession().has_value(); },
                                               [this](const std::wstring& id) { return QueuedAt(id); }},
                                spoolRoot);
  printer_->RemoveStalePortFiles();
  // A job that comes to wait has the watch follow the print server again.
  queue_.SetOnPush([this] {
    std::lock_guard lock(lock_);
    if (printer_) printer_->Wake();
  });
  // Jobs printed before the worker starts are seen too.
  printer_->Subscribe();
}

bool WorkModule::SetDefaultPrinter(std::uint32_t session) {
  if (!printer_) return true;
  std::lock_guard lock(guardLock_);
  if (!guard_) guard_ = std::make_shared<DefaultPrinterGuard>(session, printer_->Name());
  return true;
}

bool WorkModule::RestoreDefaultPrinter() {
  std::shared_ptr<DefaultPrinterGuard> released;
  {
    std::lock_guard lock(guardLock_);
    released = std::move(guard_);
  }
  // The earlier default is put back here, as the last reference goes.
  released.reset();
  return true;
}

void WorkModule::AddJob(const Common::Conversion::ConversionContext& job) {
  {
    std::lock_guard lock(deadlinesLock_);
    deadlines_.emplace(std::chrono::steady_clock::now() + kJobLifetime, job.ConversionId);
    // The print server stamps a job in whole seconds of the same clock.
    queuedAt_[job.ConversionId] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
  queue_.Push(job);
}

std::optional<std::int64_t> WorkModule::QueuedAt(const std::wstring& conversionId) const {
  std::lock_guard lock(deadlinesLock_);
  const auto found = queuedAt_.find(conversionId);
  if (found == queuedAt_.end()) return std::nullopt;
  return found->second;
}

void WorkModule::ExpireJobs(std::chrono::steady_clock::time_point now) {
  std::vector<std::wstring> ended;
  {
    std::lock_guard lock(deadlinesLock_);
    const auto end = deadlines_.upper_bound(now);
    for (auto it = deadlines_.begin(); it != end; ++it) {
      ended.push_back(it->second);
      queuedAt_.erase(it->second);
    }
    deadlines_.erase(deadlines_.begin(), end);
  }
  bool withdrawn = false;
  for (const std::wstring& id : ended) {
    // A job that a print took already is no longer queued.
    Common::Conversion::ConversionContext job;
    if (!queue_.TryRemove(
            [&](const Common::Conversion::ConversionContext& queued) { return queued.ConversionId == id; }, job)) {
      continue;
    }
    withdrawn = true;
    Platform::ErrorCode error = Platform::Error::Success;
    if (auto fail = Platform::NamedEvent::Open(
            Common::WideToUtf8(Common::Conversion::GetFailEventName(job.ConversionId)), error)) {
      fail->Set();
    }
  }
  if (withdrawn && queue_.Size() == 0) RestoreDefaultPrinter();
}

bool WorkModule::HasPendingWork() const {
  {
    // Without the virtual printer no print can come for a job.
    std::lock_guard lock(lock_);
    if (!printer_) return false;
  }
  return queue_.Size() > 0 || GuardedSession().has_value();
}

std::optional<std::uint32_t> WorkModule::GuardedSession() const {
  std::lock_guard lock(guardLock_);
  if (!guard_) return std::nullopt;
  return guard_->Session();
}

// The printer watch; without a virtual printer it only waits for its stop.
void WorkModule::Watch() {
  if (printer_) {
    printer_->Watch();
    std::lock_guard lock(lock_);
    stopWatch_ = false;
    return;
  }
  std::unique_lock lock(lock_);
  stopRequested_.wait(lock, [this] { return stopWatch_; });
  // Cleared on the way out, so that the worker can be started again.
  stopWatch_ = false;
}

std::optional<Common::Conversion::ClientSettings> WorkModule::LoadClientSettings(
    const Common::Conversion::ClientSettings& request) const {
  const std::optional<std::string> stored = Common::Settings::ReadBinary(PluginsSettings(), request.ApplicationName);
  if (!stored) return std::nullopt;
  Common::Conversion::ClientSettings record = request;
  if (!FromBinaryArchive(*stored, record)) return std::nullopt;
  return record;
}

bool WorkModule::SaveClientSettings(const Common::Conversion::ClientSettings& record) const {
  std::string bytes;
  try {
    bytes = ToBinaryArchive(record);
  } catch (const std::exception&) {
    return false;
  }
  // What a load would refuse is not stored.
  if (bytes.size() > kMaxStoredSettings) return false;
  try {
    PluginsSettings()->SetBinary(record.ApplicationName, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                 bytes.size());
  } catch (const Common::WinEx&) {
    return false;
  }
  return true;
}

// The program inherits the service's environment, which is the bus's activation environment
// (DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR of the user's graphical session).
bool WorkModule::StartMainApp(const std::vector<std::wstring>& arguments) const {
  try {
    ProcessCreator creator(programFolder_ / kMainProgram, arguments);
    creator.Start();
  } catch (const Common::WinEx&) {
    return false;
  } catch (const std::filesystem::filesystem_error&) {
    return false;
  }
  return true;
}

}  // namespace Recaster
