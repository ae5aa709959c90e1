#include "panekit/behaviors/collapsible_by_icon_and_title.h"

#include <boost/algorithm/string/predicate.hpp>

#include "element_helpers.h"

namespace Panekit {

collapsible_by_icon_and_title::collapsible_by_icon_and_title()
    : custom_behavior(Engine::kGroupMouse, "collapsible-by-icon-and-title") {}

bool collapsible_by_icon_and_title::on_mouse(const Element& he, const Element& target, unsigned event_type, int, int,
                                             unsigned, unsigned) {
  if (event_type != MouseCommand::Down && event_type != MouseCommand::DoubleClick) return false;
  const auto document = he.Document();
  if (!document) return false;
  const ElementId icon = FirstMatch(*document, he.Id(), ".icon");
  const ElementId title = FirstMatch(*document, he.Id(), ".title");
  if (target && (target.Id() == icon || target.Id() == title)) {
    const std::string state = document->Attribute(he.Id(), "state").value_or("");
    document->SetAttribute(he.Id(), "state", boost::iequals(state, "close") ? "open" : "close");
  }
  return true;
}

}  // namespace Panekit
