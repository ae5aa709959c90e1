/*
 * Fills a property grid with the rows of one object and passes the grid's edits back to them.
 * ShowObject reads the object's property lists, and AddGroup and AddPropertyRow turn them into
 * categories and rows, found again by grid handle. Edits and button presses go through Dispatch,
 * which keeps the object and its rows alive while a row's handler runs. The object itself is held
 * weakly, so the pane empties itself when an edit arrives after the object is gone.
 */
#include "main/panes/lists/properties_view.h"

#include "common/localization/localization_manager.h"
#include "platform/ui/property_grid_window.h"

namespace Panes {

PropertiesView::PropertiesView(Controls::PropertyRowServices services)
    : services_(std::move(services)), grid_(std::make_unique<Platform::Ui::PropertyGridWindow>()) {
  grid_->onAfterEdit = [this](int row, const std::wstring& text) {
    return Dispatch(row, [&](Controls::PropertyRow& target) { return target.AfterEdit(text); });
  };
  grid_->onValueChanged = [this](int row, const std::wstring& text) {
    Dispatch(row, [&](Controls::PropertyRow& target) { return (target.ValueChanged(text), true); });
  };
  grid_->onButton = [this](int row) {
    Dispatch(row, [&](Controls::PropertyRow& target) { return (target.Button(), true); });
  };
  grid_->onDrawValue = [this](int row, Platform::Ui::DialogCanvas& canvas, const Math::RECT& rect) {
    // Drawing looks the row up directly. Dispatch could clear the grid when the object is gone,
    // which must not happen in the middle of painting.
    if (Controls::PropertyRow* target = RowOf(row)) target->DrawValue(canvas, rect);
  };
  grid_->onDrawEntry = [this](int row, int entry, Platform::Ui::DialogCanvas& canvas, const Math::RECT& rect) {
    if (Controls::PropertyRow* target = RowOf(row)) target->DrawEntry(entry, canvas, rect);
  };
  language_ = Common::LocalizationManager::Instance().ConnectLanguageChanged([this] { OnLanguageChanged(); });
}

PropertiesView::~PropertiesView() {
  // The language signal goes first so that no refresh starts during teardown. The rows were
  // created with a reference to the grid, so they are destroyed while it still exists.
  language_.disconnect();
  rowConnections_.clear();
  rowsByHandle_.clear();
  rows_.clear();
  retired_.clear();
}

Platform::Ui::Window* PropertiesView::GetWindow() { return grid_.get(); }

Controls::PropertyRow* PropertiesView::RowOf(int handle) const {
  const auto found = rowsByHandle_.find(handle);
  return found == rowsByHandle_.end() ? nullptr : found->second;
}

bool PropertiesView::Dispatch(int handle, const std::function<bool(Controls::PropertyRow&)>& call) {
  // Holds the object for the length of the call: a setter may make the pane show another one.
  const std::shared_ptr<Controls::Propertiable> object = shown_.lock();
  if (!object) {
    if (showing_) ShowObject(nullptr);
    return false;
  }
  Controls::PropertyRow* row = RowOf(handle);
  if (!row) return false;
  // Calls can nest, so only the outermost one frees the retired rows. The guard is declared after
  // the object and so runs before the object is released, also when the call throws.
  ++dispatching_;
  struct Leave {
    PropertiesView& view;
    ~Leave() {
      if (--view.dispatching_ == 0) view.retired_.clear();
    }
  } leave{*this};
  return call(*row);
}

void PropertiesView::Clear() {
  // A row's connections and its property go with each build.
  rowConnections_.clear();
  rowsByHandle_.clear();
  // A row's own handler may have led here. If ValueChanged shows another object, dispatching_ is 1
  // and the old rows move to retired_; they are destroyed when that call returns and the count is
  // back at 0.
  if (dispatching_ > 0) {
    for (auto& row : rows_) retired_.push_back(std::move(row));
  }
  rows_.clear();
  grid_->Clear();
}

void PropertiesView::ShowObject(const std::shared_ptr<Controls::Propertiable>& object) {
  Clear();
  if (!object) {
    shown_.reset();
    showing_ = false;
    cached_.reset();
    return;
  }
  // The lists are read again only for another object or after Refresh dropped them. Comparing
  // through lock() means an expired object never matches a new one at the same address.
  if (shown_.lock() != object || !cached_) {
    shown_ = object;
    showing_ = true;
    cached_ = object->GetProperties();
  }
  const std::shared_ptr<Controls::PropertyList> general =
      cached_ ? cached_->FindList(Controls::PropertyList::kProperties) : nullptr;
  // Without the general list the grid stays empty, and events are not shown either.
  if (!general) return;
  AddPropertyList(*general);
  if (const std::shared_ptr<Controls::PropertyList> events = cached_->FindList(Controls::PropertyList::kEvents)) {
    AddPropertyList(*events);
    UpdateCategoryVisibility();
  }
}

void PropertiesView::Refresh() {
  if (!showing_) return;
  // If the object is gone, this is null and ShowObject empties the pane.
  const std::shared_ptr<Controls::Propertiable> object = shown_.lock();
  cached_.reset();
  ShowObject(object);
}

void PropertiesView::OnLanguageChanged() { Refresh(); }

void PropertiesView::AddPropertyList(const Controls::PropertyList& list) {
  for (const auto& group : list.groups)
    if (group) AddGroup(*group);
}

void PropertiesView::AddGroup(const Controls::PropertyGroup& group) {
  const int category = grid_->AddCategory(group.name);
  // Stays true for a group with no properties, which hides its category. With three properties of
  // which two are hidden, the category is shown.
  bool allHidden = true;
  for (const auto& property : group.properties) {
    if (!property) continue;
    if (!property->isHidden()) allHidden = false;
    AddPropertyRow(category, property);
  }
  grid_->SetHidden(category, allHidden);
  grid_->SetExpanded(category, true);
}

void PropertiesView::AddPropertyRow(int category, const std::shared_ptr<Controls::BaseProperty>& property) {
  std::unique_ptr<Controls::PropertyRow> row = Controls::CreatePropertyRow(*grid_, category, property, services_);
  // Handle 0 means the grid has no row for it; the object is dropped and never enters the map.
  if (!row || !row->Handle()) return;
  rowConnections_.emplace_back(row->Connect([this] { UpdateCategoryVisibility(); }));
  // The map holds plain pointers into rows_, so both must be cleared together, as Clear does.
  rowsByHandle_[row->Handle()] = row.get();
  rows_.push_back(std::move(row));
}

void PropertiesView::UpdateCategoryVisibility() {
  for (int category : grid_->Categories()) {
    // Judged by the grid's rows rather than the properties, so it follows rows hidden or shown
    // after the build.
    bool shown = false;
    for (int child : grid_->Children(category))
      if (!grid_->IsHidden(child)) {
        shown = true;
        break;
      }
    grid_->SetHidden(category, !shown);
  }
}

}  // namespace Panes
