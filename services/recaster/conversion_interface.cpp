/*
 * Answers the conversion service's bus calls by checking each one and passing it to a shared
 * WorkModule. Export registers a callback per row of one method table; the callback hands the
 * method's name to Answer, which checks the caller's uid, finds the row again and runs its
 * handler. The handlers that add a job or load and save settings parse the text into a record and
 * check its session before they touch the work module. A refusal travels as a thrown BusError, so
 * a plain return, even an empty one, means success.
 */
#include "services/recaster/conversion_interface.h"

#include <unistd.h>

#include <string_view>

#include "common/conversion/archive_error.h"
#include "common/conversion/xml_archive.h"
#include "common/text_conversion.h"

namespace Recaster {

namespace {

using Platform::BusCaller;
using Platform::BusError;
using Platform::BusValue;
using Platform::BusValues;
namespace RecasterBus = Common::RecasterBus;

// Since this never returns, the code after a failed check can rely on what was checked.
[[noreturn]] void Fail(const std::string& why) { throw BusError(RecasterBus::kFailed, why); }

// The one string argument of a record-carrying method.
const std::string& TextArgument(const BusValues& arguments) {
  // The size is tested first, so an empty list is never indexed. The reference returned points
  // into `arguments` and lives no longer than that list.
  if (arguments.size() != 1 || !std::holds_alternative<std::string>(arguments[0])) Fail("expected one text");
  return std::get<std::string>(arguments[0]);
}

std::int64_t SessionArgument(const BusValue& value) {
  if (!std::holds_alternative<std::int64_t>(value)) Fail("expected a session id");
  return std::get<std::int64_t>(value);
}

// A request acts for its caller's own login session only.
void CheckSession(const BusCaller& caller, std::int64_t session) {
  // Compared in 64 bits, so a large argument is not cut down to a match: for a caller in session
  // 2, 4294967298 (2 to the 32nd, plus 2) is refused.
  if (session != static_cast<std::int64_t>(caller.sessionId)) Fail("the request names another session");
}

// The job's identifier names its PostScript file, so it must be a plain file name.
bool UsableAsFileName(std::wstring_view id) { return !id.empty() && id.find_first_of(L"/\\:") == id.npos; }

template <typename Record>
Record ReadRecord(const std::string& text) {
  Record record;
  try {
    // Only ArchiveError becomes a kFailed answer; any other exception passes through unchanged.
    Common::FromXmlArchive(text, record);
  } catch (const Common::Conversion::ArchiveError& error) {
    Fail(std::string("unreadable record: ") + error.what());
  }
  return record;
}

}  // namespace

// `work` is kept by reference and must outlive this object.
ConversionInterface::ConversionInterface(WorkModule& work, std::function<void()> onCall)
    : work_(work), onCall_(std::move(onCall)) {}

// Export and Answer both walk this table, so each registered name finds its handler. The table is
// static, so the returned reference stays valid.
const ConversionInterface::Rows& ConversionInterface::Methods() {
  static constexpr Rows methods = {{
      {RecasterBus::kAddJob, &ConversionInterface::AddJob},
      {RecasterBus::kDeleteJob, &ConversionInterface::DeleteJob},
      {RecasterBus::kLoadClientSettings, &ConversionInterface::LoadClientSettings},
      {RecasterBus::kSaveClientSettings, &ConversionInterface::SaveClientSettings},
      {RecasterBus::kStartMainAppForPreviewer, &ConversionInterface::StartMainAppForPreviewer},
      {RecasterBus::kSetAlwaysUseDefaultPrinter, &ConversionInterface::SetAlwaysUseDefaultPrinter},
  }};
  static_assert(Platform::AnswersEachMethod(methods, RecasterBus::kMethods),
                "every method that recaster_bus.h declares has its handler here, in the same order");
  return methods;
}

void ConversionInterface::Export(Platform::Bus& bus) {
  for (const auto& [method, handler] : Methods()) {
    // The callback outlives this loop, so it owns a copy of the name; `this` is held as a bare
    // pointer.
    bus.ExportMethod(RecasterBus::kService, method,
                     [this, name = std::string(method.name)](const BusCaller& caller, const BusValues& arguments) {
                       return Answer(name, caller, arguments);
                     });
  }
}

BusValues ConversionInterface::Answer(const std::string& member, const BusCaller& caller, const BusValues& arguments) {
  // Declared before the first check, so its destructor runs onCall_ on a throw as well as on a
  // return. onCall_ must not throw: an exception leaving a destructor ends the process.
  struct AfterCall {
    const std::function<void()>& onCall;
    ~AfterCall() {
      if (onCall) onCall();
    }
  } after{onCall_};
  // Only the user whose bus this is may call; another uid means a bus set up wrongly.
  if (caller.uid != static_cast<std::uint32_t>(::getuid())) Fail("the caller is another user");
  for (const auto& [method, handler] : Methods()) {
    if (method.name == member) return (this->*handler)(caller, arguments);
  }
  throw BusError("org.freedesktop.DBus.Error.UnknownMethod", "no method " + member);
}

BusValues ConversionInterface::AddJob(const BusCaller& caller, const BusValues& arguments) {
  const auto job = ReadRecord<Common::Conversion::ConversionContext>(TextArgument(arguments));
  if (!UsableAsFileName(job.ConversionId)) Fail("the conversion id is not a plain file name");
  CheckSession(caller, job.Session.SessionId);
  // Tested before the default printer is touched, so a job refused for a full queue leaves that
  // setting alone.
  if (work_.Queue().Size() >= WorkModule::kMaxQueuedJobs)
    throw BusError(RecasterBus::kQueueFull, "too many jobs are queued");
  // With DisableSetDefaultPrinter set, the second operand is not evaluated and the printer stays
  // as it is. Otherwise a failed switch ends the call before the job is queued.
  if (!job.ConversionSetts.DisableSetDefaultPrinter && !work_.SetDefaultPrinter(job.Session.SessionId)) {
    Fail("the virtual printer could not be made the default printer");
  }
  work_.AddJob(job);
  return {};
}

BusValues ConversionInterface::DeleteJob(const BusCaller& caller, const BusValues& arguments) {
  const std::string& text = TextArgument(arguments);
  // A failed restore ends the call here, with the queue unchanged.
  if (!work_.RestoreDefaultPrinter()) Fail("the default printer could not be restored");
  // The job the text names goes first, so that two clients do not withdraw each other's jobs;
  // a text that names none (or cannot be read) withdraws the oldest job.
  std::wstring id;
  try {
    Common::Conversion::ConversionContext job;
    Common::FromXmlArchive(text, job);
    // Another session's job is not the caller's to name.
    if (job.Session.SessionId == caller.sessionId) id = job.ConversionId;
  } catch (const Common::Conversion::ArchiveError&) {}
  Common::Conversion::ConversionContext removed;
  // While `id` is empty the predicate matches no queued job.
  const bool taken = work_.Queue().TryTake(
      [&](const Common::Conversion::ConversionContext& queued) { return !id.empty() && queued.ConversionId == id; },
      removed);
  if (!taken) Fail("no job is queued");
  return {};
}

BusValues ConversionInterface::LoadClientSettings(const BusCaller& caller, const BusValues& arguments) {
  const auto request = ReadRecord<Common::Conversion::ClientSettings>(TextArgument(arguments));
  CheckSession(caller, request.SessionID);
  const auto stored = work_.LoadClientSettings(request);
  if (!stored) Fail("no settings are stored for the application");
  return {Common::ToXmlArchive(*stored)};
}

BusValues ConversionInterface::SaveClientSettings(const BusCaller& caller, const BusValues& arguments) {
  const auto record = ReadRecord<Common::Conversion::ClientSettings>(TextArgument(arguments));
  CheckSession(caller, record.SessionID);
  if (!work_.SaveClientSettings(record)) Fail("the settings could not be stored");
  return {};
}

// The program's arguments, each as one text, then the session id.
BusValues ConversionInterface::StartMainAppForPreviewer(const BusCaller& caller, const BusValues& arguments) {
  // Must come first: back() on an empty vector is undefined.
  if (arguments.empty()) Fail("expected the arguments and a session id");
  CheckSession(caller, SessionArgument(arguments.back()));
  std::vector<std::wstring> programArguments;
  // Stops before the last value, the session id: of three values, 0 and 1 become program
  // arguments. A session id alone gives an empty list, and the program is still started.
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (!std::holds_alternative<std::string>(arguments[i])) Fail("expected texts before the session id");
    programArguments.push_back(Common::Utf8ToWide(std::get<std::string>(arguments[i])));
  }
  if (!work_.StartMainApp(programArguments)) Fail("the workspace program could not be started");
  return {};
}

// There is no browser setting to switch here: the call answers success once the session is the
// caller's.
BusValues ConversionInterface::SetAlwaysUseDefaultPrinter(const BusCaller& caller, const BusValues& arguments) {
  // The flag's type is checked, but its value is not read.
  if (arguments.size() != 2 || !std::holds_alternative<bool>(arguments[0])) Fail("expected a flag and a session id");
  CheckSession(caller, SessionArgument(arguments[1]));
  return {};
}

}  // namespace Recaster
