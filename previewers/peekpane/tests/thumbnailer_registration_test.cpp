/*
 * Checks the entry file that ThumbnailerRegistration writes and removes, its quoting of the
 * program's path and its choice of folder. Tests that touch the disk first point XDG_DATA_HOME or
 * HOME at a scratch folder, so the entries of the user running them stay untouched. Register and
 * Unregister return an error text, and an empty one means success.
 */
#include "previewers/peekpane/thumbnailer_registration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace thumbnailer_registration_test {
namespace {

namespace fs = std::filesystem;
using Peekpane::ThumbnailerRegistration;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(ThumbnailerRegistrationTest, RegisterWritesOneEntryAndUnregisterRemovesOnlyIt) {
  KeloTest::ScratchFolder scratch("thumbnailers-");
  KeloTest::ScopedEnv data("XDG_DATA_HOME", scratch.Path().string());
  const fs::path folder = scratch.Path() / "thumbnailers";
  EXPECT_EQ(ThumbnailerRegistration::EntryFolder(), folder);
  fs::create_directories(folder);
  Write(folder / "evince.thumbnailer", "[Thumbnailer Entry]\nExec=evince-thumbnailer\n");

  EXPECT_EQ(ThumbnailerRegistration::Register("/opt/kelo/bin/kelo-pdf-5-thumbnailer"), "");
  // Registering again must succeed and leave the same single entry, as the text and the file count
  // below confirm.
  EXPECT_EQ(ThumbnailerRegistration::Register("/opt/kelo/bin/kelo-pdf-5-thumbnailer"), "");
  EXPECT_EQ(Read(folder / "kelo-pdf-5.thumbnailer"),
            "[Thumbnailer Entry]\n"
            "TryExec=/opt/kelo/bin/kelo-pdf-5-thumbnailer\n"
            "Exec=/opt/kelo/bin/kelo-pdf-5-thumbnailer -s %s %i %o\n"
            "MimeType=application/pdf;application/x-kelo-wwf;\n");
  // The other program's entry and ours: a second copy or a leftover temporary file would raise the
  // count.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

  EXPECT_EQ(ThumbnailerRegistration::Unregister(), "");
  EXPECT_FALSE(fs::exists(folder / "kelo-pdf-5.thumbnailer"));
  EXPECT_TRUE(fs::exists(folder / "evince.thumbnailer"));
  // Nothing registered: nothing to do, and no failure.
  EXPECT_EQ(ThumbnailerRegistration::Unregister(), "");
}

TEST(ThumbnailerRegistrationTest, ExecLineQuotesReservedCharacters) {
  const std::string text = ThumbnailerRegistration::EntryText("/home/a b/100%/$x/kelo");
  // The path is quoted as a whole, "%" is doubled because Exec uses it for field codes, and "$" is
  // escaped. In the file two backslashes stand before "$": one escapes it inside the quotes, the
  // other escapes that backslash as the entry's string values require.
  EXPECT_NE(text.find("Exec=\"/home/a b/100%%/\\\\$x/kelo\" -s %s %i %o\n"), std::string::npos) << text;
}

TEST(ThumbnailerRegistrationTest, ALinkInTheEntrysPlaceIsReplacedNotFollowed) {
  KeloTest::ScratchFolder scratch("thumbnailers-");
  KeloTest::ScopedEnv data("XDG_DATA_HOME", scratch.Path().string());
  const fs::path folder = scratch.Path() / "thumbnailers";
  fs::create_directories(folder);
  const fs::path elsewhere = scratch.Path() / "elsewhere.txt";
  Write(elsewhere, "keep");
  fs::create_symlink(elsewhere, folder / "kelo-pdf-5.thumbnailer");

  EXPECT_EQ(ThumbnailerRegistration::Register("/usr/bin/kelo-pdf-5-thumbnailer"), "");
  EXPECT_EQ(Read(elsewhere), "keep");
  EXPECT_FALSE(fs::is_symlink(folder / "kelo-pdf-5.thumbnailer"));

  // Registering left a regular file here, so the link is put back to test removal: Unregister must
  // take away the link and not the file it points at.
  fs::remove(folder / "kelo-pdf-5.thumbnailer");
  fs::create_symlink(elsewhere, folder / "kelo-pdf-5.thumbnailer");
  EXPECT_EQ(ThumbnailerRegistration::Unregister(), "");
  EXPECT_EQ(Read(elsewhere), "keep");
}

TEST(ThumbnailerRegistrationTest, ARelativeDataHomeFallsBackToHome) {
  KeloTest::ScratchFolder scratch("thumbnailers-");
  // The XDG base directory rules have relative paths ignored, so the folder must come from HOME
  // and not depend on the working directory.
  KeloTest::ScopedEnv data("XDG_DATA_HOME", "relative/share");
  KeloTest::ScopedEnv home("HOME", scratch.Path().string());
  EXPECT_EQ(ThumbnailerRegistration::EntryFolder(), scratch.Path() / ".local" / "share" / "thumbnailers");
  EXPECT_EQ(ThumbnailerRegistration::Register("/usr/bin/kelo-pdf-5-thumbnailer"), "");
  EXPECT_TRUE(fs::exists(scratch.Path() / ".local" / "share" / "thumbnailers" / "kelo-pdf-5.thumbnailer"));
}

}  // namespace
}  // namespace thumbnailer_registration_test
