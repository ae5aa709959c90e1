#pragma once
// The debug channel of the content parser: off unless a sink is given. Messages carry byte offsets
// and token kinds, never content bytes, because decrypted content must not reach a log.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Core {

class ContentDiagnostics {
 public:
  using Sink = std::function<void(std::string_view message)>;

  // Tells the offset of a byte of input read in blocks; negative for one it no longer holds.
  using Offsets = std::function<std::int64_t(const void* at)>;

  explicit ContentDiagnostics(const Sink* sink, const unsigned char* base) : sink_(sink), base_(base) {}

  // Counts the fault and, when a sink listens, hands it "offset N: what".
  void Report(std::string_view what, const void* at);
  std::size_t GetCount() const { return count_; }

  // For input read in blocks: offsets are told by `offsets` instead of from the base.
  void SetOffsets(Offsets offsets) { offsets_ = std::move(offsets); }
  // Between Hold and Release faults are kept back; Release counts and hands them on (`keep`) or
  // forgets them, for a token that is lexed again.
  void Hold() { held_ = true; }
  void Release(bool keep);

 private:
  void Emit(std::string_view what, const void* at);

  const Sink* sink_;
  const unsigned char* base_;
  Offsets offsets_;
  std::size_t count_ = 0;
  bool held_ = false;
  std::vector<std::pair<std::string, const void*>> pending_;
};

}  // namespace Core
