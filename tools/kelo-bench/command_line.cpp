#include "tools/kelo-bench/command_line.h"

#include "tools/kelo-bench/kelo_bench_usage.h"

namespace KeloBench {

void PrepareCommandLine(CLI::App& app) { app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast); }

void AddFileOptions(CLI::App& app, FileOptions& options, const std::string& files, const std::string& help) {
  app.add_option(files, options.paths, help)->type_name("");
  app.add_option("--password", options.password, "The user or owner password of an encrypted file")->type_name("P");
  app.add_flag("--quiet", options.quiet, "No warnings about what was mended to read a damaged file");
}

std::optional<int> ParseCommandLine(CLI::App& app, const std::string& usage, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    return app.exit(help);
  } catch (const CLI::ParseError&) {
    return UsageError(usage);
  }
  return std::nullopt;
}

int PositiveNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    const long value = std::stol(text, &used);
    return used == text.size() && value > 0 && value < (1L << 20) ? static_cast<int>(value) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace KeloBench
