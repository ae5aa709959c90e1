#include "common/process/process_creator.h"

#include "common/text_conversion.h"
#include "common/win_ex.h"

ProcessCreator::ProcessCreator(std::filesystem::path applicationPath, std::vector<std::wstring> arguments)
    : applicationPath_(std::move(applicationPath)) {
  arguments_.reserve(arguments.size());
  for (const auto& argument : arguments) arguments_.push_back(Common::WideToUtf8(argument));
}

void ProcessCreator::Start() {
  if (applicationPath_.empty()) KELO_THROW_WIN32(Platform::Error::FileNotFound);
  // Absolute before the working folder changes, so that a relative path means what it meant here.
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::absolute(applicationPath_, ec);
  if (ec) KELO_THROW_WIN32(Platform::FromErrno(ec.value()));
  const auto error = process_.Start(program, arguments_, program.parent_path());
  if (error != Platform::Error::Success) KELO_THROW_WIN32(error);
}
