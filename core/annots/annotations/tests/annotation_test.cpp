// The annotation base over a small document: what it reads, what it writes, how it picks and
// draws its appearance, and its appearance dictionary.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/appearance_dictionary.h"
#include "core/annots/annotations/tests/annotation_documents.h"
#include "core/content/color/color.h"
#include "core/content/elements/draw_context.h"
#include "core/content/images/raster_image.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace annotation_test {
namespace {

std::string Stream(const std::string& dictionary, const std::string& data) {
  return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string Text(PDFObject& object) {
  CMemory_Output_Buffer out(64);
  object.Save(out);
  return out.GetString();
}

// Objects 10 on are the annotations of the page's direct /Annots, in order; 30 on their forms.
const std::vector<std::string> kAnnotations = {
    // 10: a black box drawn from a form whose box is [0 0 100 50], into [10 20 60 45].
    "<< /Type /Annot /Subtype /KeloBox /Rect [10 20 60 45] /F 4 /M (D:20200101000000Z) /AP << /N 30 0 R >> >>",
    // 11: no F, no M, a state with a normal and a down appearance only.
    "<< /Type /Annot /Subtype /KeloBox /Rect [0 0 10 10] /AS /On "
    "/AP << /N << /On 31 0 R /Off 32 0 R /Direct << >> >> /D << /Off 32 0 R >> >> /Border [0 0 1.5] >>",
    // 12: hidden, its box moved off the origin and its form turned.
    "<< /Type /Annot /Subtype /KeloBox /Rect [10 20 60 45] /F 2 /AP << /N 33 0 R >> /Border [0 0 2 [3 2]] >>",
    // 13: an AP whose N is a number, and a border too short to read.
    "<< /Type /Annot /Subtype /KeloBox /Rect 40 0 R /AP << /N 5 >> /Border [0 0] /F (x) >>",
    // 14: the black box again, on a layer that is off.
    "<< /Type /Annot /Subtype /KeloBox /Rect [10 20 60 45] /AP << /N 30 0 R >> /OC 50 0 R >>",
    // 15: a lone appearance with a state name beside it, as some signers write their widgets.
    "<< /Type /Annot /Subtype /KeloBox /Rect [10 20 60 45] /AS /N /AP << /N 30 0 R /D 31 0 R >> >>",
};

std::string FixturePdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [50 0 R] /D << /OFF [50 0 R] >> >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(50, "<< /Type /OCG /Name (Off) >>");
  std::string annots;
  for (std::size_t i = 0; i < kAnnotations.size(); ++i) annots += std::to_string(10 + i) + " 0 R ";
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [" + annots + "] >>");
  for (std::size_t i = 0; i < kAnnotations.size(); ++i) pdf.AddObject(static_cast<int>(10 + i), kAnnotations[i]);
  pdf.AddObject(30, Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 50]", "0 g 0 0 100 50 re f"));
  pdf.AddObject(31, Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "1 0 0 rg 0 0 10 10 re f"));
  pdf.AddObject(32, Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 1 rg 0 0 10 10 re f"));
  // Turned a quarter: the box [100 200 150 300] maps onto [-300 100 -200 150].
  pdf.AddObject(33, Stream("/Type /XObject /Subtype /Form /BBox [100 200 150 300] /Matrix [0 1 -1 0 0 0]",
                           "0 g 100 200 50 100 re f"));
  pdf.AddObject(40, "[1 2 3 4]");
  pdf.AddXrefSection("/Size 51 /Root 1 0 R");
  return pdf.Bytes();
}

class AnnotationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PDFCore::Initialize({}, "", L"");
    Annotation::SetClock([] { return PDFDate("D:20240102030405+01'00'"); });
    document_ = ::AnnotationTest::OpenBytes(folder_ / "annots.pdf", FixturePdf());
    ASSERT_TRUE(document_);
    manager_ = &::AnnotationTest::ManagerOf(*document_, 0);
    ASSERT_EQ(manager_->GetOthers().size(), kAnnotations.size());
  }
  void TearDown() override { Annotation::SetClock({}); }

  Annotation& At(std::size_t index) { return *manager_->GetOthers()[index]; }

  // The annotation drawn alone on white, one pixel per unit, the page's y axis downwards.
  KeloTest::PageImage Draw(Annotation& annotation, bool force) {
    auto bitmap =
        std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(100, 100), Graphics::PixelFormat::PARGB32, 72.0f, 72.0f);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    target->Clear(0xFFFFFFFFu);
    annotation.DrawIfVisible(DrawContext(target), force);
    target->EndPaint();
    return KeloTest::ToPageImage(bitmap);
  }
  static std::uint32_t At(const KeloTest::PageImage& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y * image.width + x)] & 0xFFFFFFu;
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  AnnotationsManager* manager_ = nullptr;
};

TEST_F(AnnotationTest, ReadsFlagsDatesAndBorders) {
  EXPECT_EQ(At(0).GetFlags(), 4);
  EXPECT_EQ(At(0).GetModificationDate()->ToString(), "D:20200101000000+00'00'");
  // Without F: visible and not printable; without M: now.
  EXPECT_EQ(At(1).GetFlags(), 0);
  EXPECT_EQ(At(1).GetModificationDate()->ToString(), "D:20240102030405+01'00'");
  EXPECT_EQ(At(3).GetFlags(), 0) << "an F that is no number reads as absent";
  EXPECT_EQ(Annotation(nullptr, Annotation::kOther).GetFlags(), Annotation::kPrint);

  struct BorderCase {
    std::size_t index;
    float width;
    std::vector<float> dashes;
  };
  for (const BorderCase& c : {BorderCase{1, 1.5f, {}}, BorderCase{2, 2.0f, {3, 2}}, BorderCase{3, 1.0f, {}}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(At(c.index).GetBorderWidth(), c.width);
    EXPECT_EQ(At(c.index).GetBorder()->dashes, c.dashes);
  }
  // An indirect Rect is resolved.
  EXPECT_EQ(At(3).GetRect(), Math::Rectangle(1, 4, 3, 2));
  EXPECT_FALSE(At(0).IsModified());
}

TEST_F(AnnotationTest, WritesTheCommonEntries) {
  Annotation& note = At(1);
  note.SetColor(0x0000FF);
  EXPECT_TRUE(note.IsModified());
  const auto dictionary = note.BuildDictionary();
  EXPECT_EQ(Text(*dictionary->Get("C")), "[1.0 0.0 0.0]");
  EXPECT_EQ(Text(*dictionary->Get("Border")), "[0 0 1.5]") << "the width stays a real";
  EXPECT_EQ(Text(*dictionary->Get("M")), "(D:20240102030405+01'00')");
  EXPECT_EQ(dictionary->Get("F"), nullptr);
  EXPECT_EQ(Text(*dictionary->Get("AS")), "/On");
  EXPECT_EQ(Text(*dictionary->Get("AP")), "<</D<</Off 32 0 R>>/N<</Off 32 0 R/On 31 0 R>>>>");
  EXPECT_EQ(Text(*At(2).BuildDictionary()->Get("Border")), "[0 0 2.0 [3.0 2.0]]");
}

TEST_F(AnnotationTest, AppearanceModesFallBackToNormal) {
  Annotation& note = At(1);
  const auto on = note.GetAppearanceDictionary().GetNormal("On");
  ASSERT_TRUE(on);
  EXPECT_EQ(note.GetAppearance(), on);
  note.SetAppearanceMode(Annotation::kRollover);
  EXPECT_EQ(note.GetAppearance(), on) << "no rollover appearance: the normal one";
  note.SetAppearanceMode(Annotation::kDown);
  EXPECT_EQ(note.GetAppearance(), on) << "no down appearance for On";
  note.SetAppearanceStateName("Off");
  EXPECT_EQ(note.GetAppearance(), on) << "the state name alone does not reselect";
  note.SetAppearanceMode(Annotation::kDown);
  EXPECT_EQ(note.GetAppearance(), note.GetAppearanceDictionary().GetDown("Off"));
  note.SetAppearanceMode(7);
  EXPECT_EQ(note.GetAppearanceMode(), 7);
  EXPECT_EQ(note.GetAppearance(), note.GetAppearanceDictionary().GetDown("Off"));
  EXPECT_FALSE(note.IsModified());
}

TEST_F(AnnotationTest, ALoneAppearanceIsDrawnWhateverStateIsNamed) {
  Annotation& widget = At(5);
  const AppearanceDictionary& single = widget.GetAppearanceDictionary();
  ASSERT_TRUE(single.GetNormal());
  EXPECT_EQ(widget.GetAppearance(), single.GetNormal()) << "the state name picks among states only";
  widget.SetAppearanceMode(Annotation::kDown);
  EXPECT_EQ(widget.GetAppearance(), single.GetDown());
  widget.SetAppearanceMode(Annotation::kRollover);
  EXPECT_EQ(widget.GetAppearance(), single.GetNormal()) << "no rollover appearance: the normal one";
  // Where there are states, a state that is not among them has no appearance.
  Annotation& note = At(1);
  note.SetAppearanceStateName("Missing");
  note.SetAppearanceMode(Annotation::kNormal);
  EXPECT_FALSE(note.GetAppearance());
}

TEST_F(AnnotationTest, AppearanceDictionaryKeepsStatesAndSkipsWhatIsNoForm) {
  const AppearanceDictionary& states = At(1).GetAppearanceDictionary();
  EXPECT_EQ(states.GetStates(), (std::set<std::string>{"Off", "On"})) << "the direct dictionary is skipped";
  EXPECT_FALSE(states.GetNormal());
  EXPECT_FALSE(states.GetRollover("On"));
  const AppearanceDictionary& single = At(0).GetAppearanceDictionary();
  EXPECT_TRUE(single.GetNormal());
  EXPECT_FALSE(single.GetNormal("On"));
  EXPECT_TRUE(At(3).GetAppearanceDictionary().IsEmpty());

  Repository* repository = document_->GetRepository().get();
  AppearanceDictionary built;
  EXPECT_EQ(Text(*built.Save(repository)), "<<>>");
  built.SetNormal("On", states.GetNormal("On"));
  EXPECT_EQ(Text(*built.Save(repository)), "<</N<</On 31 0 R>>>>") << "one named state stays a dictionary";
  built.Clear();
  built.SetRollover(single.GetNormal());
  built.SetDown("Off", single.GetNormal());
  EXPECT_EQ(Text(*built.Save(repository)), "<</D 30 0 R/R 30 0 R>>") << "a single unnamed form stays a stream";
  built.Clear();
  EXPECT_TRUE(built.IsEmpty());
  EXPECT_TRUE(built.GetRolloverMap().empty());
  EXPECT_FALSE(built.GetDown("Off"));
  built.SetRollover(single.GetNormal());
  EXPECT_EQ(Text(*built.Save(repository)), "<</R 30 0 R>>");
  EXPECT_FALSE(built.Load(PDFObjectInt(3), repository));
}

TEST_F(AnnotationTest, DrawsTheAppearanceBoxOntoTheRectangle) {
  // [0 0 100 50] into [10 20 60 45]: scaled by half, its corner at (10, 20).
  const KeloTest::PageImage box = Draw(At(0), false);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{11, 21}, {59, 44}, {35, 30}})
    EXPECT_EQ(At(box, x, y), 0x000000u) << x << "," << y;
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{8, 30}, {62, 30}, {35, 18}, {35, 47}})
    EXPECT_EQ(At(box, x, y), 0xFFFFFFu) << x << "," << y;

  // Hidden: nothing unless forced, then at half opacity; the element keeps its own opacity.
  Annotation& hidden = At(2);
  EXPECT_EQ(At(Draw(hidden, false), 35, 30), 0xFFFFFFu);
  const KeloTest::PageImage forced = Draw(hidden, true);
  const std::uint32_t grey = At(forced, 35, 30) & 0xFF;
  EXPECT_NEAR(static_cast<int>(grey), 127, 3);
  EXPECT_EQ(At(forced, 62, 30), 0xFFFFFFu);
  EXPECT_EQ(hidden.GetAppearance()->GetParams().fillAlpha, 1.0f);
  EXPECT_FALSE(hidden.IsModified());

  // On a layer that is off: not drawn, forced or not.
  EXPECT_EQ(At(Draw(At(4), false), 35, 30), 0xFFFFFFu);
  EXPECT_EQ(At(Draw(At(4), true), 35, 30), 0xFFFFFFu);
}

TEST_F(AnnotationTest, SettersMarkModifiedAndDateTheChange) {
  Annotation& box = At(0);
  box.SetVisible(false);
  EXPECT_FALSE(box.IsModified());
  EXPECT_EQ(box.GetFlags(), 4 | Annotation::kHidden);
  box.SetFlags(box.GetFlags());
  EXPECT_FALSE(box.IsModified()) << "the same flags change nothing";
  box.SetRect(Math::Rectangle(0, 10, 20, 0));
  EXPECT_TRUE(box.IsModified());
  EXPECT_EQ(box.GetModificationDate()->ToString(), "D:20240102030405+01'00'");
  EXPECT_EQ(box.GetMatrix(), Math::Matrix(20, 0, 0, 10, 0, 0));
  EXPECT_EQ(Text(*Annotation::MakeDefaultShapeColor()->ToArray()), "[0.301 0.509 0.721]");
}

TEST_F(AnnotationTest, DisplayNamesNeverThrow) {
  struct Case {
    std::int32_t kind;
    const wchar_t* name;
  };
  for (const Case& c :
       {Case{Annotation::kText, L"Text"}, Case{Annotation::kPolyline, L"Rectangle"}, Case{Annotation::kCircle, L"Oval"},
        Case{9, L"Annotation"}, Case{Annotation::kTrapNet, L"Annotation"}, Case{Annotation::kOther, L"Annotation"}})
    EXPECT_EQ(Annotation(nullptr, c.kind).GetDisplayName(), c.name) << c.kind;
}

}  // namespace
}  // namespace annotation_test
}  // namespace Core
