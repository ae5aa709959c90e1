// The path a vector image holds: every element kind written back exactly, copies and comparisons,
// nested subpaths, and the element objects handed out keeping their identity.

#include <gtest/gtest.h>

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
#include "core/objects/base/memory_output_buffer.h"

namespace Core {
namespace pe_subpath_test {
namespace {

using Operator = CPE_Subpath::Operator;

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
  path.AddElement(std::make_unique<CPE_Closer>());
  return path;
}

constexpr const char* kEveryKind =
    "1.0 2.0 m\n3.0 4.0 5.0 6.0 7.5 -8.0 c\n9.0 10.0 l\n0.0 0.0 20.0 0.25 re\n-1.0 -1.0 m\nh\n"
    "11.0 12.0 13.0 14.0 v\n15.0 16.0 17.0 18.0 y\nh\n";

// The addresses of the elements a visit meets, nested subpaths walked through.
class AddressVisitor : public BaseVectorVisitor {
 public:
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
  EXPECT_EQ(points.size(), 14u) << "a rectangle gives its four corners";

  struct Case {
    const char* name;
    void (*change)(CPE_Subpath&);
  };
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
  path.AddElement(Operator::Line, line);
  path.AddElement(std::make_unique<CPE_Line>(1, 1));
  EXPECT_EQ(path.GetCount(), 8u);
  CPE_Subpath moved(std::move(path));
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
  for (int i = 0; i < 100000; ++i) path.AddElement(Operator::Move, first);
  path.AddElement(Operator::Move, last);
  path.AddElement(Operator::Line, line);
  path.AddElement(Operator::Move, first);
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
  EXPECT_THROW(path.GetElement(8), std::out_of_range);

  // A visitor that keeps what it saw finds the same objects by index afterwards.
  AddressVisitor visitor;
  path.Accept(visitor);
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
  for (int i = 0; i < kReaders; ++i) readers.emplace_back([&, i] { seen[i] = &path.GetElement(2); });
  for (auto& reader : readers) reader.join();
  for (const auto* element : seen) EXPECT_EQ(element, &path.GetElement(2));
}

}  // namespace
}  // namespace pe_subpath_test
}  // namespace Core
