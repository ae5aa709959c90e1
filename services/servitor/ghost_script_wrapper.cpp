#include "services/servitor/ghost_script_wrapper.h"

#include <cstdlib>
#include <system_error>

#include "common/product_name.h"
#include "common/temp_files.h"
#include "core/document/document/document.h"
#include "core/document/info/file_info.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "platform/child_process.h"
#include "platform/process_handle.h"

namespace Servitor {
namespace {

constexpr auto& kProducer = Common::kProductNameW;

// The converter's result as our engine reads it. gs writes no protection, so the open needs no
// password and goes on without one.
class ConvertedDocument : public Core::Document {
 public:
  ConvertedDocument() : Core::Document(Core::EngineServices()) {}

 protected:
  bool RequestPassword() override { return true; }
};

// Removes the temporary file on every way out; a file that cannot be removed stays behind.
struct TempFile {
  std::filesystem::path path;
  ~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

// Runs gs and waits at most `limit`; a converter still running then is killed. Whether it ended
// by itself.
bool RunConverter(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  std::chrono::milliseconds limit) {
  Platform::ChildProcess converter;
  if (converter.Start(program, arguments, std::filesystem::temp_directory_path()) != Platform::Error::Success) {
    return false;
  }
  Platform::ErrorCode error = Platform::Error::Success;
  // The child stays unreaped while `converter` lives, so its id cannot have been taken over.
  const auto handle = Platform::ProcessHandle::Open(converter.ProcessId(), error);
  if (!handle) return false;
  Platform::ProcessHandle* const handles[] = {handle.get()};
  if (Platform::ProcessHandle::WaitAll(handles, limit)) return true;
  handle->Terminate();
  Platform::ProcessHandle::WaitAll(handles, std::chrono::seconds(5));
  return false;
}

// Loads the converter's PDF, stamps its Producer and writes it over `outputFile` (a file put in
// place whole, or the old one kept).
bool StampAndPlace(const std::filesystem::path& converted, const std::filesystem::path& outputFile,
                   const std::wstring& title) {
  ConvertedDocument document;
  if (!document.Load(converted)) return false;
  document.GetFileInfo()->SetProducer(kProducer);
  if (!title.empty() && document.GetFileInfo()->GetTitle().empty()) document.GetFileInfo()->SetTitle(title);
  Core::SaveContext context;
  return document.SaveTo(outputFile, false, context) == Core::Document::kSaved;
}

}  // namespace

std::chrono::milliseconds GhostScriptWrapper::TimeLimit() const {
  if (timeLimit_.count() > 0) return timeLimit_;
  if (const char* text = std::getenv("KELO_PDF_CONVERTER_SECONDS")) {
    char* end = nullptr;
    const long seconds = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && seconds > 0) return std::chrono::seconds(seconds);
  }
  return kDefaultTimeLimit;
}

std::vector<std::string> GhostScriptWrapper::BuildConverterArguments(const std::filesystem::path& psFile,
                                                                     const std::filesystem::path& tempFile) {
  // gs reads "%d" in an output name as the page number; a literal "%" is written "%%".
  std::string output;
  for (const char c : tempFile.string()) {
    output += c;
    if (c == '%') output += '%';
  }
  return {"-q",
          "-dSAFER",
          "-dBATCH",
          "-dNOPAUSE",
          "-sDEVICE=pdfwrite",
          "-sOutputFile=" + output,
          "-c",
          Common::JoinText("[/Creator (", Common::kProductName, ") /DOCINFO pdfmark").text,
          "-f",
          psFile.string()};
}

bool GhostScriptWrapper::Convert(const std::filesystem::path& psFile, const std::filesystem::path& outputFile,
                                 const std::wstring& title) const {
  const auto program = Platform::FindProgram("gs");
  if (!program) return false;
  // A file name that gs would read as an option or an operator is never handed to it.
  const std::filesystem::path input = std::filesystem::absolute(psFile);
  TempFile temp{Common::MakeTempFilePath(L".pdf")};
  if (!RunConverter(*program, BuildConverterArguments(input, temp.path), TimeLimit())) return false;
  std::error_code error;
  const auto size = std::filesystem::file_size(temp.path, error);
  if (error || size == 0) return false;
  try {
    return StampAndPlace(temp.path, outputFile, title);
  } catch (const std::exception&) {
    // A result our engine cannot read is no PDF to hand on.
    return false;
  }
}

}  // namespace Servitor
