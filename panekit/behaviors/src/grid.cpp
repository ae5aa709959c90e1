#include "panekit/behaviors/grid.h"

#include <cstdlib>

#include "element_helpers.h"
#include "panekit/engine/element_state.h"
#include "platform/ui/input_event.h"

namespace Panekit {

namespace Modifier = Platform::Ui::Modifier;
namespace Key = Platform::Ui::VirtualKey;

namespace {
constexpr unsigned kGridGroups = Engine::kGroupMouse | Engine::kGroupKey | Engine::kGroupFocus;
constexpr unsigned kMainButton = 1, kPropertyButton = 2;

Element Same(const Element& anchor, ElementId id) { return id == kNoElement ? Element() : anchor.Sibling(id); }

// Rows whose style hides them take no part in paging.
bool DisplayNone(const HtmlDocument& document, ElementId id) { return StyleOf(document, id, "display") == "none"; }
}  // namespace

grid::grid(const char* name) : custom_behavior(kGridGroups, name) {}

Element grid::rows_of(const Element& table) const {
  const auto document = table.Document();
  if (!document) return {};
  // The page's parser wraps rows written straight into a table in one body section.
  if (document->ChildCount(table.Id()) == 1) {
    const ElementId only = document->Child(table.Id(), 0);
    if (LowerTag(*document, only) == "tbody") return Same(table, only);
  }
  return table;
}

bool grid::is_multiple(const Element& table) const {
  const auto document = table.Document();
  return document && document->Attribute(table.Id(), "multiple").has_value();
}

void grid::post_row_event(const Element& table, const Element& row, bool dblclick) {
  const auto document = table.Document();
  if (!document) return;
  const unsigned reason = row ? static_cast<unsigned>(std::max(document->Index(row.Id()), 0)) : 0;
  document->PostEvent(table.Id(), dblclick ? kTableRowDblClick : kTableRowClick, reason, row ? row.Id() : table.Id());
}

void grid::header_cell_clicked(const Element& table, const Element& cell) {
  const auto document = table.Document();
  if (!document) return;
  const unsigned reason = cell ? static_cast<unsigned>(std::max(document->Index(cell.Id()), 0)) : 0;
  document->PostEvent(table.Id(), kTableHeaderClick, reason, cell ? cell.Id() : table.Id());
}

Element grid::current_row(const Element& table) {
  const auto document = table.Document();
  if (!document) return {};
  const auto rows = document->Children(rows_of(table).Id());
  for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
    if (HasState(*document, *at, Engine::kStateCurrent)) return Same(table, *at);
  }
  return {};
}

Element grid::row_of(const Element& table, const Element& target) {
  const auto document = table.Document();
  if (!document) return {};
  for (ElementId at = target.Id(); at != kNoElement; at = document->Parent(at)) {
    const ElementId parent = document->Parent(at);
    if (parent == table.Id()) return Same(table, at);
    if (parent != kNoElement && document->Tag(parent) == "tbody" && document->Parent(parent) == table.Id()) {
      return Same(table, at);
    }
  }
  return {};
}

Element grid::cell_of(const Element& row, const Element& target) {
  const auto document = row.Document();
  if (!document) return {};
  for (ElementId at = target.Id(); at != kNoElement; at = document->Parent(at)) {
    if (document->Parent(at) == row.Id()) return Same(row, at);
  }
  return {};
}

int grid::fixed_row_count(const Element& table) {
  const auto document = table.Document();
  if (!document) return 0;
  const std::string text = document->Attribute(table.Id(), "fixedrows").value_or("");
  char* end = nullptr;
  const long count = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || count < 0) return 0;
  return static_cast<int>(std::min(count, 1L << 20));
}

void grid::check_row(const Element& table, const Element& row, bool toggle) {
  const auto document = table.Document();
  if (!document || !row) return;
  if (toggle && HasState(*document, row.Id(), Engine::kStateChecked)) {
    document->SetState(row.Id(), 0, Engine::kStateChecked);
  } else {
    document->SetState(row.Id(), Engine::kStateChecked, 0);
  }
}

int grid::anchor_index(const Element& table) {
  const auto document = table.Document();
  if (!document) return 0;
  const ElementId anchor = FirstMatch(*document, table.Id(), "tr:anchor");
  return anchor == kNoElement ? 0 : std::max(document->Index(anchor), 0);
}

void grid::move_anchor(const Element& table, int index) {
  const auto document = table.Document();
  if (!document) return;
  const ElementId anchor = FirstMatch(*document, table.Id(), "tr:anchor");
  if (anchor != kNoElement) document->SetState(anchor, 0, Engine::kStateAnchor);
  const ElementId row = document->Child(rows_of(table).Id(), index);
  if (row != kNoElement) document->SetState(row, Engine::kStateAnchor, 0);
}

void grid::check_rows_to(const Element& table, int index, bool check) {
  const auto document = table.Document();
  if (!document || !is_multiple(table)) return;
  const int anchor = anchor_index(table);
  const int low = std::max(std::min(anchor, index), fixed_row_count(table));
  const int high = std::max(anchor, index);
  const auto rows = document->Children(rows_of(table).Id());
  for (int i = std::min(high, static_cast<int>(rows.size()) - 1); i >= low; --i) {
    const ElementId row = rows[static_cast<std::size_t>(i)];
    if (!document->Visible(row)) continue;
    document->SetState(row, check ? unsigned{Engine::kStateChecked} : 0u, check ? 0u : unsigned{Engine::kStateChecked});
  }
}

void grid::check_all_rows(const Element& table, bool on) {
  const auto document = table.Document();
  if (!document || !is_multiple(table)) return;
  if (on) {
    for (const ElementId row : document->Select(table.Id(), "tr")) {
      if (!HasState(*document, row, Engine::kStateChecked)) document->SetState(row, Engine::kStateChecked, 0);
    }
  } else {
    for (const ElementId row : document->Select(table.Id(), "tr:checked")) {
      document->SetState(row, 0, Engine::kStateChecked);
    }
  }
}

void grid::make_current(const Element& table, const Element& row, unsigned keyboard_states, bool dblclick,
                        bool smooth) {
  const auto document = table.Document();
  if (!document) return;
  const Element old = current_row(table);
  unsigned extra = Engine::kStateChecked;
  unsigned cleared = Engine::kStateCurrent | Engine::kStateChecked;
  if (is_multiple(table)) {
    cleared = Engine::kStateCurrent;
    if (row) {
      const int index = std::max(document->Index(row.Id()), 0);
      if ((keyboard_states & Modifier::Shift) != 0) {
        // The anchor stays: the range runs from it to the row.
        check_all_rows(table, false);
        check_rows_to(table, index, true);
      } else {
        if ((keyboard_states & Modifier::Control) != 0) {
          check_row(table, row, true);
          extra = 0;
        } else {
          check_all_rows(table, false);
        }
        move_anchor(table, index);
      }
    }
  }
  if (old && !(old == row)) document->SetState(old.Id(), 0, cleared);
  if (row) {
    document->SetState(row.Id(), Engine::kStateCurrent | extra, 0);
    document->ScrollIntoView(row.Id(), smooth);
  }
  post_row_event(table, row, dblclick);
}

bool grid::on_mouse(const Element& he, const Element& target, unsigned event_type, int, int, unsigned buttons,
                    unsigned keyboard_states) {
  const bool dblclick = event_type == MouseCommand::DoubleClick;
  if (event_type != (MouseCommand::Down | MouseCommand::Sinking) && !dblclick) return false;
  const auto document = he.Document();
  if (!document) return false;
  const Element old = current_row(he);
  if (old && (buttons & kMainButton) == 0) {
    // A right click keeps a multiple selection for a context menu.
    if ((buttons & kPropertyButton) == 0) return false;
    if (is_multiple(he) && document->Select(he.Id(), "tr:checked").size() > 1) return false;
  }
  const Element row = row_of(he, target);
  if (!row) return false;
  if (document->Index(row.Id()) < fixed_row_count(he)) {
    if (const Element cell = cell_of(row, target)) header_cell_clicked(he, cell);
    return buttons == kMainButton;
  }
  make_current(he, row, keyboard_states, dblclick, false);
  // The click goes on to the page's other handlers.
  return false;
}

bool grid::on_key(const Element& he, const Element&, unsigned event_type, int code, unsigned keyboard_states) {
  if (event_type != KeyCommand::Down) return false;
  const auto document = he.Document();
  if (!document) return false;
  const auto rows = document->Children(rows_of(he).Id());
  const int fixed = fixed_row_count(he);
  const int count = static_cast<int>(rows.size());
  const Element current = current_row(he);
  const int at = current ? document->Index(current.Id()) : -1;
  const auto row = [&](int i) { return rows[static_cast<std::size_t>(i)]; };
  const auto visible = [&](int i) { return document->Visible(row(i)); };
  int found = -1;
  bool smooth = false;
  switch (code) {
    case Key::Down:
      for (int i = current ? at + 1 : fixed; i < count && found < 0; ++i) {
        if (visible(i)) found = i;
      }
      break;
    case Key::Up:
      for (int i = current ? at - 1 : count - 1; i >= fixed && found < 0; --i) {
        if (visible(i)) found = i;
      }
      break;
    case Key::Home:
      smooth = true;
      for (int i = fixed; i < count && found < 0; ++i) {
        if (visible(i)) found = i;
      }
      break;
    case Key::End:
      smooth = true;
      for (int i = count - 1; i >= fixed && found < 0; --i) {
        if (visible(i)) found = i;
      }
      break;
    case Key::Prior:
    case Key::Next: {
      const Engine::ElementRect box = document->Location(he.Id());
      const int top = box.y, bottom = box.y + box.height;
      const bool down = code == Key::Next;
      const int limit = down ? bottom + (bottom - top) : top - (bottom - top);
      int previous = -1, last = -1;
      for (int i = down ? fixed : count - 1; down ? i < count : i >= fixed; i += down ? 1 : -1) {
        if (DisplayNone(*document, row(i))) continue;
        const Engine::ElementRect r = document->Location(row(i));
        if (down ? r.y + r.height > limit : r.y < limit) {
          found = previous >= 0 ? previous : i;
          break;
        }
        previous = last = i;
      }
      if (found < 0) found = last;
      // Without a row the old current row still loses its states.
      make_current(he, found >= 0 ? Same(he, row(found)) : Element(), keyboard_states, false, true);
      return true;
    }
    case 'A':
      if ((keyboard_states & Modifier::Control) == 0 || !is_multiple(he)) return false;
      check_all_rows(he, true);
      return true;
    default: return false;
  }
  if (found >= 0) make_current(he, Same(he, row(found)), keyboard_states, false, smooth);
  return true;
}

}  // namespace Panekit
