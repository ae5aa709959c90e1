#pragma once
// The few protected members of litehtml's elements that the engine edits in place: the attribute
// map (to list and remove attributes), the child list (to insert at a position), the owning
// document (of nodes parsed apart and moved in) and the selectors
// an element used (cleared before the styles are applied again, so they do not pile up).

#include <litehtml.h>

namespace Panekit::Engine {

struct LiteAccess : litehtml::html_tag {
  static constexpr auto kAttributes = &LiteAccess::m_attrs;
  static constexpr auto kClassValues = &LiteAccess::m_class_values;
  static constexpr auto kUsedStyles = &LiteAccess::m_used_styles;
  static constexpr auto kChildren = &LiteAccess::m_children;
  static constexpr auto kDocument = &LiteAccess::m_doc;
};

}  // namespace Panekit::Engine
