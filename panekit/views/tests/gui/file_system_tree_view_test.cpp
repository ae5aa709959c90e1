// The file-system tree over a scratch folder, offscreen: labels, lazy folders, checked entries as
// the paths found, F5, unreadable folders and a link loop; and the roots of this machine.

#include "panekit/views/file_system_tree_view.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "panekit/engine/element_state.h"
#include "panekit/storage/file_system_storage.h"
#include "panekit/view/window_creation_strategy_default.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/wide_path.h"
#include "testing/ordinary_user.h"
#include "testing/scratch_folder.h"

namespace file_system_tree_view_test {
namespace {

namespace fs = std::filesystem;
using Path = Panekit::ITreeModelEvent::Path;

Panekit::HtmlView::Parameters PageParameters() {
  auto storage = boost::make_shared<Panekit::FileSystemStorage>();
  storage->SetBaseDir(Platform::FromPath(fs::path(KELO_SOURCE_DIR) / "panekit/views/tests/gui/data"));
  Panekit::HtmlView::Parameters parameters;
  parameters.storage = storage;
  return parameters;
}

// The disk as it is, with the scratch folder as the only root.
class ScratchListing : public Panekit::DirectoryListing {
 public:
  explicit ScratchListing(fs::path root) : root_(std::move(root)) {}
  std::vector<std::string> Roots() override { return {root_.native()}; }

 private:
  fs::path root_;
};

void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

class ScratchTree : public Panekit::FileSystemTreeView {
 public:
  explicit ScratchTree(const fs::path& root)
      : FileSystemTreeView(L"tree.html", PageParameters(), std::make_shared<Panekit::WindowCreationStrategyDefault>(),
                           std::make_shared<ScratchListing>(root)) {
    InitializeComplete();
    KeloTest::WaitUntil([&] { return GetWindowHandler()->IsVisible(); });
  }
  void Expand(const Path& path) {
    auto item = GetItem(path);
    item.set_state(Panekit::Engine::kStateExpanded, Panekit::Engine::kStateCollapsed, true);
    item.send_event(6, 0, item.first());
  }
  // The labels under an item, placeholders as "...".
  std::vector<std::wstring> Labels(const Path& path) {
    std::vector<std::wstring> labels;
    const auto item = GetItem(path);
    for (unsigned i = 1; i < item.children_count(); ++i) {
      const auto child = item.child(i);
      labels.push_back(child.attr("fake") ? L"..." : child.child(0).child(1).text());
    }
    return labels;
  }
  bool Expandable(const Path& path) { return GetItem(path).attr("need-load").has_value(); }
};

// docs/ (a b/ (deep.txt), empty/, loop -> docs, "ünï cödé.txt", z.txt)
struct Scratch {
  Scratch() {
    fs::create_directories(folder / "docs/a b");
    fs::create_directories(folder / "docs/empty");
    Touch(folder / "docs/a b/deep.txt");
    Touch(folder / "docs/z.txt");
    Touch(folder /
          "docs/\xC3\xBCn\xC3\xAF c\xC3\xB6"
          "d\xC3\xA9.txt");
    fs::create_directory_symlink(folder / "docs", folder / "docs/loop");
  }
  KeloTest::ScratchFolder folder{"kelo_fstree_"};
};

TEST(FileSystemTreeViewTest, FoldersLoadWhenExpandedAndCheckedEntriesComeBackAsFound) {
  Scratch scratch;
  ScratchTree view(scratch.folder.Path());
  ASSERT_EQ(view.Labels({0}).size(), 1u);  // the root's placeholder
  view.Expand({0});
  EXPECT_EQ(view.Labels({0}), std::vector<std::wstring>{L"[docs]"});
  view.Expand({0, 0});
  auto labels = view.Labels({0, 0});
  // Folders first, then files, each group in listing order.
  ASSERT_EQ(labels.size(), 5u);
  std::vector<std::wstring> folders(labels.begin(), labels.begin() + 3), files(labels.begin() + 3, labels.end());
  std::sort(folders.begin(), folders.end());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(folders, (std::vector<std::wstring>{L"[a b]", L"[empty]", L"[loop]"}));
  EXPECT_EQ(files, (std::vector<std::wstring>{L"z.txt", L"\u00FCn\u00EF c\u00F6d\u00E9.txt"}));

  // The empty folder has no expander; the link loop loads one level only when asked.
  for (unsigned i = 0; i < 3; ++i) {
    const auto label = view.Labels({0, 0})[i];
    EXPECT_EQ(view.Expandable({0, 0, i}), label != L"[empty]") << label.c_str();
  }
  const auto icon = view.GetItem({0, 0, 3}).child(0).child(0);
  EXPECT_EQ(icon.attr("class").value_or(L""), L"shell-icon");

  // Checked entries are reported as the paths on the disk, placeholders aside.
  for (unsigned i = 3; i < 5; ++i) view.GetItem({0, 0, i}).set_state(Panekit::Engine::kStateChecked, 0, true);
  view.GetItem({0, 0, 0}).child(1).set_state(Panekit::Engine::kStateChecked, 0, true);  // a placeholder
  auto selected = view.Selected();
  ASSERT_EQ(selected->size(), 2u);
  std::sort(selected->begin(), selected->end());
  EXPECT_EQ((*selected)[0], scratch.folder / "docs/z.txt");
  EXPECT_EQ((*selected)[1], scratch.folder /
                                "docs/\xC3\xBCn\xC3\xAF c\xC3\xB6"
                                "d\xC3\xA9.txt");

  // F5 starts over: a file made meanwhile shows on the next expand.
  Touch(scratch.folder / "docs/new.txt");
  KeloTest::PressKey(*view.GetWindowHandler(), KeloTest::ToolkitKeyF(5));
  KeloTest::ProcessEvents();
  EXPECT_EQ(view.Labels({0}), std::vector<std::wstring>{L"..."});
  view.Expand({0});
  view.Expand({0, 0});
  EXPECT_EQ(view.Labels({0, 0}).size(), 6u);
}

// Each entry's icon span is drawn with the desktop's small icon of its type: a folder's picture,
// and one picture for the two text files, unlike the folder's.
TEST(FileSystemTreeViewTest, EntriesShowTheirTypesIcon) {
  Scratch scratch;
  ScratchTree view(scratch.folder.Path());
  view.GetWindowHandler()->Resize(320, 300);
  view.Expand({0});
  view.Expand({0, 0});
  KeloTest::ProcessEvents();
  const auto document = view.PageDocument();
  const auto labels = view.Labels({0, 0});
  // The picture inside an entry's icon span, as the window shows it.
  const auto picture = [&](unsigned entry) {
    const auto icon = view.GetItem({0, 0, entry}).child(0).child(0);
    EXPECT_NE(document->HandlerGroups(icon.get_element_uid()) & Panekit::Engine::kGroupDraw, 0u);
    const auto box = document->Location(icon.get_element_uid());
    const auto image = KeloTest::Grab(*view.GetWindowHandler());
    std::vector<std::uint32_t> pixels;
    for (int y = box.y; y < box.y + box.height && y < image.height; ++y) {
      for (int x = box.x; x < box.x + box.width && x < image.width; ++x)
        pixels.push_back(image.pixels[y * image.width + x]);
    }
    return pixels;
  };
  unsigned folder = 0, firstFile = 0, secondFile = 0;
  for (unsigned i = 0; i < labels.size(); ++i) {
    if (labels[i] == L"[a b]") folder = i;
    if (labels[i] == L"z.txt") firstFile = i;
    if (labels[i].ends_with(L".txt") && labels[i] != L"z.txt") secondFile = i;
  }
  const auto folderPicture = picture(folder), filePicture = picture(firstFile);
  ASSERT_EQ(folderPicture.size(), 256u);
  const auto inked = [](const std::vector<std::uint32_t>& pixels) {
    return std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; });
  };
  EXPECT_GT(inked(folderPicture), 20);
  EXPECT_GT(inked(filePicture), 20);
  EXPECT_NE(folderPicture, filePicture);
  EXPECT_EQ(filePicture, picture(secondFile));
}

TEST(FileSystemTreeViewTest, UnreadableAndVanishedFoldersShowNoChildrenAsAnOrdinaryUser) {
  KELO_AS_ORDINARY_USER();
  Scratch scratch;
  fs::create_directories(scratch.folder / "docs/locked/inner");
  ScratchTree view(scratch.folder.Path());
  view.Expand({0});
  view.Expand({0, 0});
  // "a b" was listed before it went: expanding it now brings nothing and raises nothing.
  fs::remove_all(scratch.folder / "docs/a b");
  const auto labels = view.Labels({0, 0});
  const auto gone = std::find(labels.begin(), labels.end(), L"[a b]") - labels.begin();
  ASSERT_LT(static_cast<std::size_t>(gone), labels.size());
  view.Expand({0, 0, static_cast<std::uint32_t>(gone)});
  EXPECT_TRUE(view.Labels({0, 0, static_cast<std::uint32_t>(gone)}).empty());
  const auto at = std::find(labels.begin(), labels.end(), L"[locked]") - labels.begin();
  ASSERT_LT(static_cast<std::size_t>(at), labels.size());
  fs::permissions(scratch.folder / "docs/locked", fs::perms::none);
  view.Expand({0, 0, static_cast<std::uint32_t>(at)});
  EXPECT_TRUE(view.Labels({0, 0, static_cast<std::uint32_t>(at)}).empty());
  fs::permissions(scratch.folder / "docs/locked", fs::perms::owner_all);
}

TEST(FileSystemTreeViewTest, NamesThatAreNotUtf8KeepTheirBytes) {
  const std::string odd = "/tmp/caf\xE9 \xFF.txt";
  const std::wstring wide = Panekit::NativePathToWide(odd);
  EXPECT_EQ(Panekit::WidePathToNative(wide), odd);
  EXPECT_EQ(Panekit::NativePathToWide("/a/\xC3\xA9"), L"/a/\u00E9");
}

TEST(FileSystemTreeViewTest, TheRootsAreTheSystemAndHomeAndRealMounts) {
  const auto roots = Panekit::DirectoryListing().Roots();
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(roots.front(), "/");
  for (const auto& root : roots) {
    EXPECT_NE(root.rfind("/proc", 0), 0u) << root;
    EXPECT_NE(root.rfind("/sys", 0), 0u) << root;
  }
}

}  // namespace
}  // namespace file_system_tree_view_test
