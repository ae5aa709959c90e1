#include "main/convert/excel/excel_application.h"

#include <system_error>
#include <vector>

#include "common/shell_open.h"
#include "platform/child_process.h"
#include "platform/recent_documents.h"

namespace Converter::ExcelConverter {

bool ExcelApplication::IsAvailable() { return Platform::FindProgram("soffice").has_value(); }

std::optional<std::filesystem::path> ExcelApplication::SaveAs(const std::filesystem::path& source,
                                                              const std::string& format,
                                                              const std::filesystem::path& folder) {
  const auto office = Platform::FindProgram("soffice");
  if (!office) return std::nullopt;
  std::error_code error;
  const std::filesystem::path profile = folder / "office-profile";
  std::filesystem::create_directories(profile, error);
  if (error) return std::nullopt;
  std::vector<std::string> arguments = {"-env:UserInstallation=" + Platform::FileUri(profile),
                                        "--headless",
                                        "--norestore",
                                        "--convert-to",
                                        format,
                                        "--outdir",
                                        folder.string(),
                                        source.string()};
  std::filesystem::path program = *office;
  // The coreutils time-out ends the child and what it started when it hangs.
  if (const auto timeout = Platform::FindProgram("timeout")) {
    arguments.insert(arguments.begin(), {"--kill-after=10", std::to_string(kTimeoutSeconds), office->string()});
    program = *timeout;
  }
  const Platform::ProgramResult result = Platform::RunProgram(program, arguments, folder);
  std::filesystem::remove_all(profile, error);
  std::filesystem::path made = folder / source.filename();
  made.replace_extension("." + format);
  if (result.error != 0 || result.exitStatus != 0 || !std::filesystem::is_regular_file(made, error)) {
    std::filesystem::remove(made, error);
    return std::nullopt;
  }
  return made;
}

bool ExcelApplication::Open(const std::filesystem::path& file) { return Common::ShellOpen(file); }

}  // namespace Converter::ExcelConverter
