// The path a vector image holds: every element kind written back exactly, copies and comparisons,
// nested subpaths, the element objects handed out keeping their identity, and a completed path
// drawn, measured, written, compared and edited exactly as before it was packed.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/content/elements/base_vector_visitor.h"
#include "core/content/elements/pe_c_curve.h"
#include "core/content/elements/pe_closer.h"
#include "core/content/elements/pe_line.h"
#include "core/content/elements/pe_move.h"
#include "core/content/elements/pe_rect.h"
#include "core/content/elements/pe_subpath.h"
#include "core/content/elements/pe_v_curve.h"
#include "core/content/elements/pe_y_curve.h"
#include "core/content/elements/transform_vector_visitor.h"
#include "core/objects/base/memory_output_buffer.h"
#include "graphics/geometry_sink.h"

namespace Core {
namespace pe_subpath_test {
namespace {

using Operator = CPE_Subpath::Operator;

// Takes the base class, so the same helper writes a whole path or a single element handed out by
// it.
std::string Text(const CPath_Element& path) {
  CMemory_Output_Buffer out;
  path.Write(out);
  return out.GetString();
}

// Every element kind once, given by code and as objects, with a nested subpath between.
CPE_Subpath EveryKind() {
  CPE_Subpath path;
  const float move[] = {1, 2};
  const float curve[] = {3, 4, 5, 6, 7.5f, -8};
  // Moves and curves go in by operator and values here, the rest as objects, so both forms of
  // AddElement feed one path. Tests rely on the resulting indexes: 0 move, 1 curve, 2 line, 3
  // rectangle, 4 nested subpath, 5 v, 6 y, 7 closer.
  path.AddElement(Operator::Move, move);
  path.AddElement(Operator::CCurve, curve);
  path.AddElement(std::make_unique<CPE_Line>(9, 10));
  path.AddElement(std::make_unique<CPE_Rect>(0, 0, 20, 0.25f));
  auto inner = std::make_unique<CPE_Subpath>();
  inner->AddElement(std::make_unique<CPE_Move>(-1, -1));
  inner->SetClosed(true);
  path.AddElement(std::move(inner));
  path.AddElement(std::make_unique<CPE_V_Curve>(11, 12, 13, 14));
  path.AddElement(std::make_unique<CPE_Y_Curve>(15, 16, 17, 18));
  // A closer is an element of its own. Unlike SetClosed(true), it leaves the path open to further
  // elements.
  path.AddElement(std::make_unique<CPE_Closer>());
  return path;
}

// The first "h" comes from the closed flag of the nested subpath, the last one from the closer
// element.
constexpr const char* kEveryKind =
    "1.0 2.0 m\n3.0 4.0 5.0 6.0 7.5 -8.0 c\n9.0 10.0 l\n0.0 0.0 20.0 0.25 re\n-1.0 -1.0 m\nh\n"
    "11.0 12.0 13.0 14.0 v\n15.0 16.0 17.0 18.0 y\nh\n";

// The addresses of the elements a visit meets, nested subpaths walked through.
class AddressVisitor : public BaseVectorVisitor {
 public:
  // There is no override for a subpath, so a nested one adds the addresses of its elements but not
  // its own.
  void VisitCloser(const CPE_Closer& e) override { seen.push_back(&e); }
  void VisitYCurve(const CPE_Y_Curve& e) override { seen.push_back(&e); }
  void VisitVCurve(const CPE_V_Curve& e) override { seen.push_back(&e); }
  void VisitCCurve(const CPE_C_Curve& e) override { seen.push_back(&e); }
  void VisitRect(const CPE_Rect& e) override { seen.push_back(&e); }
  void VisitLine(const CPE_Line& e) override { seen.push_back(&e); }
  void VisitMove(const CPE_Move& e) override { seen.push_back(&e); }
  std::vector<const CPath_Element*> seen;
};

TEST(CPE_SubpathTest, EveryKindIsWrittenCopiedAndComparedExactly) {
  const CPE_Subpath path = EveryKind();
  EXPECT_EQ(path.GetCount(), 8u) << "the nested subpath is one element";
  EXPECT_EQ(Text(path), kEveryKind);
  const auto copy = path.Clone();
  EXPECT_EQ(Text(*copy), kEveryKind);
  EXPECT_TRUE(path.IsEqual(*copy));
  EXPECT_EQ(path.GetStartPoint().x, 1);
  EXPECT_EQ(path.GetStartPoint().y, 2);
  std::vector<Math::Point> points;
  path.CollectPoints(points);
  // One point for the move, three for the curve, one for the line, four for the rectangle, one for
  // the nested move and two each for v and y; the closer gives none, which makes 14.
  EXPECT_EQ(points.size(), 14u) << "a rectangle gives its four corners";

  struct Case {
    const char* name;
    void (*change)(CPE_Subpath&);
  };
  // The second case leaves the eight elements alone and sets just the flag, so IsEqual has to look
  // at the flag as well as at the elements.
  const Case cases[] = {
      {"one more element", [](CPE_Subpath& p) { p.AddElement(std::make_unique<CPE_Line>(0, 0)); }},
      {"closed", [](CPE_Subpath& p) { p.SetClosed(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPE_Subpath other = EveryKind();
    c.change(other);
    EXPECT_FALSE(path.IsEqual(other));
  }
  // Builds a separate tree on each call, so two equal results can be equal by content but not by
  // address.
  const auto nested = [](float x) {
    CPE_Subpath outer;
    auto inner = std::make_unique<CPE_Subpath>();
    inner->AddElement(std::make_unique<CPE_Move>(x, 1));
    outer.AddElement(std::move(inner));
    return outer;
  };
  EXPECT_TRUE(nested(1).IsEqual(nested(1)));
  EXPECT_FALSE(nested(1).IsEqual(nested(1.5f))) << "a nested subpath is compared too";
}

TEST(CPE_SubpathTest, ClosedPathTakesNoMoreElementsAndMovedPathKeepsThem) {
  CPE_Subpath path = EveryKind();
  path.SetClosed(true);
  const float line[] = {1, 1};
  // Once the path is closed both forms of AddElement are ignored without an error, and the count
  // stays at 8.
  path.AddElement(Operator::Line, line);
  path.AddElement(std::make_unique<CPE_Line>(1, 1));
  EXPECT_EQ(path.GetCount(), 8u);
  CPE_Subpath moved(std::move(path));
  // The extra "h" shows that the closed flag travels with the elements through a move. The flag is
  // written but not counted by GetCount.
  EXPECT_EQ(Text(moved), std::string(kEveryKind) + "h\n");
  CPE_Subpath assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.GetCount(), 8u);
  EXPECT_EQ(Text(assigned), std::string(kEveryKind) + "h\n");
}

// A start point alone draws nothing: moves in a row keep only the last, however many there are.
TEST(CPE_SubpathTest, AMoveRightAfterAMoveTakesItsPlace) {
  CPE_Subpath path;
  const float first[] = {1, 2};
  const float last[] = {3, 4};
  const float line[] = {5, 6};
  // The repeats must collapse as they arrive: the final count of 3 is one move, the line and one
  // more move.
  for (int i = 0; i < 100000; ++i) path.AddElement(Operator::Move, first);
  path.AddElement(Operator::Move, last);
  path.AddElement(Operator::Line, line);
  path.AddElement(Operator::Move, first);
  // The replacement also works across the two forms: a move given as an object takes the place of
  // one given by operator.
  path.AddElement(std::make_unique<CPE_Move>(7, 8));
  EXPECT_EQ(path.GetCount(), 3u);
  EXPECT_EQ(Text(path), "3.0 4.0 m\n5.0 6.0 l\n7.0 8.0 m\n");
  const CPE_Subpath copy(path);
  EXPECT_TRUE(copy.IsEqual(path));
}

TEST(CPE_SubpathTest, ElementsHandedOutKeepTheirIdentity) {
  CPE_Subpath path = EveryKind();
  const CPath_Element* first = &path.GetElement(0);
  EXPECT_EQ(&path.GetElement(0), first);
  EXPECT_NE(dynamic_cast<const CPE_Move*>(first), nullptr);
  EXPECT_NE(dynamic_cast<const CPE_Subpath*>(&path.GetElement(4)), nullptr);
  // Valid indexes are 0 to 7, so 8 is the first one past the end.
  EXPECT_THROW(path.GetElement(8), std::out_of_range);

  // A visitor that keeps what it saw finds the same objects by index afterwards.
  AddressVisitor visitor;
  path.Accept(visitor);
  // Seven elements of the outer path plus the nested move. The nested closed flag causes no
  // VisitCloser call, so exactly one address stands in for the subpath at index 4 and the later
  // indexes still line up with those of GetElement.
  ASSERT_EQ(visitor.seen.size(), 8u) << "the nested subpath's move is visited through it";
  EXPECT_EQ(visitor.seen[0], first);
  EXPECT_EQ(visitor.seen[3], &path.GetElement(3));
  EXPECT_EQ(visitor.seen[7], &path.GetElement(7));

  // Elements added later join them; the earlier ones stay where they were.
  path.AddElement(std::make_unique<CPE_Line>(30, 40));
  EXPECT_EQ(&path.GetElement(0), first);
  EXPECT_EQ(Text(path.GetElement(8)), "30.0 40.0 l\n");
}

TEST(CPE_SubpathTest, ReadersOnSeveralThreadsGetTheSameElements) {
  const CPE_Subpath path = EveryKind();
  constexpr int kReaders = 4;
  std::vector<const CPath_Element*> seen(kReaders);
  std::vector<std::thread> readers;
  // Nothing has asked for an element before the threads start, so the four calls compete to be the
  // first. Each thread writes its own slot of a vector sized beforehand, and `i` is captured by
  // value because the loop goes on changing it.
  for (int i = 0; i < kReaders; ++i) readers.emplace_back([&, i] { seen[i] = &path.GetElement(2); });
  for (auto& reader : readers) reader.join();
  for (const auto* element : seen) EXPECT_EQ(element, &path.GetElement(2));
}

// Every command and the bits of every point a path sends to its sink.
class RecordingSink : public Graphics::GeometrySink {
 public:
  // The numbers 1 to 6 are tags local to this sink. They come before the coordinates, so a line is
  // recorded as 5, x, y and a curve as 6 followed by six values. Keeping bits instead of floats
  // lets a NaN match itself and tells -0 from 0.
  void SetFillRule(Graphics::FillRule::Enum) override { seen.push_back(1); }
  void BeginFigure(const Graphics::Point<float>& start) override { Add(2, {start}); }
  void EndFigure() override { seen.push_back(3); }
  void EndFigureClose() override { seen.push_back(4); }
  void LineTo(const Graphics::Point<float>& point) override { Add(5, {point}); }
  void CurveTo(const Graphics::Point<float>& c1, const Graphics::Point<float>& c2,
               const Graphics::Point<float>& end) override {
    Add(6, {c1, c2, end});
  }
  std::vector<std::uint32_t> seen;

 private:
  void Add(std::uint32_t command, std::initializer_list<Graphics::Point<float>> points) {
    seen.push_back(command);
    for (const auto& point : points) {
      seen.push_back(std::bit_cast<std::uint32_t>(point.x));
      seen.push_back(std::bit_cast<std::uint32_t>(point.y));
    }
  }
};

// The sink is local to the call, so several threads can draw the same path at once without sharing
// a recording.
std::vector<std::uint32_t> Drawn(const CPE_Subpath& path, const Graphics::Matrix& device) {
  RecordingSink sink;
  path.Emit(device, sink, false);
  return sink.seen;
}

// Compared as bits for the same reason as in the sink: with floats, a path holding a NaN would
// differ from itself.
std::vector<std::uint32_t> PointBits(const CPE_Subpath& path) {
  std::vector<Math::Point> points;
  path.CollectPoints(points);
  std::vector<std::uint32_t> bits;
  for (const auto& point : points) {
    bits.push_back(std::bit_cast<std::uint32_t>(point.x));
    bits.push_back(std::bit_cast<std::uint32_t>(point.y));
  }
  return bits;
}

// The bits of every coordinate of the element objects handed out, in order.
class CoordinateBitsVisitor : public BaseVectorVisitor {
 public:
  // A closer has no coordinates, so a fixed marker holds its place in the sequence.
  void VisitCloser(const CPE_Closer&) override { bits.push_back(0xC105E); }
  void VisitYCurve(const CPE_Y_Curve& e) override { Add(e, 4); }
  void VisitVCurve(const CPE_V_Curve& e) override { Add(e, 4); }
  void VisitCCurve(const CPE_C_Curve& e) override { Add(e, 6); }
  // Rectangles, v and y curves all give four untagged values, so this visitor cannot tell them
  // apart; expectSame compares the text as well, where the operators differ.
  void VisitRect(const CPE_Rect& e) override { Add(e, 4); }
  void VisitLine(const CPE_Line& e) override { Add(e, 2); }
  void VisitMove(const CPE_Move& e) override { Add(e, 2); }
  std::vector<std::uint32_t> bits;

 private:
  // Works for the leaf classes through their common Get(i); `count` must not exceed the number of
  // coordinates the leaf has.
  template <class Leaf>
  void Add(const Leaf& leaf, int count) {
    for (int i = 0; i < count; ++i) bits.push_back(std::bit_cast<std::uint32_t>(leaf.Get(i)));
  }
};

std::vector<std::uint32_t> ElementBits(const CPE_Subpath& path) {
  CoordinateBitsVisitor visitor;
  path.Accept(visitor);
  return visitor.bits;
}

// A number as content writes it with `format`, read back as its parser does.
float Written(const char* format, double number) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, format, number);
  double read = 0;
  // from_chars is given the end of the text and needs no terminator. Going through double and then
  // float yields the values a parsed decimal would have, not those of the raw computation.
  std::from_chars(text, text + length, read, std::chars_format::fixed);
  return static_cast<float>(read);
}

// A field line: a move and `count` segments 12 units apart, turning a little at each step.
void FieldLine(CPE_Subpath& path, int count, const char* format) {
  // The running position stays in full double precision and only the stored points are rounded, so
  // rounding does not build up along the line. The same arguments give the same path again, which
  // the tests need when they build a case several times.
  double x = 4000, y = 3000, angle = 2;
  const float start[] = {Written(format, x), Written(format, y)};
  path.AddElement(Operator::Move, start);
  for (int i = 0; i < count; ++i) {
    angle += 0.2 * std::cos(i * 0.7);
    x += 12 * std::cos(angle);
    y += 12 * std::sin(angle);
    const float point[] = {Written(format, x), Written(format, y)};
    path.AddElement(Operator::Line, point);
  }
}

void Repeat(CPE_Subpath& path, Operator op, int count, float from) {
  for (int i = 0; i < count; ++i) {
    // Steps of 0.25 make neighbours differ: from 10, the second element starts 10.25, 11.25,
    // 12.25.
    const float v = from + 0.25f * static_cast<float>(i);
    // Six values are enough for the longest operator, CCurve; the shorter ones have more than they
    // need.
    const float values[] = {v, v + 1, v + 2, v + 3, v + 4, v + 5};
    path.AddElement(op, values);
  }
}

TEST(CPE_SubpathTest, ACompletedPathIsDrawnWrittenComparedAndEditedAsBefore) {
  struct Case {
    const char* name;
    std::function<void(CPE_Subpath&)> build;
  };
  const Case cases[] = {
      {"a field line of one-decimal points", [](CPE_Subpath& p) { FieldLine(p, 300, "%.1f"); }},
      {"a field line of four-decimal points", [](CPE_Subpath& p) { FieldLine(p, 100, "%.4f"); }},
      {"runs about as long as a run byte holds",
       [](CPE_Subpath& p) {
         // Runs of 31 lines, 32 curves, 33 lines and 65 v curves fall on both sides of 32 and just
         // past 64, followed by very short runs of 2 and 1. The curves between the two groups of
         // lines keep those from joining into one run.
         FieldLine(p, 31, "%.1f");
         Repeat(p, Operator::CCurve, 32, 10);
         Repeat(p, Operator::Line, 33, -10);
         Repeat(p, Operator::VCurve, 65, 7);
         Repeat(p, Operator::Close, 2, 0);
         Repeat(p, Operator::YCurve, 1, 3);
       }},
      {"every operator in turn",
       [](CPE_Subpath& p) {
         // The operator changes at every element, so no run is longer than one. A round ends with
         // Close, so the next Move follows no other move and replaces nothing.
         for (int i = 0; i < 12; ++i) {
           for (const Operator op : {Operator::Move, Operator::Line, Operator::CCurve, Operator::VCurve,
                                     Operator::YCurve, Operator::Rect, Operator::Close})
             Repeat(p, op, 1, Written("%.2f", 17.31 * i));
         }
       }},
      {"rectangles of integers", [](CPE_Subpath& p) { Repeat(p, Operator::Rect, 40, 100); }},
      {"values kept as floats",
       [](CPE_Subpath& p) {
         FieldLine(p, 40, "%.1f");
         // Negative zero, a third, a NaN, a subnormal, an infinity and a value near the top of the
         // float range follow ordinary decimals; their bits have to survive along with the rest.
         const float odd[][2] = {{-0.0f, 1.0f / 3.0f},
                                 {std::numeric_limits<float>::quiet_NaN(), 1e-40f},
                                 {std::numeric_limits<float>::infinity(), 3e38f}};
         for (const auto& point : odd) p.AddElement(Operator::Line, point);
       }},
      {"a nested subpath within a long path",
       [](CPE_Subpath& p) {
         FieldLine(p, 40, "%.1f");
         auto inner = std::make_unique<CPE_Subpath>();
         FieldLine(*inner, 20, "%.2f");
         // This runs for the raw path too, so raw and done both hold an inner path that was
         // already completed, and they differ in the completion of the outer one.
         inner->ShrinkToFit();
         p.AddElement(std::move(inner));
         Repeat(p, Operator::Line, 20, 5);
       }},
  };
  // The identity passes coordinates through, while the second matrix scales by 0.1, flips y and
  // shifts: (4000, 3000) becomes (403.5, 492).
  const Graphics::Matrix devices[] = {Graphics::Matrix(), Graphics::Matrix(0.1f, 0, 0, -0.1f, 3.5f, 792)};
  // Both paths are compared as their readers see them.
  const auto expectSame = [&](const CPE_Subpath& done, const CPE_Subpath& raw) {
    EXPECT_EQ(done.GetCount(), raw.GetCount());
    EXPECT_EQ(Text(done), Text(raw));
    for (const auto& device : devices) EXPECT_EQ(Drawn(done, device), Drawn(raw, device));
    EXPECT_EQ(PointBits(done), PointBits(raw));
    // On the first call the text, the drawing and the points have been read before this visitor
    // walks the element objects, so those readers are tested without an earlier visit.
    EXPECT_EQ(ElementBits(done), ElementBits(raw));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(done.GetStartPoint().x),
              std::bit_cast<std::uint32_t>(raw.GetStartPoint().x));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(done.GetStartPoint().y),
              std::bit_cast<std::uint32_t>(raw.GetStartPoint().y));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPE_Subpath raw, done;
    c.build(raw);
    c.build(done);
    // From here on the two differ only in this call: raw is never completed and serves as the
    // reference for done.
    done.ShrinkToFit();
    expectSame(done, raw);
    const bool comparable = std::string(c.name) != "values kept as floats";  // a NaN equals nothing
    // Compared in both directions, since the completed path must work on either side of IsEqual.
    EXPECT_EQ(done.IsEqual(raw), comparable);
    EXPECT_EQ(raw.IsEqual(done), comparable);
    const auto copy = done.Clone();
    EXPECT_EQ(copy->IsEqual(done), comparable);
    expectSame(static_cast<const CPE_Subpath&>(*copy), raw);
    // One more line at the end, and completed as well, so inequality has to be found between two
    // completed paths.
    CPE_Subpath changed;
    c.build(changed);
    Repeat(changed, Operator::Line, 1, 0.5f);
    changed.ShrinkToFit();
    EXPECT_FALSE(changed.IsEqual(done));

    // Readers on several threads at once see the same.
    const auto drawn = Drawn(raw, devices[1]);
    std::vector<std::vector<std::uint32_t>> seen(4);
    std::vector<std::thread> readers;
    // `mine` refers to an element of a vector that no longer grows, so each thread fills its own
    // slot and the results are read after all have joined.
    for (auto& mine : seen) readers.emplace_back([&] { mine = Drawn(done, devices[1]); });
    for (auto& reader : readers) reader.join();
    for (const auto& mine : seen) EXPECT_EQ(mine, drawn);

    // Transformed from the completed path, as a vector image is.
    TransformVectorVisitor fromDone(Math::Matrix(0.5f, 0, 0, 2, -3, 4)), fromRaw(Math::Matrix(0.5f, 0, 0, 2, -3, 4));
    done.Accept(fromDone);
    raw.Accept(fromRaw);
    EXPECT_EQ(Text(fromDone.GetResult()), Text(fromRaw.GetResult()));

    // Edits after completion: a move that takes the place of a trailing move (before any element
    // object is handed out), elements added after objects were, and the path completed again.
    const float move[] = {7.5f, 8}, again[] = {9, 10.125f};
    // A new pair is needed because the element objects of raw and done have been visited by now.
    CPE_Subpath freshRaw, fresh;
    c.build(freshRaw);
    c.build(fresh);
    fresh.ShrinkToFit();
    for (CPE_Subpath* path : {&freshRaw, &fresh}) {
      path->AddElement(Operator::Move, move);
      // Replaces the move just added, so the two calls raise the count by one. No case ends in a
      // move, so the first call replaces nothing of the case itself.
      path->AddElement(Operator::Move, again);
    }
    EXPECT_EQ(fresh.GetCount(), freshRaw.GetCount());
    EXPECT_EQ(Text(fresh), Text(freshRaw));
    expectSame(fresh, freshRaw);
    for (CPE_Subpath* path : {&raw, &done}) {
      // Negative zero is written as "0.0", so the text cannot show a lost sign; the bit
      // comparisons in expectSame can.
      const float line[] = {1.25f, -0.0f};
      path->AddElement(Operator::Line, line);
      path->AddElement(std::make_unique<CPE_C_Curve>(1, 2, 3, 4, 5.5f, 6));
      path->AddElement(Operator::Move, move);
    }
    expectSame(done, raw);
    // Completes a path that was completed before and has grown since; old and new elements must
    // both come through.
    done.ShrinkToFit();
    expectSame(done, raw);
    const std::string tail = "1.25 0.0 l\n1.0 2.0 3.0 4.0 5.5 6.0 c\n7.5 8.0 m\n";
    const std::string text = Text(done);
    // expectSame only sets the two paths against each other, so a mistake common to both would
    // pass; this compares the end with fixed text. The min keeps the subtraction from wrapping
    // round when the text is shorter than the tail.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), tail.size())), tail);
  }
}

}  // namespace
}  // namespace pe_subpath_test
}  // namespace Core
