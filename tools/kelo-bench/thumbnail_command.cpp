// thumbnail FILE --size N [--out OUT.png]: draws page 1 as the file manager's thumbnailer does (the
// longer side N pixels, the empty password only) and writes it as PNG when --out is given; prints
// size=WxH.

#include <cstdio>
#include <memory>
#include <string>

#include "graphics/bitmap.h"
#include "graphics/size.h"
#include "previewers/peekpane/thumbnail_drawer.h"
#include "previewers/peekpane/thumbnail_output.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/reporter.h"
#include "tools/kelo-bench/subcommands.h"

namespace KeloBench {

namespace {

constexpr const char* kThumbnailUsage = "kelo-bench thumbnail FILE --size N [--out OUT.png]";

struct ThumbnailOptions {
  FileOptions files;
  std::string size;
  std::string out;
};

int Thumbnail(const ThumbnailOptions& options) {
  const FileOptions& arguments = options.files;
  const int size = PositiveNumber(options.size);
  if (arguments.paths.size() != 1 || size == 0 || size > Peekpane::ThumbnailDrawer::kMaxSize)
    return UsageError(kThumbnailUsage);
  Reporter reporter(arguments.paths[0], arguments.quiet);
  return reporter.Guarded([&] {
    const Peekpane::ThumbnailDrawer::Result drawn = Peekpane::ThumbnailDrawer::Draw(arguments.paths[0], size);
    if (drawn.status == Peekpane::ThumbnailDrawer::Status::PasswordNeeded)
      return reporter.Fail(drawn.reason, kPasswordProblem);
    if (drawn.status != Peekpane::ThumbnailDrawer::Status::Drawn) return reporter.Fail(drawn.reason);
    if (!options.out.empty()) {
      const std::string failure = Peekpane::WriteThumbnail(*drawn.picture, options.out);
      if (!failure.empty()) return reporter.Fail(failure);
    }
    const Graphics::Size<int> pixels = drawn.picture->GetSize();
    std::printf("size=%dx%d\n", pixels.width, pixels.height);
    return static_cast<int>(kSuccess);
  });
}

}  // namespace

Subcommand AddThumbnailCommand(CLI::App& program) {
  auto options = std::make_shared<ThumbnailOptions>();
  CLI::App* command =
      program.add_subcommand("thumbnail", "Draws page 1 as the file manager's thumbnailer does; prints size=WxH");
  AddFileOptions(*command, options->files, "FILE", "The PDF file");
  command->add_option("--size", options->size, "The picture's longer side in pixels")->type_name("N");
  command->add_option("--out", options->out, "The PNG file to write")->type_name("OUT.png");
  return {command, kThumbnailUsage, [options] { return Thumbnail(*options); }};
}

}  // namespace KeloBench
