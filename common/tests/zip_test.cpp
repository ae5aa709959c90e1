#include "common/zip.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/text_conversion.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace zip_test {
namespace {

namespace fs = std::filesystem;

std::wstring W(const fs::path& path) { return Platform::FromPath(path); }

// The general-purpose flags and method of each central-directory record, by entry name.
struct EntryRecord {
  std::string name;
  unsigned flags;
  unsigned method;
};

std::vector<EntryRecord> CentralRecords(const std::string& archive) {
  std::vector<EntryRecord> records;
  const auto u16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(archive[at]) | static_cast<unsigned char>(archive[at + 1])
                                                                               << 8);
  };
  for (std::size_t at = archive.find("PK\x01\x02"); at != std::string::npos && at + 46 <= archive.size();
       at = archive.find("PK\x01\x02", at + 46)) {
    records.push_back({archive.substr(at + 46, u16(at + 28)), u16(at + 8), u16(at + 10)});
  }
  return records;
}

class ZipTest : public ::testing::Test {
 protected:
  ZipTest() {
    KeloTest::WriteFile(folder_ / "document.xml", std::string(5000, 'x') + "<w:document/>");
    KeloTest::WriteFile(folder_ / "image.png", std::string(3000, 'p'));
    KeloTest::WriteFile(folder_ / "image.gz", std::string(3000, 'g'));
    KeloTest::WriteFile(folder_ / "Résumé.txt", "unicode name");
  }
  void WriteArchive(const fs::path& target) {
    Common::ZIP zip(W(target));
    zip.AddFile(L"word\\document.xml", W(folder_ / "document.xml"));
    zip.AddFile(L"word\\media\\image.png", W(folder_ / "image.png"));
    zip.AddFile(L"word\\media\\IMAGE.GZ", W(folder_ / "image.gz"));
    zip.AddFile(L"Résumé.txt", W(folder_ / "Résumé.txt"));
    zip.Close();
  }
  KeloTest::ScratchFolder folder_;
};

TEST_F(ZipTest, NamesFlagsAndMethods) {
  const fs::path archive = folder_ / "out.docx";
  KeloTest::WriteFile(archive, "an older file");
  WriteArchive(archive);
  const std::vector<EntryRecord> records = CentralRecords(KeloTest::ReadFile(archive));
  ASSERT_EQ(records.size(), 4u);
  const struct {
    const char* name;
    unsigned method;
  } expected[] = {{"word/document.xml", 8},
                  {"word/media/image.png", 8},
                  {"word/media/IMAGE.GZ", 0},
                  {"R\xC3\xA9sum\xC3\xA9.txt", 8}};
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(records[i].name, expected[i].name);
    EXPECT_EQ(records[i].method, expected[i].method);
    EXPECT_TRUE(records[i].flags & 0x800) << "names are marked UTF-8";
  }
}

TEST_F(ZipTest, FailuresKeepTheTarget) {
  EXPECT_THROW(Common::ZIP(W(folder_ / "no-folder" / "out.zip")), Common::ZIP::CreateError);
  try {
    Common::ZIP zip(W(folder_ / "x.zip"));
    zip.AddFile(L"a", W(folder_ / "missing.bin"));
    FAIL() << "a missing source must raise";
  } catch (const Common::ZIP::CreateError&) {
    FAIL() << "not a create error";
  } catch (const Common::ZIP::CompressError& error) {
    EXPECT_STREQ(error.what(), ("Cant add file to archive: " + (folder_ / "missing.bin").string()).c_str());
  }

  const fs::path target = folder_ / "kept.zip";
  KeloTest::WriteFile(target, "old");
  {
    Common::ZIP zip(W(target));
    zip.AddFile(L"a.xml", W(folder_ / "document.xml"));
    EXPECT_THROW(zip.AddFile(L"", W(folder_ / "document.xml")), Common::ZIP::CompressError);
    // Destroyed without Close: nothing replaces the old file.
  }
  EXPECT_EQ(KeloTest::ReadFile(target), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 5) << "no temporary left";

  Common::ZIP zip(W(target));
  zip.Close();
  EXPECT_THROW(zip.Close(), Common::ZIP::CompressError);
  EXPECT_THROW(zip.AddFile(L"a.xml", W(folder_ / "document.xml")), Common::ZIP::CompressError);
}

TEST_F(ZipTest, EntryNamesThatWouldEscapeOrCollideAreRefused) {
  const struct {
    const wchar_t* name;
    const char* reason;
  } refused[] = {
      {L"../escape.txt", "\"../escape.txt\" climbs out of the archive"},
      {L"/abs/path.txt", "\"/abs/path.txt\" is an absolute path"},
      {L"a\\..\\..\\b.txt", "\"a/../../b.txt\" climbs out of the archive"},
      {L"word\\..", "\"word/..\" climbs out of the archive"},
      {L"word/document.xml", "\"word/document.xml\" is in the archive already"},
      {L"word\\document.xml", "\"word/document.xml\" is in the archive already"},
      {L"dir/", "\"dir/\" names a folder"},
  };
  const fs::path archive = folder_ / "names.zip";
  Common::ZIP zip(W(archive));
  zip.AddFile(L"word/document.xml", W(folder_ / "document.xml"));
  for (const auto& c : refused) {
    SCOPED_TRACE(Common::WideToUtf8(c.name));
    try {
      zip.AddFile(c.name, W(folder_ / "image.png"));
      ADD_FAILURE() << "stored";
    } catch (const Common::ZIP::CompressError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
  // Names that only look alike are fine.
  zip.AddFile(L"a..b/..c.txt", W(folder_ / "image.png"));
  zip.Close();
  const std::vector<EntryRecord> records = CentralRecords(KeloTest::ReadFile(archive));
  ASSERT_EQ(records.size(), 2u) << "nothing of a refused entry is written";
  EXPECT_EQ(records[0].name, "word/document.xml");
  EXPECT_EQ(records[1].name, "a..b/..c.txt");
}

using ZipOracleTest = ZipTest;

TEST_F(ZipOracleTest, UnzipTestsAndListsTheArchive) {
  KELO_REQUIRE_TOOL("unzip");
  const fs::path archive = folder_ / "out.docx";
  WriteArchive(archive);
  const KeloTest::ToolResult tested = KeloTest::RunTool("unzip", {"-t", archive.string()});
  EXPECT_TRUE(tested.Succeeded()) << tested << tested.output;
  EXPECT_NE(tested.output.find("No errors detected"), std::string::npos) << tested.output;

  const KeloTest::ToolResult listed = KeloTest::RunTool("zipinfo", {archive.string()});
  ASSERT_TRUE(listed.Succeeded()) << listed;
  // One line per entry: its method ("defX" is deflate at a high level) and its name.
  const std::pair<const char*, const char*> entries[] = {{"defX", "word/document.xml"},
                                                         {"defX", "word/media/image.png"},
                                                         {"stor", "word/media/IMAGE.GZ"},
                                                         {"defX", "R\xC3\xA9sum\xC3\xA9.txt"}};
  for (const auto& [method, name] : entries) {
    const std::size_t at = listed.output.find(std::string(" ") + name + "\n");
    ASSERT_NE(at, std::string::npos) << name << " missing in\n" << listed.output;
    const std::size_t lineStart = listed.output.rfind('\n', at) + 1;
    EXPECT_NE(listed.output.substr(lineStart, at - lineStart).find(std::string(" ") + method + " "), std::string::npos)
        << name;
  }
  const KeloTest::ToolResult extracted = KeloTest::RunTool("unzip", {"-p", archive.string(), "word/document.xml"});
  EXPECT_EQ(extracted.output, KeloTest::ReadFile(folder_ / "document.xml"));
}

}  // namespace
}  // namespace zip_test
