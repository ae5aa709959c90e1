#include "platform/recent_documents.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// What our writer writes reads back whole, whatever the names hold.
TEST_F(RecentDocumentsTest, WhatIsWrittenReadsBack) {
  const struct {
    const char* file;
    const char* application;
    const char* exec;
  } kCases[] = {
      {"Caf\xC3\xA9.pdf", "Kelo PDF 5", "'kelo-pdf-5 %u'"},
      {"\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B/a.pdf", "\xD0\x9F\xD0\xB4\xD1\x84",
       "x %u"},
      {"a & b.pdf", "Tom & Jerry", "run \"%u\" && echo"},
      {"<x>.pdf", "<b>bold</b>", "a < b > c"},
      {"quotes \" and '.pdf", "it's \"quoted\"", "'single' \"double\" %u"},
      {"100%25 %.pdf", "%u", "%%u"},
  };
  std::vector<Platform::RecentDocument> written;
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.file);
    Platform::RecentDocument document{root_ / test.file, "application/pdf", test.application, test.exec};
    ASSERT_EQ(Platform::AddRecentDocument(document, list_), Platform::Error::Success);
    written.push_back(document);
  }
  const std::vector<Platform::RecentDocument> read = Platform::ReadRecentDocuments(list_);
  ASSERT_EQ(read.size(), written.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(written[i].file.string());
    EXPECT_EQ(read[i].file, written[i].file);
    EXPECT_EQ(read[i].mimeType, written[i].mimeType);
    EXPECT_EQ(read[i].application, written[i].application);
    EXPECT_EQ(read[i].exec, written[i].exec);
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(read[i].when),
              std::chrono::floor<std::chrono::seconds>(written[i].when));
  }
}

// Lists other programs wrote, some damaged: a reader keeps what it can read and never stops the
// program, and a list it reads is one the writer can extend and read back.
TEST_F(RecentDocumentsTest, DamagedListsKeepWhatReads) {
  const std::string kGood =
      "<bookmark href=\"file:///home/a/good.pdf\" modified=\"2024-05-06T07:08:09Z\"><info>"
      "<metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"application/pdf\"/>"
      "<bookmark:applications><bookmark:application name=\"Viewer\" exec=\"'viewer %u'\" count=\"3\"/>"
      "</bookmark:applications></metadata></info></bookmark>";
  const std::string kHead = "<?xml version=\"1.0\"?><xbel version=\"1.0\">";
  const struct {
    const char* what;
    std::string list;
    std::vector<std::string> files;
    bool writable;  // the writer takes the list as it is
  } kCases[] = {
      {"well formed", kHead + kGood + "</xbel>", {"/home/a/good.pdf"}, true},
      {"cut off after a bookmark", kHead + kGood + "<bookmark href=\"file:///cut", {"/home/a/good.pdf"}, false},
      {"a broken bookmark before",
       kHead + "<bookmark href=\"file:///x\"><info></bookmark>" + kGood + "</xbel>",
       {"/home/a/good.pdf"},
       false},
      {"a NUL inside",
       kHead + kGood + std::string(1, '\0') + kGood + "</xbel>",
       {"/home/a/good.pdf", "/home/a/good.pdf"},
       false},
      {"NUL and controls as references",
       kHead + "<bookmark href=\"file:///home/a/n&#0;u&#1;l.pdf\" added=\"x\"/>" + "</xbel>",
       {"/home/a/n\xEF\xBF\xBDu\xEF\xBF\xBDl.pdf"},
       true},
      {"other URIs and hosts",
       kHead + "<bookmark href=\"https://a/b\"/><bookmark href=\"file://far/c\"/>" +
           "<bookmark href=\"file://localhost/d%20e\"/><bookmark href=\"file:///f%2\"/></xbel>",
       {"/d e", "/f%2"},
       true},
      {"no list at all", "", {}, true},
      {"not a list", "<html/>", {}, false},
      {"garbage", "\x01\xFF<<<&&&;", {}, false},
      {"a bookmark without end", "<bookmark href=\"file:///a\">", {}, false},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.what);
    fs::remove(list_);
    if (!test.list.empty()) std::ofstream(list_, std::ios::binary) << test.list;
    std::vector<std::string> files;
    for (const auto& document : Platform::ReadRecentDocuments(list_)) files.push_back(document.file.string());
    EXPECT_EQ(files, test.files);
    const Platform::ErrorCode added = Platform::AddRecentDocument(Document("new.pdf"), list_);
    EXPECT_EQ(added == Platform::Error::Success, test.writable);
    if (!test.writable) continue;
    std::vector<std::string> after;
    for (const auto& document : Platform::ReadRecentDocuments(list_)) after.push_back(document.file.string());
    std::vector<std::string> expected = test.files;
    expected.push_back((root_ / "new.pdf").string());
    EXPECT_EQ(after, expected);
  }
  // The good bookmark's details survive the salvage.
  std::ofstream(list_, std::ios::binary) << kHead + "<bookmark>" + kGood;
  const auto read = Platform::ReadRecentDocuments(list_);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].mimeType, "application/pdf");
  EXPECT_EQ(read[0].application, "Viewer");
  EXPECT_EQ(read[0].exec, "'viewer %u'");
  EXPECT_EQ(std::chrono::system_clock::to_time_t(read[0].when), 1714979289);
}

TEST_F(RecentDocumentsTest, DefaultListLivesInTheUserDataFolder) {
  setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  ASSERT_EQ(Platform::AddRecentDocument(Document("y.pdf")), Platform::Error::Success);
  EXPECT_TRUE(fs::exists(root_ / "data" / "recently-used.xbel"));
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace recent_documents_test
