#include "services/recaster/missing_queue.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "common/product_name.h"
#include "platform/child_process.h"
#include "platform/desktop_notifications.h"
#include "platform/print_server.h"
#include "platform/user_folders.h"
#include "services/recaster/printer.h"

namespace Recaster {

namespace {

constexpr char kQueueProgram[] = "kelo-pdf-5-queue";
constexpr char kShell[] = "/bin/sh";
// lpadmin asks on the terminal for a password it lacks; the program never waits for one.
constexpr auto kQueueProgramBound = std::chrono::seconds(60);
constexpr auto kAdviceShown = std::chrono::seconds(30);

}  // namespace

MissingQueue::MissingQueue(std::filesystem::path programFolder, std::filesystem::path toldMark)
    : program_(std::move(programFolder) / kQueueProgram), toldMark_(std::move(toldMark)) {
  if (toldMark_.empty()) {
    const std::filesystem::path data = Platform::GetUserDataFolder();
    if (!data.empty()) toldMark_ = data / "kelo-pdf-5" / "printer-missing-told";
  }
}

bool MissingQueue::TryToMake() const {
  std::error_code error;
  if (!std::filesystem::is_regular_file(program_, error)) return false;
  // In a session of its own the program has no terminal: a password lpadmin would ask for is
  // refused at once.
  const auto setsid = Platform::FindProgram("setsid");
  const Platform::ProgramResult run =
      setsid ? Platform::RunProgram(*setsid, {"-w", kShell, program_.string(), "add"}, {}, kQueueProgramBound)
             : Platform::RunProgram(kShell, {program_.string(), "add"}, {}, kQueueProgramBound);
  if (!run.errors.empty()) std::fputs(run.errors.c_str(), stderr);
  return Platform::PrintServer::HasQueue(kPrinterName);
}

std::string MissingQueue::Advice() const {
  return std::string("The virtual printer \"") + Common::kProductName +
         "\" is not installed, so nothing can be printed to PDF. An administrator adds it, while the print "
         "server runs, with: sudo " +
         program_.string() + " add";
}

bool MissingQueue::TellOnce() const {
  std::error_code error;
  if (!toldMark_.empty() && std::filesystem::exists(toldMark_, error)) return false;
  const std::string advice = Advice();
  std::fprintf(stderr, "kelo-pdf-5-recaster: %s\n", advice.c_str());
  if (Platform::ShowDesktopNotification(Common::kProductName, Common::kProductName, advice, kAdviceShown) == 0) {
    // No notification server yet: the next start tells.
    return false;
  }
  if (!toldMark_.empty()) {
    std::filesystem::create_directories(toldMark_.parent_path(), error);
    std::ofstream mark(toldMark_);
  }
  return true;
}

}  // namespace Recaster
