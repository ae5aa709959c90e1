#include "panekit/views/tree_view.h"

#include <boost/make_shared.hpp>

#include <stdexcept>

#include "panekit/engine/element_state.h"

namespace Panekit {

namespace {

constexpr unsigned kExpanded = Engine::kStateExpanded, kCollapsed = Engine::kStateCollapsed;
// The tree widget's notice that an item was expanded or collapsed.
constexpr unsigned kSelectStateChanged = 6;

bool SameElement(const jquery::object& a, const jquery::object& b) {
  return !a.is_null() && !b.is_null() && a.get_element_uid() == b.get_element_uid();
}

}  // namespace

TreeView::TreeView(const std::wstring& page, const Parameters& parameters) : HtmlView(page, parameters) {}

TreeView::TreeView(const std::wstring& page, const Parameters& parameters,
                   std::shared_ptr<IWindowCreationStrategy> creationStrategy)
    : HtmlView(page, parameters, std::move(creationStrategy)) {}

TreeView::~TreeView() {
  subscription_.disconnect();
  model_.reset();
}

void TreeView::SetModel(boost::shared_ptr<ITreeModel> model) {
  subscription_.disconnect();
  model_ = std::move(model);
  if (!model_) return;
  subscription_ = model_->AttachOnEvent([this](boost::shared_ptr<const ITreeModelEvent> event) { TreeChanged(event); });
}

void TreeView::TreeChanged(boost::shared_ptr<const ITreeModelEvent> event) {
  if (!event) return;
  if (NeedInvoke()) {
    BeginInvoke([this, event] { TreeChanged(event); });
    return;
  }
  const auto items = event->ItemsChanged();
  if (!items) return;
  switch (event->Type()) {
    case ITreeModelEvent::Type::Insert: InsertItems(*items); break;
    case ITreeModelEvent::Type::Delete: DeleteItems(*items); break;
    default: break;  // item texts are not refreshed
  }
  if (auto* window = GetWindowHandler()) window->Invalidate();
}

jquery::object TreeView::GetRoot() const { return query("widget[type='tree']"); }

jquery::object TreeView::GetItem(const Path& path) const {
  const jquery::object root = GetRoot();
  jquery::object at = root;
  for (const auto index : path) {
    if (at.is_null()) throw std::out_of_range("invalid vector<T> subscript");
    // Under an item its caption comes first.
    at = SameElement(at, root) ? at.child(index) : at.child(index + 1);
  }
  return at;
}

jquery::object TreeView::GetParent(const Path& path) const {
  if (path.empty()) return {};
  return GetItem(Path(path.begin(), path.end() - 1));
}

boost::shared_ptr<TreeView::Path> TreeView::GetPath(const jquery::object& element) const {
  auto path = boost::make_shared<Path>();
  const jquery::object root = GetRoot();
  for (jquery::object at = element;; at = at.parent()) {
    if (at.is_null()) throw std::out_of_range("invalid vector<T> subscript");
    if (SameElement(at, root)) return path;
    const jquery::object parent = at.parent();
    unsigned index = at.index();
    if (!SameElement(parent, root)) {
      if (index == 0) throw std::out_of_range("invalid vector<T> subscript");  // a caption is no item
      --index;
    }
    path->insert(path->begin(), index);
  }
}

boost::shared_ptr<TreeView::Path> TreeView::GetCurrent() const {
  const auto current = query("option:current");
  if (current.is_null()) throw std::out_of_range("invalid vector<T> subscript");
  return GetPath(current.get(0));
}

boost::shared_ptr<TreeView::Paths> TreeView::GetSelected() const {
  auto paths = boost::make_shared<Paths>();
  const auto checked = query("option:checked");
  for (unsigned i = 0; i < checked.size(); ++i) paths->push_back(GetPath(checked.get(i)));
  return paths;
}

void TreeView::Insert(jquery::object& item, const std::wstring& text) {
  jquery::object caption(PageDocument(), "span", text);
  item.append(caption);
}

void TreeView::InsertItems(const Paths& paths) {
  if (!model_) return;
  Path parentPath;
  jquery::object parent = GetRoot();
  for (const auto& path : paths) {
    if (!path || path->empty()) continue;
    const Path wanted(path->begin(), path->end() - 1);
    if (wanted != parentPath) {
      parentPath = wanted;
      try {
        parent = GetItem(parentPath);
      } catch (const std::out_of_range&) {
        parent = jquery::object();
      }
    }
    // An item under a parent that is not shown addresses nothing.
    if (parent.is_null()) continue;
    jquery::object option(PageDocument(), "option", L"");
    Insert(option, model_->GetItem(*path));
    if (model_->HasChildren(*path)) {
      option.attr(NeedLoad(), L"true");
      option.set_state(kCollapsed, 0, true);
      jquery::object placeholder(PageDocument(), "option", tr(L"Loading..."));
      placeholder.attr("fake", L"true");
      option.append(placeholder);
    }
    // Children arriving end the parent's waiting; a placeholder it still holds gives way to them.
    if (parent.attr(NeedLoad())) {
      parent.removeAttr(NeedLoad());
      for (unsigned i = parent.children_count(); i-- > 0;) {
        jquery::object child = parent.child(i);
        if (child.attr("fake")) child.remove();
      }
    }
    option.appendTo(parent);
    if (!parent.get_state(kExpanded)) parent.set_state(kCollapsed, 0, true);
  }
}

void TreeView::DeleteItems(const Paths& paths) {
  for (const auto& path : paths) {
    if (!path || path->empty()) continue;
    try {
      jquery::object item = GetItem(*path);
      if (!item.is_null()) item.attr("delete", L"1");
    } catch (const std::out_of_range&) {
      // A path past the shown items names nothing to delete.
    }
  }
  query("option[delete]").remove();
}

int TreeView::HandleEvent(const Engine::Element& element, BehaviorEventParams& params) {
  HtmlView::HandleEvent(element, params);
  if (params.cmd != kSelectStateChanged || !model_) return 0;
  jquery::object item(params.he);
  if (item.is_null() || !item.get_state(kExpanded) || !item.attr(NeedLoad())) return 0;
  // The placeholder goes; the model's Insert event brings the real children.
  for (unsigned i = item.children_count(); i-- > 0;) {
    jquery::object child = item.child(i);
    if (child.test("option")) child.remove();
  }
  model_->LoadChildren(*GetPath(item));
  return 0;
}

}  // namespace Panekit
