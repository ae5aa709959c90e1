#include "tools/kelo-bench/reporter.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"

namespace KeloBench {

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void Reporter::Flush() {
  if (!pdf_ || quiet_) return;
  const std::vector<Core::FileRepair> repairs = pdf_->GetRepairs();
  for (; printed_ < repairs.size(); ++printed_) {
    std::fprintf(stderr, "warning: %s: %s\n", file_.c_str(), OneLine(repairs[printed_].text).c_str());
  }
  const std::size_t unlisted = pdf_->CountUnlistedRepairs();
  if (unlisted > unlistedPrinted_) {
    std::fprintf(stderr, "warning: %s: %zu further repairs not listed\n", file_.c_str(), unlisted - unlistedPrinted_);
    unlistedPrinted_ = unlisted;
  }
}

void Reporter::Warn(const std::string& what) {
  if (!quiet_) std::fprintf(stderr, "warning: %s: %s\n", file_.c_str(), OneLine(what).c_str());
}

int Reporter::Fail(const std::string& file, const std::string& what, int status) {
  Flush();
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, file.c_str(), OneLine(what).c_str());
  return status;
}

int Reporter::Guarded(const std::function<int()>& command) {
  int status = kFailure;
  try {
    status = command();
  } catch (const Core::CCore_Exception& error) {
    return Fail(error.GetShortMessage());
  } catch (const std::exception& error) {
    return Fail(Core::CCore_Exception::ShortMessage(error.what()));
  } catch (...) {
    return Fail("unknown error");
  }
  Flush();
  return status;
}

}  // namespace KeloBench
