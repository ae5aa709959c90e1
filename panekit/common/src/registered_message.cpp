#include "panekit/common/registered_message.h"

#include <map>
#include <mutex>

namespace Common {

unsigned RegisterMessageName(const std::wstring& name) {
  static std::mutex lock;
  static std::map<std::wstring, unsigned> numbers;
  const std::lock_guard guard(lock);
  const auto [at, added] = numbers.emplace(name, 0xC000u + static_cast<unsigned>(numbers.size()));
  return at->second;
}

}  // namespace Common
