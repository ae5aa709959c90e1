// Outlines loaded from their dictionaries, their properties, and the undoable edits that keep the
// PDF links and counts in step with the tree.

#include "core/document/outlines/pdf_outline_hierarchy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/document/actions/pdf_action_tree.h"
#include "core/document/history/rollable_action.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/memory_object_store.h"
#include "testing/qpdf_object_source.h"

namespace Core {
namespace pdf_outline_hierarchy_test {
namespace {

using KeloTest::MemoryObjectStore;
using Item = PDFOutlineHierarchy::Item;

// A failed parse is recorded with its text but does not stop the test, so the caller may still
// receive null.
std::unique_ptr<PDFObject> Parse(std::string_view text) {
  auto object = KeloTest::ParsePdfObject(text);
  EXPECT_NE(object, nullptr) << text;
  return object;
}

// An absent entry becomes "-", so two links that are both missing compare equal. Saving a clone
// leaves the object passed in untouched.
std::string Text(const PDFObject* object) {
  if (!object) return "-";
  CMemory_Output_Buffer out;
  object->Clone()->Save(out);
  return out.GetString();
}

// Three levels: A (open, 2 visible) holds B and C; C is closed over E; D follows A.
void PutThreeLevels(MemoryObjectStore& store) {
  // The Count of 4 is the items visible with C closed: A, B, C and D. E is hidden under C and adds
  // nothing here or to A's 2.
  store.Put(1, Parse("<< /Type /Outlines /First 2 0 R /Last 5 0 R /Count 4 >>"));
  store.Put(2, Parse("<< /Title (A) /Parent 1 0 R /Next 5 0 R /First 3 0 R /Last 4 0 R /Count 2 /C [1 0 0] >>"));
  store.Put(3, Parse("<< /Title (B) /Parent 2 0 R /Next 4 0 R /Dest [0 /Fit] >>"));
  // The minus sign marks C as closed, and the 1 is the one child it would show when opened.
  store.Put(4, Parse("<< /Title (C) /Parent 2 0 R /Prev 3 0 R /First 6 0 R /Last 6 0 R /Count -1 /F 2 >>"));
  store.Put(5, Parse("<< /Title (D) /Parent 1 0 R /Prev 2 0 R /A << /S /URI /URI (https://example.org/) >> >>"));
  store.Put(6, Parse("<< /Title (E) /Parent 4 0 R >>"));
}

// The casts are unchecked and the result is dereferenced, so the reference must lead to a
// dictionary that is in the store.
const PDFObjectDictionary& Dictionary(MemoryObjectStore& store, const PDFObject* reference) {
  return static_cast<const PDFObjectDictionary&>(*reference->Resolve(&store));
}

// The outline as its PDF objects tell it, "Title:Count[children]" with "!" where a Parent, Prev,
// Last or First link disagrees with the chain.
std::string DescribeObjects(MemoryObjectStore& store, const PDFObjectReference& node, int depth = 0) {
  // The walk follows First and Next through the stored dictionaries and does not ask the
  // hierarchy, so it can show objects and tree drifting apart.
  const PDFObjectDictionary& dictionary = Dictionary(store, &node);
  std::string text;
  const PDFObject* count = dictionary.Get("Count");
  // The root has no title to print, so its text starts with the count, as in ":4[A:2[B C:-1[E]]
  // D]".
  if (depth > 0) {
    const PDFObject* title = dictionary.Get("Title");
    // An item without a Title entry prints "?", while one with an empty title prints nothing. The
    // insert cases rely on this: "B:1[]" says that the new item does have a Title. The entry is
    // cast without being resolved, so it must be a direct string.
    text += title ? static_cast<const PDFObjectString*>(title)->GetBytes() : "?";
  }
  if (count) text += ":" + Text(count);
  const PDFObject* child = dictionary.Get("First");
  // A leaf must not have a Last either, hence the mark. A leaf's Count is still printed, as in
  // "A:4".
  if (!child) return dictionary.Get("Last") ? text + "!" : text;
  text += "[";
  const PDFObject* previous = nullptr;
  // The guard ends a Next chain that loops after 50 siblings. It does not limit the recursion
  // through First.
  for (int guard = 0; child && guard < 50; ++guard) {
    const PDFObjectDictionary& item = Dictionary(store, child);
    if (!node.IsEqual(item.Get("Parent"))) text += "!parent";
    // The links are compared by their saved text, such as "3 0 R". For the first child previous is
    // null, so the match requires that it has no Prev at all.
    if (Text(item.Get("Prev")) != Text(previous)) text += "!prev";
    if (previous) text += " ";
    text += DescribeObjects(store, static_cast<const PDFObjectReference&>(*child), depth + 1);
    previous = child;
    child = item.Get("Next");
  }
  // previous is now the final item reached through Next, and that is the one Last has to name.
  if (Text(dictionary.Get("Last")) != Text(previous)) text += "!last";
  return text + "]";
}

// The tree of the hierarchy, in the same form with the counts it answers.
std::string DescribeTree(const PDFOutlineHierarchy& outline, const Item* node, int depth = 0) {
  std::string text;
  if (depth > 0) {
    const std::wstring title = outline.GetTitle(node);
    // The title is narrowed one character at a time, which suits the plain ASCII titles of these
    // tests but would garble others.
    text += std::string(title.begin(), title.end());
  }
  // A childless item gets no brackets, so an outline without items gives an empty string.
  if (!node->GetFirstChild()) return text;
  text += "[";
  for (const Item* child = node->GetFirstChild(); child; child = child->GetNext())
    text += (child == node->GetFirstChild() ? "" : " ") + DescribeTree(outline, child, depth + 1);
  return text + "]";
}

// Every object of the store as text, for an exact comparison after an undo.
std::string Snapshot(MemoryObjectStore& store, int last) {
  // Only the objects numbered 1 to last are compared. One that an edit creates under a higher
  // number does not show up here.
  std::string text;
  for (int number = 1; number <= last; ++number) text += Text(store.Get(number)) + "\n";
  return text;
}

TEST(PDFOutlineHierarchyTest, LoadsTheTreeAndItsProperties) {
  MemoryObjectStore store(nullptr, 100);
  PutThreeLevels(store);
  PDFOutlineHierarchy outline(store, nullptr, PDFObjectReference(1, 0));
  EXPECT_EQ(DescribeTree(outline, outline.GetRoot()), "[A[B C[E]] D]");
  Item* a = outline.GetRoot()->GetFirstChild();
  Item* b = a->GetFirstChild();
  Item* c = b->GetNext();
  Item* d = a->GetNext();
  // C holds red, green and blue from 0 to 1, and they are returned below an alpha of FF. B has no
  // C entry and reads as opaque black.
  EXPECT_EQ(outline.GetColor(a), 0xFFFF0000u);
  EXPECT_EQ(outline.GetColor(b), 0xFF000000u);
  EXPECT_EQ(outline.GetFlags(c), 2);
  EXPECT_EQ(outline.GetCount(a), 2);
  EXPECT_EQ(outline.GetCount(c), -1);
  EXPECT_FALSE(outline.IsOpen(c));
  // Without Count, the direct children count.
  EXPECT_EQ(outline.GetCount(b), 0);
  // The assertion is fatal because the next line dereferences the destination.
  ASSERT_NE(outline.GetDestination(b), nullptr);
  EXPECT_EQ(outline.GetDestination(b)->GetPageIndex(), 0);
  // D has an action but no Dest, and the destination inside or behind an action is not looked for:
  // the answer is null.
  EXPECT_EQ(outline.GetDestination(d), nullptr);
  const auto action = outline.GetAction(d)->GetRootAction();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->GetKind(), PDFAction::kURI);
  // An item without an A entry yields an empty action tree, not null, so the result can be used
  // without a check.
  EXPECT_TRUE(outline.GetAction(a)->IsEmpty());
}

TEST(PDFOutlineHierarchyTest, PropertyValuesReadAsTheFileGivesThem) {
  struct Case {
    const char* item;
    const wchar_t* title;
    std::uint32_t color;
    std::int32_t flags;
  };
  // Control characters in a title turn into spaces, and a title that is not a string reads as
  // empty. A colour with too few entries or a non-number falls back to black. A component above 1
  // is not clamped: 1.5 * 255 is 382, or 0x17E, of which the low byte 7E remains, while 0.5 gives
  // 127, or 7F. Flags of 3.7 are cut to 3, and a string gives 0.
  const Case cases[] = {
      {"<< /Title (a\tb\x01) >>", L"a b ", 0xFF000000u, 0},
      {"<< /Title <FEFF00E9> /C [0 0] /F 3.7 >>", L"\u00e9", 0xFF000000u, 3},
      {"<< /Title 5 /C [1.5 0.5 0] >>", L"", 0xFF7E7F00u, 0},
      {"<< /C [0 1 (x)] /F (2) >>", L"", 0xFF000000u, 0},
      {"<< /Title 7 0 R /C [0 0 1] >>", L"Referenced", 0xFF0000FFu, 0},
  };
  for (const Case& c : cases) {
    MemoryObjectStore store(nullptr, 100);
    store.Put(1, Parse("<< /First 2 0 R /Last 2 0 R >>"));
    store.Put(2, Parse(c.item));
    // Object 7 is stored for all the cases, but only the last one refers to it, to show that an
    // indirect title is resolved.
    store.Put(7, Parse("(Referenced)"));
    PDFOutlineHierarchy outline(store, nullptr, PDFObjectReference(1, 0));
    const Item* item = outline.GetRoot()->GetFirstChild();
    EXPECT_EQ(outline.GetTitle(item), c.title) << c.item;
    EXPECT_EQ(outline.GetColor(item), c.color) << c.item;
    EXPECT_EQ(outline.GetFlags(item), c.flags) << c.item;
  }
}

TEST(PDFOutlineHierarchyTest, TheTreeIsReadByFirstAndNextOrTheLoadFails) {
  struct Case {
    std::vector<const char*> objects;  // objects 1, 2, 3...
    const char* outcome;  // the tree, or "fails"
  };
  // First and Next must be references to dictionaries, or null or absent; a wrong type there fails
  // the load, while a wrong Last or Prev is tolerated. The root may lack a Type, but one that is
  // present must be the name Outlines, so the string (Outlines) fails.
  const Case cases[] = {
      {{"<< /Type /Outlines >>"}, ""},
      {{"<< /First null /Last null >>"}, ""},
      {{"<< /First 2 0 R /Last 2 0 R >>", "<< /Title (A) /Prev null >>"}, "[A]"},
      // The chain ends at a null Next even when Last names a later item.
      {{"<< /First 2 0 R /Last 3 0 R >>", "<< /Title (A) /Next null >>", "<< /Title (B) /Prev 2 0 R >>"}, "[A]"},
      // Last and Prev do not decide what the tree holds.
      {{"<< /First 2 0 R >>", "<< /Title (A) >>"}, "[A]"},
      {{"<< /Last 2 0 R >>", "<< /Title (A) >>"}, ""},
      {{"<< /First 2 0 R /Last (x) >>", "<< /Title (A) /Prev 7 >>"}, "[A]"},
      {{"<< /First << >> /Last 2 0 R >>"}, "fails"},
      {{"<< /Type /Catalog >>"}, "fails"},
      {{"<< /Type (Outlines) >>"}, "fails"},
      {{"[]"}, "fails"},
      {{"<< /First 2 0 R /Last 2 0 R >>", "<< /Title (A) /Prev 1 0 R >>"}, "[A]"},
      {{"<< /First 2 0 R /Last 3 0 R >>", "<< /Title (A) /Next 3 0 R >>", "<< /Title (B) >>"}, "[A B]"},
      {{"<< /First 2 0 R /Last 2 0 R >>", "<< /Title (A) /Next 5 >>"}, "fails"},
      {{"<< /First 2 0 R /Last 2 0 R >>", "(not an item)"}, "fails"},
      // Loops through Next, through First, and back to the Outlines dictionary itself.
      {{"<< /First 2 0 R /Last 3 0 R >>", "<< /Title (A) /Next 3 0 R >>", "<< /Title (B) /Prev 2 0 R /Next 2 0 R >>"},
       "fails"},
      {{"<< /First 2 0 R /Last 2 0 R >>", "<< /Title (A) /First 2 0 R /Last 2 0 R >>"}, "fails"},
      {{"<< /First 2 0 R /Last 2 0 R >>", "<< /Title (A) /First 1 0 R /Last 1 0 R >>"}, "fails"},
  };
  for (const Case& c : cases) {
    MemoryObjectStore store(nullptr, 100);
    // Index i becomes object i + 1, which is how the references in the case texts are numbered.
    for (std::size_t i = 0; i < c.objects.size(); ++i) store.Put(static_cast<int>(i) + 1, Parse(c.objects[i]));
    std::string outcome;
    try {
      PDFOutlineHierarchy outline(store, nullptr, PDFObjectReference(1, 0));
      outcome = DescribeTree(outline, outline.GetRoot());
    } catch (const COutline_Hierarchy_Exception&) {
      // Only this exception counts as a refused load; any other type escapes the try block and
      // fails the test. The word cannot be taken for a tree, since a tree's text is either empty
      // or starts with a bracket.
      outcome = "fails";
    }
    EXPECT_EQ(outcome, c.outcome) << c.objects[0] << " " << (c.objects.size() > 1 ? c.objects[1] : "");
  }
}

TEST(PDFOutlineHierarchyTest, DeepOutlinesFailInsteadOfExhaustingTheStack) {
  MemoryObjectStore store(nullptr, 100000);
  const int levels = PDFOutlineHierarchy::kMaxDepth + 10;
  // Object n has n + 1 as its sole child, so no object is met twice. That leaves the nesting, ten
  // levels past kMaxDepth, as the reason for the exception.
  for (int n = 1; n <= levels; ++n) {
    store.Put(
        n, Parse("<< /Title (x) /First " + std::to_string(n + 1) + " 0 R /Last " + std::to_string(n + 1) + " 0 R >>"));
  }
  store.Put(levels + 1, Parse("<< /Title (leaf) >>"));
  EXPECT_THROW(PDFOutlineHierarchy(store, nullptr, PDFObjectReference(1, 0)), COutline_Hierarchy_Exception);
}

TEST(PDFOutlineHierarchyTest, ALongChainThatComesRoundFailsTheLoad) {
  MemoryObjectStore store(nullptr, 100000);
  // The items are numbered 2 to 50001, all on one level. The depth limit therefore cannot catch
  // this loop, which closes only when object 50001 names object 2 as its Next.
  const int items = 50000;
  store.Put(1, Parse("<< /First 2 0 R /Last " + std::to_string(items + 1) + " 0 R >>"));
  for (int n = 2; n <= items + 1; ++n)
    store.Put(n, Parse("<< /Title (x) /Next " + std::to_string(n == items + 1 ? 2 : n + 1) + " 0 R >>"));
  EXPECT_THROW(PDFOutlineHierarchy(store, nullptr, PDFObjectReference(1, 0)), COutline_Hierarchy_Exception);
}

// "number/key" of each mend, in the order made.
std::string Mends(const PDFOutlineHierarchy& outline) {
  std::string text;
  for (const PDFOutlineHierarchy::Repair& repair : outline.GetRepairs()) {
    // The key follows ": /" in the message. From "x: /Last y", key is 1 and end is 8, so 5
    // characters from position 3 are taken: "/Last".
    const std::size_t key = repair.text.find(": /");
    const std::size_t end = repair.text.find(' ', key + 2);
    EXPECT_NE(key, std::string::npos) << repair.text;
    text += (text.empty() ? "" : " ") + std::to_string(repair.number) + repair.text.substr(key + 2, end - key - 2);
  }
  return text;
}

TEST(PDFOutlineHierarchyTest, LinksThatDisagreeWithTheChainAreSetRight) {
  struct Case {
    const char* name;
    std::vector<const char*> objects;  // objects 1, 2, 3...
    const char* repaired;  // the objects after the load
    const char* mends;
  };
  // In the first case First and Next give A (2), B (4), C (3), with E (5) under A, and the other
  // links are fitted to that. An item's children are mended before its own Prev and Parent, and
  // the root comes last. Its Count goes from 9 to 4, for A, E, B and C. In the third case -7
  // becomes -2, the closed item's two children, and the root, which has no Count, is not given
  // one.
  const Case cases[] = {
      {"Prev, Last and Parent crossed, counts wrong",
       {"<< /Type /Outlines /First 2 0 R /Last 2 0 R /Count 9 >>",
        "<< /Title (A) /Parent 3 0 R /Prev 3 0 R /Next 4 0 R /First 5 0 R /Last 4 0 R /Count 1 >>",
        "<< /Title (C) /Parent 2 0 R /Prev 2 0 R >>", "<< /Title (B) /Parent 1 0 R /Prev 3 0 R /Next 3 0 R >>",
        "<< /Title (E) /Parent 1 0 R >>"},
       ":4[A:1[E] B C]",
       "5/Parent 2/Last 2/Prev 2/Parent 4/Prev 3/Prev 3/Parent 1/Last 1/Count"},
      {"every Prev names the first item",
       {"<< /Type /Outlines /First 2 0 R /Last 4 0 R /Count 3 >>",
        "<< /Title (A) /Parent 1 0 R /Prev 2 0 R /Next 3 0 R >>",
        "<< /Title (B) /Parent 1 0 R /Prev 2 0 R /Next 4 0 R >>", "<< /Title (C) /Parent 1 0 R /Prev 2 0 R >>"},
       ":3[A B C]",
       "2/Prev 4/Prev"},
      {"a closed item's count keeps its sign",
       {"<< /First 2 0 R /Last 2 0 R >>", "<< /Title (A) /Parent 1 0 R /First 3 0 R /Last 4 0 R /Count -7 >>",
        "<< /Title (x) /Parent 2 0 R /Next 4 0 R >>", "<< /Title (y) /Parent 2 0 R /Prev 3 0 R >>"},
       "[A:-2[x y]]",
       "2/Count"},
      {"Last without a child; the Count of a leaf left alone",
       {"<< /First 2 0 R /Last 2 0 R >>", "<< /Title (A) /Parent 1 0 R /Last 3 0 R /Count 4 >>"},
       "[A:4]",
       "2/Last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryObjectStore store(nullptr, 100);
    for (std::size_t i = 0; i < c.objects.size(); ++i) store.Put(static_cast<int>(i) + 1, Parse(c.objects[i]));
    PDFOutlineHierarchy outline(store, nullptr, PDFObjectReference(1, 0));
    EXPECT_EQ(DescribeObjects(store, PDFObjectReference(1, 0)), c.repaired);
    EXPECT_EQ(Mends(outline), c.mends);
    // Each message must also say that it concerns the outline, since it may be read away from this
    // context.
    for (const PDFOutlineHierarchy::Repair& repair : outline.GetRepairs())
      EXPECT_NE(repair.text.find("outline"), std::string::npos) << repair.text;
    // Read again, nothing is left to mend.
    EXPECT_TRUE(PDFOutlineHierarchy(store, nullptr, PDFObjectReference(1, 0)).GetRepairs().empty());
  }
  // A sound outline is left as it is.
  MemoryObjectStore sound(nullptr, 100);
  PutThreeLevels(sound);
  EXPECT_TRUE(PDFOutlineHierarchy(sound, nullptr, PDFObjectReference(1, 0)).GetRepairs().empty());
}

TEST(PDFOutlineHierarchyTest, ALoadThatFailsMendsNothing) {
  MemoryObjectStore store(nullptr, 100);
  store.Put(1, Parse("<< /First 2 0 R /Last 2 0 R /Count 5 >>"));
  // Parent and Prev are wrong here and would be mended, but Next leads to object 3 and back to 2.
  // The loop must be found before anything is written, or the snapshot would differ.
  store.Put(2, Parse("<< /Title (A) /Parent 9 0 R /Prev 3 0 R /Next 3 0 R >>"));
  store.Put(3, Parse("<< /Title (B) /Next 2 0 R >>"));
  const std::string before = Snapshot(store, 3);
  EXPECT_THROW(PDFOutlineHierarchy(store, nullptr, PDFObjectReference(1, 0)), COutline_Hierarchy_Exception);
  EXPECT_EQ(Snapshot(store, 3), before);
}

// An edit: the group to build, the objects after it, the tree after it.
struct Edit {
  const char* name;
  // The function returns the group without applying it. E is not passed, so a case that needs it
  // goes through C's first child.
  std::function<std::unique_ptr<MultipleAction>(PDFOutlineHierarchy&, Item* a, Item* b, Item* c, Item* d)> build;
  const char* objects;
  const char* tree;
};

TEST(PDFOutlineHierarchyTest, EditsKeepLinksAndCountsAndUndoRestoresEveryObject) {
  // InsertItem takes the parent and the sibling to follow; MoveItem takes these two and then the
  // item. A null parent means the root, and a null sibling means the front. A new child of B
  // raises the counts of B, A and the root, the last from 4 to 5. One below closed C only turns -1
  // into -2. Removing A takes three visible items from the root, itself, B and C, so 4 becomes 1.
  const Edit edits[] = {
      {"insert the first child of an item without children",
       [](auto& o, Item*, Item* b, Item*, Item*) { return o.InsertItem(b, nullptr); }, ":5[A:3[B:1[] C:-1[E]] D]",
       "[A[B[] C[E]] D]"},
      {"insert at the top, first", [](auto& o, Item*, Item*, Item*, Item*) { return o.InsertItem(nullptr, nullptr); },
       ":5[ A:2[B C:-1[E]] D]", "[ A[B C[E]] D]"},
      {"insert below a closed item",
       [](auto& o, Item*, Item*, Item* c, Item*) { return o.InsertItem(c, c->GetFirstChild()); },
       ":4[A:2[B C:-2[E ]] D]", "[A[B C[E ]] D]"},
      {"remove an open item with its children", [](auto& o, Item* a, Item*, Item*, Item*) { return o.RemoveItem(a); },
       ":1[D]", "[D]"},
      {"remove a closed item", [](auto& o, Item*, Item*, Item* c, Item*) { return o.RemoveItem(c); }, ":3[A:1[B] D]",
       "[A[B] D]"},
      {"move after the next sibling", [](auto& o, Item* a, Item* b, Item* c, Item*) { return o.MoveItem(a, c, b); },
       ":4[A:2[C:-1[E] B] D]", "[A[C[E] B] D]"},
      {"move to the front of its parent",
       [](auto& o, Item* a, Item*, Item* c, Item*) { return o.MoveItem(a, nullptr, c); }, ":4[A:2[C:-1[E] B] D]",
       "[A[C[E] B] D]"},
      {"move a closed item to the top level",
       [](auto& o, Item* a, Item*, Item* c, Item*) { return o.MoveItem(nullptr, a, c); }, ":4[A:1[B] C:-1[E] D]",
       "[A[B] C[E] D]"},
      {"move a top-level item into another",
       [](auto& o, Item*, Item* b, Item*, Item* d) { return o.MoveItem(b, nullptr, d); }, ":4[A:3[B:1[D] C:-1[E]]]",
       "[A[B[D] C[E]]]"},
      {"move an item below a closed item",
       [](auto& o, Item*, Item* b, Item* c, Item*) { return o.MoveItem(c, nullptr, b); }, ":3[A:1[C:-2[B E]] D]",
       "[A[C[B E]] D]"},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    MemoryObjectStore store(nullptr, 100);
    PutThreeLevels(store);
    PDFOutlineHierarchy outline(store, nullptr, PDFObjectReference(1, 0));
    // The fixture uses objects 1 to 6, so this covers all that existed before the edit.
    const std::string before = Snapshot(store, 6);
    const std::string treeBefore = DescribeTree(outline, outline.GetRoot());
    Item* a = outline.GetRoot()->GetFirstChild();
    Item* b = a->GetFirstChild();
    std::unique_ptr<MultipleAction> group = edit.build(outline, a, b, b->GetNext(), a->GetNext());
    // Building changes nothing.
    EXPECT_EQ(Snapshot(store, 6), before);
    // The second round applies the same group again after its undo, so a redo has to give the same
    // result as the first run.
    for (int round = 0; round < 2; ++round) {
      group->Apply(nullptr);
      EXPECT_EQ(DescribeObjects(store, PDFObjectReference(1, 0)), edit.objects);
      EXPECT_EQ(DescribeTree(outline, outline.GetRoot()), edit.tree);
      group->Revert(nullptr);
      // The text must match exactly: a Count that the edit added to an item such as B has to
      // disappear again, not stay behind as 0.
      EXPECT_EQ(Snapshot(store, 6), before);
      EXPECT_EQ(DescribeTree(outline, outline.GetRoot()), treeBefore);
    }
  }
}

TEST(PDFOutlineHierarchyTest, MovesToTheSamePlaceDoNothingAndBelowItselfAreRefused) {
  MemoryObjectStore store(nullptr, 100);
  PutThreeLevels(store);
  PDFOutlineHierarchy outline(store, nullptr, PDFObjectReference(1, 0));
  Item* a = outline.GetRoot()->GetFirstChild();
  Item* b = a->GetFirstChild();
  Item* c = b->GetNext();
  Item* e = c->GetFirstChild();
  // C already follows B, C cannot follow itself to a new place, and B is already first. These
  // three moves give a group with no steps, not null and not an exception.
  EXPECT_TRUE(outline.MoveItem(a, b, c)->IsEmpty());
  EXPECT_TRUE(outline.MoveItem(a, c, c)->IsEmpty());
  EXPECT_TRUE(outline.MoveItem(a, nullptr, b)->IsEmpty());
  // An item cannot become its own child, nor, as the next check shows, the child of its descendant
  // C; either would cut the branch off from the root.
  EXPECT_THROW(outline.MoveItem(a, nullptr, a), std::invalid_argument);
  EXPECT_THROW(outline.MoveItem(c, e, a), std::invalid_argument);
  // The sibling to follow must be a child of the given parent. E sits under C and not under the
  // root, so the move is refused.
  EXPECT_THROW(outline.MoveItem(nullptr, e, b), std::invalid_argument);
  EXPECT_THROW(outline.RemoveItem(outline.GetRoot()), std::invalid_argument);
  EXPECT_EQ(DescribeObjects(store, PDFObjectReference(1, 0)), ":4[A:2[B C:-1[E]] D]");
}

TEST(PDFOutlineHierarchyTest, ExpandAndCollapseChangeCountsAtOnce) {
  // The same steps run with an open and a closed parent, since its sign must survive every change
  // below it.
  for (const char* parentCount : {"4", "-4"}) {
    MemoryObjectStore store(nullptr, 100);
    store.Put(1, Parse("<< /First 2 0 R /Last 2 0 R >>"));
    store.Put(2, Parse(std::string("<< /Title (P) /First 3 0 R /Last 3 0 R /Count ") + parentCount + " >>"));
    // A Count of 0 on an item with children reads as open, so the item answers 3 for x, y and z.
    // With the item itself the parent comes to 4, matching the value it was given.
    store.Put(3, Parse("<< /Title (I) /First 4 0 R /Last 6 0 R /Count 0 >>"));
    store.Put(4, Parse("<< /Title (x) /Next 5 0 R >>"));
    store.Put(5, Parse("<< /Title (y) /Prev 4 0 R /Next 6 0 R >>"));
    store.Put(6, Parse("<< /Title (z) /Prev 5 0 R >>"));
    PDFOutlineHierarchy outline(store, nullptr, PDFObjectReference(1, 0));
    Item* parent = outline.GetRoot()->GetFirstChild();
    Item* item = parent->GetFirstChild();
    EXPECT_EQ(outline.GetCount(item), 3);
    EXPECT_TRUE(outline.IsOpen(item));
    // Expanding an item that is already open must not add its children to the counts a second
    // time.
    outline.Expand(item);
    EXPECT_EQ(outline.GetCount(item), 3);
    outline.Collapse(item);
    EXPECT_EQ(outline.GetCount(item), -3);
    // Collapsing hides x, y and z, so the parent's 4 drops to 1, the item alone. For the closed
    // parent, -4 becomes -1. Both changes show without any Apply.
    EXPECT_EQ(outline.GetCount(parent), parentCount[0] == '-' ? -1 : 1);
    outline.Expand(item);
    EXPECT_EQ(outline.GetCount(item), 3);
    EXPECT_EQ(outline.GetCount(parent), parentCount[0] == '-' ? -4 : 4);
  }
}

TEST(PDFOutlineHierarchyTest, PropertyStepsSwapTheirEntry) {
  MemoryObjectStore store(nullptr, 100);
  PutThreeLevels(store);
  PDFOutlineHierarchy outline(store, nullptr, PDFObjectReference(1, 0));
  Item* b = outline.GetRoot()->GetFirstChild()->GetFirstChild();
  const std::string before = Snapshot(store, 6);
  PDFActionTree actions(store, nullptr);
  actions.AddURI("https://example.org/a");
  // The four steps are built before any is applied. The colour is given with an alpha of 00 but
  // reads back with FF, as C has no place for alpha.
  std::unique_ptr<RollableAction> steps[] = {outline.SetTitle(b, L"Caf\u00e9\u4e2d"), outline.SetColor(b, 0x00FF8000u),
                                             outline.SetFlags(b, 3), outline.SetAction(b, actions)};
  for (auto& step : steps) step->Apply(nullptr);
  EXPECT_EQ(outline.GetTitle(b), L"Caf\u00e9\u4e2d");
  EXPECT_EQ(outline.GetColor(b), 0xFFFF8000u);
  EXPECT_EQ(outline.GetFlags(b), 3);
  EXPECT_EQ(outline.GetAction(b)->GetRootAction()->GetKind(), PDFAction::kURI);
  // The steps are undone last to first, the order in which a history takes them back.
  for (auto it = std::rbegin(steps); it != std::rend(steps); ++it) (*it)->Revert(nullptr);
  EXPECT_EQ(Snapshot(store, 6), before);
  PDFActionTree empty(store, nullptr);
  // D has a URI action from the fixture. Setting an empty tree is the way to remove it, after
  // which the item answers with an empty tree again.
  auto remove = outline.SetAction(outline.GetRoot()->GetFirstChild()->GetNext(), empty);
  remove->Apply(nullptr);
  EXPECT_TRUE(outline.GetAction(outline.GetRoot()->GetFirstChild()->GetNext())->IsEmpty());
}

}  // namespace
}  // namespace pdf_outline_hierarchy_test
}  // namespace Core
