// The common foundation that libWebpane.so calls is the one this program calls: the settings root
// that code inside the library reaches is this program's own, and an exception raised by the
// common code behind it is caught here by its type.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "common/settings/root_accessor.h"
#include "common/win_ex.h"
#include "testing/temp_store_home.h"
#include "webpane/i_webpane_factory.h"

namespace one_common_copy_test {
namespace {

constexpr wchar_t kPath[] = L"Software\\Kelo PDF 5\\Settings";
// Common::Settings::GetRoot(std::wstring_view), as the library's own references name it.
constexpr char kGetRootSymbol[] = "_ZN6Common8Settings7GetRootESt17basic_string_viewIwSt11char_traitsIwEE";

using GetRootFunction = std::shared_ptr<Common::Settings::ISettingsRoot> (*)(std::wstring_view);

std::string FileOf(const void* address) {
  Dl_info info{};
  return dladdr(address, &info) && info.dli_fname ? info.dli_fname : "";
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(OneCommonCopyTest, CommonCodeThatTheDialogLibraryReachesIsTheProgramsOwn) {
  KeloTest::TempStoreHome home;
  const std::string webpaneFile = FileOf(reinterpret_cast<const void*>(&GetDialogFactory));
  ASSERT_TRUE(EndsWith(webpaneFile, "/libWebpane.so")) << webpaneFile;
  void* webpane = dlopen(webpaneFile.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(webpane, nullptr) << dlerror();

  // The settings root as the library finds it: in itself first, then in what it links.
  const auto getRoot = reinterpret_cast<GetRootFunction>(dlsym(webpane, kGetRootSymbol));
  ASSERT_NE(getRoot, nullptr) << dlerror();
  EXPECT_FALSE(EndsWith(FileOf(reinterpret_cast<const void*>(getRoot)), "/libWebpane.so"))
      << "libWebpane.so holds a copy of the common foundation of its own";
  const auto root = getRoot(kPath);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root.get(), Common::Settings::GetRoot(kPath).get()) << "two settings roots in one process";

  bool caught = false;
  try {
    root->GetUInt(L"no such value");
  } catch (const Common::WinEx& error) {
    caught = true;
    EXPECT_NE(error.Message().find(L" code = 2."), std::wstring::npos);
  } catch (...) {
    ADD_FAILURE() << "the exception is not a Common::WinEx to this program";
  }
  EXPECT_TRUE(caught);
  dlclose(webpane);
}

}  // namespace
}  // namespace one_common_copy_test
