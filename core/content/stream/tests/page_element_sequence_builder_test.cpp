// The content builder: the tree each operator sequence gives, as a table of cases, plus the state
// the elements carry and the parsing entry's gathering of content arrays.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/content/color/color.h"
#include "core/content/elements/bdc_element.h"
#include "core/content/elements/bmc_element.h"
#include "core/content/elements/clip_object.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/draw_content_in_pieces.h"
#include "core/content/stream/page_decoding_limit.h"
#include "core/content/stream/page_element_sequence_builder.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/tests/test_font.h"
#include "core/content/text/text_object.h"
#include "core/document/document/repository.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_objects.h"
#include "core/page/page/page.h"
#include "core/parsers/content_stream_parser.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace page_element_sequence_builder_test {
namespace {

using TextTest::TestFont;

// Each test feeds a short content stream through the parser and builder and checks the tree that
// comes out, mostly as the one-line text that Describe makes of it. BuilderTest supplies the
// resources that stream names resolve to: one shared test font and one graphics state. Build
// parses into a new root, while tests that drive the builder by hand call Finish after the parser
// and before they look at the result. Utf8 narrows each wide character to one char, so texts
// compared here must stay within ASCII. The later tests go beyond the tree to pixels, written
// output and another renderer's picture.
std::string Utf8(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A compact picture of a tree: P<paint kind> for paths, T(phrase|phrase) for text objects (a "!"
// when the text clips), MP, DP, BMC{...}, BDC:tag{...}; "^n" after an element whose clipping
// holds n clips.
std::string Describe(const PageElementSequence& sequence) {
  std::string out;
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    const PageElement* e = sequence.GetChild(i);
    // Each kind adds at least one character, so the text is empty only before the first element
    // and no leading space appears.
    if (!out.empty()) out += ' ';
    // Stays null for marks and groups, so "^n" follows only paths and text objects; clips in force
    // inside a group show on the elements within its braces.
    std::shared_ptr<CClipping> clipping;
    switch (e->GetKind()) {
      case EPEK_VectorImage: {
        const auto* path = static_cast<const VectorImage*>(e);
        // The number is the paint kind's value. As the table of painting operators shows, S gives
        // 1, s 2, f and F 3, f* 4, B 5, B* 6, b 7 and b* 8, so renumbering the kinds breaks the
        // expected trees.
        out += "P" + std::to_string(path->GetPaintKind());
        clipping = path->GetParams().clipping;
        break;
      }
      case EPEK_TextObject: {
        const auto* text = static_cast<const TextObject*>(e);
        out += "T(";
        for (std::size_t k = 0; k < text->GetPhrases().size(); ++k) {
          // The bar stands between phrases only: two strings shown in one text object read
          // T(ab|c), while T(ab) T(c) means that the object was split.
          if (k) out += '|';
          out += Utf8(text->GetPhrases()[k]->GetText());
        }
        out += text->IsClipText() ? ")!" : ")";
        clipping = text->GetClipping();
        break;
      }
      case EPEK_MP: out += "MP"; break;
      case EPEK_DP: out += "DP"; break;
      // A group is itself a sequence, so the same function describes its inside and nesting of any
      // depth reads as nested braces.
      case EPEK_BMC: out += "BMC{" + Describe(*static_cast<const PageElementSequence*>(e)) + "}"; break;
      case EPEK_BDC: {
        const auto* bdc = static_cast<const BDCElement*>(e);
        out += "BDC:" + bdc->GetTag() + "{" + Describe(*bdc) + "}";
        break;
      }
      // An unforeseen kind still leaves a mark, so a stray element makes the comparison fail
      // instead of going unnoticed.
      default: out += "?";
    }
    // A clipping that is null and one that holds no clips read alike, so the expected trees do not
    // depend on which of the two an unclipped element carries.
    if (clipping && clipping->GetCount()) out += "^" + std::to_string(clipping->GetCount());
  }
  return out;
}

class BuilderTest : public ::testing::Test {
 protected:
  // The factories are filled before the repository receives them, and the dictionary is complete
  // before LoadResources sees it. The names content can use are /F1 for the font and /Wide for the
  // graphics state; others, such as /Nope or /Missing, serve as the names that cannot be found.
  BuilderTest() {
    ResourceFactories factories;
    // Whatever the font dictionary holds, the fixture's own font comes back, so a test can change
    // font_ and have its content measured with the change.
    factories[ERK_Font] = [this](Repository&, const PDFObject&, const PDFObjectReference*) { return font_; };
    factories[ERK_ExtGState] = ExtGStateResource::Factory();
    store_ = std::make_shared<Repository>(nullptr, factories);
    resources_ = std::make_unique<PageRepository>(store_);
    PDFObjectDictionary dictionary;
    auto fonts = std::make_unique<PDFObjectDictionary>();
    auto font = std::make_unique<PDFObjectDictionary>();
    font->Set("Type", std::make_unique<PDFObjectName>("Font"));
    fonts->Set("F1", std::move(font));
    dictionary.Set("Font", std::move(fonts));
    auto states = std::make_unique<PDFObjectDictionary>();
    auto wide = std::make_unique<PDFObjectDictionary>();
    wide->Set("LW", std::make_unique<PDFObjectReal>(4.0f));
    // A name where a number belongs: StateThatElementsCarry checks that this entry is passed over
    // while LW and D beside it still apply.
    wide->Set("CA", std::make_unique<PDFObjectName>("Bad"));
    auto dash = std::make_unique<PDFObjectArray>();
    auto lengths = std::make_unique<PDFObjectArray>();
    lengths->Add(PDFObjectInt(3));
    lengths->Add(PDFObjectInt(2));
    // The entry becomes [[3 2] 1]: the lengths as an inner array, then the phase.
    dash->Add(*lengths);
    dash->Add(PDFObjectInt(1));
    wide->Set("D", std::move(dash));
    states->Set("Wide", std::move(wide));
    dictionary.Set("ExtGState", std::move(states));
    resources_->LoadResources(&dictionary);
  }

  // An exception from the parse leaves this function and takes the root with it. Tests that look
  // at what was placed before an error therefore hold their own root and call ParseContentStream
  // themselves.
  std::unique_ptr<PageElementSequence> Build(const std::string& content) {
    auto root = std::make_unique<PageElementSequence>();
    PDFObjectStream stream(content);
    ParseContentStream(*root, stream, *resources_);
    return root;
  }

  // Members are destroyed in reverse order, so the page repository goes before the store it was
  // built on, and the font outlives both.
  std::shared_ptr<TestFont> font_ = std::make_shared<TestFont>();
  std::shared_ptr<Repository> store_;
  std::unique_ptr<PageRepository> resources_;
};

// One row of a table: content to parse and the tree expected of it in Describe's notation, where
// an empty string means that nothing was placed.
struct TreeCase {
  const char* name;
  const char* content;
  const char* tree;
};

TEST_F(BuilderTest, TreesOfOperatorSequences) {
  // A clip set by W takes effect only after the operator that ends its path. In "P1^1 P3^1 P1^2"
  // the second rectangle is filled by W* f under the first clip alone, and only the path after it
  // has two. A clipping render mode likewise acts once its text object has ended, which is why the
  // path after ET carries "^1".
  const TreeCase cases[] = {
      {"path painted", "0 0 m 10 10 l S", "P1"},
      {"every painting operator", "0 0 m s 0 0 m f 0 0 m F 0 0 m f* 0 0 m B 0 0 m B* 0 0 m b 0 0 m b*",
       "P2 P3 P3 P4 P5 P6 P7 P8"},
      {"path ended by n adds nothing", "0 0 m 10 10 l n", ""},
      {"clip applies to later elements only", "0 0 10 10 re W n 0 0 m 1 1 l S 0 0 5 5 re W* f 0 0 m 1 1 l S",
       "P1^1 P3^1 P1^2"},
      {"painting without a path is ignored", "S f W n", ""},
      // A segment needs a current point: only m and re give one.
      {"segments without a current point are left out", "10 10 l 0 0 1 1 2 2 c 1 1 2 2 v 1 1 2 2 y h S", ""},
      {"after painting there is no current point", "0 0 m 1 1 l S 2 2 l S 0 0 1 1 re 3 3 l f", "P1 P3"},
      {"clip popped by Q", "q 0 0 10 10 re W n Q 0 0 m 1 1 l S", "P1"},
      {"text object", "BT /F1 10 Tf (ab) Tj (c) Tj ET", "T(ab|c)"},
      {"text object without phrases dropped", "BT ET", ""},
      {"TJ strings and numbers", "BT /F1 10 Tf [(a) -100 (b) () 5] TJ ET", "T(a|b)"},
      {"Tj and TJ outside BT show nothing", "/F1 10 Tf (a) Tj [(b)] TJ", ""},
      {"clipping render mode makes a text clip", "BT /F1 10 Tf 7 Tr (a) Tj ET 0 0 m 1 1 l S", "T(a)! P1^1"},
      {"clip mode after shown text splits the object", "BT /F1 10 Tf (a) Tj 4 Tr (b) Tj ET 0 0 m 1 1 l S",
       "T(a) T(b)! P1^1"},
      {"marked content splits text", "BT /F1 10 Tf (a) Tj /Span BMC (b) Tj EMC (c) Tj ET", "T(a) BMC{T(b)} T(c)"},
      {"BDC with a name", "/Span /P1 BDC 0 0 m 1 1 l S EMC", "BDC:Span{P1}"},
      {"OC BDC with a missing name", "/OC /Missing BDC EMC", "BDC:OC{}"},
      {"BDC with a dictionary", "/Span <</ActualText (x)>> BDC EMC", "BDC:Span{}"},
      {"marked points", "/Tag MP /Tag /P DP /Tag <</A 1>> DP", "MP DP DP"},
      {"path inside BT keeps painting order", "BT /F1 10 Tf (a) Tj 0 0 m 1 1 l S (b) Tj ET", "T(a) P1 T(b)"},
      {"text still open at the end is kept", "BT /F1 10 Tf (a) Tj", "T(a)"},
      {"BT without the ET before it keeps that text", "BT /F1 10 Tf (a) Tj BT (b) Tj ET", "T(a) T(b)"},
      {"marked content still open at the end is kept", "/A BMC 0 0 m 1 1 l S", "BMC{P1}"},
      {"unpainted path at the end is dropped", "0 0 m 1 1 l", ""},
      {"EMC without a group is ignored", "EMC 0 0 m 1 1 l S EMC", "P1"},
      {"nested marked content", "/A BMC /B BMC 0 0 m S EMC EMC", "BMC{BMC{P1}}"},
      {"Q without q is harmless", "Q Q 0 0 m S", "P1"},
      {"missing font keeps the earlier one", "BT /F1 10 Tf /Nope 5 Tf (a) Tj ET", "T(a)"},
      {"syntax errors recover", "0 0 m ) 1 1 l S", "P1"},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message; as EXPECT_EQ does not stop the loop, one run reports
    // every row that differs.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(*Build(c.content)), c.tree);
  }
}

// The text road leaves painted paths out and nothing else: the text objects split where a path
// was painted, as in the whole tree, and clips still reach the elements after them.
TEST_F(BuilderTest, TheTextRoadLeavesPaintedPathsOut) {
  // Only the painted path itself is missing. In "re W f" the fill is left out but its clip still
  // reaches the text, giving T(a)^1, and a group that held nothing but a path stays as BMC{}.
  const TreeCase cases[] = {
      {"painted paths go", "0 0 m 10 10 l S 0 0 5 5 re f 0 0 m 1 1 2 2 3 3 c B*", ""},
      {"a path inside BT still splits the text", "BT /F1 10 Tf (a) Tj 0 0 m 1 1 l S (b) Tj ET", "T(a) T(b)"},
      {"clips stay", "0 0 10 10 re W n 0 0 m 1 1 l S BT /F1 10 Tf (a) Tj ET", "T(a)^1"},
      {"a painted clip clips what follows", "0 0 10 10 re W f BT /F1 10 Tf (a) Tj ET", "T(a)^1"},
      {"marked content around a path stays", "/A BMC 0 0 m 1 1 l S EMC BT /F1 10 Tf (a) Tj ET", "BMC{} T(a)"},
      {"text clips stay", "BT /F1 10 Tf 7 Tr (a) Tj ET BT 0 Tr (b) Tj ET", "T(a)! T(b)^1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new root for each row, because the parse adds to the sequence it is given.
    PageElementSequence root;
    PDFObjectStream stream(c.content);
    ParseContentText(root, stream, *resources_);
    EXPECT_EQ(Describe(root), c.tree);
  }
}

// Content drawn and never kept goes through in pieces of at most `limit` elements and shown
// strings: each piece is what the whole parse gives for its stretch, open marked content closed
// over it and opened again for the next, text that does not clip split where the piece ends.
TEST_F(BuilderTest, PiecesOfContentHandedOnInPaintingOrder) {
  struct PieceCase {
    const char* name;
    const char* content;
    // Counts placed elements and shown strings together, so a TJ with three strings uses up three.
    std::size_t limit;
    const char* pieces;  // each piece's tree, " / " between them
  };
  // A group counts as an element when it closes. With a limit of 2, the third path in /A and then
  // the closing group fill the second piece, so the last path comes alone. With a limit of 1, each
  // EMC of the nested row fills a piece too, which gives the trailing BMC{BDC:B{}} and BMC{}.
  // Clipping text may pass the limit, since its clip needs the whole object.
  const PieceCase cases[] = {
      {"paths", "0 0 m S 0 0 m f 0 0 m B 0 0 m S 0 0 m f", 2, "P1 P3 / P5 P1 / P3"},
      {"a clip stays with the elements after the piece", "0 0 9 9 re W n 0 0 m S 0 0 m S 0 0 m S", 2,
       "P1^1 P1^1 / P1^1"},
      {"text split at the piece's end", "BT /F1 10 Tf (a) Tj (b) Tj (c) Tj ET", 2, "T(a|b) / T(c)"},
      {"a TJ counts each string", "BT /F1 10 Tf [(a) (b) (c)] TJ (d) Tj ET 0 0 m S", 3, "T(a|b|c) / T(d) P1"},
      {"text that clips stays whole", "BT /F1 10 Tf 7 Tr (a) Tj (b) Tj (c) Tj ET 0 0 m S", 2, "T(a|b|c)! / P1^1"},
      {"marked content closed and opened again", "/A BMC 0 0 m S 0 0 m S 0 0 m S EMC 0 0 m S", 2,
       "BMC{P1 P1} / BMC{P1} / P1"},
      {"nested groups", "/A BMC /B /P BDC 0 0 m S 0 0 m S EMC EMC", 1,
       "BMC{BDC:B{P1}} / BMC{BDC:B{P1}} / BMC{BDC:B{}} / BMC{}"},
      {"a limit never reached gives one piece", "0 0 m S BT /F1 10 Tf (a) Tj ET", 100, "P1 T(a)"},
      {"nothing placed gives no piece", "0 0 m 1 1 l n BT ET", 4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageElementSequence target;
    PageElementSequenceBuilder builder(target, *resources_);
    std::string pieces;
    // Set before parsing starts. The callback turns the piece into text during the call and keeps
    // nothing of it.
    builder.SetPieces(c.limit, [&](PageElementSequence& piece) {
      if (!pieces.empty()) pieces += " / ";
      pieces += Describe(piece);
    });
    ContentStreamParser::Parse(c.content, builder);
    // The remainder may never fill a piece, like the last P3 of the first row with a limit of 2,
    // so the result is read only after the builder has been told that the content is over.
    builder.Finish();
    EXPECT_EQ(pieces, c.pieces);
    // Pieces go to the callback and not into the root as well; otherwise the whole content would
    // pile up there after all.
    EXPECT_EQ(target.GetCount(), 0u);
  }
}

// A large stream drawn in pieces holds one piece at a time, and its pixels are those of the whole
// stream parsed and drawn.
TEST_F(BuilderTest, ContentDrawnInPiecesHoldsAPieceAtATimeAndDrawsTheSamePixels) {
  std::string content = "0.5 w ";
  // Lines start on a grid of 100 by 50 points and reach 3 further right and 2 further up, so they
  // end at 102 by 51 at most and stay within the 110 by 60 bitmap.
  for (int i = 0; i < 5000; ++i) {
    const int x = i % 100, y = i / 100;
    content += std::to_string(x) + " " + std::to_string(y) + " m " + std::to_string(x + 3) + " " +
               std::to_string(y + 2) + " l " + (i % 3 ? "S " : "0.5 g 1 1 re f ");
    // A group opens at every multiple of 700 and closes 350 turns later, so groups never nest. The
    // one opened at 4900 has no EMC before the loop ends at 5000, so the end of the content is met
    // with a group and a clip still open.
    if (i % 700 == 0) content += "q " + std::to_string(x) + " 0 60 60 re W n /A BMC ";
    if (i % 700 == 350) content += "EMC Q ";
    if (i % 9 == 0) content += "BT /F1 4 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (ab) Tj ET ";
  }
  // Both ways of drawing start from the same white bitmap with the same software renderer, so a
  // difference in pixels can come only from how the content was fed in. The pixels are taken after
  // EndPaint, when the drawing is complete.
  const auto draw = [&](const std::function<void(const DrawContext&)>& paint) {
    auto bitmap =
        std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(110, 60), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
    bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    paint(DrawContext(target));
    target->EndPaint();
    return KeloTest::ToPageImage(bitmap).pixels;
  };
  const bool cancel = false;
  const auto whole = draw([&](const DrawContext& context) { Build(content)->Draw(context, cancel); });
  // A limit of 1 ends a piece at nearly every element, the hardest case for carrying state over;
  // 64 and 1000 leave longer stretches whole.
  for (const std::size_t limit : {std::size_t{1}, std::size_t{64}, std::size_t{1000}}) {
    SCOPED_TRACE(limit);
    ContentPieces figures;
    const auto pieces = draw([&](const DrawContext& context) {
      figures = DrawContentInPieces(content, *resources_, context, cancel, limit);
    });
    EXPECT_TRUE(pieces == whole);
    // A piece ends once it is full, with one marked-content group closed over it at most.
    EXPECT_LE(figures.largestPiece, limit + 1);
    // Each of the 5000 turns paints a path, so there cannot be fewer pieces than this: 5000 for a
    // limit of 1, 78 for 64 and 5 for 1000, rounded down by the integer division.
    EXPECT_GE(figures.pieces, 5000 / limit);
  }
}

TEST_F(BuilderTest, StateThatElementsCarry) {
  struct StateCase {
    const char* name;
    const char* content;
    std::function<void(const PageElementSequence&)> check;
  };
  // The cast is unchecked, so the index must name a path in the row's content; adding an element
  // to a row shifts the indexes its check uses.
  auto path = [](const PageElementSequence& root, std::size_t i) {
    return static_cast<const VectorImage*>(root.GetChild(i));
  };
  // A missing phrase makes at() throw, which fails the test instead of reading past the end. The
  // pointer belongs to the tree and is good only as long as the tree is.
  auto phrase = [](const PageElementSequence& root, std::size_t i, std::size_t k) {
    return static_cast<const TextObject*>(root.GetChild(i))->GetPhrases().at(k).get();
  };
  const StateCase cases[] = {
      {"colour inside q/Q is restored", "q 1 0 0 RG Q 0 0 m 1 1 l S",
       [&](const PageElementSequence& r) {
         // The mask drops the top byte and leaves the three colour channels; 0 is the black in
         // force before q, not the red set inside it.
         EXPECT_EQ(path(r, 0)->GetParams().strokeColor->GetRGB(1) & 0xFFFFFFu, 0u);
       }},
      {"state set before the painting operator applies", "0 0 m 1 1 l 1 0 0 rg 3 w S",
       [&](const PageElementSequence& r) {
         EXPECT_EQ(path(r, 0)->GetParams().fillColor->GetRGB(1) & 0xFFFFFFu, 0xFF0000u);
         EXPECT_EQ(path(r, 0)->GetParams().lineWidth, 3.0f);
       }},
      {"cm applies the operand first", "2 0 0 2 0 0 cm 1 0 0 1 5 0 cm 0 0 m S",
       [&](const PageElementSequence& r) {
         // The shift by 5 is applied first and then doubled by the earlier scaling, hence 10; the
         // other order would leave 5.
         EXPECT_EQ(path(r, 0)->GetParams().matrix, Math::Matrix(2, 0, 0, 2, 10, 0));
       }},
      {"rendering intents", "/Saturation ri 0 0 m S /Bogus ri 0 0 m S /AbsoluteColorimetric ri 0 0 m S",
       [&](const PageElementSequence& r) {
         EXPECT_EQ(path(r, 0)->GetParams().renderingIntent, 2);
         // The unknown intent before this path changes nothing, so it still has the 2 that
         // /Saturation gave the first one.
         EXPECT_EQ(path(r, 1)->GetParams().renderingIntent, 2);
         EXPECT_EQ(path(r, 2)->GetParams().renderingIntent, 3);
       }},
      {"dash with a non-number element", "[3 /x 2] 1 d 0 0 m S",
       [&](const PageElementSequence& r) {
         // The name counts as 0 in its place and is not dropped, so the lengths after it keep
         // their positions.
         EXPECT_EQ(path(r, 0)->GetParams().Extras().dashArray, (std::vector<float>{3, 0, 2}));
         EXPECT_EQ(path(r, 0)->GetParams().Extras().dashPhase, 1.0f);
       }},
      {"ExtGState entries", "[9] 0 d /Wide gs 0 0 m S /Missing gs 0 0 m S",
       [&](const PageElementSequence& r) {
         EXPECT_EQ(path(r, 0)->GetParams().lineWidth, 4.0f);
         EXPECT_EQ(path(r, 0)->GetParams().strokeAlpha, 1.0f);  // CA of a wrong type is ignored
         // The resource's dash replaces the [9] set by the d operator just before.
         EXPECT_EQ(path(r, 0)->GetParams().Extras().dashArray, (std::vector<float>{3, 2}));
         EXPECT_EQ(path(r, 0)->GetParams().Extras().dashPhase, 1.0f);
         // A graphics state that cannot be found leaves the width from /Wide in force.
         EXPECT_EQ(path(r, 1)->GetParams().lineWidth, 4.0f);
       }},
      {"phrase matrices follow Td, TJ and the advance", "BT /F1 10 Tf 1 0 0 1 100 200 Tm [(a) -100 -100 (b)] TJ ET",
       [&](const PageElementSequence& r) {
         EXPECT_EQ(phrase(r, 0, 0)->GetParams().matrix, Math::Matrix(1, 0, 0, 1, 100, 200));
         // a is 5 wide at size 10, then 200/1000 × 10.
         EXPECT_EQ(phrase(r, 0, 1)->GetParams().matrix, Math::Matrix(1, 0, 0, 1, 107, 200));
       }},
      {"positive TJ adjustment moves back", "BT /F1 10 Tf [(a) 120 (b)] TJ ET",
       [&](const PageElementSequence& r) {
         // The first phrase advances 5, and 120 thousandths of size 10 take back 1.2.
         EXPECT_NEAR(phrase(r, 0, 1)->GetParams().matrix.GetElements().e, 5 - 1.2f, 1e-4);
       }},
      {"leading and T*", "BT /F1 10 Tf 0 -12 TD (a) Tj T* (b) Tj 5 TL (c) ' ET",
       [&](const PageElementSequence& r) {
         // TD moves down 12 and also sets the leading to 12, so T* goes to -24. After 5 TL the
         // quote operator moves down by the new leading, to -29.
         EXPECT_NEAR(phrase(r, 0, 0)->GetParams().matrix.GetElements().f, -12, 1e-4);
         EXPECT_NEAR(phrase(r, 0, 1)->GetParams().matrix.GetElements().f, -24, 1e-4);
         EXPECT_NEAR(phrase(r, 0, 2)->GetParams().matrix.GetElements().f, -29, 1e-4);
       }},
      {"double quote sets the spacings", "BT /F1 10 Tf 2 1 ( ) \" ET",
       [&](const PageElementSequence& r) {
         // The operator takes word spacing first and character spacing second. The string is a
         // single space because word spacing applies to that character, so both amounts enter the
         // width checked below.
         EXPECT_EQ(phrase(r, 0, 0)->GetTextState().wordSpacing, 2.0f);
         EXPECT_EQ(phrase(r, 0, 0)->GetTextState().charSpacing, 1.0f);
         // 0.25 × 10 + 1 + 2.
         EXPECT_NEAR(phrase(r, 0, 0)->GetChars()[0].width, 5.5f, 1e-5);
       }},
      {"text state carries across BT and is restored by Q", "BT /F1 10 Tf 3 Tc ET q 5 Tc Q BT (a) Tj ET",
       [&](const PageElementSequence& r) { EXPECT_EQ(phrase(r, 0, 0)->GetTextState().charSpacing, 3.0f); }},
      {"split at marked content keeps the text matrix", "BT /F1 10 Tf 1 0 0 1 50 60 Tm (a) Tj /A BMC (b) Tj EMC ET",
       [&](const PageElementSequence& r) {
         // The tree is T(a) BMC{T(b)}, so the group is child 1. Its phrase starts at 55: the 50
         // from Tm plus the advance of 5 for the first letter.
         const auto* group = static_cast<const PageElementSequence*>(r.GetChild(1));
         const auto* b = static_cast<const TextObject*>(group->GetChild(0))->GetPhrases().at(0).get();
         EXPECT_EQ(b->GetParams().matrix, Math::Matrix(1, 0, 0, 1, 55, 60));
       }},
      {"split at a clipping mode keeps the text matrix", "BT /F1 10 Tf 1 0 0 1 50 60 Tm (a) Tj 7 Tr (b) Tj ET",
       [&](const PageElementSequence& r) {
         EXPECT_EQ(phrase(r, 1, 0)->GetParams().matrix, Math::Matrix(1, 0, 0, 1, 55, 60));
       }},
      {"d0 marks glyph metrics", "10 0 d0", [&](const PageElementSequence& r) { EXPECT_TRUE(r.HasGlyphMetrics()); }},
      {"a colour set again as before is the one made before",
       "1 0 0 rg 0 0 m f 0 0 1 rg 0 0 m f 1 0 0 rg 0 0 m f 1 0 0 RG 0 0 m S 0 0 1 RG 0 g 0 0 m B "
       "0.5 g 0 0 m f 0 G 0 0 m S 0 0 0 1 k 0 0 m f",
       [&](const PageElementSequence& r) {
         // These return the pointers the paths hold, so comparing them asks whether two paths
         // share one colour object, not just whether the colours look alike. Fill and stroke share
         // as well: the fourth path's stroke is the first path's fill.
         const auto fill = [&](std::size_t i) { return path(r, i)->GetParams().fillColor; };
         const auto stroke = [&](std::size_t i) { return path(r, i)->GetParams().strokeColor; };
         EXPECT_EQ(fill(2), fill(0));
         EXPECT_NE(fill(1), fill(0));
         EXPECT_EQ(stroke(3), fill(0));
         EXPECT_EQ(stroke(4)->GetRGB(1) & 0xFFFFFFu, 0x0000FFu);
         EXPECT_EQ(stroke(4), fill(1));
         EXPECT_EQ(fill(4)->GetRGB(1) & 0xFFFFFFu, 0u);
         EXPECT_EQ(fill(5)->GetRGB(1) & 0xFFFFFFu, 0x808080u);
         // Equal values in other spaces are other colours: black in gray, in RGB and in CMYK.
         EXPECT_EQ(stroke(6), fill(4));
         EXPECT_NE(fill(7), fill(4));
         EXPECT_EQ(fill(7)->GetComponents(), (std::vector<float>{0, 0, 0, 1}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The tree is a temporary that lives until the check returns, so a check must not keep
    // pointers into it.
    c.check(*Build(c.content));
  }
}

TEST_F(BuilderTest, VerticalFontMovesTJAdjustmentsVertically) {
  // Set before the content is parsed, because each phrase's matrix is worked out from the font
  // during the parse.
  font_->vertical = true;
  auto root = Build("BT /F1 10 Tf [(a) 100 (b)] TJ ET");
  const auto* text = static_cast<const TextObject*>(root->GetChild(0));
  // a moves by -1 × 10 downwards, the adjustment by a further 1 in y.
  EXPECT_EQ(text->GetPhrases().at(1)->GetParams().matrix, Math::Matrix(1, 0, 0, 1, 0, -11));
}

TEST_F(BuilderTest, WrongElementInTJIsPassedOverAndTheParseGoesOn) {
  auto root = std::make_unique<PageElementSequence>();
  PDFObjectStream stream("0 0 m S BT /F1 10 Tf [(a) /Name (b)] TJ ET 0 0 m S");
  // The name is left out of the text (with a repair warning); the strings and what follows stay.
  EXPECT_NO_THROW(ParseContentStream(*root, stream, *resources_));
  EXPECT_EQ(Describe(*root), "P1 T(a|b) P1");
}

TEST_F(BuilderTest, ContentArraysAreJoinedWithWhiteSpace) {
  // The split falls between two numbers on purpose. Joined without white space they would read "12
  // w"; with it the operator sees 1 and 2 and takes the last, so the width checked at the end is
  // 2.
  PDFObjectStream first("1");
  PDFObjectStream second("2 w 0 0 m S");
  // Without a file the array's references cannot load; gather the streams one by one instead.
  EXPECT_EQ(GatherContent(first, nullptr) + "\n" + GatherContent(second, nullptr), "1\n2 w 0 0 m S");
  auto root = std::make_unique<PageElementSequence>();
  PageElementSequenceBuilder builder(*root, *resources_);
  ContentStreamParser::Parse(GatherContent(first, nullptr) + "\n" + GatherContent(second, nullptr), builder);
  builder.Finish();
  ASSERT_EQ(root->GetCount(), 1u);
  EXPECT_EQ(static_cast<const VectorImage*>(root->GetChild(0))->GetParams().lineWidth, 2.0f);
}

TEST_F(BuilderTest, EmptyContentObjectsAddNothing) {
  auto root = std::make_unique<PageElementSequence>();
  const PDFObjectNull null;
  const PDFObjectInt number(5);
  const PDFObjectDictionary dictionary;
  const PDFObjectArray array;
  // Braces are needed here: with round brackets the line would declare a function and not an
  // object.
  PDFObjectStream empty{std::string_view()};
  // The list's type is spelled out because the addresses have different pointer types, from which
  // no common one would be deduced.
  for (const PDFObject* object : std::initializer_list<const PDFObject*>{&null, &number, &dictionary, &array, &empty}) {
    ParseContentStream(*root, *object, *resources_);
    EXPECT_TRUE(IsContentEmpty(*object, nullptr));
  }
  // The five objects were parsed into the same root, so one count at the end covers them all.
  EXPECT_EQ(root->GetCount(), 0u);
  PDFObjectStream full("0 0 m S");
  EXPECT_FALSE(IsContentEmpty(full, nullptr));
}

// An error ends the parse: what is still open (marked content, a text object) is not placed.
TEST_F(BuilderTest, OpenElementsAreDroppedWhenAnErrorEndsTheParse) {
  auto root = std::make_unique<PageElementSequence>();
  // The error: a string past the page's decoding limit, made small here.
  const PageDecodingLimit::Settings saved = PageDecodingLimit::GetSettings();
  // 64 bytes as the minimum and nothing per content byte, so the length of the stream does not
  // raise the limit. The 256 characters of the second string exceed it even at one byte each.
  PageDecodingLimit::SetSettings({64, 0});
  PDFObjectStream stream("0 0 m S /A BMC 0 0 m S BT /F1 10 Tf (a) Tj (" + std::string(256, 'b') + ") Tj");
  EXPECT_THROW(ParseContentStream(*root, stream, *resources_), PageDecodingLimitExceeded);
  // The settings are static and would otherwise stay in force for later tests. EXPECT_THROW
  // catches the exception, so this line is reached after the error.
  PageDecodingLimit::SetSettings(saved);
  // The first path was placed before the group opened. The second sits in the unfinished group and
  // is lost with it, as is the open text.
  EXPECT_EQ(Describe(*root), "P1");
}

// Nesting past the saved-state limit keeps memory bounded and still pairs q with Q.
TEST_F(BuilderTest, DeepSaveNestingStaysBalanced) {
  // Red is set before the first q and green only at the deepest level, so the path is red only if
  // the 5000 Q lead back to the state before the first q.
  std::string content = "1 0 0 RG ";
  for (int i = 0; i < 5000; ++i) content += "q ";
  content += "0 1 0 RG ";
  for (int i = 0; i < 5000; ++i) content += "Q ";
  content += "0 0 m 1 1 l S";
  auto root = Build(content);
  ASSERT_EQ(root->GetCount(), 1u);
  EXPECT_EQ(static_cast<const VectorImage*>(root->GetChild(0))->GetParams().strokeColor->GetRGB(1) & 0xFFFFFFu,
            0xFF0000u);
}

// A text clip survives the "Q" that the writer puts before a change of clipping: the clip's text
// is written again in mode 7, and the text state is written in full after it.
TEST_F(BuilderTest, WrittenTextClipStaysInForceAfterAClippingChange) {
  auto root = Build("BT /F1 10 Tf 7 Tr (a) Tj ET 0 0 m 1 1 l S 0 0 5 5 re W n 0 0 m 2 2 l S BT 0 Tr (b) Tj ET");
  // Stops here if the tree is not as expected, since the checks on the written text below rest on
  // these four elements.
  ASSERT_EQ(Describe(*root), "T(a)! P1^1 P1^2 T(b)^2");
  CMemory_Output_Buffer out;
  // Carries what has been written so far from one element to the next; WriteEnd comes last, before
  // the text is read.
  GraphicsStateStack written;
  root->Write(out, *resources_, written, nullptr);
  written.WriteEnd(out);
  const std::string text = out.GetString();
  // 61 is the hexadecimal code of the letter a. The run ends with the return to mode 0, so finding
  // it also shows that the clip mode does not leak into what follows.
  const std::string clipText = "BT\n/F1 10.0 Tf\n7 Tr\n1 0 0 1 0 0 Tm\n<61>Tj\nET\n0 Tr\n";
  // Once for the path after the text, once more after the Q that the rectangle clip needs.
  const auto first = text.find(clipText);
  ASSERT_NE(first, std::string::npos) << text;
  const auto second = text.find(clipText, first + 1);
  ASSERT_NE(second, std::string::npos) << text;
  // If no such pair comes before the second run, rfind gives npos, the largest value, and the
  // comparison fails as it should.
  EXPECT_LT(text.rfind("Q\nq\n", second), second) << text;
  // The last text is visible again: its phrase selects the font and mode 0 is in force.
  const auto last = text.rfind("BT\n");
  EXPECT_NE(text.find("/F1 10.0 Tf\n", last), std::string::npos) << text;
  // No render mode is written after the last BT: the "0 Tr" that ends the clip text is already in
  // force.
  EXPECT_EQ(text.find(" Tr\n", last), std::string::npos) << text;
}

// A content stream damaged throughout (a fuzz finding): operators glued to numbers and letters,
// segments with no current point. Other readers draw nothing of it, and neither do we.
TEST(DamagedContentOracleTest, AStreamOfGluedRunsAndSegmentsWithoutAPointDrawsAsPdftoppmDrawsIt) {
  KELO_REQUIRE_TOOL("pdftoppm");
  const std::filesystem::path pdf =
      std::filesystem::path(KELO_SOURCE_DIR) / "fuzz" / "regressions" / "page_draw" / "stroke-clip-slow-min.pdf";
  KeloTest::ScratchFolder scratch;
  for (const int dpi : {72, 150}) {
    SCOPED_TRACE(dpi);
    // With -singlefile the tool adds no page number to the name, so the picture is exactly pp.png,
    // the name loaded for the comparison.
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", std::to_string(dpi), "-png", "-singlefile", pdf.string(),
                                               (scratch / "pp").string()})
                    .Succeeded());
    KeloTest::OpenDocument document(EngineServices());
    ASSERT_TRUE(document.Load(pdf));
    auto& page = static_cast<Page&>(*document.GetPage(0));
    // A percentage: the factor from 72 dots per inch to the wanted resolution, about 2.083 for
    // 150, with the page's own scale divided out. The size below is divided by 100 for that
    // reason.
    const float zoom = static_cast<float>(dpi) / 72.0f / (Page::kInchesPerUnit * Page::kPixelsPerInch) * 100.0f;
    const Math::Point size = page.GetRotatedSize();
    // A part of a pixel counts as a whole one, but an excess of up to 0.01 from rounding does not:
    // 612.004 gives 612 and 612.4 gives 613.
    const Graphics::Size<int> pixels(static_cast<int>(std::ceil(static_cast<double>(size.x) * zoom / 100.0 - 0.01)),
                                     static_cast<int>(std::ceil(static_cast<double>(size.y) * zoom / 100.0 - 0.01)));
    auto bitmap = std::make_shared<Graphics::Bitmap>(pixels, Graphics::PixelFormat::PARGB32, static_cast<float>(dpi),
                                                     static_cast<float>(dpi));
    // White paper, as in the tool's picture, so an untouched bitmap counts as an empty page.
    bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
    page.Load();
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    page.DrawPage(target, zoom, 0.0f, Math::Matrix(), false, true, false);
    ASSERT_TRUE(target->EndPaint());
    const KeloTest::PageComparison comparison =
        KeloTest::ComparePages(KeloTest::LoadPageImage(scratch / "pp.png"), KeloTest::ToPageImage(bitmap));
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    // Matching alone would also hold if both pictures had the same marks; this asks that our page
    // stays blank.
    EXPECT_EQ(comparison.candidateInk, 0u);
  }
}
}  // namespace
}  // namespace page_element_sequence_builder_test
}  // namespace Core
