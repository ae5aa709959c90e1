#include "panekit/views/table_view.h"

#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>

#include "common/text_conversion.h"
#include "panekit/engine/element_state.h"
#include "platform/ui/input_event.h"

namespace Panekit {

namespace {

constexpr unsigned kCurrent = Engine::kStateCurrent, kChecked = Engine::kStateChecked;
namespace Modifier = Platform::Ui::Modifier;
namespace Key = Platform::Ui::VirtualKey;

bool Same(const jquery::object& a, const jquery::object& b) {
  return !a.is_null() && !b.is_null() && a.get_element_uid() == b.get_element_uid();
}

}  // namespace

TableView::TableView(const std::wstring& page, const Parameters& parameters) : HtmlView(page, parameters) {
  ReadOptions();
}

TableView::TableView(const std::wstring& page, const Parameters& parameters,
                     std::shared_ptr<IWindowCreationStrategy> creationStrategy)
    : HtmlView(page, parameters, std::move(creationStrategy)) {
  ReadOptions();
}

TableView::~TableView() {
  subscription_.disconnect();
  model_.reset();
}

void TableView::ReadOptions() {
  jquery::object table = Table();
  // A page without a table fails here, on the first style query.
  const auto fixed = table.css("-fixedrows");
  if (fixed && !fixed->empty()) {
    fixedRows_ = boost::lexical_cast<std::uint32_t>(*fixed);
    // The grid behaviours skip the header rows by this attribute.
    if (fixedRows_ != 0) query("table").attr("fixedrows", *fixed);
  }
  noSelect_ = table.css("-noselect").has_value();
  if (!noSelect_) multiSelect_ = table.css("-multiselect").value_or(L"") == L"true";
  virtualRows_ = !PageScrollBar().is_null();
  if (virtualRows_) SetScrollBar();
}

jquery::object TableView::PageScrollBar() const {
  // Kept while it is in the page: looking it up walks every row.
  const auto document = PageDocument();
  if (document != nullptr && !scrollBar_.is_null() &&
      document->Parent(scrollBar_.get_element_uid()) != Engine::kNoElement) {
    return scrollBar_;
  }
  const auto found = query("widget[type='vscrollbar']");
  scrollBar_ = found.is_null() ? found : found.get(0);
  return scrollBar_;
}

jquery::object TableView::get_v_scrollbar(const jquery::object& element) const {
  if (element.is_null()) return {};
  const auto found = element.query("widget[type='vscrollbar']");
  return found.is_null() ? found : found.get(0);
}

std::uint32_t TableView::DataRowCount() {
  const unsigned count = ChildCount();
  return count > fixedRows_ ? count - fixedRows_ : 0;
}

std::uint32_t TableView::GetShownRowCount() {
  const std::uint32_t rows = DataRowCount();
  if (!virtualRows_ || rows == 0) return rows;
  auto* window = GetWindowHandler();
  const auto document = PageDocument();
  if (window == nullptr || document == nullptr || rowHeight_ <= 0) return 1;
  // The window below the header rows (or the table's top without any).
  const auto holder = RowHolder();
  int top = document->Location(Table().get_element_uid()).y;
  if (fixedRows_ > 0) {
    const auto box = document->Location(holder.child(fixedRows_ - 1).get_element_uid());
    top = box.y + box.height;
  }
  const int room = window->ClientRect().bottom - top;
  return std::clamp<std::uint32_t>(static_cast<std::uint32_t>(std::max(room / rowHeight_, 1)), 1, rows);
}

void TableView::ShowRowsFrom(std::int64_t top) {
  const auto document = PageDocument();
  if (!virtualRows_ || document == nullptr) return;
  const auto holder = RowHolder();
  const std::uint32_t rows = DataRowCount();
  if (rows > 0 && rowHeight_ <= 0) {
    // The rows' height is measured on one displayed row.
    const auto first = holder.child(fixedRows_).get_element_uid();
    document->SetStyle(first, "display", "");
    Table().update(true);
    rowHeight_ = document->Location(first).height;
    if (std::find(shownRows_.begin(), shownRows_.end(), first) == shownRows_.end()) {
      document->SetStyle(first, "display", "none");
    }
  }
  const std::uint32_t shown = GetShownRowCount();
  top_ = static_cast<std::uint32_t>(std::clamp<std::int64_t>(top, 0, rows - shown));
  std::vector<Engine::ElementId> next;
  next.reserve(shown);
  for (std::uint32_t i = 0; i < shown; ++i) next.push_back(holder.child(top_ + i + fixedRows_).get_element_uid());
  for (const auto id : shownRows_) {
    if (std::find(next.begin(), next.end(), id) == next.end()) document->SetStyle(id, "display", "none");
  }
  for (const auto id : next) {
    if (std::find(shownRows_.begin(), shownRows_.end(), id) == shownRows_.end()) document->SetStyle(id, "display", "");
  }
  shownRows_ = std::move(next);
  SetScrollBar();
}

void TableView::SetScrollBar() {
  jquery::object bar = PageScrollBar();
  if (bar.is_null()) return;
  const int rows = static_cast<int>(DataRowCount());
  bar.call_behavior_method(kSetScrollBarValues,
                           {0, rows, static_cast<int>(GetShownRowCount()), 1, static_cast<int>(top_)});
}

int TableView::HandleScroll(const Engine::Element& element, ScrollParams& params) {
  if (!params.vertical || params.cmd > ScrollCommand::Position) return 0;
  if (!virtualRows_ || get_v_scrollbar(jquery::object(element)).is_null()) return 0;
  const std::int64_t top = top_, shown = GetShownRowCount(), rows = DataRowCount();
  std::int64_t next = top;
  switch (params.cmd) {
    case ScrollCommand::Home: next = 0; break;
    case ScrollCommand::End: next = rows - shown; break;
    case ScrollCommand::StepPlus: next = top + 1; break;
    case ScrollCommand::StepMinus: next = top - 1; break;
    case ScrollCommand::PagePlus: next = top + shown; break;
    case ScrollCommand::PageMinus: next = top - shown; break;
    default: next = params.pos; break;
  }
  ShowRowsFrom(next);
  UpdateTable();
  return 1;
}

void TableView::OnSize(int type) {
  HtmlView::OnSize(type);
  if (virtualRows_) {
    ShowRowsFrom(top_);
    UpdateTable();
  }
}

void TableView::SetModel(boost::shared_ptr<ITableModel> model) {
  subscription_.disconnect();
  model_ = std::move(model);
  if (!model_) return;
  columnCount_ = model_->GetColumnCount();
  subscription_ =
      model_->AttachOnEvent([this](boost::shared_ptr<const ITableModelEvent> event) { TableChanged(event); });
}

void TableView::TableChanged(boost::shared_ptr<const ITableModelEvent> event) {
  if (!event) return;
  if (NeedInvoke()) {
    BeginInvoke([this, event] { TableChanged(event); });
    return;
  }
  const auto rows = event->RowsChanged();
  if (!rows) return;
  switch (event->Type()) {
    case ITableModelEvent::Type::Insert: InsertRows(*rows); break;
    case ITableModelEvent::Type::Delete: DeleteRows(*rows); break;
    case ITableModelEvent::Type::Update: UpdateRows(*rows); break;
    default: break;
  }
}

jquery::object TableView::Table() const { return query("table"); }

jquery::object TableView::RowHolder() const {
  const auto table = Table();
  if (table.is_null()) return table;
  // The page's parser puts the rows of a table in a body of their own.
  for (unsigned i = 0; i < table.children_count(); ++i) {
    const auto child = table.child(i);
    if (child.test("tbody")) return child;
  }
  return table;
}

unsigned TableView::ChildCount() {
  const auto table = RowHolder();
  return table.is_null() ? 0 : table.children_count();
}

bool TableView::IsRowExist(std::uint32_t row) { return static_cast<std::uint64_t>(row) + fixedRows_ < ChildCount(); }

bool TableView::IsHeader(const jquery::object& element) const { return element.index() < fixedRows_; }

std::uint32_t TableView::GetCurrentRow() {
  const auto current = query("tr:current");
  if (current.is_null()) return kNoRow;
  return current.get(0).index() - fixedRows_;
}

boost::shared_ptr<TableView::Rows> TableView::GetSelectedRows() {
  auto rows = boost::make_shared<Rows>();
  const auto table = RowHolder();
  const auto document = PageDocument();
  if (table.is_null() || document == nullptr) return rows;
  // One walk over the rows: looking each up by its number walks the list again.
  const auto children = document->Children(table.get_element_uid());
  for (std::size_t i = fixedRows_; i < children.size(); ++i) {
    if ((document->State(children[i]) & kChecked) != 0) rows->push_back(static_cast<std::uint32_t>(i - fixedRows_));
  }
  return rows;
}

jquery::object TableView::GetTargetRow(const jquery::object& table, const jquery::object& target) {
  for (jquery::object at = target; !at.is_null(); at = at.parent()) {
    if (Same(at.parent(), table)) return at;
  }
  return {};
}

void TableView::Insert(jquery::object& row, boost::shared_ptr<Cells> cells) {
  const auto document = PageDocument();
  for (const auto& text : *cells) {
    jquery::object cell(document, "td", text);
    row.append(cell);
  }
  jquery::object table = insertTarget_.is_null() ? RowHolder() : insertTarget_;
  row.appendTo(table);
}

void TableView::Update(jquery::object& row, boost::shared_ptr<Cells> cells) {
  for (std::size_t i = 0; i < cells->size(); ++i) {
    jquery::object cell = row.child(static_cast<unsigned>(i));
    if (!cell.is_null()) cell.html((*cells)[i], 0);
  }
}

void TableView::InsertRows(const Rows& rows) {
  if (!model_ || rows.empty()) return;
  jquery::object table = RowHolder();
  if (Same(table, Table())) {
    // An empty table gets the body its rows belong in, as the parser gives one to a table with rows.
    jquery::object body(PageDocument(), "tbody", L"");
    body.appendTo(table);
    table = body;
  }
  const unsigned dataRows = ChildCount() - std::min(ChildCount(), fixedRows_);
  // The indices name rows as they are before this event: each new row goes in front of the row
  // that held its index, so the rows of one event do not shift one another.
  std::map<std::uint32_t, jquery::object> before;
  for (const auto i : rows) {
    if (i < dataRows && before.find(i) == before.end()) before.emplace(i, table.child(i + fixedRows_));
  }
  auto cells = boost::make_shared<Cells>(columnCount_);
  const bool wasEmpty = dataRows == 0;
  // The default Insert appends here without looking the table up for every row.
  insertTarget_ = table;
  bool first = true;
  for (const auto i : rows) {
    // An index past the rows that can exist after this event addresses nothing.
    if (static_cast<std::uint64_t>(i) >= static_cast<std::uint64_t>(dataRows) + rows.size()) continue;
    jquery::object row(PageDocument(), "tr", L"");
    model_->GetRow(i, cells);
    Insert(row, cells);
    const auto found = before.find(i);
    if (found != before.end()) {
      row.insertBefore(found->second);
    } else if (!Same(row.parent(), table)) {
      row.appendTo(table);
    }
    // Rows outside the window are not displayed; the window is set once the event is applied.
    if (virtualRows_) PageDocument()->SetStyle(row.get_element_uid(), "display", "none");
    if (wasEmpty && first) SetCurrent(row, false);
    first = false;
    AfterInsert(row, cells);
  }
  insertTarget_ = jquery::object();
  ShowRowsFrom(top_);
  UpdateTable();
}

void TableView::UpdateRows(const Rows& rows) {
  if (!model_) return;
  auto cells = boost::make_shared<Cells>(columnCount_);
  const auto table = RowHolder();
  const std::uint64_t count = table.is_null() ? 0 : table.children_count();
  for (const auto i : rows) {
    // A row that is not there is left alone instead of failing on its first cell.
    if (static_cast<std::uint64_t>(i) + fixedRows_ >= count) continue;
    jquery::object row = table.child(i + fixedRows_);
    model_->GetRow(i, cells);
    Update(row, cells);
  }
  UpdateTable();
}

void TableView::DeleteRows(const Rows& rows) {
  const auto table = RowHolder();
  const std::uint64_t count = table.is_null() ? 0 : table.children_count();
  for (const auto i : rows) {
    if (static_cast<std::uint64_t>(i) + fixedRows_ < count) table.child(i + fixedRows_).attr("delete", L"1");
  }
  jquery::object doomed = query("tr[delete]");
  if (doomed.size() == 1 && doomed.get(0).get_state(kCurrent)) {
    const unsigned at = doomed.get(0).index();
    doomed.remove();
    // The row that moved up into the place becomes current, or the one above the last row.
    for (unsigned i = std::min(at, std::max(ChildCount(), 1u) - 1) + 1; i-- > 0;) {
      jquery::object row = table.child(i);
      if (row.is_null() || i < fixedRows_) continue;
      SetChecked(row);
      SetCurrent(row, false);
      break;
    }
  } else {
    doomed.remove();
  }
  if (query("tr:current").is_null()) SetCurrent(jquery::object(), false);
  Delete(doomed);
  ShowRowsFrom(top_);
  UpdateTable();
}

void TableView::UpdateTable() {
  // Laid out at once: the rows are where clicks and scrolling look for them. With a scroll bar the
  // bar is restyled instead of the table, whose every row would be: the rows' own changes are
  // marked for restyling already.
  jquery::object anchor = virtualRows_ ? PageScrollBar() : Table();
  if (!anchor.is_null()) anchor.update(true);
  if (auto* window = GetWindowHandler()) window->Invalidate();
}

void TableView::SetCurrent(jquery::object row, bool scroll) {
  if (!row.is_null()) {
    row.set_state(kCurrent, 0, true);
    SetChecked(row);
    if (scroll) ScrollTo(row);
  }
  OnCurrentRowChanged(row);
}

void TableView::RemoveCurrent(jquery::object rows) { rows.set_state(0, kCurrent, true); }

void TableView::SetChecked(jquery::object rows) {
  if (!noSelect_) rows.set_state(kChecked, 0, true);
}

void TableView::RemoveChecked(jquery::object rows) {
  if (!noSelect_) rows.set_state(0, kChecked, true);
}

void TableView::ScrollTo(const jquery::object& row) {
  if (virtualRows_) {
    // The window moves just far enough to hold the row.
    if (row.index() < fixedRows_) return;
    const std::uint32_t at = row.index() - fixedRows_;
    if (at < top_) {
      ShowRowsFrom(at);
    } else if (at >= top_ + GetShownRowCount()) {
      ShowRowsFrom(static_cast<std::int64_t>(at) - GetShownRowCount() + 1);
    }
    return;
  }
  if (const auto document = PageDocument()) document->ScrollIntoView(row.get_element_uid(), false);
}

void TableView::MoveCurrent(jquery::object row, bool keepChecked, bool scroll) {
  if (!keepChecked) RemoveChecked(query(":checked"));
  RemoveCurrent(query(":current"));
  SetCurrent(row, scroll);
}

int TableView::HandleMouse(const Engine::Element& element, MouseParams& params) {
  if (HtmlView::HandleMouse(element, params) != 0) return 1;
  const unsigned command = params.command & ~MouseCommand::Sinking;
  const bool doubleClick = command == MouseCommand::DoubleClick;
  if (params.buttons != 1 || (command != MouseCommand::Down && !doubleClick)) return 0;
  const auto table = RowHolder();
  jquery::object row = GetTargetRow(table, jquery::object(params.target));
  if (row.is_null() || row.index() < fixedRows_) return 0;
  const bool ctrl = (params.modifiers & Modifier::Control) != 0;
  const bool shift = (params.modifiers & Modifier::Shift) != 0;
  if (multiSelect_ && ctrl) {
    RemoveCurrent(query(":current"));
    SetCurrent(row, false);
    SetChecked(row);
  } else if (multiSelect_ && shift) {
    const auto current = query(":current");
    RemoveChecked(query(":checked"));
    // Without a current row the block is the clicked row alone.
    const unsigned from = current.is_null() ? row.index() : current.get(0).index();
    const unsigned to = row.index();
    for (unsigned i = std::min(from, to); i <= std::max(from, to); ++i) SetChecked(table.child(i));
  } else {
    MoveCurrent(row, false, false);
  }
  UpdateTable();
  if (doubleClick) OnMouseRowDoubleClick(row.index() - fixedRows_);
  return 0;
}

int TableView::HandleKey(const Engine::Element&, KeyParams& params) {
  if ((params.command & ~KeyCommand::Sinking) != KeyCommand::Down) return 0;
  const bool ctrl = (params.modifiers & Modifier::Control) != 0;
  const bool shift = (params.modifiers & Modifier::Shift) != 0;
  const auto table = RowHolder();
  const auto current = query(":current");
  if (params.keyCode == Key::Down || params.keyCode == Key::Up) {
    if (current.is_null() || !Same(current.get(0).parent(), table)) return 1;
    const unsigned at = current.get(0).index();
    const bool down = params.keyCode == Key::Down;
    if (!down && at == 0) return 1;
    const jquery::object next = table.child(down ? at + 1 : at - 1);
    if (next.is_null() || next.index() < fixedRows_) return 1;
    if (shift && multiSelect_) {
      // The checked block grows from the rows already checked up to the new current row.
      SetChecked(next);
      MoveCurrent(next, true, true);
      const unsigned target = next.index();
      if (down) {
        for (unsigned i = fixedRows_ + 1; i < target; ++i) {
          if (table.child(i - 1).get_state(kChecked)) SetChecked(table.child(i));
        }
      } else {
        for (unsigned i = ChildCount() - 1; i > target; --i) {
          if (i + 1 < ChildCount() && table.child(i + 1).get_state(kChecked)) SetChecked(table.child(i));
        }
      }
    } else {
      MoveCurrent(next, ctrl, down || !ctrl);
    }
    UpdateTable();
    return 1;
  }
  if (params.keyCode == 0x41 && ctrl && multiSelect_) {
    for (unsigned i = fixedRows_; i < ChildCount(); ++i) SetChecked(table.child(i));
    UpdateTable();
    return 1;
  }
  return 0;
}

}  // namespace Panekit
