#pragma once
// SANE is initialised once per process, while every connection shares it: the first open starts
// it (sane_init), the last close ends it (sane_exit), so that one connection never pulls SANE
// from under another's open device.

namespace Twain {

class SaneSession {
 public:
  // True when SANE is running for the caller, who then owes one Release.
  static bool Acquire();
  static void Release();
};

}  // namespace Twain
