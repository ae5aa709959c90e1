#pragma once
// A lock whose kind its holder does not need to know. Every Lock is paired with one Unlock, also
// on the error path.

namespace Common {

class SyncObject {
 public:
  virtual ~SyncObject() = default;
  // Both report true; callers do not branch on the result.
  virtual bool Lock() = 0;
  virtual bool Unlock() = 0;
};

}  // namespace Common
