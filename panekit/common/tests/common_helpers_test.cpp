#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/make_shared.hpp>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <locale>
#include <sstream>

#include "panekit/common/null_ucs2_facet.h"
#include "panekit/common/path_helper.h"
#include "panekit/common/process_helper.h"
#include "panekit/common/singleton_holder.h"
#include "panekit/common/string_helper.h"
#include "panekit/common/time_helper.h"
#include "panekit/common/version.h"
#include "panekit/common/win_exception.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace common_helpers_test {
namespace {

using Common::Version;
namespace fs = std::filesystem;

TEST(PanekitExceptionTest, UnattachedValuesGiveFallbacks) {
  const Common::BaseExeption plain;
  EXPECT_EQ(plain.Message(), L"No Message");
  EXPECT_EQ(plain.Line(), 0u);
  EXPECT_EQ(plain.Function(), "No Function");
}

TEST(PanekitExceptionTest, WinExceptionCarriesCodeAndSystemText) {
  const Common::WinException notFound(2);
  EXPECT_EQ(notFound.GetErrorCode(), 2u);
  const std::wstring text = notFound.GetWideMessage();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), L'\n');
  EXPECT_EQ(std::string(notFound.what()), notFound.GetCharMessage());
  const Common::WinException unknown(0x7FFF1234);
  EXPECT_TRUE(unknown.GetWideMessage().empty());
  EXPECT_STREQ(unknown.what(), "");
}

TEST(PanekitExceptionTest, OpenProcessOfMissingIdThrowsWithAttachedValues) {
  try {
    Common::ProcessHelper::GetProcessCreationTime(0x7FFFFFF0ul);
    FAIL() << "no exception";
  } catch (const Common::WinException& error) {
    EXPECT_EQ(error.Message(), L"OpenProcess failed");
    EXPECT_EQ(error.Function(), "Common::ProcessHelper::OpenProcess");
    EXPECT_NE(error.Line(), 0u);
    EXPECT_EQ(error.GetErrorCode(), 87u);
  }
}

TEST(PanekitProcessHelperTest, CreationTimeOfThisProcessIsBeforeNowAndAgreesByIdAndHandle) {
  const boost::posix_time::ptime now = boost::posix_time::microsec_clock::universal_time();
  const boost::posix_time::ptime started = Common::ProcessHelper::GetCurrentProcessCreationTime();
  EXPECT_LE(started, now);
  EXPECT_GT(started, now - boost::posix_time::hours(24 * 365));
  EXPECT_EQ(Common::ProcessHelper::GetProcessCreationTime(static_cast<unsigned long>(getpid())), started);
}

TEST(PanekitVersionTest, PacksParsesPrintsAndOrders) {
  const Version v(1, 2, 3, 4);
  EXPECT_EQ(static_cast<std::uint64_t>(v), 0x0001000200030004ull);
  EXPECT_EQ(Version(0x0001000200030004ull).GetSimlpeA(), "1.2.3.4");
  EXPECT_EQ(Version(std::string("1.2.3.4")).GetSimlpeW(), L"1.2.3.4");
  EXPECT_EQ(static_cast<std::string>(Version(std::wstring(L"5-1-2-3"))), "5.1.2.3");
  EXPECT_TRUE(Version(1, 65535, 0, 0) < Version(2, 0, 0, 0));
  EXPECT_TRUE(Version(0, 0, 0, 1) < Version(0, 0, 1, 0));
  EXPECT_FALSE(Version(2, 0, 0, 0) < Version(2, 0, 0, 0));
  // Parts that are not read stay 0: a doubled separator, a part above 65535, a short text.
  const struct {
    const char* text;
    const char* printed;
  } cases[] = {{"1..2", "1.0.0.0"}, {"5.1", "5.1.0.0"},    {"1.70000.3.4", "1.0.0.0"},
               {"", "0.0.0.0"},     {" 7 . 8", "7.8.0.0"}, {"65535.65535.65535.65535", "65535.65535.65535.65535"}};
  for (const auto& c : cases) EXPECT_EQ(Version(std::string(c.text)).GetSimlpeA(), c.printed) << c.text;
  Version changed(1, 2, 3, 4);
  changed.Build1(9);
  EXPECT_EQ(changed.GetSimlpeA(), "1.2.9.4");
}

TEST(PanekitTimeHelperTest, RejectsTextsThatAreNoDateTime) {
  EXPECT_TRUE(Common::TimeHelper::LocalTime().empty());
  for (const wchar_t* text : {L"2012-13-04T05:06:07", L"2012-02-30T05:06:07", L"nonsense", L"1399-01-01T00:00:00"})
    EXPECT_ANY_THROW(Common::TimeHelper::UtcStringToPTime(text)) << text;
}

TEST(PanekitTimeHelperOracleTest, AgreesWithPythonFromIsoFormat) {
  KELO_REQUIRE_TOOL("python3");
  const std::vector<std::string> texts = {"2012-03-04T05:06:07", "2012-03-04T05:06:07.5", "1999-12-31T23:59:59.123456",
                                          "2000-02-29T00:00:00", "2400-01-01T12:00:00.000001"};
  std::string script = "import datetime\nfor t in [";
  for (const std::string& t : texts) script += "'" + t + "',";
  // Boost leaves out a fraction of zero.
  script += "]:\n print(datetime.datetime.fromisoformat(t).strftime('%Y%m%dT%H%M%S.%f').removesuffix('.000000'))\n";
  const KeloTest::ToolResult result = KeloTest::RunTool("python3", {"-c", script});
  ASSERT_TRUE(result.Succeeded()) << result;
  std::istringstream lines(result.output);
  for (const std::string& text : texts) {
    std::string expected;
    ASSERT_TRUE(std::getline(lines, expected));
    const std::wstring wide(text.begin(), text.end());
    EXPECT_EQ(boost::posix_time::to_iso_string(Common::TimeHelper::UtcStringToPTime(wide)), expected) << text;
    // The basic form without separators gives the same time.
    std::wstring basic = wide;
    std::erase_if(basic, [](wchar_t c) { return c == L'-' || c == L':'; });
    EXPECT_EQ(Common::TimeHelper::UtcStringToPTime(basic), Common::TimeHelper::UtcStringToPTime(wide));
  }
}

class AcceptNothing : public Common::PathHelper::IFileFilter {
 public:
  bool Accept(const fs::path&) override { return false; }
};

TEST(PanekitPathHelperTest, QueriesFilesFlatAndRecursively) {
  const KeloTest::ScratchFolder scratch;
  fs::create_directories(scratch / "sub");
  for (const char* name : {"a.txt", "b.txt", "sub/c.txt"}) std::ofstream(scratch / name) << "x";
  std::vector<fs::path> flat;
  Common::PathHelper::QueryFiles(scratch.Path(), &flat, nullptr);
  std::sort(flat.begin(), flat.end());
  EXPECT_EQ(flat, (std::vector<fs::path>{scratch / "a.txt", scratch / "b.txt"}));
  std::vector<fs::path> all;
  Common::PathHelper::QueryFilesRecursive(scratch.Path(), &all, nullptr);
  EXPECT_EQ(all.size(), 3u);
  std::vector<fs::path> none;
  Common::PathHelper::QueryFilesRecursive(scratch.Path(), &none, boost::make_shared<AcceptNothing>());
  EXPECT_TRUE(none.empty());
  std::vector<fs::path> kept{"keep"};
  Common::PathHelper::QueryFiles(scratch / "missing", &kept, nullptr);
  EXPECT_EQ(kept, std::vector<fs::path>{"keep"});
}

TEST(PanekitPathHelperTest, ModuleLocationEndsWithSlashAndFoldersAgree) {
  const std::wstring location =
      Common::PathHelper::GetModuleLocation(reinterpret_cast<const void*>(&Common::PathHelper::IsNtfsSymlink));
  ASSERT_FALSE(location.empty());
  EXPECT_EQ(location.back(), L'/');
  EXPECT_EQ(location.find(L'\\'), std::wstring::npos);
  EXPECT_TRUE(fs::exists(Platform::ToPath(Common::PathHelper::GetModuleFileNameW(nullptr))));
  EXPECT_EQ(Common::PathHelper::GetCommonAppDataPath(), Common::PathHelper::GetUserAppDataPath());
  EXPECT_THROW(Common::PathHelper::GetSpecialFolderPath(-1), std::runtime_error);
}

TEST(PanekitStringHelperTest, ConvertsCodePages) {
  EXPECT_TRUE(Common::StringHelper::ToString(L"", 0).empty());
  EXPECT_EQ(Common::StringHelper::ToWString("caf\xC3\xA9", 65001), L"caf\u00E9");
  EXPECT_EQ(Common::StringHelper::ToString(L"caf\u00E9", 0), "caf\xC3\xA9");
  EXPECT_EQ(Common::StringHelper::ToString(L"A\U0001F600", 1200), std::string("A\0\x3D\xD8\x00\xDE", 6));
  EXPECT_EQ(Common::StringHelper::ToWString(std::string("A\0\x3D\xD8\x00\xDE", 6), 1200), L"A\U0001F600");
  EXPECT_TRUE(Common::StringHelper::ToString(L"x", 12345).empty());
}

TEST(PanekitNullUcs2FacetTest, WritesAndReadsUtf16LittleEndian) {
  const KeloTest::ScratchFolder scratch;
  {
    std::wofstream out(scratch / "t.txt", std::ios::binary);
    out.imbue(std::locale(out.getloc(), new Common::NullUCS2Facet));
    out << L"AB";
  }
  std::ifstream in(scratch / "t.txt", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("A\0B\0", 4));
  std::wifstream back(scratch / "t.txt", std::ios::binary);
  back.imbue(std::locale(back.getloc(), new Common::NullUCS2Facet));
  std::wstring text;
  back >> text;
  EXPECT_EQ(text, L"AB");
}

struct Counter {
  int value = 0;
};
// Used only in the child of the exit test, so that its holder is made there.
struct ExitCounter {
  int value = 0;
};

// Made before the counter's holder, so destroyed after it at exit.
struct LateUser {
  ~LateUser() {
    try {
      Common::SingletonHolder<ExitCounter>::Instance();
    } catch (const std::logic_error& error) {
      if (std::string(error.what()) == "Dead Reference Detected") _exit(3);
    }
    _exit(4);
  }
};

TEST(PanekitSingletonHolderTest, OneInstanceAndDeadReferenceAtExit) {
  ++Common::SingletonHolder<Counter>::Instance().value;
  EXPECT_EQ(&Common::SingletonHolder<Counter>::Instance(), &Common::SingletonHolder<Counter>::Instance());
  EXPECT_EXIT(
      {
        static LateUser user;
        ++Common::SingletonHolder<ExitCounter>::Instance().value;
        std::exit(0);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace common_helpers_test
