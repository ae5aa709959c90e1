/*
 * Builds the process's one record on the first call, once even when threads race.
 */
#include "core/text/quick_find_state.h"

namespace Core {

QuickFindState& QuickFindState::Instance() {
  static QuickFindState state;
  return state;
}

}  // namespace Core
