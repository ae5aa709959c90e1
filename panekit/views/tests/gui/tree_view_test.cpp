// The tree view over a model of nodes, offscreen: items from model events, lazy children behind a
// placeholder, paths of elements, and the nodes themselves.

#include "panekit/views/tree_view.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/signals2/signal.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "panekit/engine/element_state.h"
#include "panekit/storage/file_system_storage.h"
#include "panekit/view/window_creation_strategy_default.h"
#include "panekit/views/tree_item_base.h"
#include "panekit/views/tree_model_event_base.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/wide_path.h"

namespace tree_view_test {
namespace {

using Panekit::TreeItemBase;
using Panekit::TreeModelEventBase;
using Path = Panekit::ITreeModelEvent::Path;
using Paths = Panekit::ITreeModelEvent::Paths;

Panekit::HtmlView::Parameters PageParameters() {
  auto storage = boost::make_shared<Panekit::FileSystemStorage>();
  storage->SetBaseDir(Platform::FromPath(std::filesystem::path(KELO_SOURCE_DIR) / "panekit/views/tests/gui/data"));
  Panekit::HtmlView::Parameters parameters;
  parameters.storage = storage;
  return parameters;
}

boost::shared_ptr<Paths> PathsOf(std::initializer_list<Path> list) {
  auto paths = boost::make_shared<Paths>();
  for (const auto& path : list) paths->push_back(boost::make_shared<Path>(path));
  return paths;
}

// Three levels: a0 (b0 (c0, c1), b1), a1 (b0). Children below the top level are announced only
// when the view asks for them.
class NodesModel : public Panekit::ITreeModel {
 public:
  NodesModel() : root(TreeItemBase::Create(L"")) {
    root->AddChild(L"a0");
    root->AddChild(L"a1");
    auto a0 = root->Child(0);
    a0->AddChild(L"b0");
    a0->AddChild(L"b1");
    a0->Child(0)->AddChild(L"c0");
    a0->Child(0)->AddChild(L"c1");
    root->Child(1)->AddChild(L"b0");
  }
  boost::signals2::connection AttachOnEvent(const EventSlot& slot) override {
    auto connection = changed.connect(slot);
    Paths top;
    root->GetChildPathes(top);
    changed(TreeModelEventBase::CreateInsert(top));
    return connection;
  }
  std::wstring GetItem(const Path& path) override { return root->GetItem(path)->Data(); }
  bool HasChildren(const Path& path) override { return root->GetItem(path)->HasChildren(); }
  void LoadChildren(const Path& path) override {
    ++loads[path];
    Paths children;
    root->GetItem(path)->GetChildPathes(children);
    changed(TreeModelEventBase::CreateInsert(children));
  }
  void Refresh() override {}

  boost::shared_ptr<TreeItemBase> root;
  std::map<Path, int> loads;
  boost::signals2::signal<void(boost::shared_ptr<const Panekit::ITreeModelEvent>)> changed;
};

class TestTree : public Panekit::TreeView {
 public:
  TestTree() : TreeView(L"tree.html", PageParameters(), std::make_shared<Panekit::WindowCreationStrategyDefault>()) {
    InitializeComplete();
    KeloTest::WaitUntil([&] { return GetWindowHandler()->IsVisible(); });
  }

  // Expanding or collapsing as the tree widget does: the state, then its notice.
  void Toggle(const Path& path, bool expand) {
    auto item = GetItem(path);
    item.set_state(expand ? Panekit::Engine::kStateExpanded : Panekit::Engine::kStateCollapsed,
                   expand ? Panekit::Engine::kStateCollapsed : Panekit::Engine::kStateExpanded, true);
    item.send_event(6, 0, item.first());
  }
  // The captions under an item (the widget for the empty path), placeholders as "...".
  std::vector<std::wstring> Children(const Path& path) {
    std::vector<std::wstring> names;
    const auto item = path.empty() ? GetRoot() : GetItem(path);
    for (unsigned i = path.empty() ? 0 : 1; i < item.children_count(); ++i) {
      const auto child = item.child(i);
      names.push_back(child.attr("fake") ? L"..." : child.child(0).text());
    }
    return names;
  }
};

TEST(TreeViewTest, NodesKnowTheirPathsAndChildren) {
  auto root = TreeItemBase::Create(L"root");
  EXPECT_EQ(*root->AddChild(L"x"), Path{0});
  EXPECT_EQ(*root->AddChild(L"y"), Path{1});
  EXPECT_EQ(*root->Child(1)->AddChild(L"z"), (Path{1, 0}));
  EXPECT_TRUE(root->GetPath()->empty());
  EXPECT_EQ(root->GetItem({1, 0})->Data(), L"z");
  Paths all;
  root->Collect(all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(*all[2], (Path{1, 0}));
  EXPECT_EQ(root->GetChildIndex(TreeItemBase::Create(L"stranger")), TreeItemBase::kNoIndex);
  EXPECT_THROW(root->Child(2), std::out_of_range);
  EXPECT_THROW(root->GetItem({0, 0}), std::out_of_range);
  root->Child(0)->Remove();
  EXPECT_EQ(root->Child(0)->Data(), L"y");
  root->Remove();  // a root has no parent to leave
  auto event = TreeModelEventBase::CreateDelete(all);
  EXPECT_EQ(event->Type(), Panekit::ITreeModelEvent::Type::Delete);
  EXPECT_EQ(event->ItemsChanged()->size(), 3u);
}

TEST(TreeViewTest, ExpandingLoadsChildrenOnceAndCollapsingKeepsThem) {
  TestTree view;
  auto model = boost::make_shared<NodesModel>();
  view.SetModel(model);
  EXPECT_EQ(view.Children({}), (std::vector<std::wstring>{L"a0", L"a1"}));
  EXPECT_EQ(view.Children({0}), std::vector<std::wstring>{L"..."});
  EXPECT_TRUE(view.GetItem({0}).get_state(Panekit::Engine::kStateCollapsed));

  view.Toggle({0}, true);
  EXPECT_EQ(view.Children({0}), (std::vector<std::wstring>{L"b0", L"b1"}));
  EXPECT_EQ(view.Children({0, 0}), std::vector<std::wstring>{L"..."});
  view.Toggle({0, 0}, true);
  EXPECT_EQ(view.Children({0, 0}), (std::vector<std::wstring>{L"c0", L"c1"}));
  view.Toggle({0}, false);
  view.Toggle({0}, true);
  EXPECT_EQ(model->loads[Path{0}], 1);
  EXPECT_EQ((model->loads[Path{0, 0}]), 1);
  EXPECT_EQ(view.Children({0, 0}), (std::vector<std::wstring>{L"c0", L"c1"}));

  EXPECT_EQ(*view.GetPath(view.GetItem({0, 0, 1})), (Path{0, 0, 1}));
  EXPECT_EQ(view.GetItem({0, 0, 1}).child(0).text(), L"c1");
  EXPECT_TRUE(view.GetItem({5}).is_null());
  EXPECT_THROW(view.GetItem({5, 0}), std::out_of_range);
  EXPECT_THROW(view.GetCurrent(), std::out_of_range);
  view.GetItem({1}).set_state(Panekit::Engine::kStateCurrent | Panekit::Engine::kStateChecked, 0, true);
  EXPECT_EQ(*view.GetCurrent(), Path{1});
  ASSERT_EQ(view.GetSelected()->size(), 1u);
}

TEST(TreeViewTest, InsertsAndDeletesUnderExpandedAndCollapsedItems) {
  TestTree view;
  auto model = boost::make_shared<NodesModel>();
  view.SetModel(model);
  view.Toggle({0}, true);  // a0 expanded and loaded; a1 collapsed, not loaded

  model->root->Child(0)->AddChild(L"b2");
  model->changed(TreeModelEventBase::CreateInsert(*PathsOf({{0, 2}})));
  EXPECT_EQ(view.Children({0}), (std::vector<std::wstring>{L"b0", L"b1", L"b2"}));
  // Under an item not loaded yet the new child waits for the load.
  model->root->Child(1)->AddChild(L"b1");
  view.Toggle({1}, true);
  EXPECT_EQ(view.Children({1}), (std::vector<std::wstring>{L"b0", L"b1"}));

  // An item with one of its sub-items, and a path that names nothing.
  model->changed(TreeModelEventBase::CreateDelete(*PathsOf({{0, 0}, {0, 0, 0}, {7, 3}})));
  EXPECT_EQ(view.Children({0}), (std::vector<std::wstring>{L"b1", L"b2"}));
  model->changed(TreeModelEventBase::CreateDelete(*PathsOf({{1}})));
  EXPECT_EQ(view.Children({}), std::vector<std::wstring>{L"a0"});

  // Insert for a child of a parent that is not there is ignored.
  model->changed(TreeModelEventBase::CreateInsert(*PathsOf({{9, 0}})));
  EXPECT_EQ(view.Children({}), std::vector<std::wstring>{L"a0"});
}

TEST(TreeViewTest, ItemsWithoutChildrenBringTheirSubItemsInOneEvent) {
  TestTree view;
  // A model whose first item is announced with its sub-items at once.
  class Flat : public NodesModel {
   public:
    bool HasChildren(const Path&) override { return false; }
    boost::signals2::connection AttachOnEvent(const EventSlot& slot) override {
      auto connection = changed.connect(slot);
      changed(TreeModelEventBase::CreateInsert(*PathsOf({{0}, {0, 0}, {0, 1}})));
      return connection;
    }
  };
  view.SetModel(boost::make_shared<Flat>());
  EXPECT_EQ(view.Children({0}), (std::vector<std::wstring>{L"b0", L"b1"}));
  EXPECT_TRUE(view.GetItem({0}).get_state(Panekit::Engine::kStateCollapsed));
}

}  // namespace
}  // namespace tree_view_test
