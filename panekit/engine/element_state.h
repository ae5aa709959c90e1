#pragma once
// State bits of a page element. Each named bit is also a pseudo-class of the element, so style
// sheets can select on it (":checked", ":expanded", ":current").

#include <string_view>

namespace Panekit::Engine {

enum ElementState : unsigned {
  kStateLink = 0x00000001,
  kStateHover = 0x00000002,
  kStateActive = 0x00000004,
  kStateFocus = 0x00000008,
  kStateVisited = 0x00000010,
  kStateCurrent = 0x00000020,
  kStateChecked = 0x00000040,
  kStateDisabled = 0x00000080,
  kStateReadOnly = 0x00000100,
  kStateExpanded = 0x00000200,
  kStateCollapsed = 0x00000400,
  kStateIncomplete = 0x00000800,
  kStateAnimating = 0x00001000,
  kStateFocusable = 0x00002000,
  kStateAnchor = 0x00004000,
  kStateSynthetic = 0x00008000,
  kStateOwnsPopup = 0x00010000,
  kStateTabFocus = 0x00020000,
  kStateEmpty = 0x00040000,
  kStateBusy = 0x00080000,
  kStatePressed = 0x04000000,
  kStatePopup = 0x08000000,
};

// The pseudo-class of a single state bit; empty for a bit that has none.
std::string_view PseudoClassOfState(unsigned bit);

}  // namespace Panekit::Engine
