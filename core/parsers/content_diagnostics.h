#pragma once
// The debug channel of the content parser: off unless a sink is given. Messages carry byte offsets
// and token kinds, never content bytes, because decrypted content must not reach a log.

#include <cstddef>
#include <functional>
#include <string_view>

namespace Core {

class ContentDiagnostics {
 public:
  using Sink = std::function<void(std::string_view message)>;

  explicit ContentDiagnostics(const Sink* sink, const unsigned char* base) : sink_(sink), base_(base) {}

  // Counts the fault and, when a sink listens, hands it "offset N: what".
  void Report(std::string_view what, const void* at);
  std::size_t GetCount() const { return count_; }

 private:
  const Sink* sink_;
  const unsigned char* base_;
  std::size_t count_ = 0;
};

}  // namespace Core
