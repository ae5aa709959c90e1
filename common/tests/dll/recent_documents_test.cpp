/*
 * Checks that a document is entered in the desktop's recently used list only with an identity set
 * and an absolute path, and that the entry carries the file's URI, the program's name and a
 * command ending in %u.
 */
#include "common/dll/recent_documents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/recent_documents.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace recent_documents_test {
namespace {

TEST(RecentDocumentsTest, OpenedFileIsListedUnderTheProgramIdentity) {
  KeloTest::ScratchFolder folder;
  // Redirects the list into the scratch folder, so the user's own list is not touched.
  KeloTest::ScopedEnv data("XDG_DATA_HOME", folder.Path().string());
  Common::AppIdentity identity;
  EXPECT_FALSE(Common::AddToRecentDocuments(identity, folder.Path() / "a.pdf"));
  identity.Set(L"Kelo PDF 5");
  EXPECT_FALSE(Common::AddToRecentDocuments(identity, "relative.pdf"));
  // The path goes through "sub/..", yet the entry must hold the plain path.
  ASSERT_TRUE(Common::AddToRecentDocuments(identity, folder.Path() / "sub" / ".." / "a.pdf"));

  std::ifstream in(folder.Path() / "recently-used.xbel");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Named by its file URI, which escapes blanks and letters beyond ASCII of the folder's name.
  EXPECT_NE(text.find("\"" + Platform::FileUri(folder.Path() / "a.pdf") + "\""), std::string::npos) << text;
  EXPECT_NE(text.find("name=\"Kelo PDF 5\""), std::string::npos);
  EXPECT_NE(text.find(" %u\""), std::string::npos);
}

}  // namespace
}  // namespace recent_documents_test
