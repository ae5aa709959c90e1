#include "testing/scratch_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace KeloTest {

namespace fs = std::filesystem;

namespace {

// The running test's full name as one file-name component ("" outside a test).
std::string TestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return "";
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';  // parameterised and typed tests
  }
  // Leave room for the prefix and the unique part within a file name's limit.
  return name.substr(0, 120) + "_";
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view prefix) {
  // Not temp_directory_path() at removal time: tests point TMPDIR at folders of their own.
  std::string pattern = (fs::path(::testing::TempDir()) / (std::string(prefix) + TestName() + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    throw fs::filesystem_error("cannot create a scratch folder", pattern,
                               std::error_code(errno, std::generic_category()));
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
  if (!ec) return;
  // A test may have taken the rights to its folders away: give them back and try again.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

}  // namespace KeloTest
