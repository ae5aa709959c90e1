// The tree control over a tree of text rows, in a real window offscreen: keys at the ends of the
// rows, scrolling into view, the wheel, the mouse, in-place renaming, moving by drag, the tip of a
// cut-off row and trees too big for any recursion.

#include <gtest/gtest.h>

#include "main/controls/edits/rtf_tip_window.h"
#include "main/controls/edits/tests/fake_tree.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/tip_window.h"

namespace tree_view_test {
namespace {

using Platform::Ui::InputEvent;
using Platform::Ui::InputKind;
using Platform::Ui::MouseButton;
using TreeTest::FakeController;
namespace VirtualKey = Platform::Ui::VirtualKey;

constexpr int kRow = 16;

// A tree of `width` x 5 rows with the fake controller attached.
struct Bench {
  std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
  Controls::TreeView tree{std::make_shared<TreeTest::FixedTextPainter>(), TreeTest::TestMetrics()};

  explicit Bench(int width = 300) {
    tree.GetWindow().Resize(width, 5 * kRow);
    tree.GetWindow().Show();
    // The client area has its size once the window system has laid the window out.
    KeloTest::WaitUntil([this] { return tree.GetWindow().ClientRect().bottom > 0; });
  }
  void Attach() { controller->Attach(&controller->tree, &tree); }
  void Key(int key, unsigned modifiers = 0) {
    InputEvent event;
    event.kind = InputKind::KeyDown;
    event.virtualKey = key;
    event.modifiers = modifiers;
    tree.HandleInput(event);
  }
  void Type(const std::wstring& text) {
    for (wchar_t c : text) {
      InputEvent event;
      event.kind = InputKind::Char;
      event.character = static_cast<char32_t>(c);
      tree.HandleInput(event);
    }
  }
  void Mouse(InputKind kind, int x, int y, MouseButton button = MouseButton::Left) {
    InputEvent event;
    event.kind = kind;
    event.button = button;
    event.position = {x, y};
    tree.HandleInput(event);
  }
  void Wheel(int notches) {
    InputEvent event;
    event.kind = InputKind::Wheel;
    event.wheelNotches = notches;
    tree.HandleInput(event);
  }
  // The x of a row's text at `level`.
  static int TextX(int level) { return 3 + 20 * (level + 1) + 2 + 3; }
};

TEST(TreeViewTest, ArrowKeysAtTheEndsOfTheRows) {
  // A (open: A1, A2), B (closed: B1), C.
  struct Case {
    const char* name;
    int start;  // 0 A, 1 A1, 2 A2, 3 B, 4 C
    int key;
    int selected;
    bool aOpen, bOpen;
  };
  const Case cases[] = {
      {"Left on an open parent closes it", 0, VirtualKey::Left, 0, false, false},
      {"Left on a child selects its parent", 1, VirtualKey::Left, 0, true, false},
      {"Left on a top-level leaf does nothing", 4, VirtualKey::Left, 4, true, false},
      {"Up on the first row does nothing", 0, VirtualKey::Up, 0, true, false},
      {"Down on the last row does nothing", 4, VirtualKey::Down, 4, true, false},
      {"Right on a leaf keeps the selection", 4, VirtualKey::Right, 4, true, false},
      {"Right on a closed parent opens it", 3, VirtualKey::Right, 3, true, true},
      {"Right on an open parent goes to its first child", 0, VirtualKey::Right, 1, true, false},
      {"Down from the last child leaves the parent", 2, VirtualKey::Down, 3, true, false},
      {"Up from a parent after an open one goes to its last child", 3, VirtualKey::Up, 2, true, false},
  };
  for (const Case& c : cases) {
    Bench bench;
    auto& f = *bench.controller;
    auto* a = f.Add(nullptr, L"A", true);
    auto* a1 = f.Add(a, L"A1");
    auto* a2 = f.Add(a, L"A2");
    auto* b = f.Add(nullptr, L"B");
    f.Add(b, L"B1");
    auto* cNode = f.Add(nullptr, L"C");
    Controls::TreeItem items[] = {a, a1, a2, b, cNode};
    bench.Attach();
    bench.tree.SelectItem(items[c.start]);
    bench.Key(c.key);
    EXPECT_EQ(bench.tree.GetSelectedItem(), items[c.selected]) << c.name;
    EXPECT_EQ(f.IsExpanded(a), c.aOpen) << c.name;
    EXPECT_EQ(f.IsExpanded(b), c.bOpen) << c.name;
  }
}

TEST(TreeViewTest, AControllerWithoutRowsIgnoresKeysAndEnter) {
  Bench bench;
  bench.Attach();
  bench.Key(VirtualKey::Down);
  bench.Key(VirtualKey::Return);
  EXPECT_EQ(bench.tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(bench.controller->activations, 0);
  EXPECT_EQ(bench.tree.HitTest({30, 5}).flags & TreeHit::Nowhere, TreeHit::Nowhere);
}

TEST(TreeViewTest, EnsureVisibleOpensAncestorsAndScrollsTheRowIn) {
  Bench bench;
  auto& f = *bench.controller;
  std::vector<Controls::TreeItem> top;
  for (int i = 0; i < 20; ++i) top.push_back(f.Add(nullptr, L"row " + std::to_wstring(i)));
  auto* outer = f.Add(static_cast<FakeController::Node*>(top[3]), L"outer");
  auto* inner = f.Add(outer, L"inner");
  bench.Attach();
  KeloTest::ProcessEvents();

  bench.tree.EnsureVisible(inner);
  EXPECT_TRUE(f.IsExpanded(top[3]));
  EXPECT_TRUE(f.IsExpanded(outer));
  // The rows now: 0..3, outer, inner, 4..19; the whole rows shown end with inner.
  std::vector<Controls::TreeItem> rows(top.begin(), top.begin() + 4);
  rows.push_back(outer);
  rows.push_back(inner);
  rows.insert(rows.end(), top.begin() + 4, top.end());
  const int page = bench.tree.GetPageRows();
  ASSERT_GE(page, 3);
  EXPECT_EQ(bench.tree.GetTopItem(), rows[5 - (page - 1)]);
  bench.tree.EnsureVisible(rows[5 - (page - 2)]);
  EXPECT_EQ(bench.tree.GetTopItem(), rows[5 - (page - 1)]) << "a row in view moves nothing";

  bench.tree.EnsureVisible(top[12]);
  EXPECT_EQ(bench.tree.GetTopItem(), rows[14 - (page - 1)]) << "a row below becomes the last whole row";
  bench.tree.EnsureVisible(top[1]);
  EXPECT_EQ(bench.tree.GetTopItem(), top[1]) << "a row above becomes the top row";
}

TEST(TreeViewTest, WheelScrollsLinesOrAPagePerNotch) {
  for (const int lines : {3, -1}) {
    auto metrics = TreeTest::TestMetrics();
    metrics.wheelLines = lines;
    auto controller = std::make_shared<FakeController>();
    Controls::TreeView tree(std::make_shared<TreeTest::FixedTextPainter>(), metrics);
    tree.GetWindow().Resize(300, 5 * kRow);
    tree.GetWindow().Show();
    KeloTest::WaitUntil([&] { return tree.GetWindow().ClientRect().bottom > 0; });
    std::vector<Controls::TreeItem> rows;
    for (int i = 0; i < 30; ++i) rows.push_back(controller->Add(nullptr, L"r" + std::to_wstring(i)));
    controller->Attach(&controller->tree, &tree);
    tree.HitTest({0, 0});  // lays out
    InputEvent wheel;
    wheel.kind = InputKind::Wheel;
    wheel.wheelNotches = -1;  // towards the user: down
    tree.HandleInput(wheel);
    // The window's frame takes a pixel each side: the whole rows are the page.
    EXPECT_EQ(tree.GetTopItem(), rows[lines < 0 ? tree.GetPageRows() : 3]) << lines;
    wheel.wheelNotches = 1;
    tree.HandleInput(wheel);
    EXPECT_EQ(tree.GetTopItem(), rows[0]) << lines;
  }
}

TEST(TreeViewTest, MouseButtonsIndentationAndDoubleClicks) {
  Bench bench;
  auto& f = *bench.controller;
  auto* parent = f.Add(nullptr, L"parent");
  f.Add(parent, L"child");
  auto* leaf = f.Add(nullptr, L"leaf");
  bench.Attach();
  bench.tree.SelectItem(leaf);

  // The button column of a top-level row is x 3 to 23.
  bench.Mouse(InputKind::ButtonDown, 12, kRow / 2);
  bench.Mouse(InputKind::ButtonUp, 12, kRow / 2);
  EXPECT_TRUE(f.IsExpanded(parent)) << "the button toggles";
  EXPECT_EQ(bench.tree.GetSelectedItem(), leaf) << "without selecting";

  // Rows now: parent, child, leaf. Left of the child's button column is indentation.
  EXPECT_EQ(bench.tree.HitTest({5, kRow + 8}).flags & TreeHit::OnIndent, TreeHit::OnIndent);
  bench.Mouse(InputKind::ButtonDown, 5, kRow + 8);
  EXPECT_EQ(bench.tree.GetSelectedItem(), leaf) << "a press on the indentation selects nothing";
  bench.Mouse(InputKind::ButtonDown, Bench::TextX(0), 2 * kRow + 8);
  bench.Mouse(InputKind::ButtonUp, Bench::TextX(0), 2 * kRow + 8);
  EXPECT_EQ(f.clicks.back(), leaf) << "a release on the selection clicks it";

  bench.Mouse(InputKind::DoubleClick, Bench::TextX(0), kRow / 2);
  EXPECT_FALSE(f.IsExpanded(parent)) << "a double click on a parent's text toggles it";
  bench.Mouse(InputKind::DoubleClick, Bench::TextX(0), kRow + kRow / 2);
  EXPECT_EQ(bench.tree.GetSelectedItem(), leaf);
}

TEST(TreeViewTest, RenamingInPlace) {
  struct Case {
    const char* name;
    bool canRename;
    bool dragging;
    const wchar_t* typed;  // null: Esc
    bool renamed;
  };
  const Case cases[] = {
      {"F2, typing and Enter rename", true, false, L"New", true},
      {"the same text records nothing", true, false, L"Old", false},
      {"Esc drops the typed text", true, false, nullptr, false},
      {"CanRename refuses F2", false, false, L"New", false},
      {"no F2 while dragging", true, true, L"New", false},
  };
  for (const Case& c : cases) {
    Bench bench;
    auto& f = *bench.controller;
    auto* first = f.Add(nullptr, L"Old");
    f.Add(nullptr, L"Second");
    f.canRename = c.canRename;
    bench.tree.dragMode = 2;
    bench.Attach();
    if (c.dragging) {
      bench.Mouse(InputKind::ButtonDown, Bench::TextX(0), 4);
      bench.Mouse(InputKind::MouseMove, Bench::TextX(0), 4 + kRow);
      ASSERT_TRUE(bench.tree.IsDragging()) << c.name;
    }
    bench.Key(0x71);  // F2
    const bool editing = bench.tree.IsEditing();
    EXPECT_EQ(editing, c.canRename && !c.dragging) << c.name;
    if (editing) {
      if (c.typed) {
        bench.Type(c.typed);  // replaces the whole text, which starts selected
        EXPECT_EQ(bench.tree.GetEditText(), c.typed);
        bench.Key(VirtualKey::Return);
      } else {
        bench.Type(L"Typed");
        bench.Key(VirtualKey::Escape);
      }
      EXPECT_FALSE(bench.tree.IsEditing()) << c.name;
    }
    ASSERT_EQ(f.renames.size(), c.renamed ? 1u : 0u) << c.name;
    if (c.renamed) {
      EXPECT_EQ(f.renames[0], std::make_pair(Controls::TreeItem(first), std::wstring(c.typed)));
    }
  }
}

TEST(TreeViewTest, EditKeysWorkOnTheTypedText) {
  Bench bench;
  auto& f = *bench.controller;
  f.Add(nullptr, L"abc");
  bench.Attach();
  bench.tree.BeginEdit(f.GetFirst());
  bench.Key(VirtualKey::End);
  bench.Key(VirtualKey::Back);
  bench.Type(L"X");
  bench.Key(VirtualKey::Home);
  bench.Key(VirtualKey::Delete);
  EXPECT_EQ(bench.tree.GetEditText(), L"bX");
  bench.Key('A', Platform::Ui::Modifier::Control);
  bench.Key('C', Platform::Ui::Modifier::Control);
  bench.Key(VirtualKey::End);
  bench.Key('V', Platform::Ui::Modifier::Control);
  EXPECT_EQ(bench.tree.GetEditText(), L"bXbX");
  // A click elsewhere commits.
  bench.Mouse(InputKind::ButtonDown, 250, 3 * kRow);
  EXPECT_FALSE(bench.tree.IsEditing());
  ASSERT_EQ(f.renames.size(), 1u);
  EXPECT_EQ(f.renames[0].second, L"bXbX");
}

TEST(TreeViewTest, MoveDragChoosesBeforeAfterOrInto) {
  struct Case {
    const char* name;
    int targetRow;  // 0 open parent, 1 its child, 2 closed leaf
    int x;
    int yInRow;
    bool allowed;
    int position;
  };
  const Case cases[] = {
      {"upper half of an open parent", 0, Bench::TextX(0), 3, true, TreeMove::Before},
      {"lower half of an open parent", 0, Bench::TextX(0), 12, true, TreeMove::After},
      {"on a closed row's text", 2, Bench::TextX(0), 3, true, TreeMove::Into},
      {"right of a closed row's text", 2, 200, 12, true, TreeMove::Into},
      {"on the indentation of a child", 1, 5, 12, true, TreeMove::After},
      {"refused by CanMoveTo", 2, Bench::TextX(0), 3, false, TreeMove::Into},
  };
  for (const Case& c : cases) {
    Bench bench;
    auto& f = *bench.controller;
    auto* parent = f.Add(nullptr, L"parent", true);
    auto* child = f.Add(parent, L"child");
    auto* leaf = f.Add(nullptr, L"leaf");
    auto* dragged = f.Add(nullptr, L"dragged");
    Controls::TreeItem rows[] = {parent, child, leaf};
    f.canMove = c.allowed;
    bench.tree.dragMode = 2;
    bench.Attach();
    const int y = 3 * kRow + 4;
    bench.Mouse(InputKind::ButtonDown, Bench::TextX(0), y);
    ASSERT_EQ(bench.tree.GetSelectedItem(), dragged);
    bench.Mouse(InputKind::MouseMove, Bench::TextX(0), y - 10);
    ASSERT_TRUE(bench.tree.IsDragging()) << c.name;
    bench.Mouse(InputKind::MouseMove, c.x, c.targetRow * kRow + c.yInRow);
    EXPECT_EQ(bench.tree.GetCursor(), c.allowed ? Controls::TreeView::kArrowCursor : Controls::TreeView::kNoDropCursor)
        << c.name;
    if (c.allowed) {
      EXPECT_EQ(bench.tree.GetMoveTarget(), rows[c.targetRow]) << c.name;
      EXPECT_EQ(bench.tree.GetMovePosition(), c.position) << c.name;
    }
    bench.Mouse(InputKind::ButtonUp, c.x, c.targetRow * kRow + c.yInRow);
    EXPECT_FALSE(bench.tree.IsDragging());
    if (c.allowed) {
      ASSERT_EQ(f.moves.size(), 1u) << c.name;
      EXPECT_EQ(f.moves[0], std::make_pair(rows[c.targetRow], c.position)) << c.name;
    } else {
      EXPECT_TRUE(f.moves.empty()) << c.name;
    }
    EXPECT_TRUE(f.clicks.empty()) << "a drop is no click: " << c.name;
  }
}

TEST(TreeViewTest, EscCancelsADrag) {
  Bench bench;
  auto& f = *bench.controller;
  f.Add(nullptr, L"one");
  f.Add(nullptr, L"two");
  bench.tree.dragMode = 2;
  bench.Attach();
  bench.Mouse(InputKind::ButtonDown, Bench::TextX(0), 4);
  bench.Mouse(InputKind::MouseMove, Bench::TextX(0), kRow + 4);
  ASSERT_TRUE(bench.tree.IsDragging());
  bench.Key(VirtualKey::Escape);
  EXPECT_FALSE(bench.tree.IsDragging());
  bench.Mouse(InputKind::ButtonUp, Bench::TextX(0), kRow + 4);
  EXPECT_TRUE(f.moves.empty());
}

TEST(TreeViewTest, ACutOffMarkedUpRowTipsItsBoldRun) {
  Bench bench(60);
  auto& f = *bench.controller;
  f.Add(nullptr, L"a {\\b bold} and more text");
  f.Add(nullptr, L"\\{x\\} and a long tail");
  f.Add(nullptr, L"");
  bench.tree.markupText = true;
  bench.tree.SetCaptureMouse(false);
  bench.Attach();
  EXPECT_EQ(bench.tree.MeasureText(f.GetFirst()), 6 * 20) << "markers are not measured";
  bench.Mouse(InputKind::MouseMove, Bench::TextX(0) + 2, 4);
  Platform::Ui::TipWindow& tip = bench.tree.Tip().Window();
  ASSERT_TRUE(tip.IsVisible());
  EXPECT_TRUE(bench.tree.Tip().IsRtfMode());
  ASSERT_GE(tip.Runs().size(), 2u);
  EXPECT_EQ(tip.Runs()[0].text, L"a ");
  EXPECT_FALSE(tip.Runs()[0].bold);
  EXPECT_EQ(tip.Runs()[1].text, L"bold");
  EXPECT_TRUE(tip.Runs()[1].bold);
  EXPECT_EQ(tip.Text(), L"a bold and more text");

  bench.Mouse(InputKind::MouseMove, Bench::TextX(0) + 2, kRow + 4);
  ASSERT_TRUE(tip.IsVisible());
  EXPECT_EQ(tip.Text(), L"{x} and a long tail") << "an escaped brace shows the brace";

  // An empty text still takes 5 pixels: a row can always be hit.
  EXPECT_EQ(bench.tree.MeasureText(f.GetLastChild(nullptr)), 5);
  EXPECT_EQ(bench.tree.HitTest({Bench::TextX(0) + 1, 2 * kRow + 4}).flags & TreeHit::OnLabel, TreeHit::OnLabel);
}

TEST(RtfTipWindowTest, TextThatIsNoRtfShowsPlain) {
  Controls::RtfTipWindow tip;
  tip.SetRtfText(L"");
  EXPECT_FALSE(tip.IsRtfMode());
  tip.SetRtfText(L"just words");
  EXPECT_FALSE(tip.IsRtfMode());
  tip.ShowAtPoint({40, 40}, 0);
  EXPECT_TRUE(tip.IsVisible());
  EXPECT_EQ(tip.Window().Text(), L"just words");
  EXPECT_TRUE(tip.Window().Runs().empty());
  tip.Hide();
  EXPECT_FALSE(tip.IsVisible());
}

TEST(TreeViewTest, HugeAndDeepTreesNeedNoRecursion) {
  Bench bench;
  auto& f = *bench.controller;
  Controls::TreeItem last = nullptr;
  for (int i = 0; i < 10000; ++i) last = f.Add(nullptr, L"sibling");
  FakeController::Node* deep = nullptr;
  for (int level = 0; level < 256; ++level) deep = f.Add(deep, L"level", true);
  bench.Attach();
  bench.tree.EnsureVisible(last);
  EXPECT_EQ(bench.tree.HitTest({Bench::TextX(0), (bench.tree.GetPageRows() - 1) * kRow + 4}).item, last);
  bench.tree.EnsureVisible(deep);
  EXPECT_EQ(f.GetLevel(deep), 255);
  const auto shown = KeloTest::Grab(bench.tree.GetWindow());
  EXPECT_GT(shown.width, 0);
  EXPECT_EQ(f.GetVisibleCount(), 10256);
}

}  // namespace
}  // namespace tree_view_test
