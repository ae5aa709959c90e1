#include "core/objects/pdf_core.h"

namespace Core::PDFCore {

namespace {
// Written only by Initialize on the main thread before other threads use the core.
struct Environment {
  Callbacks callbacks;
  std::string version;
  std::wstring productName;
};

Environment& Env() {
  static Environment env;
  return env;
}
}  // namespace

bool Initialize(const Callbacks& callbacks, const std::string& version, const std::wstring& productName) {
  Environment& env = Env();
  env.callbacks = callbacks;
  env.version = version;
  env.productName = productName;
  return true;
}

void Shutdown() {}

void Notify(int code) {
  const auto& notify = Env().callbacks.notify;
  if (notify) notify(code);
}

std::string GetProductVersion() { return Env().version; }

std::wstring GetProductName() { return Env().productName; }

}  // namespace Core::PDFCore
