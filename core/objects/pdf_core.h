#pragma once
// Process-wide services of the PDF core: start-up and shut-down, the notification callback
// and the product version that core exceptions quote.

#include <functional>
#include <string>

namespace Core::PDFCore {

struct Callbacks {
  // Receives the codes of problems the core reports to the application.
  std::function<void(int)> notify;
};

// Stores the callbacks, version text and product name. Returns true.
bool Initialize(const Callbacks& callbacks, const std::string& version, const std::wstring& productName);
void Shutdown();

// Calls the notification callback with `code`; nothing when none is set.
void Notify(int code);

std::string GetProductVersion();
std::wstring GetProductName();

}  // namespace Core::PDFCore
