#pragma once
// The engine's start-up for a scope: started with the module at construction, shut down at
// destruction. The starts are counted, so nested guards and view holders share one engine.

#include "panekit/interfaces/framework_types.h"

namespace Panekit {

// Starts (true) or shuts down (false) the engine for `module`; answers the starts still active.
int HTMLayoutInit(ModuleHandle module, bool start);
int HTMLayoutActiveStarts();

class HTMLayoutInitGuard {
 public:
  explicit HTMLayoutInitGuard(ModuleHandle module);
  ~HTMLayoutInitGuard();
  HTMLayoutInitGuard(const HTMLayoutInitGuard&) = delete;
  HTMLayoutInitGuard& operator=(const HTMLayoutInitGuard&) = delete;

 private:
  ModuleHandle module_;
};

}  // namespace Panekit
