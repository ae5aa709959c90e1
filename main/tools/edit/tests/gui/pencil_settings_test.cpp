// The pencil of a real view over the user's own settings store, where the value that keeps its
// colour, width and opacity is missing, of another type, damaged, or the store itself is no
// database: the pencil draws with its defaults, a colour can be picked, and its strokes become ink.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "core/document/history/action_history.h"
#include "main/tools/edit/pencil.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "platform/registry.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace pencil_settings_test {
namespace {

using ContentViewTest::ContentView;
namespace Keys = Common::Settings::Keys;

constexpr std::uint32_t kGreen = 0x00FF00;

std::shared_ptr<Common::Settings::ISettingsNode> AnnotationSettings() {
  return Common::Settings::GetRoot(Keys::SettingsPath)->GetAnnotationSettings();
}

std::filesystem::path OnePage(const std::filesystem::path& folder) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  const auto path = folder / "page.pdf";
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

std::string Archive(const Tools::Pencil::Params& params) {
  std::string bytes;
  EXPECT_TRUE(Tools::Pencil::EncodeParams(params, bytes));
  return bytes;
}

void StoreBytes(const std::string& bytes) {
  AnnotationSettings()->SetBinary(Keys::Pencil, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

struct StoredPencil {
  const char* name;
  std::function<void()> store;
  bool storeWritable;
};

TEST(PencilSettingsTest, AStoredValueThatCannotBeReadLeavesTheDefaultsAndAPickedColourIsKept) {
  const std::vector<StoredPencil> cases = {
      {"never kept", [] {}, true},
      {"a number in its place", [] { AnnotationSettings()->SetUInt(Keys::Pencil, 5); }, true},
      {"a text in its place", [] { AnnotationSettings()->SetString(Keys::Pencil, L"red"); }, true},
      {"bytes that are no archive", [] { StoreBytes(std::string(40, '\x7f')); }, true},
      {"an archive cut short", [] { StoreBytes(Archive({}).substr(0, 30)); }, true},
      {"a store that is no database",
       [] {
         std::ofstream(Platform::Registry::StoreFile(Platform::Registry::RootKey::CurrentUser), std::ios::binary)
             << std::string(3000, '\x5a');
       },
       false},
  };
  for (const StoredPencil& stored : cases) {
    SCOPED_TRACE(stored.name);
    KeloTest::TempStoreHome home;
    KeloTest::ScratchFolder folder;
    stored.store();
    ContentView view(OnePage(folder.Path()), 75);
    ASSERT_TRUE(view.loaded);
    // The user's own store, as the program's pencil has it.
    view.view->SetTool(View::DocumentView::kPencil);
    Tools::Pencil& pencil = view.tools->GetPencil();
    EXPECT_EQ(pencil.GetColor(), 0x0000FFu);
    EXPECT_FLOAT_EQ(pencil.GetWidth(), 1.0f);
    EXPECT_FLOAT_EQ(pencil.GetOpacity(), 1.0f);

    const Math::IntegerPoint from = view.At(100, 200);
    view.DragPixels(from, Math::IntegerPoint{from.x + 40, from.y});
    pencil.SetColor(kGreen);
    EXPECT_EQ(pencil.GetColor(), kGreen) << "the pen keeps the colour picked";
    EXPECT_EQ(view.document.GetActionHistory().GetLast(), 0) << "the stroke drawn in red became its ink";
    const Math::IntegerPoint second = view.At(100, 150);
    view.DragPixels(second, Math::IntegerPoint{second.x + 40, second.y});
    pencil.Commit();
    EXPECT_EQ(view.document.GetActionHistory().GetLast(), 1) << "the green stroke became an ink of its own";

    // The next pencil reads the colour back wherever the store could take it.
    Tools::Pencil next(*view.view, Tools::Pencil::DefaultSettings(), {});
    EXPECT_EQ(next.GetColor(), stored.storeWritable ? kGreen : 0x0000FFu);
  }
}

}  // namespace
}  // namespace pencil_settings_test
