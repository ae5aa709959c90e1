#pragma once
// "tabs": a strip of tabs (the children of the ".strip" child, each naming its panel in "panel")
// over panels (children with a "name"). The selected tab and panel carry "selected" and the
// current or expanded state; a switch posts collapsed to the old tab and expanded to the new one.
// Tabs switch by mouse, keys, the activate-child event and the script call "select".

#include "panekit/behaviors/custom_behavior.h"

namespace Panekit {

class tabs : public custom_behavior {
 public:
  static constexpr unsigned kElementCollapsed = 144, kElementExpanded = 145, kActivateChild = 146;

  tabs();

  void attached(const Element& he) override;
  bool on_mouse(const Element& he, const Element& target, unsigned event_type, int x, int y, unsigned buttons,
                unsigned keyboard_states) override;
  bool on_key(const Element& he, const Element& target, unsigned event_type, int code,
              unsigned keyboard_states) override;
  bool on_script_call(const Element& he, const std::string& name, const std::vector<HtmlValue>& arguments,
                      HtmlValue& result) override;
  bool on_event(const Element& he, const Element& target, unsigned event_type, unsigned reason) override;

 protected:
  // Makes `tab` the selected one; true (handled) on every path.
  bool select_tab(const Element& he, const Element& tab);
  // The tab at or above `target`, below `he`; null when none.
  Element target_tab(const Element& he, const Element& target) const;
};

}  // namespace Panekit
