/*
 * Exposes two bus methods, one starting a conversion job and one showing a message. Both take a
 * module lock first, then check the caller's user, then read their arguments; a refusal is thrown
 * as BusError, and the lock is released on that way out too. PsToPdf tests both PostScript paths
 * against the spool folder before the engine gets the job, and answers as soon as StartJob
 * returns.
 */
#include "services/servitor/servitor_interface.h"

#include <unistd.h>

#include <cstdlib>

#include "common/conversion/archive_error.h"
#include "common/conversion/xml_archive.h"
#include "common/text_conversion.h"
#include "platform/session.h"
#include "platform/wide_path.h"

namespace Servitor {
namespace {

using Platform::BusCaller;
using Platform::BusError;
using Platform::BusValues;

[[noreturn]] void Refuse(const std::string& why) { throw BusError("org.freedesktop.DBus.Error.AccessDenied", why); }

[[noreturn]] void BadArguments(const std::string& why) {
  throw BusError("org.freedesktop.DBus.Error.InvalidArgs", why);
}

// Index and type are checked before std::get, so a short or mistyped call is answered with
// InvalidArgs. The reference points into `arguments` and lives no longer than it does.
const std::string& TextArgument(const BusValues& arguments, std::size_t index) {
  if (index >= arguments.size() || !std::holds_alternative<std::string>(arguments[index])) {
    BadArguments("a text argument is missing");
  }
  return std::get<std::string>(arguments[index]);
}

void CheckCaller(const BusCaller& caller) {
  if (caller.uid != static_cast<std::uint32_t>(::getuid())) Refuse("the caller is another user");
}

}  // namespace

ServitorInterface::ServitorInterface(ServitorImpl& engine, ServitorModule& module, std::filesystem::path spoolFolder)
    : engine_(engine), module_(module), spoolFolder_(std::move(spoolFolder)) {}

std::filesystem::path ServitorInterface::UserSpoolFolder() {
  const char* configured = std::getenv("KELO_PDF_SPOOL");
  // An empty or relative value falls back to the built-in root. With KELO_PDF_SPOOL=/srv/spool and
  // user ana the result is /srv/spool/kelo-pdf-5/ana.
  const std::filesystem::path root =
      configured != nullptr && *configured == '/' ? std::filesystem::path(configured) : KELO_PDF_SPOOL_ROOT;
  return root / "kelo-pdf-5" / Platform::CurrentUserName();
}

void ServitorInterface::Export(Platform::Bus& bus) {
  using namespace Common::ServitorBus;
  bus.ExportMethod(kService, kPsToPdf,
                   [this](const BusCaller& caller, const BusValues& arguments) { return PsToPdf(caller, arguments); });
  bus.ExportMethod(kService, kShowInfo,
                   [this](const BusCaller& caller, const BusValues& arguments) { return ShowInfo(caller, arguments); });
}

// True only for a path directly in the folder once links and ".." are resolved: with folder
// /s/ana, /s/ana/a.ps passes, while /s/ana/../bob/a.ps and /s/ana/sub/a.ps do not. A path that
// cannot be resolved counts as outside.
bool ServitorInterface::InSpoolFolder(const std::filesystem::path& file) const {
  std::error_code error;
  if (!file.is_absolute() || std::filesystem::is_symlink(file, error)) return false;
  const auto folder = std::filesystem::weakly_canonical(spoolFolder_, error);
  if (error) return false;
  const auto parent = std::filesystem::weakly_canonical(file, error).parent_path();
  return !error && parent == folder;
}

BusValues ServitorInterface::PsToPdf(const BusCaller& caller, const BusValues& arguments) {
  const ServitorModule::LockHolder held(&module_);
  CheckCaller(caller);
  Common::Conversion::ConversionContext context;
  try {
    Common::FromXmlArchive(TextArgument(arguments, 0), context);
  } catch (const Common::Conversion::ArchiveError& failure) {
    BadArguments(std::string("the job cannot be read: ") + failure.what());
  }
  const std::filesystem::path psFile(TextArgument(arguments, 1));
  if (!InSpoolFolder(psFile)) Refuse("the PostScript file is not in the user's spool folder");
  // The archive carries a PostScript path of its own beside the second argument; it may be empty,
  // but otherwise has to pass the same test.
  if (!context.PsFile.empty() && !InSpoolFolder(Platform::ToPath(context.PsFile))) {
    Refuse("the job's PostScript file is not in the user's spool folder");
  }
  try {
    engine_.StartJob(context, Platform::FromPath(psFile), &module_);
  } catch (const std::system_error& failure) {
    throw BusError("org.freedesktop.DBus.Error.NoMemory", std::string("the job cannot start: ") + failure.what());
  }
  return {};
}

BusValues ServitorInterface::ShowInfo(const BusCaller& caller, const BusValues& arguments) {
  const ServitorModule::LockHolder held(&module_);
  CheckCaller(caller);
  engine_.TrayIcon().ShowBalloon(Common::Utf8ToWide(TextArgument(arguments, 0)));
  return {};
}

}  // namespace Servitor
