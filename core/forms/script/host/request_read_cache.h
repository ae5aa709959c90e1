#pragma once
// The script process's answers to what a script reads of the program (a field found, its
// properties and array, the form's field count and names), kept while one request of the program
// runs. The program does nothing but answer calls while it waits for its request, so an answer
// stays true until the script asks the program anything else (a write, a message box, a
// calculation, a command), the program makes another request or the request ends: then all is
// forgotten. Bounded: past its bytes it forgets all and keeps on.

#include <cstddef>
#include <string>
#include <unordered_map>

#include "core/forms/script/script_channel.h"

namespace JavaScript {

class RequestReadCache {
 public:
  // Whether the call only reads the program's form, changing nothing there.
  static bool IsRead(ScriptHostCall call) {
    switch (call) {
      case ScriptHostCall::kFindField:
      case ScriptHostCall::kGetLongestFieldName:
      case ScriptHostCall::kGetFieldDatum:
      case ScriptHostCall::kGetFieldArray:
      case ScriptHostCall::kGetFieldCount:
      case ScriptHostCall::kGetFieldName: return true;
      default: return false;
    }
  }
  // The reply kept for the call's bytes; null when none.
  const std::string* Find(const std::string& call) const {
    const auto found = replies_.find(call);
    return found == replies_.end() ? nullptr : &found->second;
  }
  void Keep(const std::string& call, const std::string& reply) {
    if (bytes_ + call.size() + reply.size() > kMostBytes) Forget();
    if (replies_.try_emplace(call, reply).second) bytes_ += call.size() + reply.size();
  }
  void Forget() {
    replies_.clear();
    bytes_ = 0;
  }

 private:
  static constexpr std::size_t kMostBytes = std::size_t{8} << 20;
  std::unordered_map<std::string, std::string> replies_;
  std::size_t bytes_ = 0;
};

}  // namespace JavaScript
