// Fonts by family and style over a fixture table of installed faces: the style asked or nothing
// (the default font for GetFont), one conversion per face, the right face of a collection.

#include "core/fonts/cid/font_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/document/document/repository.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/base/tests/fake_fonts.h"
#include "core/fonts/cid/cid_font_resource.h"
#include "core/fonts/cid/type0_font_resource.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/system_fonts.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace font_lookup_test {
namespace {

const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kZenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// The members are destroyed in reverse order, so the lookup goes before the font table and the
// document it was built from. Keep lookup_ declared last.
class FontLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here also keeps the test body from running, so no test meets a null lookup_.
    for (const auto& path : {kDejaVuSans, kDejaVuSansBold, kZenHei})
      if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not installed";
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 200] >>");
    pdf.AddXrefSection("<< /Size 4 /Root 1 0 R >>");
    KeloTest::WriteFile(scratch_ / "in.pdf", pdf.Bytes());
    FontConstructors constructors = FakeFonts::Constructors();
    // Only the composite constructor is replaced by the real class; the other constructors stay
    // the fakes.
    constructors.type0 = [](CFree_Type* ft, std::int32_t kind) {
      return std::make_shared<Type0FontResource>(kind, ft);
    };
    DocumentServices services;
    services.resourceFactories[ERK_Font] = FontRepository::MakeFactory(std::make_shared<FontRepository>(constructors));
    document_ = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    ASSERT_TRUE(document_->Load(scratch_ / "in.pdf"));
    auto entry = [](std::int32_t trueType, const char* family, const std::string& path, std::int32_t style,
                    std::int32_t face = 0) {
      SystemFontInfo info;
      info.IsTrueType = trueType;
      info.FamilyName = family;
      info.FilePath = path;
      info.Style = style;
      info.FaceIndex = face;
      return info;
    };
    // The last entry repeats the family name with the other kind and gives the bold file as its
    // regular style. That makes the kind part of what identifies a family, and lets two entries
    // lead to one face. The Zen Hei entry names face 2 of its collection file, so opening face 0
    // there would give another family name.
    installed_ = SystemFonts({
        entry(1, "DejaVu Sans", kDejaVuSans, 0),
        entry(1, "DejaVu Sans", kDejaVuSansBold, 1),
        entry(1, "WenQuanYi Zen Hei Sharp", kZenHei, 0, 2),
        entry(0, "DejaVu Sans", kDejaVuSansBold, 0),
    });
    // The lookup gets the address of installed_, so the table has to be filled in before and stay
    // in place afterwards.
    lookup_ = std::make_unique<FontLookup>(*document_->GetRepository(), &installed_);
  }

  KeloTest::ScratchFolder scratch_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  SystemFonts installed_;
  std::unique_ptr<FontLookup> lookup_;
};

// Gives an empty string for a null font, a font that is not composite, or one whose descendant has
// no face, so a table row can expect "no font" as plain text.
std::string FaceFamily(const std::shared_ptr<FontResource>& font) {
  auto type0 = std::dynamic_pointer_cast<Type0FontResource>(font);
  if (!type0 || !type0->GetDescendant()->GetFace()) return "";
  return type0->GetDescendant()->GetFace()->GetFamilyName();
}

TEST_F(FontLookupTest, PicksTheAskedStyleOrNothing) {
  struct Case {
    const char* name;
    FontFamilyKey key;
    std::int32_t style;
    std::string family;  // of the converted face; empty for no font
  };
  // Regular and bold report the same family name, so these rows show that a font is found but not
  // which file it came from; the next test tells the two apart by pointer. Style 2 has no entry in
  // the family, and style 4 lies outside the range.
  const Case cases[] = {
      {"regular", {"DejaVu Sans", 1}, 0, "DejaVu Sans"},
      {"bold", {"DejaVu Sans", 1}, 1, "DejaVu Sans"},
      {"italic is missing", {"DejaVu Sans", 1}, 2, ""},
      {"style out of range", {"DejaVu Sans", 1}, 4, ""},
      {"unknown family", {"Nothing", 1}, 0, ""},
      {"a collection's face", {"WenQuanYi Zen Hei Sharp", 1}, 0, "WenQuanYi Zen Hei Sharp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FaceFamily(lookup_->GetSystemFont(c.key, c.style)), c.family);
  }
}

TEST_F(FontLookupTest, ConvertsEachFaceOnceAndFallsBack) {
  auto first = lookup_->GetSystemFont({"DejaVu Sans", 1}, 0);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->IsEmbeddingRequired());
  // Shared pointers compare by address, so equality here means the very same resource and not just
  // an equal one.
  EXPECT_EQ(lookup_->GetSystemFont({"DejaVu Sans", 1}, 0), first);
  EXPECT_EQ(lookup_->GetFont({"DejaVu Sans", 1}, 0), first);
  // Same name, other kind: another family, whose regular face is the bold file.
  auto other = lookup_->GetSystemFont({"DejaVu Sans", 0}, 0);
  ASSERT_TRUE(other);
  EXPECT_NE(other, first);
  // The kind 0 regular entry and the kind 1 bold entry name the same file and face index, so both
  // requests must end in one converted font.
  EXPECT_EQ(other, lookup_->GetSystemFont({"DejaVu Sans", 1}, 1));

  // Style 2 is missing from the family, so GetFont turns to the default font where GetSystemFont
  // gives nothing.
  auto fallback = lookup_->GetFont({"DejaVu Sans", 1}, 2);
  ASSERT_TRUE(fallback);
  EXPECT_TRUE(fallback->IsSubtype("Type1")) << "the standard Times-Roman without Times New Roman";
  EXPECT_EQ(lookup_->GetDefaultFont(), fallback);

  // "Aaa" is not in the table, so the search moves on to the second family; a list with no
  // installed family gives null.
  EXPECT_EQ(lookup_->FindSystemFontOfFamilies({"Aaa", "DejaVu Sans"}, 1, 2), first) << "regular for a missing italic";
  EXPECT_FALSE(lookup_->FindSystemFontOfFamilies({"Aaa"}, 1, 0));
}

}  // namespace
}  // namespace font_lookup_test
}  // namespace Core
