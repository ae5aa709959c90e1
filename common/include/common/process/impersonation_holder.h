#pragma once
// Runs a piece of work as another user for the holder's lifetime. Linux has no per-thread form of
// this: a thread cannot take on another user's identity on its own, so the holder changes nothing
// and the work runs as the current user, which is where callers fall back to anyway.

#include <cstdint>

class ImpersonationHolder {
 public:
  // `userId` names the user whose work is to run; it is not taken on.
  explicit ImpersonationHolder(std::uint32_t userId) { static_cast<void>(userId); }
  ~ImpersonationHolder() = default;
  ImpersonationHolder(const ImpersonationHolder&) = delete;
  ImpersonationHolder& operator=(const ImpersonationHolder&) = delete;
};
