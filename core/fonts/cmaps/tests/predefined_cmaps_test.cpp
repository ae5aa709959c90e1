/*
 * Checks how PredefinedCMaps finds CMap files by name, and what FontCMap makes of them. The first
 * tests try the name rule alone. The next ones write small CMaps into a scratch folder and query a
 * store set up on it, for cycles, long chains, sharing between threads and files that must not
 * load. The last group reads the installed poppler-data through the shared instance and is skipped
 * where that folder is absent.
 */
#include "core/fonts/cmaps/predefined_cmaps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/fonts/cmaps/font_cmap.h"
#include "core/objects/model/pdf_object_name.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace predefined_cmaps_test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct NameCase {
  // A std::string and not a char pointer, because one case has a zero byte in the middle.
  std::string name;
  bool plain;
};

class PredefinedCMapNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PredefinedCMapNameTest, OnlyPlainNamesPass) {
  EXPECT_EQ(PredefinedCMaps::IsPlainName(GetParam().name), GetParam().plain) << GetParam().name;
}

// The length limit lies between 127 and 128 characters. The cases carry no name generator: their
// names hold characters that a test name may not contain, so they are numbered.
INSTANTIATE_TEST_SUITE_P(
    Cases, PredefinedCMapNameTest,
    ::testing::Values(NameCase{"90ms-RKSJ-H", true}, NameCase{"Adobe-Japan1-UCS2", true}, NameCase{"a", true},
                      NameCase{"UniJIS2004-UTF8+x_y.z", true}, NameCase{std::string(127, 'a'), true},
                      NameCase{std::string(128, 'a'), false}, NameCase{"", false}, NameCase{"../x", false},
                      NameCase{"a/b", false}, NameCase{"/etc/passwd", false}, NameCase{"a..b", false},
                      NameCase{".hidden", false}, NameCase{"-x", false}, NameCase{"x\0y"s, false},
                      NameCase{"a b", false}, NameCase{"a\\b", false}, NameCase{"caf\xC3\xA9", false}));

std::string CMapText(const std::string& body) { return "begincmap\n" + body + "\nendcmap\n"; }

// The temporary stream is closed at the end of the statement, so the file is complete before the
// next line runs. Binary mode keeps the line ends as given.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Uses(const std::string& name) { return "/" + name + " usecmap "; }

// A folder of CMaps for one test: cycles, a chain, a link, a sub-folder and an over-large file.
class PredefinedCMapFolderTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the store is created on a folder that is still empty. It
  // must read the folder later than in its constructor to find these files.
  void SetUp() override {
    const fs::path root = folder_.Path();
    // A and B use each other and both map code 41, to CID 1 and CID 2, which shows whose mapping
    // wins.
    Write(root / "A", CMapText(Uses("B") + "1 begincidchar <41> 1 endcidchar"));
    Write(root / "B", CMapText(Uses("A") + "2 begincidchar <41> 2 <42> 3 endcidchar"));
    Write(root / "Self", CMapText(Uses("Self") + "1 begincidchar <41> 1 endcidchar"));
    // File Ci maps one code to CID i + 1 and uses the next file. The code's two digits are written
    // in decimal but read as hex: C0 has byte 10, C10 has byte 20. C19 names C20, which is never
    // written.
    for (int i = 0; i < 20; ++i) {
      Write(root / ("C" + std::to_string(i)),
            CMapText(Uses("C" + std::to_string(i + 1)) + "1 begincidchar <" + std::to_string(10 + i) + "> " +
                     std::to_string(i + 1) + " endcidchar"));
    }
    fs::create_symlink(root / "A", root / "Link");
    fs::create_directory(root / "sub");
    Write(root / "sub" / "Inner", CMapText("/WMode 1 def"));
    Write(root / "Big", CMapText(""));
    // Grows the file to one byte over the limit without writing that much text.
    fs::resize_file(root / "Big", PredefinedCMaps::kMaxFileSize + 1);
  }

  KeloTest::ScratchFolder folder_{"kelo_cmaps_"};
  // Must stay below folder_: members are built in the order of declaration, and this one asks
  // folder_ for its path.
  PredefinedCMaps store_{{folder_.Path()}};
};

// Each character of `codes` is a CID, not a code. The result has the code found for it, or "-"
// where there is none.
std::string CidsOf(const FontCMap& cmap, const std::string& codes) {
  std::string out;
  for (char c : codes) {
    const std::string code = cmap.GetCodeOfCID(static_cast<unsigned char>(c));
    out += code.empty() ? "-" : code;
  }
  return out;
}

TEST_F(PredefinedCMapFolderTest, CyclesEndAndOwnMappingsWin) {
  const PredefinedCMaps::Entry a = store_.Find("A");
  ASSERT_TRUE(a.cmap);
  EXPECT_TRUE(a.loaded);
  // The file's text defines no name, so this one comes from the name asked for.
  EXPECT_EQ(a.cmap->GetName(), "A");
  // A's own code 41 keeps CID 1; B adds 42 (CID 3).
  EXPECT_EQ(CidsOf(*a.cmap, "\x01\x02\x03"), "A-B");
  const PredefinedCMaps::Entry self = store_.Find("Self");
  ASSERT_TRUE(self.cmap);
  EXPECT_TRUE(self.loaded);
  EXPECT_EQ(self.cmap->GetCodeOfCID(1), "A");
}

TEST_F(PredefinedCMapFolderTest, LongChainsEnd) {
  const PredefinedCMaps::Entry chain = store_.Find("C0");
  ASSERT_TRUE(chain.cmap);
  EXPECT_TRUE(chain.loaded);
  EXPECT_EQ(chain.cmap->GetCodeOfCID(1), "\x10");
  // CID n comes from file C(n-1), so CID kMaxChain belongs to the last file that is still read and
  // the next CID to the first that is not. The check means something only while the limit stays
  // below the 20 files.
  EXPECT_FALSE(chain.cmap->GetCodeOfCID(PredefinedCMaps::kMaxChain).empty());
  EXPECT_TRUE(chain.cmap->GetCodeOfCID(PredefinedCMaps::kMaxChain + 1).empty());
}

TEST_F(PredefinedCMapFolderTest, ParsedOnceAndShared) {
  const PredefinedCMaps::Entry first = store_.Find("B");
  const PredefinedCMaps::Entry second = store_.Find("B");
  // Compares addresses and not contents: the second lookup must return the same object, not an
  // equal one parsed again.
  EXPECT_EQ(first.cmap.get(), second.cmap.get());

  std::vector<const FontCMap*> seen(4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // The threads compete for a CMap that hasn't been asked for yet. Each writes only its own
    // slot, so no lock is needed; `i` is copied because the loop goes on changing it.
    threads.emplace_back([&, i] { seen[i] = store_.Find("C5").cmap.get(); });
  }
  for (auto& thread : threads) thread.join();
  for (const FontCMap* cmap : seen) EXPECT_EQ(cmap, seen.front());
}

TEST_F(PredefinedCMapFolderTest, OnlyIndexedRegularFilesLoad) {
  EXPECT_TRUE(store_.Find("Inner").loaded);  // a sub-folder's file
  EXPECT_EQ(store_.Find("Inner").cmap->GetWMode(), 1);
  EXPECT_FALSE(store_.Find("Link").cmap);  // a symbolic link is not indexed
  EXPECT_FALSE(store_.Find("sub/Inner").cmap);
  // This path would lead back to the existing file A, so it is the form of the name that rules it
  // out and not an absent file.
  EXPECT_FALSE(store_.Find("../" + folder_.Path().filename().string() + "/A").cmap);
  EXPECT_FALSE(store_.Find((folder_.Path() / "A").string()).cmap);
  EXPECT_TRUE(store_.Locate("Link").empty());

  const PredefinedCMaps::Entry big = store_.Find("Big");
  EXPECT_FALSE(big.loaded);
}

// ---- The installed CMaps of poppler-data ----

class PredefinedCMapDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory("/usr/share/poppler/cMap")) GTEST_SKIP() << "poppler-data is not installed";
  }
};

TEST_F(PredefinedCMapDataTest, EveryInstalledFileLoads) {
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator("/usr/share/poppler/cMap")) {
    // Follows symbolic links, which the index leaves out, so the equality below also needs a
    // folder without links to files.
    if (entry.is_regular_file()) ++files;
  }
  const std::vector<std::string> names = PredefinedCMaps::Instance().GetNames();
  EXPECT_EQ(names.size(), files);
  for (const std::string& name : names) {
    FontCMap cmap;
    PDFObjectName object(name);
    EXPECT_TRUE(cmap.Load(&object, nullptr, false)) << name;
    EXPECT_FALSE(cmap.GetName().empty()) << name;
  }
}

std::string Split(const FontCMap& cmap, const std::string& bytes) {
  std::string out;
  for (const CMapCode& code : cmap.SplitCodes(bytes)) {
    if (!out.empty()) out += ' ';
    char hex[16];
    for (unsigned char c : code.bytes) {
      // The unsigned loop variable keeps the value within two digits; a negative char would print
      // as eight.
      std::snprintf(hex, sizeof hex, "%02X", c);
      out += hex;
    }
    out += ":" + std::to_string(code.cid);
  }
  return out;
}

FontCMap LoadByName(const std::string& name) {
  FontCMap cmap;
  PDFObjectName object(name);
  // EXPECT, because ASSERT returns without a value and can't be used in a function that returns
  // one. After a failure the caller gets an empty CMap.
  EXPECT_TRUE(cmap.Load(&object, nullptr, false)) << name;
  return cmap;
}

TEST_F(PredefinedCMapDataTest, ShiftJisSplits) {
  const FontCMap h = LoadByName("90ms-RKSJ-H");
  EXPECT_EQ(h.GetWMode(), 0);
  EXPECT_EQ(h.GetRegistry(), "Adobe");
  EXPECT_EQ(h.GetOrdering(), "Japan1");
  // One-byte and two-byte codes mixed: B1 stands alone, while 81 and 88 each take the next byte
  // along.
  EXPECT_EQ(Split(h, "A\x81\x40\x81\x41\xB1\x88\x9F"), "41:264 8140:633 8141:634 B1:343 889F:1125");
  // A lead byte at the end of the string is a partial code.
  EXPECT_EQ(Split(h, "\x81"), "81:0");

  const FontCMap v = LoadByName("90ms-RKSJ-V");
  EXPECT_EQ(v.GetName(), "90ms-RKSJ-V");
  EXPECT_EQ(v.GetWMode(), 1);
  // Its own vertical forms win over those of the horizontal CMap it uses.
  EXPECT_EQ(Split(v, "A\x81\x40\x81\x41"), "41:264 8140:633 8141:7887");

  // A CMap named twice shares the tables parsed once.
  EXPECT_EQ(LoadByName("90ms-RKSJ-H").GetTables().get(), h.GetTables().get());
}

TEST_F(PredefinedCMapDataTest, Japan1ToUnicode) {
  const FontCMap ucs2 = LoadByName("Adobe-Japan1-UCS2");
  EXPECT_EQ(ucs2.GetUnicode("\x00\x01"s), u" ");
  // The codes of this CMap are CIDs in two bytes: 0022 is CID 34, which is the letter A. The
  // lookup by value below asks for the same entry as the number 34.
  EXPECT_EQ(ucs2.GetUnicode("\x00\x22"s), u"A");
  EXPECT_EQ(ucs2.GetUnicode("\x04\xA2"s), u"\x7DEF");
  EXPECT_EQ(ucs2.GetUnicodeOfValue(34), u'A');
  EXPECT_EQ(ucs2.GetCodeOfUnicode(u'A'), "\x00\x22"s);
  EXPECT_EQ(ucs2.GetCodeOfUnicode(u'\x7DEF'), "\x04\xA2");
}

}  // namespace
}  // namespace predefined_cmaps_test
}  // namespace Core
