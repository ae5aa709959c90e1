// kelo-pdf-5-thumbnailer: the file manager's page pictures.
//   kelo-pdf-5-thumbnailer -s SIZE INPUT OUTPUT   draws page 1 of INPUT (a path or a file URI) into
//                                                 the PNG file OUTPUT, its longer side SIZE pixels
//   kelo-pdf-5-thumbnailer --register             names the program to the thumbnail services
//   kelo-pdf-5-thumbnailer --unregister           takes the name back
// Errors are one line on standard error, "kelo-pdf-5-thumbnailer: INPUT: what went wrong"; the exit
// status is 0 on success, 1 on failure, 2 for a bad command line and 3 when a password is needed.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "common/settings/settings_values.h"
#include "graphics/startup.h"
#include "platform/module_path.h"
#include "previewers/peekpane/input_location.h"
#include "previewers/peekpane/run_limits.h"
#include "previewers/peekpane/thumbnail_drawer.h"
#include "previewers/peekpane/thumbnail_output.h"
#include "previewers/peekpane/thumbnailer_registration.h"

namespace {

constexpr int kSuccess = 0, kFailure = 1, kUsage = 2, kPassword = 3;
constexpr char kProgram[] = "kelo-pdf-5-thumbnailer";

int Fail(const std::string& subject, const std::string& what, int status = kFailure) {
  std::fprintf(stderr, "%s: %s%s%s\n", kProgram, subject.c_str(), subject.empty() ? "" : ": ", what.c_str());
  return status;
}

int Registration(bool add) {
  std::string failure;
  if (add) {
    const auto program = Platform::ExecutablePath();
    failure = program ? Peekpane::ThumbnailerRegistration::Register(*program) : "the program's own path is not known";
  } else {
    failure = Peekpane::ThumbnailerRegistration::Unregister();
  }
  return failure.empty() ? kSuccess : Fail({}, failure);
}

int Thumbnail(int size, const std::string& input, const std::string& output) {
  const auto path = Peekpane::LocalPathOfInput(input);
  if (!path) return Fail(input, "only local files are drawn");
  Peekpane::RunLimits::LimitAddressSpace(Peekpane::RunLimits::kAddressSpace);
  static const std::string timeMessage = std::string(kProgram) + ": " + input + ": the time limit was reached\n";
  Peekpane::RunLimits::StartTimeLimit(Common::Settings::ReadThumbnailTimeLimit(), timeMessage.c_str());
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, true}, nullptr);
  const Peekpane::ThumbnailDrawer::Result drawn = Peekpane::ThumbnailDrawer::Draw(*path, size);
  Peekpane::RunLimits::StopTimeLimit();
  switch (drawn.status) {
    case Peekpane::ThumbnailDrawer::Status::Drawn: break;
    case Peekpane::ThumbnailDrawer::Status::PasswordNeeded: return Fail(input, drawn.reason, kPassword);
    default: return Fail(input, drawn.reason);
  }
  const std::string failure = Peekpane::WriteThumbnail(*drawn.picture, output);
  return failure.empty() ? kSuccess : Fail(input, failure);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the first page of a PDF file for the file manager", kProgram};
  int size = 0;
  std::string input, output;
  bool add = false, remove = false;
  auto* sizeOption = app.add_option("-s,--size", size, "Length of the picture's longer side in pixels")
                         ->check(CLI::Range(1, Peekpane::ThumbnailDrawer::kMaxSize));
  auto* inputOption = app.add_option("input", input, "The PDF file: a path or a file URI");
  auto* outputOption = app.add_option("output", output, "The PNG file to write");
  auto* registerFlag = app.add_flag("--register", add, "Name the program to the thumbnail services");
  auto* unregisterFlag = app.add_flag("--unregister", remove, "Take the program's name back");
  registerFlag->excludes(unregisterFlag)->excludes(sizeOption)->excludes(inputOption)->excludes(outputOption);
  unregisterFlag->excludes(sizeOption)->excludes(inputOption)->excludes(outputOption);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    return Fail({}, error.what(), kUsage);
  }
  if (add || remove) return Registration(add);
  if (size == 0 || input.empty() || output.empty())
    return Fail({}, "usage: " + std::string(kProgram) + " -s SIZE INPUT OUTPUT", kUsage);
  return Thumbnail(size, input, output);
}
