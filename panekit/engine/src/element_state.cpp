/*
 * Finds the pseudo-class name that selectors use for one state bit by a linear search of a
 * constant table.
 */
#include "panekit/engine/element_state.h"

#include <array>
#include <utility>

namespace Panekit::Engine {

// Entries are compared for equality, so pass a single bit: kStateHover gives "hover", while a bit
// without an entry gives an empty view, which SetState takes as nothing to tell litehtml. The
// views point at literals and stay valid.
std::string_view PseudoClassOfState(unsigned bit) {
  static constexpr std::array<std::pair<unsigned, std::string_view>, 22> kNames{{
      {kStateLink, "link"},
      {kStateHover, "hover"},
      {kStateActive, "active"},
      {kStateFocus, "focus"},
      {kStateVisited, "visited"},
      {kStateCurrent, "current"},
      {kStateChecked, "checked"},
      {kStateDisabled, "disabled"},
      {kStateReadOnly, "read-only"},
      {kStateExpanded, "expanded"},
      {kStateCollapsed, "collapsed"},
      {kStateIncomplete, "incomplete"},
      {kStateAnimating, "animating"},
      {kStateFocusable, "focusable"},
      {kStateAnchor, "anchor"},
      {kStateSynthetic, "synthetic"},
      {kStateOwnsPopup, "owns-popup"},
      {kStateTabFocus, "tab-focus"},
      {kStateEmpty, "empty"},
      {kStateBusy, "busy"},
      {kStatePressed, "pressed"},
      {kStatePopup, "popup"},
  }};
  for (const auto& [state, name] : kNames) {
    if (state == bit) return name;
  }
  return {};
}

}  // namespace Panekit::Engine
