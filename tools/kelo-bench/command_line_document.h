#pragma once
// A document opened from the benchmark programs' command line: the empty user password first,
// then the one given, as user or owner password. Why a load answered false is told apart: no
// security handler can read the file, or the password is missing or wrong.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/crypt/crypt_system.h"
#include "core/objects/file/pdf_file.h"
#include "tools/kelo-bench/kelo_bench_usage.h"

namespace KeloBench {

class CommandLineDocument : public Core::Document {
 public:
  explicit CommandLineDocument(std::wstring password, Core::DocumentServices services = Core::EngineServices())
      : Core::Document(std::move(services)), password_(std::move(password)) {}

  bool HandlerFound() const { return handlerFound_; }
  // Why Load answered false, and the exit status for it.
  std::string PasswordProblem() const {
    if (!handlerFound_) return "the file is encrypted and no security handler can read it";
    return password_.empty() ? "a password is needed" : "the password is wrong";
  }
  int PasswordStatus() const { return handlerFound_ ? kPasswordProblem : kFailure; }
  // After a load: whether the file's permission flags grant `bits` (all of them), or the file was
  // opened with owner rights, which the flags do not bind. A file without protection grants all.
  bool Grants(std::uint32_t bits) {
    if (!IsEncrypted()) return true;
    const auto handler = std::dynamic_pointer_cast<Core::CryptSystem>(GetPDFFile().GetSecurityHandler());
    if (!handler) return false;
    if (handler->AuthenticateOwner(password_)) return true;
    return (static_cast<std::uint32_t>(handler->GetSettings().GetPermissions()) & bits) == bits;
  }

 protected:
  bool RequestPassword() override {
    if (!IsEncrypted()) return true;
    const auto handler = GetPDFFile().GetSecurityHandler();
    handlerFound_ = handler != nullptr;
    if (!handler) return false;
    return handler->AuthenticateUser(L"") || handler->AuthenticateUser(password_) ||
           handler->AuthenticateOwner(password_);
  }

 private:
  std::wstring password_;
  bool handlerFound_ = true;
};

}  // namespace KeloBench
