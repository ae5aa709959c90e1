// Items drawn by several threads while the GUI thread adds and removes items and the page loader
// recognises stored ones, and saves while another thread loads pages: no race (run under the tsan
// preset), no deadlock, no item drawn gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "core/content/elements/draw_context.h"
#include "core/objects/write/save_context.h"
#include "core/page/headers_footers/colontitle_recognizer.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/colontitle_fixture.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace colontitle_thread_test {
namespace {

using ColontitleTest::Manager;
using ColontitleTest::PageAt;

constexpr int kPages = 8;

TEST(ColontitleThreadTest, WorkersDrawWhileItemsComeAndGoAndPagesAreRecognised) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(
      folder.Path() / "heads.pdf",
      ColontitleTest::PagesPdf(kPages,
                               [](int) { return "/Artifact <</Type /Pagination /Subtype /Header>> BDC /Fm0 Do EMC\n"; },
                               {{5, ColontitleTest::FormObject("BT /F1 10 Tf 20 380 Td (Running head) Tj ET")},
                                {6, ColontitleTest::FormObject("BT ET")}}));
  const auto document = ColontitleTest::Open(folder.Path() / "heads.pdf");
  Core::CoreColontitleMng& manager = Manager(*document);
  // Page 0 is read on this thread for the phrases of the items added below.
  PageAt(*document, 0).EnsureLoaded();

  std::atomic<bool> stop{false};
  std::atomic<int> drawn{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&, w] {
      auto bitmap =
          std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(60, 80), Graphics::PixelFormat::ARGB32, 96.0f, 96.0f);
      auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
      const bool cancel = false;
      for (int round = 0; !stop.load() || round < 20; ++round) {
        Core::Page& page = PageAt(*document, (round + w) % kPages);
        target->BeginPaint();
        Core::DrawContext context(target);
        manager.Draw(page, context, cancel);
        target->EndPaint();
        drawn.fetch_add(1);
      }
    });
  }
  // The loader thread reads (and recognises) the other pages meanwhile.
  for (int index = 1; index < kPages; ++index) PageAt(*document, index).RequestLoad();
  for (int round = 0; round < 30; ++round) {
    ColontitleTest::AddItem(*document, round % 3 + 1, "BT /F1 12 Tf 40 20 Td (Foot) Tj ( note) Tj ET");
    if (round % 2 == 1) {
      document->GetActionHistory().Undo(document.get());
      document->GetActionHistory().Undo(document.get());
      document->GetActionHistory().Redo(document.get());
    }
  }
  stop.store(true);
  for (std::thread& worker : workers) worker.join();
  // Loading waits for the loader where it has the page.
  for (int index = 0; index < kPages; ++index) PageAt(*document, index).Load();
  EXPECT_GE(drawn.load(), 80);
  // The stored item was recognised once, whichever thread read its pages.
  int recognised = 0;
  for (const auto& item : manager.GetItems()) {
    if (ColontitleTest::ItemText(*item) == L"Running head" && item->GetKind() == Core::AllPages) ++recognised;
  }
  EXPECT_EQ(recognised, 1);
  for (int index = 0; index < kPages; ++index)
    EXPECT_TRUE(Core::ColontitleRecognizer::FindPaginationArtifacts(PageAt(*document, index)).empty()) << index;
}

TEST(ColontitleThreadTest, SavesWhileAnotherThreadLoadsPagesDirectly) {
  // Each save holds the document and loads the pages it writes, stripping their stored items,
  // while the other thread loads pages (recognising them) on its own; neither waits for ever.
  KeloTest::ScratchFolder folder;
  const auto path = folder.Path() / "saved.pdf";
  KeloTest::WriteFile(
      path, ColontitleTest::PagesPdf(
                kPages, [](int) { return "/Artifact <</Type /Pagination /Subtype /Header>> BDC /Fm0 Do EMC\n"; },
                {{5, ColontitleTest::FormObject("BT /F1 10 Tf 20 380 Td (Running head) Tj ET")},
                 {6, ColontitleTest::FormObject("BT ET")}}));
  const auto document = ColontitleTest::Open(path);
  constexpr int kSaves = 4;
  std::atomic<bool> stop{false};
  std::atomic<int> loads{0};
  std::thread reader([&] {
    for (int round = 0; !stop.load() || round < kPages; ++round) {
      Core::Page& page = PageAt(*document, round % kPages);
      page.Load();
      page.LoadAnnotations();
      loads.fetch_add(1);
    }
  });
  for (int save = 0; save < kSaves; ++save) {
    ColontitleTest::AddItem(
        *document, save % 3 + 1,
        "BT /F1 12 Tf 40 " + std::to_string(20 + 30 * save) + " Td (Foot " + std::to_string(save) + ") Tj ET");
    Core::SaveContext context;
    const std::uint32_t saved = document->Save(path, false, context);
    EXPECT_EQ(saved, Core::Document::kSaved) << document->GetLastSaveError();
    if (saved != Core::Document::kSaved) break;
  }
  stop.store(true);
  reader.join();
  EXPECT_GE(loads.load(), kPages);
  // No page keeps an artifact of its own.
  for (int index = 0; index < kPages; ++index) PageAt(*document, index).Load();
  for (int index = 0; index < kPages; ++index)
    EXPECT_TRUE(Core::ColontitleRecognizer::FindPaginationArtifacts(PageAt(*document, index)).empty()) << index;
  // Every item written stands in the file: the stored one and one more per save.
  const auto reopened = ColontitleTest::Open(path);
  for (int index = 0; index < kPages; ++index) PageAt(*reopened, index).Load();
  std::vector<std::int32_t> kinds;
  for (const auto& item : Manager(*reopened).GetItems()) kinds.push_back(item->GetKind());
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::int32_t>{Core::AllPages, Core::AllPages, Core::AllPages, Core::EvenPages,
                                              Core::OddPages}));
}

}  // namespace
}  // namespace colontitle_thread_test
