// The page-element tree with small leaf elements: hit testing, searching and removing through
// marked content, the exact text of marked content, visibility, visitors and the stacking steps.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/bmc_element.h"
#include "core/content/elements/content_visibility.h"
#include "core/content/elements/dp_element.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/mp_element.h"
#include "core/content/elements/page_element_visitor.h"
#include "core/content/elements/tests/fixed_membership.h"
#include "core/content/resources/page_repository.h"
#include "core/content/resources/resource.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"

namespace Core {
namespace page_element_test {
namespace {

// A leaf that covers a rectangle, writes its label and records that it drew.
class Leaf : public PageElement {
 public:
  // Without an area the leaf has an empty rectangle, which is enough for tests that look only at
  // structure, text or draw counts.
  Leaf(std::string label, Math::Rectangle area = {}) : label(std::move(label)), area(area) {}

  // Writes to hit only when the point is inside, so a miss leaves the caller's pointer as it was.
  bool HitTest(const Math::Point& point, PageElement** hit) override {
    if (!area.Contains(point)) return false;
    *hit = this;
    return true;
  }
  void Write(OutputBuffer& out, PageRepository&, GraphicsStateStack&, PDFFile*) override {
    out.WriteStdString(label + "\n");
  }
  // Counts every call and ignores the cancel flag, so a cancelled drawing shows up as an unchanged
  // count only if the sequence above stops before reaching the leaf.
  void Draw(const DrawContext&, const bool&) override { ++draws; }
  void DrawSelection(std::shared_ptr<Graphics::RenderTarget>) override {}
  std::shared_ptr<Graphics::Geometry> GetSelectionGeometry() override { return nullptr; }
  Math::Rectangle GetBoundingRect() override { return area; }
  std::int32_t GetKind() const override { return EPEK_VectorImage; }
  void Accept(EditablePageElementVisitor&) override {}
  void Accept(PageElementVisitor&) const override {}

  std::string label;
  Math::Rectangle area;
  int draws = 0;
};

using Membership = FixedMembership;

// Elements are kept by pointer while the tree owns them.
template <class T, class... Args>
T* Add(PageElementSequence& sequence, Args&&... args) {
  // The raw pointer is taken before ownership moves to the sequence. It stays usable until the
  // element is destroyed, and also while a test holds the element after removing it.
  auto element = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = element.get();
  sequence.Append(std::move(element));
  return raw;
}

// The tree as text: leaves by label, groups as G(...).
std::string Shape(const PageElementSequence& sequence) {
  // Children are joined by commas and each group recurses, so an empty group inside another gives
  // G(G()).
  std::string out;
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    if (i) out += ",";
    const PageElement* child = sequence.GetChild(i);
    if (child->IsMarkedContentGroup()) {
      out += "G(" + Shape(static_cast<const PageElementSequence&>(*child)) + ")";
    } else {
      // The cast is unchecked: a child that is not a group must be a Leaf, so this helper suits
      // only trees built from leaves and marked-content groups.
      out += static_cast<const Leaf*>(child)->label;
    }
  }
  return out;
}

std::string WriteText(PageElement& element, PageRepository& resources) {
  CMemory_Output_Buffer out;
  alignas(16) char unused[16];
  // Marked content never looks at the written graphics states.
  element.Write(out, resources, reinterpret_cast<GraphicsStateStack&>(unused), nullptr);
  return out.GetString();
}

// Takes the arguments in the order left, bottom, right, top and passes them on in the
// constructor's order, which has top second and bottom last.
Math::Rectangle Box(float left, float bottom, float right, float top) {
  return Math::Rectangle(left, top, right, bottom);
}

TEST(PageElementTest, HitTestFindsTheLastCoveringChild) {
  PageElementSequence root;
  Add<Leaf>(root, "A", Box(0, 0, 10, 10));
  auto* group = Add<BMCElement>(root, "Span");
  auto* b = Add<Leaf>(*group, "B", Box(5, 5, 15, 15));
  Add<Leaf>(root, "C", Box(100, 100, 110, 110));
  PageElement* hit = nullptr;
  // The point (6, 6) lies in A, which covers 0 to 10, and in B, which covers 5 to 15. B comes
  // later in the content and wins, and the hit is the leaf itself, not the group around it.
  EXPECT_TRUE(root.HitTest(Math::Point(6, 6), &hit));
  EXPECT_EQ(hit, b);
  EXPECT_FALSE(root.HitTest(Math::Point(50, 50), &hit));

  // A page-numbering artifact is not picked.
  PDFObjectDictionary properties;
  properties.Set("Type", PDFObjectName("Pagination"));
  properties.Set("Subtype", PDFObjectName("Page numbering"));
  // The leaf added to this artifact covers (50, 50), the point that hit nothing above. It must
  // still miss, which shows that the whole group is passed over.
  auto* artifact = Add<BDCElement>(root, "Artifact", &properties);
  Add<Leaf>(*artifact, "N", Box(40, 40, 60, 60));
  EXPECT_FALSE(root.HitTest(Math::Point(50, 50), &hit));
}

TEST(PageElementTest, SearchAndRemoveThroughMarkedContent) {
  PageElementSequence root;
  Add<Leaf>(root, "A");
  auto* outer = Add<BMCElement>(root, "Outer");
  auto* inner = Add<BDCElement>(*outer, "Inner", std::string("MC0"));
  auto* x = Add<Leaf>(*inner, "X");
  // Never added to the tree, so searching for it and removing it must both fail without changing
  // anything.
  Leaf absent("Z");
  EXPECT_EQ(root.FindParent(x), inner);
  EXPECT_EQ(root.FindParent(inner), outer);
  EXPECT_TRUE(root.Contains(x));
  EXPECT_FALSE(root.Contains(&absent));
  EXPECT_FALSE(root.Remove(&absent));
  // Removing hands ownership back to the caller, which is why the same leaf can be inserted again
  // below. The groups it leaves empty stay in the tree.
  auto removed = root.Remove(x);
  EXPECT_EQ(removed.get(), x);
  EXPECT_EQ(Shape(root), "A,G(G())");
  // An index beyond the end appends: the root has two children here, and X lands after both. Index
  // 0 puts B in front of everything.
  root.Insert(std::move(removed), 99);
  root.Insert(std::make_unique<Leaf>("B"), 0);
  EXPECT_EQ(Shape(root), "B,A,G(G()),X");
  EXPECT_EQ(root.GetBoundingRect(), Math::Rectangle());
}

TEST(PageElementTest, MarkedContentText) {
  PageRepository resources(nullptr);
  PDFObjectDictionary properties;
  // The space in this name has to be escaped when written: its code is hexadecimal 20, so the text
  // becomes A#20B. The last case does the same for the number sign, which becomes #23.
  properties.Set("MCID", PDFObjectName("A B"));

  // The element is built before the other membership is added to the resources, yet its text reads
  // OC1, so its resource name is settled on writing and not on construction.
  auto oc = std::make_unique<BDCElement>(std::make_shared<Membership>(true));
  // The first Properties resource is named OC0; one already there makes the membership OC1.
  resources.AddResource(std::make_shared<Membership>(true));
  Add<Leaf>(*oc, "child");

  struct Case {
    const char* name;
    std::unique_ptr<PageElement> element;
    const char* text;
  };
  std::vector<Case> cases;
  cases.push_back({"optional content", std::move(oc), "/OC /OC1 BDC\nchild\nEMC\n"});
  cases.push_back({"empty BMC", std::make_unique<BMCElement>("Span"), "/Span BMC\nEMC\n"});
  cases.push_back({"BDC with a name", std::make_unique<BDCElement>("Tag", std::string("MC0")), "/Tag /MC0 BDC\nEMC\n"});
  cases.push_back(
      {"BDC with a dictionary", std::make_unique<BDCElement>("Span", &properties), "/Span <</MCID/A#20B>> BDC\nEMC\n"});
  cases.push_back(
      {"DP with a dictionary", std::make_unique<DPElement>("Note", &properties), "/Note <</MCID/A#20B>> DP\n"});
  cases.push_back({"DP with a name", std::make_unique<DPElement>("Note", std::string("P1")), "/Note /P1 DP\n"});
  cases.push_back({"MP", std::make_unique<MPElement>("A#B"), "/A#23B MP\n"});
  for (auto& c : cases) EXPECT_EQ(WriteText(*c.element, resources), c.text) << c.name;
}

TEST(PageElementTest, HiddenContentIsNotDrawn) {
  PageElementSequence root;
  // The hidden membership stands on the group, not on the leaf, so a draw count of 0 for A means
  // that the group held back its children.
  auto* hidden = Add<BDCElement>(root, std::make_shared<Membership>(false));
  auto* a = Add<Leaf>(*hidden, "A", Box(0, 0, 1, 1));
  auto* shown = Add<BDCElement>(root, std::make_shared<Membership>(true));
  auto* b = Add<Leaf>(*shown, "B");
  const DrawContext context(nullptr);
  bool cancel = false;
  root.Draw(context, cancel);
  EXPECT_EQ(a->draws, 0);
  EXPECT_EQ(b->draws, 1);
  // Still hit and written.
  PageElement* hit = nullptr;
  EXPECT_TRUE(root.HitTest(Math::Point(0.5f, 0.5f), &hit));
  // Drawing with the flag already set must reach no leaf, so B keeps its count of 1 from the first
  // pass.
  cancel = true;
  root.Draw(context, cancel);
  EXPECT_EQ(b->draws, 1);
}

TEST(PageElementTest, DefaultVisitorsWalkMarkedContent) {
  // Overrides only the two marked-point visits. The visits to the root and to both groups are the
  // inherited ones, and the count reaches 2 only if those walk on to the children: A at the top
  // and B two groups down.
  struct Counter : PageElementVisitor {
    void VisitMP(const MPElement&) override { ++points; }
    void VisitDP(const DPElement&) override { ++points; }
    int points = 0;
  } counter;
  PageElementSequence root;
  Add<MPElement>(root, "A");
  auto* group = Add<BMCElement>(root, "G");
  auto* nested = Add<BDCElement>(*group, "H", std::string("P"));
  Add<DPElement>(*nested, "B", std::string("P"));
  root.Accept(counter);
  EXPECT_EQ(counter.points, 2);
}

// Builds the tree from a shape such as "A,G(X,Y)"; leaves are single letters.
void Build(PageElementSequence& sequence, const std::string& shape, std::size_t& at,
           std::map<char, const PageElement*>& leaves) {
  // The position is shared by reference through the recursion. For "A,G(X,Y)" the outer call adds
  // A, skips the comma, reads G and steps over the bracket; the inner call adds X and Y, consumes
  // the closing bracket and returns, and the outer call resumes behind it.
  while (at < shape.size()) {
    const char c = shape[at++];
    if (c == ',') continue;
    if (c == ')') return;
    // The letter G is reserved for groups, so no leaf can carry that name.
    if (c == 'G') {
      ++at;  // "("
      auto* group = Add<BMCElement>(sequence, "G");
      Build(*group, shape, at, leaves);
    } else {
      // Leaves are looked up by letter, so a letter used twice in a shape would leave only the
      // later leaf in the map.
      leaves[c] = Add<Leaf>(sequence, std::string(1, c));
    }
  }
}

TEST(PageElementTest, StackingSteps) {
  struct Case {
    const char* tree;
    char element;
    bool forward;
    bool result;
    const char* after;
  };
  // A step moves the element past the next leaf in content order, going into or out of groups as
  // needed: in "A,G(X,Y)" A passes X and so lands inside the group. An empty group is passed as a
  // whole and counts as a step. With nothing left to pass the result is false, but the tree may
  // still change: in "G(X,A)" A leaves the group and ends behind it.
  const Case cases[] = {
      {"A,B", 'A', true, true, "B,A"},
      {"A,B", 'B', true, false, "A,B"},
      {"A,G(X,Y)", 'A', true, true, "G(X,A,Y)"},
      {"G(X,A),B", 'A', true, true, "G(X),B,A"},
      {"G(X,A)", 'A', true, false, "G(X),A"},
      {"A,G()", 'A', true, true, "G(),A"},
      {"A,G(G(X))", 'A', true, true, "G(G(X,A))"},
      {"", 'A', true, false, ""},
      {"B,A", 'B', false, false, "B,A"},
      {"A,B", 'B', false, true, "B,A"},
      {"G(X,Y),A", 'A', false, true, "G(X,A,Y)"},
      {"B,G(A,X)", 'A', false, true, "A,B,G(X)"},
      {"G(A,X)", 'A', false, false, "A,G(X)"},
      {"G(),A", 'A', false, true, "A,G()"},
  };
  for (const auto& c : cases) {
    PageElementSequence root;
    std::map<char, const PageElement*> leaves;
    std::size_t at = 0;
    Build(root, c.tree, at, leaves);
    Leaf absent("A");
    // Asks with count first, because indexing the map with a missing letter would insert a null
    // pointer. For the empty tree the step is tried with a leaf that is not in it.
    const PageElement* element = leaves.count(c.element) ? leaves[c.element] : &absent;
    const bool result = c.forward ? root.MoveElementForward(element) : root.MoveElementBackward(element);
    EXPECT_EQ(result, c.result) << c.tree << (c.forward ? " forward " : " backward ") << c.element;
    EXPECT_EQ(Shape(root), c.after) << c.tree << (c.forward ? " forward " : " backward ") << c.element;
  }

  // A group is never moved, and repeated steps end with the element last, outside every group.
  PageElementSequence root;
  std::map<char, const PageElement*> leaves;
  std::size_t at = 0;
  Build(root, "A,G(X,G(Y)),B", at, leaves);
  // Child 1 of the root is the outer group, between A and B.
  EXPECT_FALSE(root.MoveElementForward(root.GetChild(1)));
  // The limit of 20 keeps a step that never reports the end from looping for ever; the comparison
  // of shapes then shows what went wrong.
  int steps = 0;
  while (root.MoveElementForward(leaves['A']) && steps < 20) ++steps;
  EXPECT_EQ(Shape(root), "G(X,G(Y)),B,A");
  steps = 0;
  while (root.MoveElementBackward(leaves['A']) && steps < 20) ++steps;
  // Stepping back all the way restores the starting shape, with A in front of the group rather
  // than inside it.
  EXPECT_EQ(Shape(root), "A,G(X,G(Y)),B");
}

}  // namespace
}  // namespace page_element_test
}  // namespace Core
