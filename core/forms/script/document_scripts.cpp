/*
 * Two flags fold the calculations asked for during a running one into a single further round,
 * however many were asked.
 */
#include "core/forms/script/document_scripts.h"

#include <utility>

namespace JavaScript {

bool DocumentScripts::BeginCalculation() {
  if (calculating_) {
    calculationQueued_ = true;
    return false;
  }
  calculating_ = true;
  return true;
}

bool DocumentScripts::EndCalculation() {
  if (std::exchange(calculationQueued_, false)) return true;
  calculating_ = false;
  return false;
}

}  // namespace JavaScript
