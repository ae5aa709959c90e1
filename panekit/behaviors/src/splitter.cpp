#include "panekit/behaviors/splitter.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "element_helpers.h"

namespace Panekit {

namespace {
int Pixels(const HtmlDocument& document, ElementId id, const std::string& name) {
  return std::max(std::atoi(StyleOf(document, id, name.c_str()).c_str()), 0);
}

// What the border box has beyond the content box along the split.
int Extra(const HtmlDocument& document, ElementId id, bool horizontal) {
  const std::string first = horizontal ? "left" : "top", second = horizontal ? "right" : "bottom";
  return Pixels(document, id, "padding-" + first) + Pixels(document, id, "padding-" + second) +
         Pixels(document, id, "border-" + first + "-width") + Pixels(document, id, "border-" + second + "-width");
}

int Outer(const HtmlDocument& document, ElementId id, bool horizontal) {
  const Engine::ElementRect box = document.Location(id);
  return horizontal ? box.width : box.height;
}

int ContentSize(const HtmlDocument& document, ElementId id, bool horizontal) {
  return Outer(document, id, horizontal) - Extra(document, id, horizontal);
}
}  // namespace

splitter::splitter() : custom_behavior(Engine::kGroupMouse, "splitter") {}

bool splitter::on_mouse(const Element& he, const Element&, unsigned event_type, int x, int y, unsigned buttons,
                        unsigned) {
  if (buttons != 1) return false;
  const auto document = he.Document();
  if (!document) return false;
  if (event_type == MouseCommand::Up) {
    document->SetCapture(kNoElement);
    return true;
  }
  if (event_type != MouseCommand::Down && event_type != MouseCommand::Move) return false;
  const ElementId container = document->Parent(he.Id());
  const bool horizontal = StyleOf(*document, container, "flow") == "horizontal";
  const int parentIndex = document->Index(he.Id());
  const ElementId previous = parentIndex > 0 ? document->Child(container, parentIndex - 1) : kNoElement;
  const ElementId next = document->Child(container, parentIndex + 1);
  if (previous == kNoElement || next == kNoElement) return false;
  const int coordinate = horizontal ? x : y;
  const int whole = ContentSize(*document, container, horizontal);
  const bool sizedIsPrevious = ContentSize(*document, previous, horizontal) < whole / 2;
  const ElementId sized = sizedIsPrevious ? previous : next;
  const ElementId other = sizedIsPrevious ? next : previous;
  if (event_type == MouseCommand::Down) {
    dragStart_ = coordinate;
    document->SetCapture(he.Id());
    return true;
  }
  if (coordinate == dragStart_) return true;
  const int delta = sizedIsPrevious ? coordinate - dragStart_ : dragStart_ - coordinate;
  // The two panes share what the container has beside the splitter and their own edges; each
  // keeps its minimum size (never less than nothing), so a long drag stops at the limit.
  const int room = whole - Outer(*document, he.Id(), horizontal) - Extra(*document, previous, horizontal) -
                   Extra(*document, next, horizontal);
  const std::string minimum = horizontal ? "min-width" : "min-height";
  const int low = Pixels(*document, sized, minimum);
  const int high = room - Pixels(*document, other, minimum);
  if (high >= low) {
    const int size = std::clamp(ContentSize(*document, sized, horizontal) + delta, low, high);
    const char* property = horizontal ? "width" : "height";
    document->SetStyle(sized, property, std::to_string(size) + "px");
    document->SetStyle(other, property, std::to_string(room - size) + "px");
  }
  document->Update(container, true);
  return true;
}

}  // namespace Panekit
