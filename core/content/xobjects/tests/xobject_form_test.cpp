// Form XObjects: what loading reads and saving writes, the screen cache (one rendering per
// zoom, scrolling reuses it, blend modes and large forms drawn directly, cancelled renderings
// dropped, the total kept under budget, one rendering for threads that draw together), forms that
// reach themselves, and the bounds of what a form paints.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/mp_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/drawing_bitmap_cache.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/phrase.h"
#include "core/content/xobjects/form_bound_calculator.h"
#include "core/content/xobjects/kept_form_content.h"
#include "core/content/xobjects/phrase_walker.h"
#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/content/xobjects/xobject_post_script.h"
#include "core/document/document/repository.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace xobject_form_test {
namespace {

// Counts how often the form's content is drawn; optionally sets the drawing's cancel flag.
class CountingElement : public MPElement {
 public:
  // Both arguments outlive this element in these tests: the counter is kept by reference, and the
  // flag by pointer so that null can mean "do not cancel". The counter is atomic because one test
  // draws the same form from four threads.
  CountingElement(std::atomic<int>& draws, bool* cancel) : MPElement("Count"), draws_(draws), cancel_(cancel) {}
  void Draw(const DrawContext&, const bool&) override {
    ++draws_;
    // The flag is raised from inside the drawing, so the form sees the cancellation once its
    // content has begun to draw, not before it starts.
    if (cancel_) *cancel_ = true;
  }

 private:
  std::atomic<int>& draws_;
  bool* cancel_;
};

// A form whose content counts its own drawings, so a test can tell a reused rendering from a new
// one by whether draws went up. The content refers back to this object's counter, so the object
// has to stay where it was built.
struct CountedForm {
  explicit CountedForm(DrawingBitmapCache& cache, float width = 100, float height = 50, bool* cancel = nullptr)
      : form(std::make_shared<XObjectForm>(&cache)) {
    // The rectangle takes left, top, right, bottom, so this box runs from (0, 0) to (width,
    // height).
    form->SetFormBBox(Math::Rectangle(0, height, width, 0));
    auto content = std::make_shared<PageElementSequence>();
    content->Append(std::make_unique<CountingElement>(draws, cancel));
    form->SetContent(content);
  }
  // Declared before the form so that it is destroyed after it: the form's content holds a
  // reference to this counter.
  std::atomic<int> draws{0};
  std::shared_ptr<XObjectForm> form;
};

// Painting has begun on the target returned. A test that reads the pixels has to call EndPaint
// first, as the alpha test does; those that only count drawings leave it open.
std::shared_ptr<Graphics::BitmapRenderTarget> Target() {
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(64, 64), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  return target;
}

// Draws the form scaled with y turned upward: the form's y = 0 lands on device row 64 + dy, the
// bottom edge of the 64 pixel target when dy is 0. The cancel flag goes by reference all the way
// down, so content that sets it during the drawing is seen by the form. The default binds to a
// temporary that lives until the call is over.
void DrawAt(XObjectForm& form, const std::shared_ptr<Graphics::BitmapRenderTarget>& target, float scale, float dx = 0,
            float dy = 0, bool screen = true, const bool& cancel = false) {
  target->SetTransform(Graphics::Matrix(scale, 0, 0, -scale, dx, 64 + dy));
  DrawContext context(target);
  context.SetScreen(screen);
  form.Draw(context, GraphicsStateParams(), cancel);
}

// The form's address is the key of its rendering. The plain pointer returned does not keep the
// bitmap alive, so use it before anything that may replace or drop the entry. Null means that no
// rendering is kept.
const Graphics::Bitmap* Cached(DrawingBitmapCache& cache, const XObjectForm& form) {
  const auto entry = cache.Find(&form);
  return entry ? entry->bitmap.get() : nullptr;
}

TEST(XObjectFormCacheTest, RendersOncePerZoomAndReusesTheRenderingWhenScrolled) {
  // 64 << 20 is 67,108,864 bytes, far above the largest rendering made here (202 pixels wide at 4
  // bytes a pixel), so a rendering that goes missing was not dropped for the budget.
  DrawingBitmapCache cache(64 << 20);
  CountedForm counted(cache);
  auto target = Target();
  DrawAt(*counted.form, target, 1);
  DrawAt(*counted.form, target, 1);
  EXPECT_EQ(counted.draws, 1);
  const Graphics::Bitmap* atHundred = Cached(cache, *counted.form);
  ASSERT_NE(atHundred, nullptr);
  EXPECT_EQ(atHundred->GetSize().width, 102);  // 100 points and a pixel of border each side
  // A new zoom makes a new rendering. It takes the place of the first under the same key, as the
  // width found below shows: 100 * 2 + 2 = 202 instead of 102.
  DrawAt(*counted.form, target, 2);
  EXPECT_EQ(counted.draws, 2);
  // The offsets cover a fractional move in both directions and then one that puts the form wholly
  // to the right of the 64 pixel target. Neither changes the scale, so the count stays at 2.
  DrawAt(*counted.form, target, 2, -30.5f, 12.25f);
  DrawAt(*counted.form, target, 2, 400, -7);
  EXPECT_EQ(counted.draws, 2) << "scrolling keeps the rendering";
  EXPECT_EQ(Cached(cache, *counted.form)->GetSize().width, 202);
  // Drawing for output never uses the cache.
  DrawAt(*counted.form, target, 2, 0, 0, false);
  // The rendering for scale 2 was still there, and the content was drawn all the same.
  EXPECT_EQ(counted.draws, 3);
  // A change to the form drops its rendering at once, without waiting for the next drawing to find
  // it stale.
  counted.form->MarkChanged();
  EXPECT_EQ(Cached(cache, *counted.form), nullptr);
}

TEST(XObjectFormCacheTest, BlendModesAreNeverCachedButUseARenderingOfTheSameZoom) {
  DrawingBitmapCache cache(64 << 20);
  CountedForm counted(cache);
  auto target = Target();
  // With Multiply set and nothing cached, both drawings go straight to the target: two counts and
  // no entry.
  target->SetBlendMode(Graphics::BlendMode::Multiply);
  DrawAt(*counted.form, target, 1);
  DrawAt(*counted.form, target, 1);
  EXPECT_EQ(counted.draws, 2);
  EXPECT_EQ(Cached(cache, *counted.form), nullptr);
  // Normal blending makes the rendering that the next Multiply drawing at the same scale can use;
  // this is the third count.
  target->SetBlendMode(Graphics::BlendMode::Normal);
  DrawAt(*counted.form, target, 1);
  EXPECT_EQ(counted.draws, 3);
  target->SetBlendMode(Graphics::BlendMode::Multiply);
  DrawAt(*counted.form, target, 1);
  EXPECT_EQ(counted.draws, 3) << "a rendering made for this zoom is drawn as usual";
  // No rendering exists for scale 3, so this is drawn directly as the fourth count. Had it been
  // cached, the width below would be 100 * 3 + 2 = 302.
  DrawAt(*counted.form, target, 3);
  EXPECT_EQ(counted.draws, 4);
  EXPECT_EQ(Cached(cache, *counted.form)->GetSize().width, 102) << "the earlier rendering stays";
}

// The alpha of a use is applied when the rendering is put down and is not part of the rendering
// itself. Otherwise the second and third calls would either show the first call's alpha or need a
// rendering of their own.
TEST(XObjectFormCacheTest, EachUseKeepsItsOwnAlpha) {
  DrawingBitmapCache cache(64 << 20);
  CountedForm counted(cache, 64, 64);
  // The square is filled with the default colour, black, and covers the whole box, so the grey
  // read back depends on the alpha alone.
  auto square = std::make_unique<VectorImage>(GraphicsStateParams());
  square->AppendRectangle(0, 0, 64, 64);
  square->SetPaintKind(EPK_Fill);
  counted.form->GetContent()->Append(std::move(square));
  // The grey level drawn on white with the fill alpha given.
  auto grey = [&](float alpha) {
    auto target = Target();
    target->Clear(0xFFFFFFFFu);
    target->SetTransform(Graphics::Matrix(1, 0, 0, -1, 0, 64));
    GraphicsStateParams params;
    params.fillAlpha = alpha;
    const bool cancel = false;
    // The context is not told whether it draws for the screen. The single count expected at the
    // end shows that a context left as it is built takes the cached path.
    counted.form->Draw(DrawContext(target), params, cancel);
    target->EndPaint();
    // Index 32 * 64 + 32 is the pixel in row 32, column 32, the middle of the target and far from
    // any edge. One colour channel is enough because black over white gives equal channels.
    return static_cast<int>(KeloTest::ToPageImage(target->GetBitmap()).pixels[32 * 64 + 32] & 0xFF);
  };
  // Black at alpha a over white leaves 255 * (1 - a): 127.5 for 0.5, 0 for 1 and 191.25 for 0.25.
  // The tolerance of 3 takes up the rounding.
  EXPECT_NEAR(grey(0.5f), 128, 3);
  EXPECT_NEAR(grey(1.0f), 0, 3);
  EXPECT_NEAR(grey(0.25f), 191, 3);
  EXPECT_EQ(counted.draws, 1) << "one rendering serves every alpha";
}

// Tries both sides of the limit: 1022.9 + 2 is cut to 1024 and kept, while 1023 + 2 gives 1025 and
// is drawn directly.
TEST(XObjectFormCacheTest, FormsOfAThousandPixelsAndMoreAreDrawnDirectly) {
  struct Case {
    float width;
    bool cached;
  };
  // int(width + 2) pixels; 1024 is the largest side kept.
  for (const Case c : {Case{1022.9f, true}, Case{1023.0f, false}, Case{2000.0f, false}}) {
    SCOPED_TRACE(c.width);
    DrawingBitmapCache cache(64 << 20);
    CountedForm counted(cache, c.width, 10);
    auto target = Target();
    DrawAt(*counted.form, target, 1);
    DrawAt(*counted.form, target, 1);
    // The form is drawn twice: a kept rendering serves the second drawing, so the content is drawn
    // once, and without one it is drawn both times.
    EXPECT_EQ(counted.draws, c.cached ? 1 : 2);
    EXPECT_EQ(Cached(cache, *counted.form) != nullptr, c.cached);
  }
}

// Records the device rows each drawing of the content may write (all rows: INT_MIN, INT_MAX).
class WrittenRowsElement : public MPElement {
 public:
  explicit WrittenRowsElement(std::vector<std::pair<int, int>>& passes) : MPElement("Rows"), passes_(passes) {}
  void Draw(const DrawContext& context, const bool&) override {
    int top = INT_MIN, bottom = INT_MAX;
    // False is taken to mean that no row is excluded. Both values are then set again, so whatever
    // the call may have left in them is not recorded as a strip.
    if (!context.GetTarget()->GetWrittenRows(top, bottom)) {
      top = INT_MIN;
      bottom = INT_MAX;
    }
    passes_.emplace_back(top, bottom);
  }

 private:
  std::vector<std::pair<int, int>>& passes_;
};

// The strips are told apart by the rows the target reports as writable while the content is drawn.
// Their number and height are left open; what is fixed is that they join without gap or overlap,
// and which sizes are split at all.
TEST(XObjectFormCacheTest, ALargeRenderingIsDrawnInStripsThatCoverEveryRowOnce) {
  // A small rendering is one pass over all rows; a large one several passes whose rows follow
  // each other from the first row to the last, none left out and none drawn twice. Content of
  // many elements, drawn again by each pass, is drawn in fewer and larger strips.
  struct Case {
    float width, height;
    int elements;
    bool strips;
  };
  // The cases change one thing at a time: 500 x 300 is split with one element and not with 200,
  // the largest size is split even with 200, and a form of nearly full width but one point of
  // height is drawn in one pass.
  for (const Case c : {Case{100, 50, 1, false}, Case{1000, 300, 1, true}, Case{1022.9f, 1021.5f, 1, true},
                       Case{1022.9f, 1.0f, 1, false}, Case{500, 300, 1, true}, Case{500, 300, 200, false},
                       Case{1022.9f, 1021.5f, 200, true}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.elements << " elements");
    DrawingBitmapCache cache(64 << 20);
    auto form = std::make_shared<XObjectForm>(&cache);
    form->SetFormBBox(Math::Rectangle(0, c.height, c.width, 0));
    // The first element alone writes to passes, so that list gets one entry for each pass. The
    // rest write to others, which is not looked at; in one shared list the same rows would appear
    // once per element.
    std::vector<std::pair<int, int>> passes, others;
    auto content = std::make_shared<PageElementSequence>();
    content->Append(std::make_unique<WrittenRowsElement>(passes));
    for (int i = 1; i < c.elements; ++i) content->Append(std::make_unique<WrittenRowsElement>(others));
    form->SetContent(content);
    // The target is 64 x 64 whatever the size of the form. The rows recorded belong to the
    // rendering's own bitmap, which is why the last of them is compared with that bitmap's height.
    DrawAt(*form, Target(), 1);
    const Graphics::Bitmap* rendering = Cached(cache, *form);
    ASSERT_NE(rendering, nullptr);
    ASSERT_FALSE(passes.empty());
    if (!c.strips) {
      // One pass with no row limit, and not one strip that happens to span the full height.
      EXPECT_EQ(passes, (std::vector<std::pair<int, int>>{{INT_MIN, INT_MAX}}));
      continue;
    }
    EXPECT_GT(passes.size(), 1u);
    // Each pair is half open, its second row being the first row not written. For 302 rows, (0,
    // 151) and (151, 302) would pass, while (0, 150) and (151, 302) would leave row 150 out and
    // fail at the second strip.
    EXPECT_EQ(passes.front().first, 0);
    EXPECT_EQ(passes.back().second, rendering->GetSize().height);
    for (std::size_t i = 0; i < passes.size(); ++i) {
      EXPECT_LT(passes[i].first, passes[i].second) << i;
      if (i > 0) {
        EXPECT_EQ(passes[i].first, passes[i - 1].second) << i;
      }
    }
  }
}

TEST(XObjectFormCacheTest, EmptyFormsAndCancelledRenderingsLeaveNothingCached) {
  DrawingBitmapCache cache(64 << 20);
  auto target = Target();
  // Content without elements gives nothing to render, so no entry is made and no bytes are counted
  // for it.
  XObjectForm empty(&cache);
  empty.SetFormBBox(Math::Rectangle(0, 10, 10, 0));
  empty.SetContent(std::make_shared<PageElementSequence>());
  DrawAt(empty, target, 1);
  EXPECT_EQ(Cached(cache, empty), nullptr);

  // The same variable is given to the content and to the drawing. The content sets it while it is
  // rendered, and the form then has to discard a bitmap that may be incomplete; if it were cached,
  // later drawings would show it.
  bool cancel = false;
  CountedForm cancelled(cache, 100, 50, &cancel);
  DrawAt(*cancelled.form, target, 1, 0, 0, true, cancel);
  // One count shows that the rendering was really begun, so the missing entry comes from the
  // cancellation and not from a drawing that was skipped.
  EXPECT_EQ(cancelled.draws, 1);
  EXPECT_EQ(Cached(cache, *cancelled.form), nullptr);
  EXPECT_EQ(cache.GetCount(), 0u);
}

TEST(XObjectFormCacheTest, TheCacheKeepsItsBudgetDroppingTheLeastRecentlyUsed) {
  // Three renderings of 100 x 100 pixels fit.
  DrawingBitmapCache cache(3 * 100 * 100 * 4);
  // The counted forms are held by pointer because they can be neither copied nor moved: each holds
  // an atomic that its own content refers to. The cache is declared first and so outlives the
  // forms, which take their entries out of it when they go.
  std::vector<std::unique_ptr<CountedForm>> forms;
  // A box of 98 points at scale 1 renders to 98 + 2 = 100 pixels a side, 40,000 bytes. The budget
  // of 120,000 bytes is full after three.
  for (int i = 0; i < 5; ++i) forms.push_back(std::make_unique<CountedForm>(cache, 98, 98));
  auto target = Target();
  for (int i = 0; i < 3; ++i) DrawAt(*forms[i]->form, target, 1);
  EXPECT_EQ(cache.GetCount(), 3u);
  DrawAt(*forms[0]->form, target, 1);  // used again: now the most recent
  // The order of use is now 1, 2, 0, oldest first. The fourth rendering needs 40,000 bytes, so
  // form 1 is dropped and 0, 2 and 3 remain. Without the second use of form 0, that one would have
  // gone.
  DrawAt(*forms[3]->form, target, 1);
  EXPECT_EQ(cache.GetCount(), 3u);
  EXPECT_LE(cache.GetBytes(), cache.GetBudget());
  EXPECT_NE(Cached(cache, *forms[0]->form), nullptr);
  EXPECT_EQ(Cached(cache, *forms[1]->form), nullptr);
  DrawAt(*forms[1]->form, target, 1);
  EXPECT_EQ(forms[1]->draws, 2) << "an evicted form renders again";
  // Form 4 was never drawn and has no rendering, so destroying it must leave the other entries
  // alone.
  forms[4].reset();
  EXPECT_EQ(cache.GetCount(), 3u);
  forms.clear();
  EXPECT_EQ(cache.GetCount(), 0u) << "a form takes its rendering with it";
}

// The threads make 100 drawings between them, with 25 different offsets but one scale. Threads
// that arrive while the first is still rendering have to use its result, or the count would go
// above 1.
TEST(XObjectFormCacheTest, ThreadsDrawingOneFormRenderItOnce) {
  DrawingBitmapCache cache(64 << 20);
  CountedForm counted(cache);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      // Targets are not shared between the threads; what they have in common is the form, its
      // cache and the counter.
      auto target = Target();
      for (int i = 0; i < 25; ++i) DrawAt(*counted.form, target, 1.5f, static_cast<float>(i), 0);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counted.draws, 1);
}

TEST(XObjectFormTest, AFormThatDrawsItselfDrawsOnce) {
  DrawingBitmapCache cache(64 << 20);
  CountedForm counted(cache);
  GraphicsStateParams params;
  // The form becomes part of its own content, so drawing it reaches it again from inside. The
  // inner use has to draw nothing, or the drawing would not end.
  counted.form->GetContent()->Append(std::make_unique<RasterImage>("Me", counted.form, params));
  auto target = Target();
  // Drawn for output, so the single count comes from the stop at the inner use and not from a
  // cached rendering.
  DrawAt(*counted.form, target, 1, 0, 0, false);
  EXPECT_EQ(counted.draws, 1);
  // The form owns its content and the content owns the form, so neither would be freed. It would
  // also go on pointing at a cache and a counter that end with this test.
  counted.form->SetContent(nullptr);  // breaks the cycle of ownership
}

TEST(XObjectFormTest, BoxAndTetragonAreTheBBoxThroughTheMatrix) {
  XObjectForm form;
  form.SetFormBBox(Math::Rectangle(0, 50, 100, 0));
  // Doubles and then moves by 10, so the far corner (100, 50) becomes (210, 110).
  form.SetMatrix(Math::Matrix(2, 0, 0, 2, 10, 10));
  const Math::Rectangle box = form.GetBBox();
  EXPECT_FLOAT_EQ(box.left, 10);
  EXPECT_FLOAT_EQ(box.bottom, 10);
  EXPECT_FLOAT_EQ(box.right, 210);
  EXPECT_FLOAT_EQ(box.top, 110);
  const Math::Tetragon corners = form.GetTetragon();
  // The corners are expected from bottom left through top left and top right to bottom right. The
  // order matters to whoever reads them by index.
  const Math::Point expected[] = {{10, 10}, {10, 110}, {210, 110}, {210, 10}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(corners.q[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(corners.q[i].y, expected[i].y) << i;
  }
}

TEST(XObjectFormTest, BoundsCoverTheContentAndNestedFormsButNotTheBox) {
  auto inner = std::make_shared<XObjectForm>();
  inner->SetFormBBox(Math::Rectangle(0, 10, 10, 0));
  // The inner form's own matrix moves its square to x 100 to 105, and the placement further down
  // adds 50 to y, so the square reaches (105, 55) in the outer form's space. A calculation that
  // left out either matrix would miss the right or the top edge.
  inner->SetMatrix(Math::Matrix(1, 0, 0, 1, 100, 0));
  auto innerContent = std::make_shared<PageElementSequence>();
  auto square = std::make_unique<VectorImage>(GraphicsStateParams());
  square->AppendRectangle(0, 0, 5, 5);
  innerContent->Append(std::move(square));
  inner->SetContent(innerContent);

  XObjectForm outer;
  outer.SetFormBBox(Math::Rectangle(0, 20, 20, 0));
  outer.SetMatrix(Math::Matrix(2, 0, 0, 2, 0, 0));
  auto content = std::make_shared<PageElementSequence>();
  auto path = std::make_unique<VectorImage>(GraphicsStateParams());
  path->AppendRectangle(-10, 0, 40, 10);  // reaches outside the box
  content->Append(std::move(path));
  GraphicsStateParams placed;
  placed.matrix = Math::Matrix(1, 0, 0, 1, 0, 50);
  content->Append(std::make_unique<RasterImage>("Fm0", inner, placed));
  outer.SetContent(content);

  FormBoundCalculator calculator;
  Math::Rectangle bounds;
  // The matrix passed in is applied after the form's own, so the order is double, then move by
  // one. The right edge is (105 + 0.5) * 2 + 1 = 212 and the left (-10 - 0.5) * 2 + 1 = -20.
  // Clipped to the outer box of 20 points, the right edge could not pass 41.
  ASSERT_TRUE(calculator.Calculate(outer, Math::Matrix(1, 0, 0, 1, 1, 1), bounds));
  // Puts the edges in order, so that left, bottom, right and top can be compared by name.
  bounds.Normalize();
  // Content from (-10, 0) to (105, 55) with half a line width around, doubled and moved by one.
  EXPECT_FLOAT_EQ(bounds.left, -20);
  EXPECT_FLOAT_EQ(bounds.bottom, 0);
  EXPECT_FLOAT_EQ(bounds.right, 212);
  EXPECT_FLOAT_EQ(bounds.top, 112);

  XObjectForm empty;
  empty.SetContent(std::make_shared<PageElementSequence>());
  FormBoundCalculator nothing;
  // False says that nothing is painted. The rectangle still holds the earlier result here, so a
  // caller has to look at the return value before using it.
  EXPECT_FALSE(nothing.Calculate(empty, Math::Matrix(), bounds));
}

// Forms read from a file and written back.
class XObjectFormFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PDFCore::Initialize({}, "", L"");
    const auto pdf = folder_ / "forms.pdf";
    // The builder numbers the objects from 1 in the order listed. The tests ask for forms by these
    // numbers, so a new object belongs at the end; the page is last for that reason and is named
    // as 8 in /Kids.
    KeloTest::WriteFile(pdf,
                        KeloTest::BuildPdf({
                            "<< /Type /Catalog /Pages 2 0 R >>",
                            "<< /Type /Pages /Kids [8 0 R] /Count 1 >>",
                            // 3: FormType 2, a group with I only, a direct Metadata.
                            "<< /Type /XObject /Subtype /Form /FormType 2 /BBox [0 0 100 50] "
                            "/Matrix [2 0 0 2 10 10] /Group << /S /Transparency /I true >> "
                            "/Metadata << /Type /Metadata >> /Length 15 >>\nstream\n0 0 10 10 re f\nendstream",
                            // 4: no Subtype at all.
                            "<< /BBox [0 0 10 10] /Length 0 >>\nstream\n\nendstream",
                            // 5: PostScript.
                            "<< /Type /XObject /Subtype /PS /Length 0 >>\nstream\n\nendstream",
                            // 6: metadata by reference.
                            "<< /Subtype /Form /BBox [0 0 10 10] /Metadata 7 0 R /Length 0 >>\nstream\n\nendstream",
                            "<< /Type /Metadata /Subtype /XML /Length 0 >>\nstream\n\nendstream",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                        }));
    ASSERT_TRUE(document_.Load(pdf));
  }

  // Gives the object as the repository loads it, or null when it is not an XObject. Callers cast
  // further to learn which kind the loader chose.
  std::shared_ptr<XObject> Get(int number) {
    const PDFObjectReference reference(number, 0);
    return std::dynamic_pointer_cast<XObject>(document_.GetRepository()->GetResource(ERK_XObject, &reference));
  }

  // The object a reference names, as the open file now holds it, so entries just written by Save
  // can be looked at. The casts are unchecked: pass it a reference, and one that names a stream.
  const PDFObjectStream& Stored(const PDFObject& reference) {
    const PDFObject* object = document_.GetPDFFile().LoadObjByRef(static_cast<const PDFObjectReference&>(reference));
    return static_cast<const PDFObjectStream&>(*object);
  }

  // Declared before the document so that the document is closed first and the folder with its file
  // goes afterwards.
  KeloTest::ScratchFolder folder_;
  KeloTest::OpenDocument document_{KeloTest::XObjectServices()};
};

TEST_F(XObjectFormFileTest, LoadsTheEntriesItKnows) {
  auto form = std::dynamic_pointer_cast<XObjectForm>(Get(3));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->GetFormType(), 2);
  EXPECT_FLOAT_EQ(form->GetFormBBox().right, 100);
  // The box through the matrix: 100 * 2 + 10 = 210, while the form's own box keeps its 100.
  EXPECT_FLOAT_EQ(form->GetBBox().right, 210);
  ASSERT_TRUE(form->GetGroup());
  // The group in the file has /I true and no /K; the absent entry reads as false.
  EXPECT_TRUE(form->GetGroup()->isolated);
  EXPECT_FALSE(form->GetGroup()->knockout);
  EXPECT_EQ(form->GetMetadata(), nullptr) << "a direct Metadata is not kept";
  ASSERT_TRUE(form->GetContent());
  EXPECT_EQ(form->GetContent()->GetCount(), 1u);

  EXPECT_TRUE(std::dynamic_pointer_cast<XObjectForm>(Get(4))) << "a stream without Subtype is a form";
  auto postScript = Get(5);
  ASSERT_TRUE(std::dynamic_pointer_cast<XObjectPostScript>(postScript));
  // An unchanged PostScript object is saved as the reference it was loaded from, like a form.
  auto saved = postScript->Save(document_.GetRepository().get());
  ASSERT_TRUE(saved);
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*saved).GetNumber(), 5);
  // Object 6 names its metadata by reference, and this is the kind that is kept, unlike the direct
  // dictionary of object 3.
  EXPECT_TRUE(std::dynamic_pointer_cast<XObjectForm>(Get(6))->GetMetadata());
}

TEST_F(XObjectFormFileTest, AnUnchangedFormSavesAsItsReferenceAndAChangedOneAnew) {
  auto form = std::dynamic_pointer_cast<XObjectForm>(Get(3));
  ASSERT_TRUE(form);
  Repository* repository = document_.GetRepository().get();
  auto same = form->Save(repository);
  ASSERT_TRUE(same);
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*same).GetNumber(), 3);

  // Marking is enough to have the form written as a new object, even though nothing about it
  // differs. Object 3 stays in the file under its old number.
  form->MarkChanged();
  auto written = form->Save(repository);
  ASSERT_TRUE(written);
  const int number = static_cast<const PDFObjectReference&>(*written).GetNumber();
  EXPECT_NE(number, 3);
  const PDFObjectStream& stream = Stored(*written);
  // The form was read with FormType 2, yet the entry is not written back.
  EXPECT_EQ(stream.Get("FormType"), nullptr);
  EXPECT_EQ(stream.Get("Resources"), nullptr) << "the content uses no resources";
  EXPECT_EQ(stream.Get("Metadata"), nullptr);
  ASSERT_NE(stream.Get("Group"), nullptr);
  const auto& group = static_cast<const PDFObjectDictionary&>(*stream.Get("Group"));
  // Checks for the entry before reading its value. The group's /I survives the writing, and /K,
  // being false, is left out instead of written as false.
  EXPECT_TRUE(group.Get("I") && static_cast<const PDFObjectBool*>(group.Get("I"))->GetValue());
  EXPECT_EQ(group.Get("K"), nullptr);
  EXPECT_EQ(stream.Get("Subtype")->GetType(), EPOT_Name);
  // Saved again unchanged: the new reference.
  auto again = form->Save(repository);
  // After writing, the form counts as unchanged and stands for the new object, so saving it again
  // does not add another copy.
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*again).GetNumber(), number);

  // A changed form that draws itself is written once and names itself.
  GraphicsStateParams params;
  // Saving now meets the form itself among its own resources. It must settle on its reference
  // before it writes its content, or the saving would go round without end.
  form->GetContent()->Append(std::make_unique<RasterImage>("Me", form, params));
  form->MarkChanged();
  auto cyclic = form->Save(repository);
  ASSERT_TRUE(cyclic);
  // Breaks the cycle of ownership once the form is written, so that the form can be freed.
  form->SetContent(nullptr);

  auto linked = std::dynamic_pointer_cast<XObjectForm>(Get(6));
  linked->MarkChanged();
  auto withMetadata = linked->Save(repository);
  ASSERT_TRUE(withMetadata);
  // The metadata is carried over as the same reference, 7, and neither copied into the stream nor
  // given a new number.
  const PDFObject* metadata = Stored(*withMetadata).Get("Metadata");
  ASSERT_TRUE(metadata && metadata->GetType() == EPOT_Reference);
  EXPECT_EQ(static_cast<const PDFObjectReference*>(metadata)->GetNumber(), 7);
}

// Each name of a kind in a written form's /Resources, with the object number it names (0 for a
// direct object).
std::map<std::string, int> ResourceNames(const PDFObjectStream& stream, const char* kind) {
  std::map<std::string, int> names;
  // A cast from null gives null, so a stream without /Resources, or without this kind in it, ends
  // in an empty map and needs no separate check.
  const auto* resources = dynamic_cast<const PDFObjectDictionary*>(stream.Get("Resources"));
  const auto* entries = resources ? dynamic_cast<const PDFObjectDictionary*>(resources->Get(kind)) : nullptr;
  if (!entries) return names;
  for (const auto& [name, value] : *entries) {
    const auto* reference = dynamic_cast<const PDFObjectReference*>(value.get());
    names[name] = reference ? reference->GetNumber() : 0;
  }
  return names;
}

// A form written back keeps the names its resources had, whatever their prefix; a resource new
// to it is given none of those names.
TEST_F(XObjectFormFileTest, AFormWrittenBackKeepsItsResourcesNames) {
  // The file name is in Cyrillic letters, so the test also opens a file whose path is not plain
  // ASCII.
  const auto pdf = folder_ / "Формы в форме.pdf";
  // Builds a form object and takes /Length from the content, so the two cannot disagree when a
  // content string is edited.
  const auto box = [](const std::string& content, const std::string& resources = "") {
    return "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] " + resources + " /Length " +
           std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
  };
  // Object 4 draws /Fm9 before /X0, while /X0 names 5 and /Fm9 names 6. Names handed out again in
  // order of use would put 6 under the first name and be caught below. Object 7 is not yet used by
  // any form.
  KeloTest::WriteFile(pdf, KeloTest::BuildPdf({
                               "<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 20 20] >>",
                               box("/Fm9 Do /X0 Do", "/Resources << /XObject << /X0 5 0 R /Fm9 6 0 R >> >>"),
                               box("0 0 5 5 re f"),
                               box("5 5 5 5 re f"),
                               box("1 1 2 2 re f"),
                           }));
  KeloTest::OpenDocument document(KeloTest::XObjectServices());
  ASSERT_TRUE(document.Load(pdf));
  Repository* repository = document.GetRepository().get();
  const auto resource = [&](int number) {
    const PDFObjectReference reference(number, 0);
    return std::dynamic_pointer_cast<XObject>(repository->GetResource(ERK_XObject, &reference));
  };
  auto form = std::dynamic_pointer_cast<XObjectForm>(resource(4));
  const auto added = resource(7);
  ASSERT_TRUE(form && added);
  ASSERT_TRUE(form->GetContent());
  // The element is called "New", but the name it is written under is chosen by the saving, as the
  // check for a leading X shows.
  form->GetContent()->Append(std::make_unique<RasterImage>("New", added, GraphicsStateParams()));

  // Twice: written back from what it wrote, the form names the same again.
  std::map<std::string, int> first;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Without this the second round would return the reference from the first and write nothing.
    form->MarkChanged();
    const auto written = form->Save(repository);
    ASSERT_TRUE(written);
    auto& stream = static_cast<PDFObjectStream&>(
        *document.GetPDFFile().LoadObjByRef(static_cast<const PDFObjectReference&>(*written)));
    const auto names = ResourceNames(stream, "XObject");
    // Exactly three: both old names and one for object 7. A new name equal to X0 or Fm9 would
    // overwrite an entry and leave two.
    ASSERT_EQ(names.size(), 3u);
    // Looks for the name before reading it, because at() throws when the name is missing; -1 then
    // shows up as an ordinary failure.
    EXPECT_EQ(names.count("X0") ? names.at("X0") : -1, 5);
    EXPECT_EQ(names.count("Fm9") ? names.at("Fm9") : -1, 6);
    std::string fresh;
    for (const auto& [name, number] : names) {
      if (number == 7) fresh = name;
    }
    // With a start position of 0, rfind tests the first character alone. If no entry named object
    // 7, fresh would be empty and this would fail too.
    EXPECT_EQ(fresh.rfind('X', 0), 0u) << fresh;
    if (round == 0) first = names;
    // Compares nothing in the first round, where first has just been set. In the second it holds
    // the writing to the same names, the one for object 7 included.
    EXPECT_EQ(names, first);
    // The dictionary and the content have to change together: a name that stood in only one of
    // them would draw nothing.
    const std::string content = stream.GetData(&document.GetPDFFile());
    for (const std::string& use : {std::string("/Fm9 Do"), std::string("/X0 Do"), "/" + fresh + " Do"}) {
      EXPECT_NE(content.find(use), std::string::npos) << use << " in " << content;
    }
  }
}

// Defined further down, where the same namespaces are opened again. An unnamed namespace reopened
// in one source file is the same one, so this declares that very function.
KeloTest::PageImage DrawForm(XObjectForm& form, bool screen);

// The painted paths of a sequence, those of the forms it draws left out.
std::size_t PaintedPaths(const PageElementSequence& sequence) {
  std::size_t paths = 0;
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    const PageElement* element = sequence.GetChild(i);
    // A form drawn by the sequence is an element of another kind, so its paths are not counted.
    // Marked content is a sequence inside the sequence and is followed, which is also what makes
    // the cast below valid.
    if (element->GetKind() == EPEK_VectorImage) ++paths;
    if (element->IsMarkedContentGroup()) paths += PaintedPaths(*static_cast<const PageElementSequence*>(element));
  }
  return paths;
}

std::wstring TextOf(const PageElementSequence& sequence) {
  std::wstring text;
  // The bar after each phrase keeps the division into phrases in the comparison: "ab|" and "a|b|"
  // differ, though the letters are the same.
  PhraseWalker::Walk(sequence, [&](const CPhrase& phrase, const Math::Matrix&) { text += phrase.GetText() + L"|"; });
  return text;
}

// A form read for its text alone: a deferred one parses its text without its paths and keeps
// nothing of it; drawn afterwards it draws its paths as ever; any other form reads as it is held.
TEST(XObjectFormTextTest, ADeferredFormReadForItsTextHoldsNoDrawing) {
  PDFCore::Initialize({}, "", L"");
  KeloTest::ScratchFolder folder;
  // Grown to more than twice the size a form may keep from its load, so the deferred form has to
  // go back to the file for it. Each line adds a filled path and a text, which lets the checks
  // tell reading for text from reading everything.
  std::string art;
  while (art.size() <= 2 * KeptFormContent::kMaxStoredBytes) {
    art += "0.2 0.4 0.6 rg 5 5 m 40 70 l 70 10 l h f BT /F1 9 Tf 10 " + std::to_string(art.size() % 60) +
           " Td (Caf\351 label) Tj ET\n";
  }
  const std::string small = "1 0 0 RG 2 2 m 60 60 l S BT /F1 9 Tf 10 30 Td (small form) Tj ET";
  const std::string font = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
  const auto pdf = folder / "Документы.pdf";
  KeloTest::WriteFile(pdf, KeloTest::BuildPdf({
                               "<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [5 0 R] /Count 1 >>",
                               "<< /Type /XObject /Subtype /Form /BBox [0 0 80 80] /Resources " + font + " /Length " +
                                   std::to_string(art.size()) + " >>\nstream\n" + art + "\nendstream",
                               "<< /Type /XObject /Subtype /Form /BBox [0 0 80 80] /Resources " + font + " /Length " +
                                   std::to_string(small.size()) + " >>\nstream\n" + small + "\nendstream",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                           }));
  struct Case {
    const char* what;
    int form;
    bool defer;
    // True where the text is read without the form keeping anything. The two checks in the loop
    // below tie it to both results: no paths in the sequence returned, and no content held by the
    // form.
    bool readAlone;  // parsed for its text and let go
  };
  const Case cases[] = {
      {"a large deferred form", 3, true, true},
      {"a small deferred form, parsed whole from what it kept", 4, true, false},
      {"a form parsed at its load", 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The form parsed at once comes from a document of its own, so nothing it parsed can serve the
    // form under test.
    KeloTest::OpenDocument eagerDocument(KeloTest::XObjectServices(SimpleFontConstructors()));
    KeloTest::OpenDocument document(KeloTest::XObjectServices(SimpleFontConstructors()));
    ASSERT_TRUE(eagerDocument.Load(pdf));
    ASSERT_TRUE(document.Load(pdf));
    const PDFObjectReference reference(c.form, 0);
    const auto eager =
        std::dynamic_pointer_cast<XObjectForm>(eagerDocument.GetRepository()->GetResource(ERK_XObject, &reference));
    // Forms loaded while this object exists put off their parsing. It is ended right after the
    // load, so what follows shows how the form itself behaves and not the setting.
    std::optional<XObjectForm::DeferParsing> deferring;
    if (c.defer) deferring.emplace();
    const auto form =
        std::dynamic_pointer_cast<XObjectForm>(document.GetRepository()->GetResource(ERK_XObject, &reference));
    deferring.reset();
    ASSERT_TRUE(eager && form);
    const std::wstring expected = TextOf(*eager->GetContent());
    // The search starts after the accented letter, so it does not depend on how that byte is
    // decoded.
    ASSERT_NE(expected.find(c.form == 3 ? L" label|" : L"small form|"), std::wstring::npos);
    // The full content does have paths; without this, finding none in the text content would prove
    // nothing.
    ASSERT_GT(PaintedPaths(*eager->GetContent()), 0u);
    // The second round asks again after the first result was let go, so a form that kept nothing
    // has to parse its text anew and give the same.
    for (int round = 0; round < 2; ++round) {
      const std::shared_ptr<const PageElementSequence> text = form->GetTextContent();
      ASSERT_TRUE(text);
      EXPECT_EQ(TextOf(*text), expected) << "round " << round;
      EXPECT_EQ(PaintedPaths(*text) == 0, c.readAlone) << "round " << round;
      EXPECT_EQ(form->HoldsContent(), !c.readAlone) << "round " << round;
    }
    form->DropCache();
    // Reading for text must not leave the reduced content behind: drawn from that, the form would
    // lack its paths and the pixels would differ.
    EXPECT_EQ(DrawForm(*form, false).pixels, DrawForm(*eager, false).pixels);
  }
}

}  // namespace
}  // namespace xobject_form_test
}  // namespace Core

namespace Core {
namespace xobject_form_test {
namespace {

// One form's content three times over a backdrop, 100 points apart: in an isolated group (drawn
// in a layer), in a group that is neither isolated nor knockout, and without a group (both drawn
// straight onto the page, except into screen renderings). Overlapping halves of an alpha and a box with fractional
// edges show any difference the layer makes.
std::string FormsWithAndWithoutLayersPdf() {
  // At alpha 0.5 the red square from 5 to 55 and the green one from 30 to 80 overlap between 30
  // and 55, and a black line crosses both. The box ends at 79.3 and 79.6, so it also cuts the
  // green square and the line.
  const std::string content = "/H gs 1 0 0 rg 5 5 50 50 re f 0 0.6 0 rg 30 30 50 50 re f 0 g 1.3 w 0 0 m 90 83 l S";
  const auto form = [&](const std::string& group) {
    return "<< /Type /XObject /Subtype /Form /BBox [0.5 0.5 79.3 79.6] " + group +
           " /Resources << /ExtGState << /H << /ca 0.5 /CA 0.5 >> >> >> /Length " + std::to_string(content.size()) +
           " >>\nstream\n" + content + "\nendstream";
  };
  // The blue and grey bands run under all three forms alike, and the forms sit at x 5, 105 and
  // 205. A pixel in the first form therefore has its counterparts exactly one and two cells to the
  // right.
  const std::string page =
      "0 0 1 rg 0 30 300 20 re f 0.8 g 0 60 300 40 re f "
      "q 1 0 0 1 5 5 cm /F1 Do Q q 1 0 0 1 105 5 cm /F2 Do Q q 1 0 0 1 205 5 cm /F3 Do Q";
  return KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Contents 4 0 R "
      "/Resources << /XObject << /F1 5 0 R /F2 6 0 R /F3 7 0 R >> >> >>",
      "<< /Length " + std::to_string(page.size()) + " >>\nstream\n" + page + "\nendstream",
      form("/Group << /S /Transparency /I true >>"),
      form("/Group << /S /Transparency >>"),
      form(""),
  });
}

std::shared_ptr<Graphics::Bitmap> DrawPage(Document& document, int dpi, bool screen) {
  auto& page = static_cast<Page&>(*document.GetPage(0));
  // The zoom, in percent, at which a point covers dpi / 72 pixels: one pixel at 72 dpi and two at
  // 144. It has to match the bitmap size, which is worked out from the same dpi.
  const float zoom = static_cast<float>(dpi) / 72.0f / (Page::kInchesPerUnit * Page::kPixelsPerInch) * 100.0f;
  page.Load();
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(300 * dpi / 72, 100 * dpi / 72),
                                                   Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(0xFFFFFFFFu);
  const Math::MatrixElements m = page.GetPageToDeviceMatrix(zoom, 0.0f, true).GetElements();
  target->SetTransform(Graphics::Matrix(m.a, m.b, m.c, m.d, m.e, m.f));
  DrawContext context(target);
  context.SetScreen(screen);
  const bool cancel = false;
  {
    // The content is reached through the lock, and the inner block releases it before the painting
    // is ended.
    Page::ContentLock content(page);
    content.GetContent().Draw(context, cancel);
  }
  target->EndPaint();
  return bitmap;
}

TEST_F(XObjectFormFileTest, FormsDrawnWithoutALayerGiveThePixelsOfOneDrawnInALayer) {
  const auto pdf = folder_ / "layers.pdf";
  KeloTest::WriteFile(pdf, FormsWithAndWithoutLayersPdf());
  KeloTest::OpenDocument document(KeloTest::XObjectServices());
  ASSERT_TRUE(document.Load(pdf));
  for (const int dpi : {72, 144}) {
    for (const bool screen : {true, false}) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi, " << (screen ? "screen" : "output"));
      const KeloTest::PageImage image = KeloTest::ToPageImage(DrawPage(document, dpi, screen));
      // The width of a form's share of the page in pixels: 100 at 72 dpi, 200 at 144.
      const int cell = 100 * dpi / 72;
      const float scale = static_cast<float>(dpi) / 72.0f;
      // The pixels the box's edges cross are partly covered: clipping to the box there rounds
      // otherwise than putting down a layer whose bounds are the box.
      const auto onEdge = [&](int x, int y) {
        // The box's sides with the placement of 5 added: 0.5 + 5 = 5.5 and 79.3 + 5 = 84.3. At 144
        // dpi these fall in columns 11 and 168.
        for (const float edge : {5.5f, 84.3f}) {
          if (x == static_cast<int>(edge * scale)) return true;
        }
        // Rows count from the top of a page 100 points high, so the box's top is at 100 - (79.6 +
        // 5) = 15.4 and its bottom at 100 - (0.5 + 5) = 94.5.
        for (const float edge : {15.4f, 94.5f}) {
          if (y == static_cast<int>(edge * scale)) return true;
        }
        return false;
      };
      int worst = 0, worstOnEdge = 0;
      std::size_t reddish = 0;
      for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < cell; ++x) {
          const std::uint32_t layered = image.pixels[static_cast<std::size_t>(y * image.width + x)];
          // Strong red with little blue, as the red square gives. Three blank cells would agree
          // perfectly, so the count below makes sure there was something to compare.
          if ((layered >> 16 & 0xFF) > 200 && (layered & 0xFF) < 150) ++reddish;
          for (const int other : {1, 2}) {
            const std::uint32_t direct = image.pixels[static_cast<std::size_t>(y * image.width + x + other * cell)];
            // A reference to one of the two maxima, so that the loop below raises the one this
            // pixel belongs to.
            int& bound = onEdge(x, y) ? worstOnEdge : worst;
            // Compares the three colour channels; the alpha channel is left out.
            for (const int shift : {0, 8, 16}) {
              const int difference =
                  std::abs(static_cast<int>(layered >> shift & 0xFF) - static_cast<int>(direct >> shift & 0xFF));
              bound = std::max(bound, difference);
            }
          }
        }
      }
      // A twentieth of the cell, 500 pixels at 72 dpi. The red square covers 2500 there, part of
      // it under the green one.
      EXPECT_GT(reddish, static_cast<std::size_t>(cell * cell / 20)) << "the forms were drawn";
      // Rounding aside, the same pixels (screen renderings keep their layers).
      EXPECT_LE(worst, screen ? 2 : 4);
      // For output the edge pixels may differ by up to 16, since two of the forms are clipped to
      // the box and one is a layer put down within it. Screen renderings use layers for all three,
      // so the edges are held to the same 2 as the rest.
      EXPECT_LE(worstOnEdge, screen ? 2 : 16);
    }
  }
}

// One form drawn at 2x onto white, on the output path or through a screen rendering.
KeloTest::PageImage DrawForm(XObjectForm& form, bool screen) {
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(200, 200), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(0xFFFFFFFFu);
  // The y axis is not turned here, so the form appears upside down. This does no harm, since the
  // images are compared only with others made by this function or checked for being blank.
  target->SetTransform(Graphics::Matrix(2, 0, 0, 2, 10, 10));
  DrawContext context(target);
  context.SetScreen(screen);
  const bool cancel = false;
  form.Draw(context, GraphicsStateParams(), cancel);
  target->EndPaint();
  return KeloTest::ToPageImage(bitmap);
}

// A form loaded deferred (as annotations load their appearances) holds no content until drawn,
// draws what the same form loaded at once draws, lets its content go after each drawing and
// parses it again for the next; asked for its content, or changed, it keeps it from then on.
TEST_F(XObjectFormFileTest, ADeferredFormParsesWhenDrawnAndLetsItsContentGoAfter) {
  const auto pdf = folder_ / "layers.pdf";
  KeloTest::WriteFile(pdf, FormsWithAndWithoutLayersPdf());
  const auto load = [](Document& document, int number, bool defer) {
    // Ends when the lambda returns, after the form has been loaded, so forms loaded or drawn later
    // are not deferred by it.
    std::optional<XObjectForm::DeferParsing> deferring;
    if (defer) deferring.emplace();
    const PDFObjectReference reference(number, 0);
    return std::dynamic_pointer_cast<XObjectForm>(document.GetRepository()->GetResource(ERK_XObject, &reference));
  };
  // 5: an isolated group, 6: a group, 7: no group; each uses an ExtGState of its resources.
  for (const bool screen : {false, true}) {
    // New documents for each of the two modes: the checks below end with the deferred form holding
    // its content, and it could not begin the second mode unparsed.
    KeloTest::OpenDocument eagerDocument(KeloTest::XObjectServices());
    KeloTest::OpenDocument deferredDocument(KeloTest::XObjectServices());
    ASSERT_TRUE(eagerDocument.Load(pdf));
    ASSERT_TRUE(deferredDocument.Load(pdf));
    for (const int number : {5, 6, 7}) {
      SCOPED_TRACE(testing::Message() << "form " << number << (screen ? ", screen" : ", output"));
      const auto eager = load(eagerDocument, number, false);
      const auto deferred = load(deferredDocument, number, true);
      ASSERT_TRUE(eager && deferred);
      EXPECT_TRUE(eager->HoldsContent());
      EXPECT_FALSE(deferred->HoldsContent());
      const KeloTest::PageImage expected = DrawForm(*eager, screen);
      // At least one pixel is not white. Without this, two blank images would count as equal.
      EXPECT_NE(std::count(expected.pixels.begin(), expected.pixels.end(), 0xFFFFFFFFu),
                static_cast<std::ptrdiff_t>(expected.pixels.size()))
          << "the form draws something";
      for (int round = 0; round < 2; ++round) {
        // Drops any screen rendering, so that both rounds have to draw from the content. A kept
        // bitmap would match the pixels without showing that the form can parse a second time.
        deferred->DropCache();
        EXPECT_EQ(DrawForm(*deferred, screen).pixels, expected.pixels) << "drawing " << round;
        EXPECT_FALSE(deferred->HoldsContent()) << "let go after drawing " << round;
      }
      // Asking for the content is what changes the form's behaviour: the caller now has it and may
      // alter it, so the form can no longer let it go and read it from the file again.
      ASSERT_TRUE(deferred->GetContent());
      EXPECT_EQ(deferred->GetContent()->GetCount(), eager->GetContent()->GetCount());
      EXPECT_TRUE(deferred->GetResources()->GetResourcesDictionary());
      deferred->DropCache();
      EXPECT_EQ(DrawForm(*deferred, screen).pixels, expected.pixels);
      EXPECT_TRUE(deferred->HoldsContent()) << "handed out, the content stays";
      const auto saved = deferred->Save(deferredDocument.GetRepository().get());
      ASSERT_TRUE(saved && saved->GetType() == EPOT_Reference);
      // Neither the parsing nor the handing out counts as a change.
      EXPECT_EQ(static_cast<const PDFObjectReference&>(*saved).GetNumber(), number) << "unchanged, as read";
    }
  }

  // Changed before it was ever parsed: the content is the file's, and it is kept and written.
  KeloTest::OpenDocument eagerDocument(KeloTest::XObjectServices());
  KeloTest::OpenDocument deferredDocument(KeloTest::XObjectServices());
  ASSERT_TRUE(eagerDocument.Load(pdf));
  ASSERT_TRUE(deferredDocument.Load(pdf));
  const auto eager = load(eagerDocument, 6, false);
  const auto deferred = load(deferredDocument, 6, true);
  // The form is unloaded and loaded again outside the time of the deferring object, and still does
  // not parse. It stays a deferred form after its first load.
  deferred->Release();
  deferred->Reload(*deferredDocument.GetRepository());
  ASSERT_FALSE(deferred->HoldsContent());
  // Moves the right edge from 79.3 to 40, which cuts off part of the drawing, so the new box shows
  // in the pixels compared.
  const Math::Rectangle half(0.5f, 0.5f, 40.0f, 79.6f);
  eager->SetFormBBox(half);
  deferred->SetFormBBox(half);
  // Setting the box parses the content at once. A changed form is written from what it holds, so
  // it must have the file's content before it counts as changed.
  EXPECT_TRUE(deferred->HoldsContent());
  EXPECT_EQ(DrawForm(*deferred, false).pixels, DrawForm(*eager, false).pixels);
  // Unlike the drawings of an unchanged deferred form, this one leaves the content in place;
  // letting it go would lose what has to be saved.
  EXPECT_TRUE(deferred->HoldsContent());
  const auto written = deferred->Save(deferredDocument.GetRepository().get());
  ASSERT_TRUE(written && written->GetType() == EPOT_Reference);
  EXPECT_NE(static_cast<const PDFObjectReference&>(*written).GetNumber(), 6);
}

// A deferred form keeps its small content from its load to its first parse, which then needs no
// second read of the stream object, and the kept bytes go back to the program's bound; large
// content is not kept and is read again when drawn.
TEST_F(XObjectFormFileTest, ADeferredFormKeepsSmallContentFromItsLoadToItsFirstParse) {
  const auto layers = folder_ / "layers.pdf";
  KeloTest::WriteFile(layers, FormsWithAndWithoutLayersPdf());
  // Whole lines are added until the text is just over the limit for one form, so this is close to
  // the smallest content that is not kept.
  std::string large;
  while (large.size() <= KeptFormContent::kMaxStoredBytes) large += "1 0 0 rg 5 5 50 50 re f\n";
  const auto big = folder_ / "big.pdf";
  KeloTest::WriteFile(big, KeloTest::BuildPdf({
                               "<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
                               "<< /Type /XObject /Subtype /Form /BBox [0 0 80 80] /Length " +
                                   std::to_string(large.size()) + " >>\nstream\n" + large + "\nendstream",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                           }));
  const auto load = [](Document& document, int number, bool defer) {
    std::optional<XObjectForm::DeferParsing> deferring;
    if (defer) deferring.emplace();
    const PDFObjectReference reference(number, 0);
    return std::dynamic_pointer_cast<XObjectForm>(document.GetRepository()->GetResource(ERK_XObject, &reference));
  };
  // The count is one for the whole program and may not start at zero, so the checks below compare
  // with this value.
  const std::size_t before = KeptFormContent::GetKeptBytes();
  KeloTest::OpenDocument eagerDocument(KeloTest::XObjectServices());
  KeloTest::OpenDocument deferredDocument(KeloTest::XObjectServices());
  ASSERT_TRUE(eagerDocument.Load(layers));
  ASSERT_TRUE(deferredDocument.Load(layers));
  const auto eager = load(eagerDocument, 6, false);
  EXPECT_EQ(KeptFormContent::GetKeptBytes(), before) << "a form parsed at once keeps nothing";
  const auto deferred = load(deferredDocument, 6, true);
  ASSERT_TRUE(eager && deferred);
  const std::size_t kept = KeptFormContent::GetKeptBytes();
  EXPECT_GT(kept, before);
  EXPECT_LE(kept, KeptFormContent::kLimit);
  // The kept content and resources draw what the file's do; the parse gives the bytes back.
  EXPECT_EQ(DrawForm(*deferred, false).pixels, DrawForm(*eager, false).pixels);
  // The bytes kept from the load are given back at the first parse. The next drawing can no longer
  // use them, and that it matches shows that the form found its content in the file.
  EXPECT_EQ(KeptFormContent::GetKeptBytes(), before);
  EXPECT_EQ(DrawForm(*deferred, false).pixels, DrawForm(*eager, false).pixels) << "read again";

  // Unloaded before it was ever drawn: the bytes go back too.
  const auto other = load(deferredDocument, 7, true);
  ASSERT_TRUE(other);
  // Form 7 has its bytes counted from its load alone, without having been drawn.
  EXPECT_GT(KeptFormContent::GetKeptBytes(), before);
  // Unloading is the other way the bytes go back. If it did not count them out, forms loaded and
  // never drawn would use up the shared limit.
  other->Release();
  EXPECT_EQ(KeptFormContent::GetKeptBytes(), before);

  KeloTest::OpenDocument bigDocument(KeloTest::XObjectServices());
  ASSERT_TRUE(bigDocument.Load(big));
  const auto largeForm = load(bigDocument, 3, true);
  ASSERT_TRUE(largeForm);
  // The content is over the limit for one form, so the load adds nothing to the count and the
  // drawing below has to read the stream.
  EXPECT_EQ(KeptFormContent::GetKeptBytes(), before);
  const KeloTest::PageImage drawn = DrawForm(*largeForm, false);
  EXPECT_NE(std::count(drawn.pixels.begin(), drawn.pixels.end(), 0xFFFFFFFFu),
            static_cast<std::ptrdiff_t>(drawn.pixels.size()))
      << "large content is read when drawn";
}

}  // namespace
}  // namespace xobject_form_test
}  // namespace Core
