#include "platform/recent_documents.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace recent_documents_test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class RecentDocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("kelo_recent_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    list_ = root_ / "recently-used.xbel";
  }
  void TearDown() override { fs::remove_all(root_); }

  Platform::RecentDocument Document(const std::string& file) const {
    return {root_ / file, "application/pdf", "Kelo PDF 5", "'kelo-pdf-5 %u'"};
  }

  fs::path root_;
  fs::path list_;
};

TEST_F(RecentDocumentsTest, FileUrisEscapeEverythingButUnreservedCharacters) {
  struct Case {
    const char* path;
    const char* uri;
  } cases[] = {
      {"/home/a/Report.pdf", "file:///home/a/Report.pdf"},
      {"/home/a/two words&more.pdf", "file:///home/a/two%20words%26more.pdf"},
      {"/home/a/\xC3\xA9t\xC3\xA9.pdf", "file:///home/a/%C3%A9t%C3%A9.pdf"},
      {"/tmp/100%.pdf", "file:///tmp/100%25.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::FileUri(c.path), c.uri) << c.path;
}

TEST_F(RecentDocumentsTest, NewListHoldsTheBookmarkWithMimeTypeAndApplication) {
  ASSERT_EQ(Platform::AddRecentDocument(Document("a b.pdf"), list_), Platform::Error::Success);
  const std::string text = Slurp(list_);
  EXPECT_NE(text.find("<xbel"), std::string::npos);
  EXPECT_NE(text.find("href=\"" + Platform::FileUri(root_ / "a b.pdf") + "\""), std::string::npos);
  EXPECT_NE(text.find("<mime:mime-type type=\"application/pdf\"/>"), std::string::npos);
  EXPECT_NE(text.find("name=\"Kelo PDF 5\""), std::string::npos);
  EXPECT_NE(text.find("count=\"1\""), std::string::npos);
  EXPECT_EQ(fs::status(list_).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(RecentDocumentsTest, AddingAgainCountsOneMoreUseAndKeepsOtherEntries) {
  {
    std::ofstream out(list_);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\">"
           "<bookmark href=\"file:///other.txt\" added=\"2020-01-01T00:00:00Z\">"
           "<info><metadata owner=\"http://freedesktop.org\"><bookmark:private/></metadata></info></bookmark>"
           "</xbel>\n";
  }
  ASSERT_EQ(Platform::AddRecentDocument(Document("x.pdf"), list_), Platform::Error::Success);
  ASSERT_EQ(Platform::AddRecentDocument(Document("x.pdf"), list_), Platform::Error::Success);
  const std::string text = Slurp(list_);
  EXPECT_EQ(Count(text, "<bookmark "), 2u);
  EXPECT_EQ(Count(text, "<bookmark:application "), 1u);
  EXPECT_NE(text.find("count=\"2\""), std::string::npos);
  EXPECT_NE(text.find("file:///other.txt"), std::string::npos);
  EXPECT_NE(text.find("<bookmark:private/>"), std::string::npos);
}

TEST_F(RecentDocumentsTest, RefusesBadInputAndLeavesAnUnreadableListAlone) {
  EXPECT_EQ(Platform::AddRecentDocument({"relative.pdf", "application/pdf", "Kelo PDF 5", "x"}, list_),
            Platform::Error::InvalidParameter);
  EXPECT_FALSE(fs::exists(list_));

  for (const std::string broken : {"<xbel><bookmark>", "<html/>"}) {
    std::ofstream(list_) << broken;
    EXPECT_EQ(Platform::AddRecentDocument(Document("x.pdf"), list_), Platform::Error::InvalidData) << broken;
    EXPECT_EQ(Slurp(list_), broken);
  }
}

TEST_F(RecentDocumentsTest, DefaultListLivesInTheUserDataFolder) {
  setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  ASSERT_EQ(Platform::AddRecentDocument(Document("y.pdf")), Platform::Error::Success);
  EXPECT_TRUE(fs::exists(root_ / "data" / "recently-used.xbel"));
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace recent_documents_test
