/*
 * Exercises a FreeType face from opening to drawing: its names, outlines, widths and character
 * maps, and its use from several threads. Tests that read an installed font open it through a
 * library object and skip when the font is absent. Outlines are examined by replaying them into a
 * recording sink, which flattens the figures into a list of segments. The fill tests also reach
 * the process-wide outline cache and the calling thread's fill front, so where they clear or count
 * entries nothing else may be using the cache at that moment.
 */
#include "core/fonts/faces/free_type_face.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include FT_OUTLINE_H

#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/glyph_fill_front.h"
#include "core/fonts/faces/glyph_outline_cache.h"
#include "core/fonts/faces/sfnt_name_record.h"
#include "core/fonts/faces/tests/face_test_helpers.h"
#include "graphics/geometry_sink.h"

namespace free_type_face_test {
namespace {

using Core::CFree_Type;
using Core::FreeTypeFace;

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Records the figures a geometry replays.
struct Segment {
  // False for a straight line, whose c1, c2 and end then all hold the end point.
  bool curve;
  Graphics::Point<float> start, c1, c2, end;
};
// Keeps the current point between calls, since the sink is told only where a segment ends, and
// stores it as the start of the next one. Figures that are ended open and closed are told apart by
// the closed count.
class RecordingSink : public Graphics::GeometrySink {
 public:
  void SetFillRule(Graphics::FillRule::Enum) override {}
  void BeginFigure(const Graphics::Point<float>& start) override {
    ++figures;
    current = start;
  }
  void EndFigure() override {}
  void EndFigureClose() override { ++closed; }
  void LineTo(const Graphics::Point<float>& p) override {
    segments.push_back({false, current, p, p, p});
    current = p;
  }
  void CurveTo(const Graphics::Point<float>& c1, const Graphics::Point<float>& c2,
               const Graphics::Point<float>& end) override {
    segments.push_back({true, current, c1, c2, end});
    current = end;
  }
  int figures = 0, closed = 0;
  Graphics::Point<float> current{0, 0};
  std::vector<Segment> segments;
};

// Replays the geometry into a fresh sink, so counts and segments from an earlier geometry never
// mix in.
std::shared_ptr<RecordingSink> Record(const Graphics::Geometry& geometry) {
  auto sink = std::make_shared<RecordingSink>();
  geometry.SendToSink(sink);
  return sink;
}

TEST(FontNameTest, MakeFontNameJoinsFamilyAndStyle) {
  struct Case {
    const char* family;
    const char* full;
    const char* expected;
  };
  // When the full name begins with the family, what follows it becomes the style after a comma,
  // and spaces are removed from both parts. When it does not, as with Helvetica against Arial, the
  // family stands alone. An empty family is a prefix of anything, hence the leading comma in the
  // last case.
  const Case cases[] = {
      {"Arial", "Arial Bold", "Arial,Bold"},
      {"Times New Roman", "Times New Roman Bold Italic", "TimesNewRoman,BoldItalic"},
      {"Arial", "Arial", "Arial"},
      {"Arial Black", "Arial", "ArialBlack"},
      {"Arial", "Helvetica Bold", "Arial"},
      {"", "Full Name", ",FullName"},
  };
  for (const Case& c : cases) EXPECT_EQ(Core::MakeFontName(c.family, c.full), c.expected) << c.full;
}

TEST(FontNameTest, NameRecordsRankAndNarrow) {
  using Core::SfntNameRecord;
  // The four records rank 3, 2, 1 and 0, so each pair below checks one step of the order. The last
  // has a Windows platform id but encoding 10, which makes it unusable.
  const SfntNameRecord mac{1, 0, 4, 0, "Arial Bold"};
  // The length is given because the text holds zero bytes; built from the bare literal, the string
  // would end at the first of them and be empty.
  const SfntNameRecord windows{3, 1, 4, 0x409, std::string("\0A\0r", 4)};
  const SfntNameRecord adobe{7, 3, 4, 0, std::string("\0A", 2)};
  const SfntNameRecord unusable{3, 10, 4, 0, std::string("\0A", 2)};
  EXPECT_TRUE(mac.Replaces(windows));
  EXPECT_FALSE(windows.Replaces(mac));
  EXPECT_TRUE(windows.Replaces(adobe));
  EXPECT_TRUE(adobe.Replaces(unusable));
  EXPECT_FALSE(unusable.Replaces(adobe));
  EXPECT_FALSE(mac.Replaces(mac));
  EXPECT_EQ(windows.GetText(), "Ar");
  // The units are 0x00E9, which fits in a byte and stays E9, and 0x4E2D, which does not and
  // becomes a question mark.
  EXPECT_EQ((SfntNameRecord{3, 1, 4, 0, std::string("\x00\xE9\x4E\x2D", 4)}.GetText()), "\xE9?");
}

TEST(FreeTypeFaceTest, OpeningRefusesWhatIsNoFontProgram) {
  CFree_Type library;
  EXPECT_FALSE(library.CreateFaceFromFile("/nonexistent/font.ttf"));
  EXPECT_FALSE(library.CreateFaceFromMemory(std::string("not a font program at all")));
  EXPECT_FALSE(library.CreateFaceFromMemory(nullptr, 0));
  // The collection holds faces 0 and 1, so 2 is the first index past its end.
  EXPECT_FALSE(library.CreateFaceFromFile(FaceTest::kTwoFaces, 2));
  EXPECT_FALSE(library.CreateFaceFromFile(FaceTest::kTwoFaces, -1));
  EXPECT_THROW(Core::GetFaceType(nullptr), std::runtime_error);
}

// The face is used only after the inner scope has destroyed the library object and the byte
// string, so whatever it still needs it must own or keep alive itself.
TEST(FreeTypeFaceTest, FaceKeepsItsBytesAndItsLibrary) {
  KELO_REQUIRE_FONT(FaceTest::kDejaVuSans);
  std::shared_ptr<FreeTypeFace> face;
  {
    auto library = std::make_unique<CFree_Type>();
    std::string bytes = ReadFile(FaceTest::kDejaVuSans);
    face = library->CreateFaceFromMemory(bytes);
    ASSERT_TRUE(face);
    bytes.assign(bytes.size(), '\0');  // the caller's copy changes and goes, as does the library
  }
  EXPECT_EQ(face->GetPostScriptName(), "DejaVuSans");
  EXPECT_EQ(face->GetFamilyName(), "DejaVu Sans");
  EXPECT_EQ(face->GetFontName(), "DejaVuSans");
  EXPECT_EQ(face->GetType(), Core::FaceType::TrueType);
  // Loading a glyph reads the font data again, which the names alone might not do if they were
  // taken at opening.
  auto outline = face->GetGlyphOutline(FT_Get_Char_Index(face->GetFace(), 'O'));
  ASSERT_TRUE(outline);
  EXPECT_FALSE(outline->IsEmpty());
}

TEST(FreeTypeFaceTest, OutlinesInEmUnits) {
  KELO_REQUIRE_FONT(FaceTest::kDejaVuSans);
  CFree_Type library;
  auto face = library.CreateFaceFromFile(FaceTest::kDejaVuSans);
  ASSERT_TRUE(face);
  // A space has no outline; an O is two closed figures.
  EXPECT_FALSE(face->GetGlyphOutline(FT_Get_Char_Index(face->GetFace(), ' ')));
  auto o = face->GetGlyphOutline(FT_Get_Char_Index(face->GetFace(), 'O'));
  ASSERT_TRUE(o);
  auto recorded = Record(*o);
  // The letter has an outer contour and a counter, and each must arrive as a closed figure,
  // because fills depend on both.
  EXPECT_EQ(recorded->figures, 2);
  EXPECT_EQ(recorded->closed, 2);
  // An L is straight lines only; its first point is the glyph's corner in thousandths of an em.
  auto l = face->GetGlyphOutline(FT_Get_Char_Index(face->GetFace(), 'L'));
  ASSERT_TRUE(l);
  const auto lines = Record(*l);
  for (const Segment& segment : lines->segments) EXPECT_FALSE(segment.curve);
  const Graphics::Rect<float> box = l->GetBound(Graphics::Matrix());
  // A width between 0.4 and 0.6 shows the outline is in ems; in thousandths of an em it would be
  // in the hundreds.
  EXPECT_NEAR(box.GetWidth(), 0.5, 0.1);
}

// Compares the face's cubics with the font's own quadratics, taken in the same order, by
// evaluating both at the middle of the curve.
TEST(FreeTypeFaceTest, QuadraticsBecomeTheirExactCubics) {
  KELO_REQUIRE_FONT(FaceTest::kDejaVuSans);
  CFree_Type library;
  auto face = library.CreateFaceFromFile(FaceTest::kDejaVuSans);
  ASSERT_TRUE(face);
  const FT_UInt glyph = FT_Get_Char_Index(face->GetFace(), 'S');
  auto outline = face->GetGlyphOutline(glyph);
  ASSERT_TRUE(outline);
  const auto recorded = Record(*outline);

  // The quadratics as FreeType itself decomposes them, from a library of the test's own.
  FT_Library ft;
  ASSERT_EQ(FT_Init_FreeType(&ft), 0);
  FT_Face ftFace;
  ASSERT_EQ(FT_New_Face(ft, FaceTest::kDejaVuSans.c_str(), 0, &ftFace), 0);
  // Same scale as an em of 1000 units, so dividing the collected points by 1000 below gives the em
  // units of the face's outline.
  FT_Set_Char_Size(ftFace, 1000, 1000, 72, 72);
  ASSERT_EQ(FT_Load_Glyph(ftFace, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
  struct Quad {
    double x0, y0, cx, cy, x1, y1;
  };
  // Receives FreeType's callbacks through the user pointer. The current point has to be tracked
  // here because a conic callback passes only the control and end points.
  struct Collector {
    FT_Vector current{};
    std::vector<Quad> quads;
  } collector;
  FT_Outline_Funcs funcs{};
  funcs.move_to = [](const FT_Vector* to, void* user) {
    static_cast<Collector*>(user)->current = *to;
    return 0;
  };
  // A line matters only for where it leaves the current point, which is just what the move
  // callback records.
  funcs.line_to = funcs.move_to;
  funcs.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* user) {
    auto& self = *static_cast<Collector*>(user);
    self.quads.push_back(
        {double(self.current.x), double(self.current.y), double(c->x), double(c->y), double(to->x), double(to->y)});
    self.current = *to;
    return 0;
  };
  // Not expected in a font with quadratic outlines, yet the table needs the entry, and it keeps
  // the current point right. A cubic collected no quadratic, so it would show up as a difference
  // in the counts below.
  funcs.cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector* to, void* user) {
    static_cast<Collector*>(user)->current = *to;
    return 0;
  };
  ASSERT_EQ(FT_Outline_Decompose(&ftFace->glyph->outline, &funcs, &collector), 0);
  FT_Done_Face(ftFace);
  FT_Done_FreeType(ft);

  std::vector<Segment> curves;
  for (const Segment& segment : recorded->segments)
    if (segment.curve) curves.push_back(segment);
  // Pairing by index is valid only if each quadratic became exactly one cubic.
  ASSERT_EQ(curves.size(), collector.quads.size());
  ASSERT_FALSE(curves.empty());
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const Quad& q = collector.quads[i];
    const Segment& s = curves[i];
    // The quadratic's midpoint (p0 + 2c + p1) / 4 lies on the cubic at t = 1/2.
    const double qx = (q.x0 + 2 * q.cx + q.x1) / 4 / 1000, qy = (q.y0 + 2 * q.cy + q.y1) / 4 / 1000;
    // A cubic at t = 1/2 is (p0 + 3c1 + 3c2 + p1) / 8. For a quadratic 0, 300, 0 the exact cubic
    // has both controls at 200, giving 1200 / 8 = 150, the same as the quadratic's (0 + 600 + 0) /
    // 4.
    const double cx = (s.start.x + 3.0 * s.c1.x + 3.0 * s.c2.x + s.end.x) / 8;
    const double cy = (s.start.y + 3.0 * s.c1.y + 3.0 * s.c2.y + s.end.y) / 8;
    EXPECT_NEAR(cx, qx, 1e-5) << i;
    EXPECT_NEAR(cy, qy, 1e-5) << i;
  }
}

TEST(FreeTypeFaceTest, FailedGlyphLoadHasNoWidth) {
  KELO_REQUIRE_FONT(FaceTest::kDejaVuSans);
  CFree_Type library;
  auto face = library.CreateFaceFromFile(FaceTest::kDejaVuSans);
  ASSERT_TRUE(face);
  const auto count = static_cast<std::uint32_t>(face->GetFace()->num_glyphs);
  // Loads a valid glyph first, so that the slot holds a width which a failed load could wrongly
  // report.
  ASSERT_TRUE(face->GetGlyphWidth(FT_Get_Char_Index(face->GetFace(), 'W')));
  EXPECT_FALSE(face->GetGlyphWidth(count + 10));  // not the W still in the slot
  EXPECT_FALSE(face->GetGlyphOutline(count + 10));
  EXPECT_EQ(face->GetGlyphName(count + 10), "");
}

TEST(FreeTypeFaceTest, CharacterMapsAndUnicode) {
  KELO_REQUIRE_FONT(FaceTest::kDejaVuSans);
  CFree_Type library;
  auto face = library.CreateFaceFromFile(FaceTest::kDejaVuSans);
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->HasUnicodeCharmap());
  EXPECT_FALSE(face->HasSymbolCharmap());
  // No map has platform 9 and encoding 9, and -1 marks that, since 0 is a valid map index.
  EXPECT_EQ(face->FindCharmap(9, 9), -1);
  const FT_UInt a = FT_Get_Char_Index(face->GetFace(), 'A');
  const auto unicode = face->GetUnicodeGlyphMap();
  EXPECT_EQ(unicode.at(0x41), a);
  const auto text = face->GetTextGlyphMap();
  // This map runs the other way, from glyph to character, so a glyph reached from several
  // characters has to settle on one.
  EXPECT_EQ(text.at(static_cast<std::uint16_t>(a)), 0x41);
  // Control codes, the no-break space and the values 0x2F01 to 0x2FDE must not be chosen as a
  // glyph's text.
  for (const auto& [glyph, value] : text) {
    EXPECT_GE(value, 0x20);
    EXPECT_NE(value, 0xA0);
    EXPECT_FALSE(value > 0x2F00 && value < 0x2FDF);
  }
  const auto widths = face->GetGlyphWidths();
  EXPECT_EQ(widths.count(a), 1u);
  // The Macintosh map is optional in a font, so its codes are checked only when it is present.
  if (face->HasMacRomanCharmap()) {
    const auto codes = face->GetMacRomanCharmapCodes();
    EXPECT_EQ(codes.at('A'), a);
  }
  const Math::Rectangle box = face->GetFontBBox();
  EXPECT_LT(box.left, 0);
  EXPECT_GT(box.top, 900);
}

TEST(FreeTypeFaceTest, Type1MapsOfUnsupportedEncodingsAreSkipped) {
  KELO_REQUIRE_FONT(FaceTest::kSymbolType1);
  CFree_Type library;
  auto face = library.CreateFaceFromFile(FaceTest::kSymbolType1);
  ASSERT_TRUE(face);
  // Confirms the precondition first: if the font had no map with its own encoding, the absence of
  // an exception below would prove nothing.
  bool custom = false;
  for (FT_Int i = 0; i < face->GetFace()->num_charmaps; ++i)
    custom |= face->GetFace()->charmaps[i]->encoding == FT_ENCODING_ADOBE_CUSTOM;
  EXPECT_TRUE(custom) << "the symbol font was expected to have its own encoding";
  // Declared outside the macro because the assignment happens in a block of its own and the result
  // is needed afterwards.
  std::map<char32_t, std::uint32_t> unicode;
  EXPECT_NO_THROW(unicode = face->GetUnicodeGlyphMap());
  EXPECT_EQ(unicode.at(0x03B1), FT_Get_Name_Index(face->GetFace(), "alpha"));
  const auto builtin = face->GetBuiltinEncoding();
  // In this font's own encoding 0x61 is the Greek alpha, where a Latin encoding would give the
  // letter a.
  EXPECT_EQ(builtin.at(0x61), "alpha");
}

TEST(FreeTypeFaceTest, OutlinesLoadFromManyThreads) {
  KELO_REQUIRE_FONT(FaceTest::kDejaVuSans);
  CFree_Type library;
  auto shared = library.CreateFaceFromFile(FaceTest::kDejaVuSans);
  ASSERT_TRUE(shared);
  constexpr std::uint32_t kGlyphs = 200;
  std::vector<std::shared_ptr<Graphics::Geometry>> expected;
  // The reference is loaded on one thread before the others start, so a mismatch points to the
  // concurrent loads.
  for (std::uint32_t glyph = 0; glyph < kGlyphs; ++glyph) expected.push_back(shared->GetGlyphOutline(glyph));
  // One counter per thread needs no lock: each thread writes only its own element, and the totals
  // are read after the joins.
  std::vector<int> mismatches(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      // Half the threads share one face; the others open faces of their own on the same library.
      auto face = t % 2 ? shared : library.CreateFaceFromFile(FaceTest::kDejaVuSans);
      for (std::uint32_t glyph = 0; glyph < kGlyphs; ++glyph) {
        auto outline = face->GetGlyphOutline(glyph);
        // Null is a valid expectation for a glyph without an outline, and then the thread must get
        // null too; IsEqual is called only where there is an expected geometry.
        if (expected[glyph] ? !expected[glyph]->IsEqual(outline) : outline != nullptr) ++mismatches[t];
        if (!face->GetGlyphWidth(glyph)) ++mismatches[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

TEST(FreeTypeFaceTest, GlyphFillsAreMadeOncePerSettingOnManyThreads) {
  KELO_REQUIRE_FONT(FaceTest::kDejaVuSans);
  CFree_Type library;
  auto face = library.CreateFaceFromFile(FaceTest::kDejaVuSans);
  ASSERT_TRUE(face);
  const std::uint32_t space = FT_Get_Char_Index(face->GetFace(), ' ');
  // Glyph 70000 is past the face: found as having no outline, on every thread.
  const std::vector<std::uint32_t> glyphs = {FT_Get_Char_Index(face->GetFace(), 'O'),
                                             FT_Get_Char_Index(face->GetFace(), 'g'), space,
                                             FT_Get_Char_Index(face->GetFace(), 'A'), 70000};
  constexpr int kThreads = 8;
  // Sized before the threads start, so the outer vector never moves while each thread appends to
  // its own list.
  std::vector<std::vector<std::shared_ptr<Graphics::Geometry>>> seen(kThreads);
  std::vector<int> switched(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread starts elsewhere in the list, so first makes race with finds.
      for (int round = 0; round < 50; ++round) {
        // The ten positions cover five glyphs at two settings: k / 2 picks the glyph and an odd k
        // the fine setting. Thread 3 starts at k = 3, which is the fine fill of 'g'.
        for (std::size_t i = 0; i < glyphs.size() * 2; ++i) {
          const std::size_t k = (i + static_cast<std::size_t>(t)) % (glyphs.size() * 2);
          auto fill = face->GetGlyphFill(glyphs[k / 2], k % 2 == 1);
          // The first round records what the thread was given, and later rounds visit the same
          // positions in the same order, so entry i is comparable by pointer.
          if (round == 0) {
            seen[t].push_back(fill);
          } else if (fill != seen[t][i]) {
            ++switched[t];  // a thread keeps the copy it was given
          }
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(switched[t], 0) << "thread " << t;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const std::uint32_t glyph = glyphs[i];
    // Taken on the main thread after the joins, these serve as the reference for the copies the
    // worker threads saw.
    const auto coarse = face->GetGlyphFill(glyph, false);
    const auto fine = face->GetGlyphFill(glyph, true);
    // One thread keeps its copy.
    EXPECT_EQ(face->GetGlyphFill(glyph, false), coarse);
    for (int t = 0; t < kThreads; ++t) {
      for (std::size_t k = 0; k < seen[t].size(); ++k) {
        // Undoes the rotation: entry k of thread t was made at position (k + t) % 10. For thread
        // 7, entry 5 is position 2, the coarse fill of the second glyph.
        const std::size_t at = (k + static_cast<std::size_t>(t)) % (glyphs.size() * 2);
        if (at / 2 != i) continue;
        // Threads may hold different copies; what they draw is the same made geometry.
        const auto& same = at % 2 ? fine : coarse;
        // Missing fills are handled before anything is dereferenced: either both are null, or a
        // null on the thread's side alone is a failure.
        if (!same) {
          EXPECT_FALSE(seen[t][k]) << "glyph " << glyph << " thread " << t;
        } else if (!seen[t][k]) {
          ADD_FAILURE() << "glyph " << glyph << " thread " << t << " got no fill";
        } else {
          EXPECT_EQ(seen[t][k]->GetStableId(), same->GetStableId()) << "glyph " << glyph << " thread " << t;
          EXPECT_TRUE(seen[t][k]->IsEqual(same)) << "glyph " << glyph << " thread " << t;
          EXPECT_EQ(seen[t][k]->GetFineCoverage(), same->GetFineCoverage());
        }
      }
    }
    const auto outline = face->GetGlyphOutline(glyph);
    if (glyph == space || glyph == 70000) {
      EXPECT_FALSE(outline) << glyph;
      EXPECT_FALSE(coarse) << glyph;
      EXPECT_FALSE(fine) << glyph;
      continue;
    }
    ASSERT_TRUE(outline && coarse && fine) << glyph;
    // The two settings must be separate objects with separate ids, or a raster kept for one could
    // be drawn for the other.
    EXPECT_NE(coarse, fine);
    EXPECT_FALSE(coarse->GetFineCoverage());
    EXPECT_TRUE(fine->GetFineCoverage());
    EXPECT_EQ(coarse->GetFillRule(), Graphics::FillRule::NonZero);
    EXPECT_NE(coarse->GetStableId(), fine->GetStableId());
    EXPECT_EQ(coarse->GetBound(Graphics::Matrix()), outline->GetBound(Graphics::Matrix()));
    // The fills share the outline's figures; their settings stay their own.
    EXPECT_TRUE(fine->IsEqual(outline));
    EXPECT_FALSE(outline->GetFineCoverage());
    // The shared outline keeps id 0; ids are given to the fills made from it.
    EXPECT_EQ(outline->GetStableId(), 0u);
  }
}

TEST(FreeTypeFaceTest, DroppedOutlinesLoadAgainWithTheirFiguresAndFillIds) {
  KELO_REQUIRE_FONT(FaceTest::kDejaVuSans);
  CFree_Type library;
  auto face = library.CreateFaceFromFile(FaceTest::kDejaVuSans);
  ASSERT_TRUE(face);
  const std::uint32_t glyph = FT_Get_Char_Index(face->GetFace(), 'g');
  const auto outline = face->GetGlyphOutline(glyph);
  const auto coarse = face->GetGlyphFill(glyph, false);
  const auto fine = face->GetGlyphFill(glyph, true);
  ASSERT_TRUE(outline && coarse && fine);
  EXPECT_EQ(face->GetGlyphOutline(glyph), outline) << "kept while the cache holds it";
  // Both stores are emptied, because an outline or fill left in either could satisfy the next
  // request without a new load.
  Core::GlyphOutlineCache::Instance().Clear();
  Core::GlyphFillFront::Local().Clear();
  const auto again = face->GetGlyphOutline(glyph);
  ASSERT_TRUE(again);
  // The first outline is still held here, so its address cannot have been reused and different
  // pointers do mean different objects.
  EXPECT_NE(again, outline) << "the outline was expected to be loaded again";
  EXPECT_TRUE(again->IsEqual(outline));
  // Emptied again so that the fills below are made from the reloaded outline instead of being
  // found in the front.
  Core::GlyphFillFront::Local().Clear();
  const auto coarseAgain = face->GetGlyphFill(glyph, false);
  const auto fineAgain = face->GetGlyphFill(glyph, true);
  ASSERT_TRUE(coarseAgain && fineAgain);
  EXPECT_NE(coarseAgain, coarse);
  // The pixel targets find the sizes they rasterised before under the same ids.
  EXPECT_EQ(coarseAgain->GetStableId(), coarse->GetStableId());
  EXPECT_EQ(fineAgain->GetStableId(), fine->GetStableId());
  EXPECT_TRUE(fineAgain->IsEqual(outline));
  EXPECT_TRUE(fineAgain->GetFineCoverage());
  // Another face of the same file has ids of its own.
  auto other = library.CreateFaceFromFile(FaceTest::kDejaVuSans);
  ASSERT_TRUE(other);
  // This call also puts the second face's one outline into the cache, which the count below relies
  // on.
  EXPECT_NE(other->GetGlyphFill(glyph, false)->GetStableId(), coarse->GetStableId());
  // A face that goes takes its outlines out of the cache.
  const std::size_t count = Core::GlyphOutlineCache::Instance().GetCount();
  other.reset();
  EXPECT_EQ(Core::GlyphOutlineCache::Instance().GetCount(), count - 1);
}

}  // namespace
}  // namespace free_type_face_test
