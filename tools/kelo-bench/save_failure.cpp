#include "tools/kelo-bench/save_failure.h"

#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "platform/error_code.h"
#include "tools/kelo-bench/reporter.h"

namespace KeloBench {

namespace {

// The text the platform layer gives for the calling thread's last error; empty without one.
std::string LastSystemError() {
  const auto text = Platform::ErrorMessage(Platform::GetLastError());
  if (!text || Platform::GetLastError() == Platform::Error::Success) return {};
  return OneLine(Common::WideToUtf8(*text));
}

}  // namespace

std::string SaveFailure(std::uint32_t result, const Core::Document& document) {
  std::string why;
  switch (result) {
    case Core::Document::kCopiedOrTargetNotWritable: why = "the target cannot be written"; break;
    case Core::Document::kNoTemporaryFile: why = "cannot create a new file in the target's folder"; break;
    case Core::Document::kCancelled: why = "the save was cancelled"; break;
    case Core::Document::kWriteFailed: why = "the file could not be written"; break;
    case Core::Document::kReplaceFailed: why = "the written file could not take the target's place"; break;
    case Core::Document::kCopyFailed: why = "the file could not be copied to the target"; break;
    default: why = "the saved file could not be opened again"; break;
  }
  const std::string detail = document.GetLastSaveError().empty() ? LastSystemError() : document.GetLastSaveError();
  return detail.empty() ? why : why + ": " + detail;
}

}  // namespace KeloBench
