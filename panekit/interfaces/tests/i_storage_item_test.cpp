#include "panekit/interfaces/i_storage.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

// Every interface header, so that each compiles on its own terms.
#include "panekit/interfaces/i_composite_view.h"
#include "panekit/interfaces/i_html_view_strategy.h"
#include "panekit/interfaces/i_localizer.h"
#include "panekit/interfaces/i_presenter.h"
#include "panekit/interfaces/i_view_holder.h"
#include "platform/resources.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace i_storage_item_test {
namespace {

class BytesItem final : public Panekit::IStorageItem {
 public:
  explicit BytesItem(std::string bytes) : bytes_(std::move(bytes)) {}
  unsigned int Size() override { return static_cast<unsigned int>(bytes_.size()); }
  unsigned char* Pointer() override {
    return bytes_.empty() ? nullptr : reinterpret_cast<unsigned char*>(bytes_.data());
  }

 private:
  std::string bytes_;
};

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(StorageItemTest, SaveToFileWritesTheBytesOrNothing) {
  KeloTest::ScratchFolder folder;
  const auto target = folder.Path() / "page.html";
  auto item = boost::make_shared<BytesItem>(std::string("<p>\0x</p>", 9));
  const std::wstring path = Platform::FromPath(target);
  EXPECT_EQ(&item->SaveToFile(path), &path);
  EXPECT_EQ(Read(target), std::string("<p>\0x</p>", 9));

  // An empty item, an empty path and a folder that does not exist write nothing and keep what
  // was there.
  BytesItem empty("");
  EXPECT_EQ(empty.SaveToFile(path), path);
  EXPECT_EQ(Read(target), std::string("<p>\0x</p>", 9));
  EXPECT_EQ(item->SaveToFile(L""), L"");
  const std::wstring missing = Platform::FromPath(folder.Path() / "no" / "page.html");
  EXPECT_EQ(item->SaveToFile(missing), missing);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

class Holder final : public Panekit::BaseViewHolder {
 public:
  boost::shared_ptr<Panekit::IGuiLoop> GetLoop() override { return nullptr; }
  void Init() override {}
};

TEST(StorageItemTest, AViewHolderKeepsItsModuleAndCopiesIt) {
  Holder holder;
  EXPECT_EQ(holder.HInstance(), nullptr);
  const Platform::Resources resources{std::span<const Platform::ResourceEntry>()};
  const Panekit::ModuleHandle module = &resources;
  holder.HInstance(module);
  Holder copy = holder;
  EXPECT_EQ(copy.HInstance(), module);
}

}  // namespace
}  // namespace i_storage_item_test
