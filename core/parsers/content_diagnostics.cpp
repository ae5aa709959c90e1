/*
 * Counts parse faults and words them for the sink. A fault reported during a hold keeps its text
 * and raw pointer, and its offset is worked out when Release emits it, so forgotten faults are
 * never counted.
 */
#include "core/parsers/content_diagnostics.h"

namespace Core {

void ContentDiagnostics::Report(std::string_view what, const void* at) {
  if (held_) {
    pending_.emplace_back(std::string(what), at);
    return;
  }
  Emit(what, at);
}

void ContentDiagnostics::Release(bool keep) {
  held_ = false;
  if (pending_.empty()) return;
  if (keep)
    for (const auto& [what, at] : pending_) Emit(what, at);
  pending_.clear();
}

void ContentDiagnostics::Emit(std::string_view what, const void* at) {
  ++count_;
  if (!sink_ || !*sink_) return;
  const auto* position = static_cast<const unsigned char*>(at);
  std::string message = "offset ";
  if (offsets_) {
    const std::int64_t offset = position ? offsets_(position) : -1;
    message += offset >= 0 ? std::to_string(offset) : std::string("?");
  } else {
    // A byte 12 past the base gives "offset 12: "; null or a position before the base gives "?".
    message += position && position >= base_ ? std::to_string(position - base_) : std::string("?");
  }
  message += ": ";
  message += what;
  (*sink_)(message);
}

}  // namespace Core
