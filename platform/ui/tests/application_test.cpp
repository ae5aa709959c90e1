#include "platform/ui/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/child_process.h"
#include "platform/module_path.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace UiTest {
namespace application_test {
namespace {

std::string Formatted(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Run as a child of the next test, under a decimal-comma locale: the application of this process
// started from that environment.
TEST(ApplicationTest, ChildStartedUnderADecimalCommaLocale) {
  const char* child = getenv("KELO_LOCALE_CHILD");
  if (!child || std::strcmp(child, "1") != 0) GTEST_SKIP() << "runs as the child of the locale test";
  // The toolkit's start took the environment's locale for text...
  EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)).rfind("de_DE", 0), 0u);
  // ...and numbers went back to the C locale.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  EXPECT_EQ(Formatted(1.5), "1.50");
}

TEST(ApplicationTest, NumbersKeepADecimalPointUnderADecimalCommaLocale) {
  // A German locale made for this test alone, so that the machine need not have one installed.
  const auto localedef = Platform::FindProgram("localedef");
  const auto self = Platform::ExecutablePath();
  if (!localedef || !self) GTEST_SKIP() << "localedef or this program's path is missing";
  KeloTest::ScratchFolder locales;
  const auto made =
      Platform::RunProgram(*localedef, {"-i", "de_DE", "-f", "UTF-8", (locales / "de_DE.UTF-8").string()});
  if (made.exitStatus != 0) GTEST_SKIP() << "no decimal-comma locale can be made here: " << made.errors;

  KeloTest::ScopedEnv path("LOCPATH", locales.Path().string());
  KeloTest::ScopedEnv all("LC_ALL", "de_DE.UTF-8");
  KeloTest::ScopedEnv child("KELO_LOCALE_CHILD", "1");
  const auto run = Platform::RunProgram(*self, {"--gtest_filter=ApplicationTest.ChildStartedUnderADecimalCommaLocale"});
  EXPECT_EQ(run.exitStatus, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}

// The toolkit's own dialogs speak the program's language, from the toolkit's installed translations;
// a language it has none for leaves its texts English.
TEST(ApplicationTest, TheToolkitsOwnTextsFollowTheLanguage) {
  const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:").toStdString(); };
  if (!Platform::Ui::Application::SetLanguage("de")) {
    GTEST_SKIP() << "the toolkit's translations (qt6-translations-l10n) are not installed";
  }
  EXPECT_EQ(lookIn(), "Suchen in:");
  EXPECT_TRUE(Platform::Ui::Application::SetLanguage("fr"));
  EXPECT_EQ(lookIn(), "Voir dans :");
  EXPECT_FALSE(Platform::Ui::Application::SetLanguage("xx"));
  EXPECT_EQ(lookIn(), "Look in:");
}

}  // namespace
}  // namespace application_test
}  // namespace UiTest
