#include "core/parsers/content_diagnostics.h"

#include <string>

namespace Core {

void ContentDiagnostics::Report(std::string_view what, const void* at) {
  ++count_;
  if (!sink_ || !*sink_) return;
  const auto* position = static_cast<const unsigned char*>(at);
  std::string message = "offset ";
  message += position && position >= base_ ? std::to_string(position - base_) : std::string("?");
  message += ": ";
  message += what;
  (*sink_)(message);
}

}  // namespace Core
