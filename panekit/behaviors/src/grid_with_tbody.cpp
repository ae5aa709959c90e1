#include "panekit/behaviors/grid_with_tbody.h"

#include <vector>

#include "element_helpers.h"
#include "panekit/engine/element_state.h"
#include "platform/ui/input_event.h"

namespace Panekit {

namespace Modifier = Platform::Ui::Modifier;
namespace Key = Platform::Ui::VirtualKey;

namespace {
constexpr unsigned kSectionMainButton = 1, kSectionPropertyButton = 2;

Element Near(const Element& anchor, ElementId id) { return id == kNoElement ? Element() : anchor.Sibling(id); }

bool IsBody(const HtmlDocument& document, ElementId id) { return LowerTag(document, id) == "tbody"; }

// The nearest sibling section of `section`, forward or backward, that is a body section.
ElementId BodySibling(const HtmlDocument& document, ElementId section, bool forward) {
  const ElementId parent = document.Parent(section);
  if (parent == kNoElement) return kNoElement;
  const int count = document.ChildCount(parent);
  for (int i = document.Index(section) + (forward ? 1 : -1); i >= 0 && i < count; i += forward ? 1 : -1) {
    const ElementId sibling = document.Child(parent, i);
    if (IsBody(document, sibling)) return sibling;
  }
  return kNoElement;
}

// The chain of ancestors from the root down to `id`.
std::vector<ElementId> Lineage(const HtmlDocument& document, ElementId id) {
  std::vector<ElementId> chain;
  for (ElementId at = id; at != kNoElement; at = document.Parent(at)) chain.insert(chain.begin(), at);
  return chain;
}

// Whether `a` comes before `b` in the page.
bool Before(const HtmlDocument& document, ElementId a, ElementId b) {
  const auto la = Lineage(document, a), lb = Lineage(document, b);
  std::size_t i = 0;
  while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
  if (i == la.size() || i == lb.size()) return la.size() < lb.size();
  return document.Index(la[i]) < document.Index(lb[i]);
}
}  // namespace

Element grid_with_tbody::next_row(const Element& row) const {
  const auto document = row.Document();
  if (!document || !row) return {};
  const ElementId parent = document->Parent(row.Id());
  const int index = document->Index(row.Id());
  if (index + 1 < document->ChildCount(parent)) return Near(row, document->Child(parent, index + 1));
  if (!IsBody(*document, parent)) return {};
  for (ElementId section = BodySibling(*document, parent, true); section != kNoElement;
       section = BodySibling(*document, section, true)) {
    if (document->ChildCount(section) > 0) return Near(row, document->Child(section, 0));
  }
  return {};
}

Element grid_with_tbody::previous_row(const Element& row) const {
  const auto document = row.Document();
  if (!document || !row) return {};
  const ElementId parent = document->Parent(row.Id());
  const int index = document->Index(row.Id());
  if (index > 0) return Near(row, document->Child(parent, index - 1));
  if (!IsBody(*document, parent)) return {};
  for (ElementId section = BodySibling(*document, parent, false); section != kNoElement;
       section = BodySibling(*document, section, false)) {
    const int count = document->ChildCount(section);
    if (count > 0) return Near(row, document->Child(section, count - 1));
  }
  return {};
}

Element grid_with_tbody::current_row(const Element& table) {
  const auto document = table.Document();
  if (!document) return {};
  const auto children = document->Children(table.Id());
  for (auto at = children.rbegin(); at != children.rend(); ++at) {
    const ElementId child = *at;
    if (document->Tag(child) == "tbody") {
      const auto rows = document->Children(child);
      for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (HasState(*document, *row, Engine::kStateCurrent)) return Near(table, *row);
      }
      continue;
    }
    if (HasState(*document, child, Engine::kStateCurrent)) return Near(table, child);
  }
  return {};
}

void grid_with_tbody::make_current(const Element& table, const Element& row, unsigned keyboard_states, bool dblclick,
                                   bool) {
  const auto document = table.Document();
  if (!document) return;
  const Element old = current_row(table);
  unsigned extra = Engine::kStateChecked;
  unsigned cleared = Engine::kStateCurrent | Engine::kStateChecked;
  if (is_multiple(table)) {
    cleared = Engine::kStateCurrent;
    if (row) {
      if ((keyboard_states & Modifier::Shift) != 0) {
        check_all_rows(table, false);
        // From the previous current row to this one, across sections, in page order.
        const ElementId from = FirstMatch(*document, table.Id(), "tr:current");
        Element first = from == kNoElement ? row : Near(table, from);
        Element last = row;
        if (Before(*document, last.Id(), first.Id())) std::swap(first, last);
        for (Element at = first; at; at = next_row(at)) {
          document->SetState(at.Id(), Engine::kStateChecked, 0);
          if (at == last) break;
        }
      } else {
        if ((keyboard_states & Modifier::Control) != 0) {
          check_row(table, row, true);
          extra = 0;
        } else {
          check_all_rows(table, false);
        }
        // The anchor goes to the clicked row itself: its index counts within its own section.
        const ElementId anchor = FirstMatch(*document, table.Id(), "tr:anchor");
        if (anchor != kNoElement) document->SetState(anchor, 0, Engine::kStateAnchor);
        document->SetState(row.Id(), Engine::kStateAnchor, 0);
      }
    }
  }
  if (old && !(old == row)) document->SetState(old.Id(), 0, cleared);
  if (row) document->SetState(row.Id(), Engine::kStateCurrent | extra, 0);
  post_row_event(table, row, dblclick);
}

bool grid_with_tbody::on_mouse(const Element& he, const Element& target, unsigned event_type, int, int,
                               unsigned buttons, unsigned keyboard_states) {
  const bool dblclick = event_type == MouseCommand::DoubleClick;
  if (event_type != (MouseCommand::Down | MouseCommand::Sinking) && !dblclick) return false;
  const auto document = he.Document();
  if (!document) return false;
  const Element old = current_row(he);
  if (old && (buttons & kSectionMainButton) == 0) {
    if ((buttons & kSectionPropertyButton) == 0) return false;
    if (is_multiple(he) && document->Select(he.Id(), "tr:checked").size() > 1) return false;
  }
  Element row = row_of(he, target);
  if (!row) return false;
  // The table's own head section holds the header rows: the row is its child under the target.
  if (LowerTag(*document, row.Id()) == "thead") row = cell_of(row, target);
  if (!row) return false;
  const ElementId parent = document->Parent(row.Id());
  if (LowerTag(*document, parent) == "thead") {
    if (const Element cell = cell_of(row, target)) header_cell_clicked(he, cell);
    return buttons == kSectionMainButton;
  }
  if (parent == he.Id() && LowerTag(*document, row.Id()) != "tr") return false;
  make_current(he, row, keyboard_states, dblclick, false);
  return false;
}

bool grid_with_tbody::on_key(const Element& he, const Element& target, unsigned event_type, int code,
                             unsigned keyboard_states) {
  if (event_type != KeyCommand::Down) return grid::on_key(he, target, event_type, code, keyboard_states);
  const auto document = he.Document();
  if (!document) return false;
  const Element current = current_row(he);
  const auto inBody = [&](const Element& row) { return row && IsBody(*document, document->Parent(row.Id())); };
  Element found;
  switch (code) {
    case Key::Down:
    case Key::Up:
      if (current) found = code == Key::Down ? next_row(current) : previous_row(current);
      break;
    case Key::Next:
    case Key::Prior: {
      if (!current) break;
      const bool down = code == Key::Next;
      found = down ? next_row(current) : previous_row(current);
      for (int step = 0; found && step < 10; ++step) {
        const Element further = down ? next_row(found) : previous_row(found);
        if (!further) break;
        found = further;
      }
      break;
    }
    case Key::Home: {
      for (const char* selector :
           {"tbody:first-child tr:first-child", "tbody tr:first-child", "tbody tr", "tr:first-child", "tr"}) {
        const ElementId first = FirstMatch(*document, he.Id(), selector);
        if (first != kNoElement) {
          found = Near(he, first);
          break;
        }
      }
      while (found && !inBody(found)) found = next_row(found);
      break;
    }
    case Key::End: {
      ElementId last = FirstMatch(*document, he.Id(), "tbody tr:last-child");
      if (last == kNoElement) last = FirstMatch(*document, he.Id(), "tr:last-child");
      found = Near(he, last);
      while (found && !inBody(found)) found = previous_row(found);
      break;
    }
    default: return grid::on_key(he, target, event_type, code, keyboard_states);
  }
  if (!found) return true;
  // The row comes into sight here, not in make_current.
  make_current(he, found, keyboard_states, false, code == Key::End);
  document->ScrollIntoView(found.Id(), code != Key::Next && code != Key::Prior && code != Key::Home);
  return true;
}

}  // namespace Panekit
