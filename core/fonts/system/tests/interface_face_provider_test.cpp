// The interface face provider over a fixture folder: a name opens its closest installed face, at
// that face's own index inside a collection.

#include <gtest/gtest.h>

#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/interface_face_provider.h"
#include "platform/folder_font_source.h"
#include "testing/samples.h"

namespace Core {
namespace interface_face_provider_test {
namespace {

TEST(InterfaceFaceProviderTest, OpensTheClosestFaceAtItsIndex) {
  const auto folder = KeloTest::SourcePath("core/fonts/faces/tests/data");
  KELO_REQUIRE_FILE(folder / "two_faces.ttc");
  auto source = std::make_shared<Platform::FolderFontSource>(folder);
  SystemFontTable table(source);
  const auto& entries = table.GetFonts().Entries();
  ASSERT_EQ(entries.size(), 2u);
  InterfaceFaceProvider provider(source);
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.PostScriptName);
    const std::wstring name(entry.PostScriptName.begin(), entry.PostScriptName.end());
    const auto face = provider.GetFace(name);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->GetPostScriptName(), entry.PostScriptName);
  }
  EXPECT_FALSE(provider.GetFace(L"Nothing Like Any Installed Name At All"));
}

}  // namespace
}  // namespace interface_face_provider_test
}  // namespace Core
