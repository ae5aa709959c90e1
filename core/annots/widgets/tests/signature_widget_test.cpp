// Signature widgets: an unsigned field's widget keeps its stored appearance and loses its
// border; a verified signer (given by a fake signer source) brings the two-line caption at the
// bottom; a new widget takes the template's first page as its icon, fitted above the caption,
// and goes without one when the template is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/annots/widgets/signature_widget_annotation.h"
#include "core/annots/widgets/tests/widget_probe.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/signatures/signature_certificate.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace signature_widget_test {
namespace {

class FakeSigner : public ISignatureSignerSource {
 public:
  FakeSigner() = default;  // no verified signer
  explicit FakeSigner(std::optional<Signer> signer) : signer_(std::move(signer)) {}
  std::optional<Signer> GetSigner(const IWidgetFieldState&) const override { return signer_; }

 private:
  std::optional<Signer> signer_;
};

const std::string kStored =
    "<< /Type /XObject /Subtype /Form /BBox [0 0 150 50] /Length 14 >>\nstream\n0 0 10 10 re f\nendstream";

struct Opened {
  KeloTest::ScratchFolder folder;
  std::unique_ptr<KeloTest::OpenDocument> document;
  std::shared_ptr<SignatureFormField> field;
  std::shared_ptr<SignatureWidgetAnnotation> widget;
};

// An unsigned signature field "s" merged with its widget, 300 × 50, with a border and a stored
// appearance; `state` is written as the widget's AS when not empty.
std::unique_ptr<Opened> Open(const std::string& state = {}) {
  auto opened = std::make_unique<Opened>();
  const std::string file = FormTest::FormFile(
      "/Fields [5 0 R] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 6 0 R >> >>", "5 0 R",
      {{5,
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [10 10 310 60] /FT /Sig /T (s) /MK << /BC [0] >> "
        "/BS << /W 2 >> /AP << /N 7 0 R >> " +
            (state.empty() ? std::string() : "/AS /" + state + " ") + ">>"},
       {6, WidgetTest::kHelvetica},
       {7, kStored}});
  opened->document = WidgetTest::OpenBytes(opened->folder / "in.pdf", file);
  if (!opened->document) return nullptr;
  FormTest::LoadAllAnnotations(*opened->document);
  opened->field = std::dynamic_pointer_cast<SignatureFormField>(FormTest::FormOf(*opened->document).FindField(L"s"));
  if (!opened->field || opened->field->GetWidgets().empty()) return nullptr;
  opened->widget = std::dynamic_pointer_cast<SignatureWidgetAnnotation>(opened->field->GetFirstWidget());
  return opened->widget ? std::move(opened) : nullptr;
}

TEST(SignatureWidgetTest, AnUnsignedWidgetKeepsItsAppearanceWithoutABorder) {
  auto opened = Open();
  ASSERT_TRUE(opened);
  SignatureWidgetAnnotation& widget = *opened->widget;
  EXPECT_TRUE(opened->field->IsUnsigned());
  EXPECT_EQ(widget.GetEffectiveBorderWidth(), 0.0f);
  EXPECT_FALSE(widget.IsModified());
  const auto stored = widget.GetAppearance();
  ASSERT_TRUE(stored);
  EXPECT_EQ(widget.GetCaptionText(), L"");
  // Without a verified signer nothing is rebuilt.
  widget.SetSignerSource(std::make_shared<FakeSigner>());
  widget.UpdateAppearance();
  EXPECT_EQ(widget.GetAppearance(), stored);
  EXPECT_FALSE(widget.IsModified());
}

TEST(SignatureWidgetTest, AStoredAppearanceBesideAStateNameIsKeptAtLoad) {
  // A signer writes AS /N beside a lone appearance: that appearance is the widget's, read as stored.
  auto opened = Open("N");
  ASSERT_TRUE(opened);
  SignatureWidgetAnnotation& widget = *opened->widget;
  ASSERT_TRUE(widget.GetAppearanceDictionary().GetNormal());
  EXPECT_EQ(widget.GetAppearance(), widget.GetAppearanceDictionary().GetNormal());
  EXPECT_TRUE(WidgetTest::PhrasesOf(widget.GetAppearance()).empty()) << "nothing was drawn over it";
  EXPECT_FALSE(widget.IsModified());
}

TEST(SignatureWidgetTest, AVerifiedSignerShowsAsTwoCentredLinesAtTheBottom) {
  auto opened = Open();
  ASSERT_TRUE(opened);
  SignatureWidgetAnnotation& widget = *opened->widget;
  widget.SetSignerSource(
      std::make_shared<FakeSigner>(ISignatureSignerSource::Signer{L"Ann Example", PDFDate("D:20120517090503+02'00'")}));
  EXPECT_EQ(widget.GetCaptionText(), L"Signed by: Ann Example\rDate: 2012.05.17 09:05:03 +02");
  widget.UpdateAppearance();
  EXPECT_TRUE(widget.IsModified());
  const auto phrases = WidgetTest::PhrasesOf(widget.GetAppearance());
  ASSERT_EQ(phrases.size(), 2u);
  EXPECT_EQ(phrases[0]->GetText(), L"Signed by: Ann Example");
  EXPECT_EQ(phrases[1]->GetText(), L"Date: 2012.05.17 09:05:03 +02");
  // Size 14 (automatic); the area is the box less 1 (the border is gone): the last line's
  // descent rests on y = 1, and each line is centred across the 298 units.
  EXPECT_NEAR(phrases[1]->GetTextState().font.GetSize(), 14.0f, 1e-4f);
  const Math::Rectangle last = phrases[1]->GetBoundingRect();
  const Math::Rectangle first = phrases[0]->GetBoundingRect();
  EXPECT_NEAR((last.left + last.right) / 2, 150.0f, 0.5f);
  EXPECT_NEAR((first.left + first.right) / 2, 150.0f, 0.5f);  // its line break takes no room
  EXPECT_GT(first.bottom, last.bottom);
}

TEST(SignatureWidgetTest, TimesShowTheirOffsetInHours) {
  EXPECT_EQ(SignatureWidgetAnnotation::FormatTime(PDFDate("D:20120517090503+02'00'")), L"2012.05.17 09:05:03 +02");
  EXPECT_EQ(SignatureWidgetAnnotation::FormatTime(PDFDate("D:19991231235959-05'00'")), L"1999.12.31 23:59:59 -05");
}

TEST(SignatureWidgetTest, ANewWidgetTakesTheTemplateAsItsIcon) {
  auto opened = Open();
  ASSERT_TRUE(opened);
  KeloTest::ScratchFolder program;
  std::filesystem::create_directories(program / "Templates");
  std::filesystem::copy_file(KeloTest::SourcePath("main/document/resources/Templates/Signature.template"),
                             program / SignatureWidgetAnnotation::kTemplatePath);
  Repository* repository = opened->document->GetRepository().get();
  const Math::Rectangle rect(10, 160, 160, 110);
  auto missing = std::make_shared<SignatureWidgetAnnotation>(repository, rect, program / "nowhere");
  EXPECT_FALSE(missing->GetIcon(WidgetAnnotation::kNormalIcon));

  auto created = std::make_shared<SignatureWidgetAnnotation>(repository, rect, program.Path());
  const auto icon = created->GetIcon(WidgetAnnotation::kNormalIcon);
  ASSERT_TRUE(icon);
  opened->field->AddWidget(created);
  created->UpdateAppearance();
  // The template (200 × 80) in the 148 × 48 area: fitted to the height and centred across.
  const auto form = WidgetTest::FormOf(created->GetAppearance());
  ASSERT_TRUE(form);
  const RasterImage* drawn = nullptr;
  for (std::size_t i = 0; i < form->GetContent()->GetCount(); ++i)
    if (auto* image = dynamic_cast<RasterImage*>(form->GetContent()->GetChild(i))) drawn = image;
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->GetXObject(), icon);
  const Math::MatrixElements m = drawn->GetParams().matrix.GetElements();
  EXPECT_NEAR(m.a, 0.6f, 1e-4f);
  EXPECT_NEAR(m.e, 15.0f, 1e-3f);
  EXPECT_NEAR(m.f, 1.0f, 1e-3f);
}

// A widget the signing tool makes and adds to a field signed with an identity (the default one
// or one picked before or after) shows that identity's name and the field's signing time, as the
// field's own widgets do, instead of the picture alone.
TEST(SignatureWidgetTest, AToolsWidgetShowsTheSigningIdentitysNameAndTime) {
  for (const bool pickedFirst : {true, false}) {
    SCOPED_TRACE(pickedFirst ? "identity first" : "widget first");
    auto opened = Open();
    ASSERT_TRUE(opened);
    auto identity = std::make_shared<SignatureCertificate>();
    identity->SetName(L"Zoë Example");
    Repository* repository = opened->document->GetRepository().get();
    auto created = std::make_shared<SignatureWidgetAnnotation>(repository, Math::Rectangle(10, 160, 310, 110),
                                                               opened->folder / "nowhere");
    if (pickedFirst) opened->field->SetCertificate(identity);
    opened->field->AddWidget(created);
    if (!pickedFirst) opened->field->SetCertificate(identity);
    created->UpdateAppearance();
    ASSERT_TRUE(opened->field->GetSigningTime());
    const std::wstring date = L"Date: " + SignatureWidgetAnnotation::FormatTime(*opened->field->GetSigningTime());
    EXPECT_EQ(created->GetCaptionText(), L"Signed by: Zoë Example\r" + date);
    const auto phrases = WidgetTest::PhrasesOf(created->GetAppearance());
    ASSERT_EQ(phrases.size(), 2u);
    EXPECT_EQ(phrases[0]->GetText(), L"Signed by: Zoë Example");
    EXPECT_EQ(phrases[1]->GetText(), date);
  }
}

// A stored look placed as a new widget stays whole at its fitted size: with a signer the caption
// goes into the room the box leaves below or beside it, and where the box is the look's size the
// look shows alone.
TEST(SignatureWidgetTest, AStoredLookKeepsItsSizeAndTheCaptionTakesTheRoomLeft) {
  struct Case {
    const char* what;
    float width, height;  // of the widget: the area is 1 less on every side
    bool caption;
    bool below;  // else beside
  };
  const Case cases[] = {{"the look's size", 152, 52, false, false},
                        {"taller than the look", 152, 102, true, true},
                        {"wider than the look", 352, 52, true, false},
                        {"a strip too thin for the caption", 152, 58, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto opened = Open();
    ASSERT_TRUE(opened);
    const auto look = WidgetTest::FormOf(opened->widget->GetAppearance());  // 150 × 50
    ASSERT_TRUE(look);
    Repository* repository = opened->document->GetRepository().get();
    auto created = std::make_shared<SignatureWidgetAnnotation>(
        repository, Math::Rectangle(10, 100 + c.height, 10 + c.width, 100), opened->folder / "nowhere");
    opened->field->AddWidget(created);
    created->SetStoredLook(look);
    created->SetSignerSource(std::make_shared<FakeSigner>(
        ISignatureSignerSource::Signer{L"Ann Example", PDFDate("D:20120517090503+02'00'")}));
    created->UpdateAppearance();
    const auto form = WidgetTest::FormOf(created->GetAppearance());
    ASSERT_TRUE(form);
    const RasterImage* drawn = nullptr;
    for (std::size_t i = 0; i < form->GetContent()->GetCount(); ++i)
      if (auto* image = dynamic_cast<RasterImage*>(form->GetContent()->GetChild(i))) drawn = image;
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->GetXObject(), look);
    const Math::MatrixElements m = drawn->GetParams().matrix.GetElements();
    EXPECT_NEAR(m.a, 1.0f, 1e-4f) << "the look keeps its fitted size";
    const Math::Rectangle placed(m.e, m.f + 50, m.e + 150, m.f);
    const auto phrases = WidgetTest::PhrasesOf(created->GetAppearance());
    ASSERT_EQ(phrases.size(), c.caption ? 2u : 0u);
    if (!c.caption) continue;
    EXPECT_EQ(phrases[0]->GetText(), L"Signed by: Ann Example");
    for (CPhrase* phrase : phrases) {
      const Math::Rectangle r = phrase->GetBoundingRect();
      if (c.below)
        EXPECT_LE(r.top, placed.bottom + 0.01f) << "below the look";
      else
        EXPECT_GE(r.left, placed.right - 0.01f) << "beside the look";
      EXPECT_GE(r.left, 0.99f);
      EXPECT_LE(r.right, c.width - 0.99f);
      EXPECT_GE(std::min(r.top, r.bottom), 0.99f);
    }
  }
}

}  // namespace
}  // namespace signature_widget_test
}  // namespace Core
