#pragma once
// An HTML view whose page's first "table" shows the rows of a table model. Model events become
// row changes; the current row and the checked rows are element states (":current", ":checked")
// moved by the mouse and the keys. The style properties of the table tune it: "-fixedrows" (header
// rows before the data), "-noselect" (no checked rows), "-multiselect: true" (Ctrl and Shift
// extend the checked rows). The rows are the children of the table's body; row indices are
// data-row indices, counted after the header rows. A page with a vertical scroll-bar widget
// ("widget[type='vscrollbar']") scrolls the table virtually: only the rows that fit the window
// below the table's top are displayed, and the bar, the scroll keys and the current row's moves
// choose which. GUI thread only, but for TableChanged.

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "panekit/view/html_view.h"
#include "panekit/views/i_table_model.h"

namespace Panekit {

class TableView : public HtmlView {
 public:
  using Cells = ITableModel::Cells;
  using Rows = std::vector<std::uint32_t>;
  static constexpr std::uint32_t kNoRow = 0xFFFFFFFF;

  TableView(const std::wstring& page, const Parameters& parameters);
  TableView(const std::wstring& page, const Parameters& parameters,
            std::shared_ptr<IWindowCreationStrategy> creationStrategy);
  ~TableView() override;

  virtual void SetModel(boost::shared_ptr<ITableModel> model);
  boost::shared_ptr<ITableModel> Model() const { return model_; }
  // Any thread: elsewhere than on the GUI thread the event is queued to it.
  void TableChanged(boost::shared_ptr<const ITableModelEvent> event);

  boost::shared_ptr<Rows> GetSelectedRows();
  std::uint32_t GetCurrentRow();
  std::uint32_t GetFixedRows() const { return fixedRows_; }
  bool GetMultiSelect() const { return multiSelect_; }
  bool IsRowExist(std::uint32_t row);
  bool IsHeader(const jquery::object& element) const;
  jquery::object Table() const;
  // The element whose children are the rows: the table's body, or the table when it has none.
  jquery::object RowHolder() const;
  // The child of `table` that holds `target`; empty when none does.
  static jquery::object GetTargetRow(const jquery::object& table, const jquery::object& target);

  int HandleMouse(const Engine::Element& element, MouseParams& params) override;
  int HandleKey(const Engine::Element& element, KeyParams& params) override;
  int HandleScroll(const Engine::Element& element, ScrollParams& params) override;
  void OnSize(int type) override;

  // The first data row displayed and how many fit the window (all rows without a scroll bar).
  std::uint32_t GetFirstShownRow() const { return top_; }
  std::uint32_t GetShownRowCount();

 protected:
  // Fills a new row with one "td" per text and appends it to the table (the view moves it after).
  virtual void Insert(jquery::object& row, boost::shared_ptr<Cells> cells);
  virtual void AfterInsert(jquery::object& /*row*/, boost::shared_ptr<Cells> /*cells*/) {}
  // Replaces the cells' content with the texts, taken as HTML.
  virtual void Update(jquery::object& row, boost::shared_ptr<Cells> cells);
  virtual void Delete(jquery::object& /*rows*/) {}
  virtual void OnMouseRowDoubleClick(std::uint32_t /*row*/) {}
  // The new current row; empty when no row is current any more.
  virtual void OnCurrentRowChanged(jquery::object& /*row*/) {}

 private:
  void ReadOptions();
  void InsertRows(const Rows& rows);
  void UpdateRows(const Rows& rows);
  void DeleteRows(const Rows& rows);
  void UpdateTable();
  void SetCurrent(jquery::object row, bool scroll);
  void RemoveCurrent(jquery::object rows);
  void SetChecked(jquery::object rows);
  void RemoveChecked(jquery::object rows);
  // Moves the current mark to `row`; `keepChecked` leaves the other checked rows alone.
  void MoveCurrent(jquery::object row, bool keepChecked, bool scroll);
  void ScrollTo(const jquery::object& row);
  unsigned ChildCount();
  std::uint32_t DataRowCount();
  // The first element under `element` (itself included) that is a vertical scroll-bar widget.
  jquery::object get_v_scrollbar(const jquery::object& element) const;
  jquery::object PageScrollBar() const;
  // Displays the data rows from `top` (limited to the rows there are) that fit the window, hides
  // the others shown before, and sets the scroll bar.
  void ShowRowsFrom(std::int64_t top);
  void SetScrollBar();

  boost::shared_ptr<ITableModel> model_;
  std::uint32_t columnCount_ = 0;
  std::uint32_t fixedRows_ = 0;
  bool multiSelect_ = false;
  bool noSelect_ = false;
  // Ends with the view or the next SetModel.
  boost::signals2::scoped_connection subscription_;
  // The rows' parent while one Insert event is applied.
  jquery::object insertTarget_;
  // Set when the page has a scroll-bar widget: rows outside the window are not displayed.
  bool virtualRows_ = false;
  std::uint32_t top_ = 0;
  int rowHeight_ = 0;
  std::vector<Engine::ElementId> shownRows_;
  mutable jquery::object scrollBar_;
};

}  // namespace Panekit
