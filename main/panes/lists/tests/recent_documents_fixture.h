#pragma once
// The recent documents pane over real files: documents in a scratch folder and PNG thumbnails
// named by their thumbnail keys, as the documents write them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "main/document/controller/thumbnail_key.h"
#include "main/panes/lists/recent_documents_view.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace RecentDocumentsTest {

using Which = Panes::RecentDocumentsView::Which;

class RecentDocumentsViewTest : public ::testing::Test {
 protected:
  // A document file and, unless told otherwise, its thumbnail.
  std::wstring Document(const std::string& name, bool thumbnail = true) {
    const std::filesystem::path path = scratch_ / name;
    std::ofstream(path) << "%PDF-1.4\n";
    if (thumbnail) {
      Graphics::Bitmap bitmap(Graphics::Size<int>(40, 30), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
      bitmap.SaveToFile(
          Platform::FromPath(thumbnails_ / std::to_string(Documents::ThumbnailKey(Platform::FromPath(path)))), L"png");
    }
    return Platform::FromPath(path);
  }
  std::vector<std::wstring> Paths(Which which) const {
    std::vector<std::wstring> paths;
    for (const auto& item : view_.Items(which)) paths.push_back(item.path);
    return paths;
  }

  KeloTest::ScratchFolder scratch_;
  std::filesystem::path thumbnails_ = [this] {
    std::filesystem::create_directories(scratch_ / "Thumbnails");
    return scratch_ / "Thumbnails";
  }();
  std::vector<std::wstring> recentFiles_;
  std::vector<std::wstring> opened_;
  Panes::RecentDocumentsView view_{{[this] { return recentFiles_; }, thumbnails_,
                                    [this](const std::wstring& path) { opened_.push_back(path); }, nullptr, nullptr,
                                    nullptr}};
};

}  // namespace RecentDocumentsTest
