#pragma once
// The properties pane of one document: the groups of the shown object as categories of a property
// grid and its properties as rows bound to them. Every show and refresh rebuilds all rows; the
// object's change notifications update the rows in place. The object is held weakly: once it is
// gone the pane empties instead of calling it. GUI thread only.

#include <boost/signals2/connection.hpp>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "main/controls/properties/propertiable.h"
#include "main/controls/properties/property_row.h"
#include "main/controls/properties_pane_port.h"

namespace Platform::Ui {
class PropertyGridWindow;
}

namespace Panes {

class PropertiesView : public Controls::PropertiesPanePort {
 public:
  explicit PropertiesView(Controls::PropertyRowServices services = Controls::PropertyRowServices::Program());
  ~PropertiesView() override;
  PropertiesView(const PropertiesView&) = delete;
  PropertiesView& operator=(const PropertiesView&) = delete;

  void ShowObject(const std::shared_ptr<Controls::Propertiable>& object) override;
  void Refresh() override;
  Platform::Ui::Window* GetWindow() override;

  // Hides every category none of whose rows is shown.
  void UpdateCategoryVisibility();
  // Rebuilds with the captions of the new language.
  void OnLanguageChanged();

  Platform::Ui::PropertyGridWindow& Grid() { return *grid_; }
  // The row of a grid handle; null for none.
  Controls::PropertyRow* RowOf(int handle) const;

 private:
  void Clear();
  void AddPropertyList(const Controls::PropertyList& list);
  void AddGroup(const Controls::PropertyGroup& group);
  void AddPropertyRow(int category, const std::shared_ptr<Controls::BaseProperty>& property);
  // Runs a grid hook on its row while the shown object is alive; empties the pane when it is gone
  // (false then).
  bool Dispatch(int handle, const std::function<bool(Controls::PropertyRow&)>& call);

  Controls::PropertyRowServices services_;
  std::unique_ptr<Platform::Ui::PropertyGridWindow> grid_;
  std::weak_ptr<Controls::Propertiable> shown_;
  bool showing_ = false;
  std::shared_ptr<Controls::Properties> cached_;
  std::vector<std::unique_ptr<Controls::PropertyRow>> rows_;
  std::map<int, Controls::PropertyRow*> rowsByHandle_;
  std::vector<boost::signals2::scoped_connection> rowConnections_;
  // Rows replaced while one of them was running; freed once it has returned.
  std::vector<std::unique_ptr<Controls::PropertyRow>> retired_;
  int dispatching_ = 0;
  boost::signals2::scoped_connection language_;
};

}  // namespace Panes
