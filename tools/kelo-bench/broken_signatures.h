#pragma once
// The signatures a save of the document would break: those verified now, when the save has to
// rewrite the signed bytes instead of appending to them (an optimised save, a change of
// security). The commands that save refuse such a save unless told to accept it.

#include <string>

#include "core/document/document/document.h"

namespace KeloBench {

class BrokenSignatures {
 public:
  // The option that accepts the loss.
  static constexpr const char* kOption = "--break-signatures";
  // Their full names, comma separated; empty when the save breaks none.
  static std::string Names(const Core::Document& document);
  // The message of a refused save.
  static std::string Refusal(const std::string& names);
};

}  // namespace KeloBench
