// Optional-content properties, configurations and memberships over small documents made here.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_membership.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/ocg.h"
#include "core/annots/optional_content/ocg_collections.h"
#include "core/annots/optional_content/ocg_tree_oc_leaf.h"
#include "core/annots/optional_content/set_ocg_state_step.h"
#include "core/document/actions/pdf_action_set_ocg_state.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/save_context.h"
#include "testing/memory_object_store.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_object_source.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace optional_content_test {
namespace {

using KeloTest::OpenDocument;

// Groups: A 5, B 6, E 7, D 8. D's radio pair is E and D; E is locked; B and D start off.
constexpr const char* kDefaultConfig =
    "<< /Name (Default) /BaseState /ON /OFF [6 0 R 8 0 R] /RBGroups [[7 0 R 8 0 R]] /Locked [7 0 R] "
    "/Order [5 0 R [(Label) 6 0 R 7 0 R] 8 0 R] /Intent /View "
    "/AS [<< /Event /View /Category [/View] /OCGs [5 0 R] >>] /Extra 42 >>";

// The objects of a one-page document: number, body. Objects from 20 on are free for each test.
std::map<int, std::string> BaseObjects(bool withProperties = true) {
  // Object 4, the page's content, is left to Build. The OCGs array lists 8, 5, 7, 6, so file order
  // and reference order can be told apart. E has no Type and still counts as a group, and Keep and
  // Extra are there to be found again after a save. Without properties only the catalog's entry
  // goes; the group objects stay.
  std::map<int, std::string> objects = {
      {1,
       withProperties ? "<< /Type /Catalog /Pages 2 0 R /OCProperties 10 0 R >>" : "<< /Type /Catalog /Pages 2 0 R >>"},
      {2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"},
      {3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>"},
      {5, "<< /Type /OCG /Name (A) /Intent [/View /Design] /Usage << /Print << /PrintState /ON >> >> /Keep 1 >>"},
      {6, "<< /Type /OCG /Name (B) >>"},
      {7, "<< /Name (E) >>"},
      {8, "<< /Type /OCG /Name <FEFF0044> >>"},
      {10, "<< /OCGs [8 0 R 5 0 R 7 0 R 6 0 R] /D 11 0 R >>"},
      {11, kDefaultConfig},
  };
  return objects;
}

// Adds the objects in ascending order and an empty content stream as object 4, so the map must not
// hold a 4 of its own. Size is the highest number plus one: 12 for the base objects, 21 once a
// test adds object 20. The map must not be empty, as its last key is read.
std::string Build(const std::map<int, std::string>& objects) {
  KeloTest::PdfBuilder pdf;
  for (const auto& [number, body] : objects) pdf.AddObject(number, body);
  pdf.AddStream(4, "", "");
  pdf.AddXrefSection("/Size " + std::to_string(objects.rbegin()->first + 1) + " /Root 1 0 R");
  return pdf.Bytes();
}

// Memberships are found through the ERK_Properties factory and the groups through the
// optional-content one; the tests below use both.
DocumentServices Services() {
  DocumentServices services;
  services.createOptionalContent = OCProperties::Factory();
  services.resourceFactories[ERK_Properties] = OCMembership::Factory();
  return services;
}

// Holds one open document at a time with its properties. Open and SaveAndReopen replace both, so a
// group or configuration taken before such a call must be looked up again after it. An ASSERT that
// fails inside these helpers leaves the helper, not the test that called it.
class OptionalContentTest : public ::testing::Test {
 protected:
  void Open(const std::map<int, std::string>& objects) {
    // The counter gives each file a name of its own, since tests over a table call Open once for
    // each row.
    const auto path = folder_ / ("in" + std::to_string(++files_) + ".pdf");
    KeloTest::WriteFile(path, Build(objects));
    document_ = std::make_unique<OpenDocument>(Services());
    ASSERT_TRUE(document_->Load(path));
    // May be null: a document without usable optional content is a valid outcome here, and tests
    // that need the properties assert them.
    properties_ = std::dynamic_pointer_cast<OCProperties>(document_->GetOCProperties());
  }
  void SaveAndReopen() {
    const auto path = folder_ / ("out" + std::to_string(++files_) + ".pdf");
    SaveContext context;
    ASSERT_EQ(document_->Save(path, false, context), Document::kSaved) << document_->GetLastSaveError();
    document_ = std::make_unique<OpenDocument>(Services());
    ASSERT_TRUE(document_->Load(path));
    properties_ = std::dynamic_pointer_cast<OCProperties>(document_->GetOCProperties());
    // Unlike Open, this insists on properties, because the tests that save expect the groups to
    // survive.
    ASSERT_TRUE(properties_);
  }
  // Looks a group up by object number, generation 0. The number must name a loaded group, since
  // the result is dereferenced whatever the check above says. The reference is good only while the
  // current document is open.
  OCG& Group(int number) {
    auto group = properties_->FindOCG(PDFObjectReference(number, 0));
    EXPECT_TRUE(group) << number;
    return *group;
  }
  // The number may name a membership dictionary or a group itself: Membership(6) answers for group
  // B alone. The caller checks for null.
  std::shared_ptr<OCMembership> Membership(int number) {
    PDFObjectReference reference(number, 0);
    return document_->GetRepository()->GetResourceAs<OCMembership>(ERK_Properties, &reference);
  }
  std::vector<std::wstring> NamesInFileOrder() const {
    std::vector<std::wstring> names;
    for (const auto& group : properties_->GetGroupsInFileOrder()) names.push_back(group->GetName());
    return names;
  }

  KeloTest::ScratchFolder folder_;
  int files_ = 0;
  std::unique_ptr<OpenDocument> document_;
  std::shared_ptr<OCProperties> properties_;
};

TEST_F(OptionalContentTest, LoadsGroupsStatesAndOrder) {
  Open(BaseObjects());
  ASSERT_TRUE(properties_);
  EXPECT_EQ(NamesInFileOrder(), (std::vector<std::wstring>{L"D", L"A", L"E", L"B"}));
  // Reference order walks 5, 6, 7, 8.
  std::vector<std::wstring> walked;
  // The walk passes the current group back to get the next one and ends on null.
  for (OCG* group = properties_->GetFirstOCG(); group; group = properties_->GetNextOCG(group))
    walked.push_back(group->GetName());
  EXPECT_EQ(walked, (std::vector<std::wstring>{L"A", L"B", L"E", L"D"}));

  const OCConfig& config = *properties_->GetDefaultConfig();
  EXPECT_TRUE(config.GetState(&Group(5)));
  EXPECT_FALSE(config.GetState(&Group(6)));
  EXPECT_TRUE(config.GetState(&Group(7)));
  EXPECT_FALSE(config.GetState(&Group(8)));
  EXPECT_TRUE(config.IsLocked(&Group(7)));
  EXPECT_FALSE(config.IsLocked(&Group(5)));
  // Content tied to no group has to stay visible, so a null group is on. For the same reason a
  // reference that names no group is visible and not locked.
  EXPECT_TRUE(config.GetState(nullptr));
  const PDFObjectReference missing(999, 0);
  EXPECT_TRUE(config.IsGroupVisible(&missing));
  EXPECT_FALSE(config.IsGroupLocked(&missing));
  EXPECT_FALSE(config.IsGroupVisible(Group(6).GetReference()));

  // [A [(Label) B E] D]
  const auto order = config.GetOrder();
  ASSERT_TRUE(order);
  ASSERT_EQ(order->GetChildCount(), 3u);
  EXPECT_EQ(order->GetChild(0)->GetText(), L"A");
  ASSERT_EQ(order->GetChild(1)->GetKind(), OCGTreeNode::kCollection);
  // The kind was asserted just above, which makes this cast valid.
  const auto& nested = static_cast<const OCGCollections&>(*order->GetChild(1));
  ASSERT_EQ(nested.GetChildCount(), 3u);
  EXPECT_EQ(nested.GetChild(0)->GetKind(), OCGTreeNode::kTextLabel);
  EXPECT_EQ(nested.GetChild(0)->GetText(), L"Label");
  EXPECT_EQ(nested.GetChild(2)->GetText(), L"E");
  EXPECT_EQ(order->GetChild(2)->GetText(), L"D");
}

TEST_F(OptionalContentTest, BaseStateAndConflictingArrays) {
  struct Case {
    const char* name;
    const char* config;
    bool aOn;  // A (5) is listed nowhere but where the case says
    bool bOn;
  };
  // A is listed in none of these configurations, so its column shows the base state alone. With
  // base OFF and ON [6 0 R], A is off and B is on. Unchanged and an absent base state both act as
  // ON, and B listed in both arrays ends off because OFF wins.
  const Case cases[] = {
      {"base OFF, empty ON", "<< /BaseState /OFF /ON [] >>", false, false},
      {"base OFF, B listed ON", "<< /BaseState /OFF /ON [6 0 R] >>", false, true},
      {"base Unchanged", "<< /BaseState /Unchanged >>", true, true},
      {"no base state", "<< >>", true, true},
      {"in both ON and OFF", "<< /ON [6 0 R] /OFF [6 0 R] >>", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto objects = BaseObjects();
    // Replaces the whole configuration, so no radio pair, lock or OFF array of the default one
    // takes part.
    objects[11] = c.config;
    Open(objects);
    ASSERT_TRUE(properties_);
    EXPECT_EQ(properties_->GetDefaultConfig()->GetState(&Group(5)), c.aOn);
    EXPECT_EQ(properties_->GetDefaultConfig()->GetState(&Group(6)), c.bOn);
  }
}

TEST_F(OptionalContentTest, RadioButtonSetSwitchesItsOtherMembersOff) {
  auto objects = BaseObjects();
  // A on; B and E off by the base state. A group in two sets follows the first only.
  objects[11] = "<< /BaseState /OFF /ON [5 0 R] /RBGroups [[5 0 R 6 0 R 7 0 R] [6 0 R 8 0 R]] >>";
  Open(objects);
  OCConfig& config = *properties_->GetDefaultConfig();
  // D goes on first, so that its staying on after B is switched shows something. D's own set is [B
  // D], and B is off already.
  config.SetState(&Group(8), true);
  // B's first set is [A B E]: A goes off, E stays off, and D keeps its state although the second
  // set pairs it with B.
  config.SetState(&Group(6), true);
  EXPECT_FALSE(config.GetState(&Group(5)));
  EXPECT_TRUE(config.GetState(&Group(6)));
  EXPECT_FALSE(config.GetState(&Group(7)));
  EXPECT_TRUE(config.GetState(&Group(8)));  // the second set is not consulted
  // Switching a member off touches no other one, so a radio set may end with no member on.
  config.SetState(&Group(6), false);
  EXPECT_FALSE(config.GetState(&Group(5)));
  EXPECT_FALSE(config.GetState(&Group(6)));
  EXPECT_FALSE(config.GetState(&Group(7)));
}

TEST_F(OptionalContentTest, SaveKeepsNumbersWritesReferenceOrderAndRoundTrips) {
  Open(BaseObjects());
  properties_->GetDefaultConfig()->SetState(&Group(8), true);  // the radio pair: E goes off
  Group(6).SetName(L"");  // an empty name is written, not refused
  // From here on the groups and the configuration are those read back from the saved file.
  SaveAndReopen();

  const OCConfig& config = *properties_->GetDefaultConfig();
  EXPECT_TRUE(config.GetState(&Group(5)));
  EXPECT_FALSE(config.GetState(&Group(6)));
  EXPECT_FALSE(config.GetState(&Group(7)));
  EXPECT_TRUE(config.GetState(&Group(8)));
  EXPECT_TRUE(config.IsLocked(&Group(7)));
  EXPECT_EQ(Group(6).GetName(), L"");
  EXPECT_EQ(Group(8).GetName(), L"D");
  ASSERT_EQ(config.GetRadioButtonGroups().size(), 1u);
  EXPECT_EQ(config.GetRadioButtonGroups()[0].size(), 2u);
  EXPECT_EQ(config.GetName(), L"Default");
  ASSERT_TRUE(config.GetIntent());
  EXPECT_EQ(config.GetIntent()->GetType(), EPOT_Name);
  ASSERT_TRUE(config.GetUsageApplication());
  EXPECT_EQ(config.GetUsageApplication()->Size(), 1u);
  // OCGs come out in reference order.
  EXPECT_EQ(NamesInFileOrder(), (std::vector<std::wstring>{L"A", L"", L"E", L"D"}));
  // Keys this code does not know survive, in the groups and the configuration.
  PDFFile& file = document_->GetPDFFile();
  // LoadObjByRef gives a plain object; the type check that follows is what makes the cast to a
  // dictionary valid.
  const auto* a = static_cast<const PDFObjectDictionary*>(file.LoadObjByRef(PDFObjectReference(5, 0)));
  ASSERT_EQ(a->GetType(), EPOT_Dictionary);
  EXPECT_TRUE(a->Get("Keep"));
  EXPECT_TRUE(a->Get("Usage"));
  // The configuration has to be an indirect object still, or its dictionary could not be loaded by
  // reference below.
  ASSERT_TRUE(config.GetReference());
  const auto* d = static_cast<const PDFObjectDictionary*>(file.LoadObjByRef(*config.GetReference()));
  EXPECT_TRUE(d->Get("Extra"));
  // B stays off and E went off with the radio pair.
  const auto* off = d->Get("OFF");
  ASSERT_TRUE(off && off->GetType() == EPOT_Array);
  EXPECT_EQ(static_cast<const PDFObjectArray*>(off)->Size(), 2u);

  const auto order = config.GetOrder();
  ASSERT_TRUE(order);
  ASSERT_EQ(order->GetChildCount(), 3u);
  // The label, B and E: the nested array keeps its text entry as well as its groups.
  EXPECT_EQ(static_cast<const OCGCollections&>(*order->GetChild(1)).GetChildCount(), 3u);
}

TEST_F(OptionalContentTest, AllOnConfigurationWritesNoOffArray) {
  std::unique_ptr<PDFObjectDictionary> dictionary;
  // Every listed group on.
  auto objects = BaseObjects();
  // B is the sole entry of OFF, so switching it on leaves that array nothing to hold. It must then
  // be left out, not written empty.
  objects[11] = "<< /ON [5 0 R] /OFF [6 0 R] >>";
  Open(objects);
  properties_->GetDefaultConfig()->SetState(&Group(6), true);
  dictionary = std::make_unique<PDFObjectDictionary>();
  // Writes the two arrays into a bare dictionary, so the result can be checked without saving a
  // document.
  properties_->GetDefaultConfig()->WriteOnOff(*dictionary);
  EXPECT_TRUE(dictionary->Get("ON"));
  EXPECT_FALSE(dictionary->Get("OFF"));
}

// Damage to the properties dictionary itself costs the document its optional content; damage to
// one group costs that group; damage to Order costs no group at all.
TEST_F(OptionalContentTest, DamagedPropertiesLeaveTheDocumentWithoutOrWithFewerGroups) {
  struct Case {
    const char* name;
    std::map<int, std::string> changes;
    int groups;  // -1: no optional content
  };
  // Nesting this deep would exhaust the stack of a reader that recursed once for each level, so
  // this row checks that loading survives it and still finds the groups.
  std::string deep(100000, '[');
  deep += std::string(100000, ']');
  std::string nested(200, '[');
  nested += "5 0 R" + std::string(200, ']');
  // The base has four groups. Giving B the Type /Layer or making it an array leaves 3, the direct
  // dictionary beside object 5 leaves 1, and the references 5, 5, 6 make 2. Object 12 is not among
  // the base objects; the rows that need it add it.
  const Case cases[] = {
      {"no D", {{10, "<< /OCGs [5 0 R] >>"}}, -1},
      {"no OCGs", {{10, "<< /D 11 0 R >>"}}, -1},
      {"D is not a dictionary", {{10, "<< /OCGs [5 0 R] /D 5 >>"}}, -1},
      {"a group of Type /Layer is skipped", {{6, "<< /Type /Layer /Name (B) >>"}}, 3},
      {"a group that is no dictionary is skipped", {{6, "[1 2]"}}, 3},
      {"a direct group is skipped", {{10, "<< /OCGs [5 0 R << /Type /OCG /Name (X) >>] /D 11 0 R >>"}}, 1},
      {"the same reference twice is one group", {{10, "<< /OCGs [5 0 R 5 0 R 6 0 R] /D 11 0 R >>"}}, 2},
      {"self-referencing Order", {{11, "<< /Order 12 0 R >>"}, {12, "[12 0 R 5 0 R [12 0 R]]"}}, 4},
      {"100,000 nested arrays", {{11, "<< /Order 12 0 R >>"}, {12, deep}}, 4},
      {"200 nested arrays", {{11, "<< /Order " + nested + " >>"}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto objects = BaseObjects();
    // Overwrites a base object or adds a new one, depending on whether the number is taken.
    for (const auto& [number, body] : c.changes) objects[number] = body;
    Open(objects);
    // These rows have no properties to ask, so the count below must not be reached.
    if (c.groups < 0) {
      EXPECT_FALSE(properties_);
      continue;
    }
    ASSERT_TRUE(properties_);
    EXPECT_EQ(static_cast<int>(properties_->GetGroups().size()), c.groups);
  }
}

TEST_F(OptionalContentTest, OrderDropsEntriesOfOtherKindsAndStaysShallow) {
  auto objects = BaseObjects();
  std::string nested(200, '[');
  nested += "5 0 R" + std::string(200, ']');
  // The name, the number, null and true are dropped, which leaves two children: group A and the
  // nested collection.
  objects[11] = "<< /Order [/Name 5 null true 5 0 R " + nested + "] >>";
  Open(objects);
  const auto order = properties_->GetDefaultConfig()->GetOrder();
  ASSERT_TRUE(order);
  ASSERT_EQ(order->GetChildCount(), 2u);
  int depth = 0;
  // Goes down through first children until it meets a node that is no collection or a collection
  // with nothing in it, counting the levels that were kept.
  for (const OCGTreeNode* node = order->GetChild(1); node && node->GetKind() == OCGTreeNode::kCollection;) {
    ++depth;
    const auto& collection = static_cast<const OCGCollections&>(*node);
    node = collection.GetChildCount() ? collection.GetChild(0) : nullptr;
  }
  // The input has 200 levels, so this holds only if the reader cuts the nesting off below the
  // bound.
  EXPECT_LT(depth, OCGCollections::kMaxDepth);
  const auto saved = order->Save();
  ASSERT_EQ(saved->GetType(), EPOT_Array);
  // A group goes back as a reference to its object, not as a copy of its dictionary.
  EXPECT_EQ(static_cast<const PDFObjectArray&>(*saved).Get(0)->GetType(), EPOT_Reference);
}

// The states in the table: A (5) on, B (6) and D (8) off, E (7) on.
TEST_F(OptionalContentTest, IsVisible) {
  // Each row is asked twice on the same membership object, with B off and then with B on. B is in
  // no radio set, so the switch changes B alone.
  struct Case {
    const char* name;
    std::string membership;
    bool visible;
    bool withBOn;  // the answer after B is switched on
  };
  // Three hundred /Not around B. Evaluated in full, an even number of negations would give B's own
  // state, so true once B is on. The expected false in both columns shows that the evaluation
  // stops before it reaches B.
  std::string deep = "<< /Type /OCMD /VE ";
  for (int i = 0; i < 300; ++i) deep += "[/Not ";
  deep += "6 0 R" + std::string(300, ']') + " >>";
  // With A on and B off, AllOn over both is false and turns true with B, while AnyOff goes the
  // other way. An /Or without operands is false, but an empty array counts as no expression and
  // leaves the content visible. A list or expression that names no known group hides nothing,
  // whatever its policy.
  const Case cases[] = {
      {"AllOn, A on and B off", "<< /Type /OCMD /OCGs [5 0 R 6 0 R] /P /AllOn >>", false, true},
      {"AllOff", "<< /Type /OCMD /OCGs [5 0 R 6 0 R] /P /AllOff >>", false, false},
      {"AnyOff", "<< /Type /OCMD /OCGs [5 0 R 6 0 R] /P /AnyOff >>", true, false},
      {"AnyOn", "<< /Type /OCMD /OCGs [6 0 R 8 0 R] /P /AnyOn >>", false, true},
      {"no P is AnyOn", "<< /Type /OCMD /OCGs [6 0 R 8 0 R] >>", false, true},
      {"a single group reference", "<< /Type /OCMD /OCGs 6 0 R >>", false, true},
      {"[/And A [/Not B]]", "<< /Type /OCMD /OCGs [5 0 R] /VE [/And 5 0 R [/Not 6 0 R]] >>", true, false},
      {"the expression wins over the policy", "<< /Type /OCMD /OCGs [5 0 R] /P /AllOn /VE [/Not 5 0 R] >>", false,
       false},
      {"[/Or B D]", "<< /Type /OCMD /VE [/Or 6 0 R 8 0 R] >>", false, true},
      {"[/Or]", "<< /Type /OCMD /VE [/Or] >>", false, false},
      {"[]", "<< /Type /OCMD /VE [] >>", true, true},
      {"unknown groups only", "<< /Type /OCMD /OCGs [3 0 R 99 0 R] /P /AllOff >>", true, true},
      {"an expression over unknown groups", "<< /Type /OCMD /VE [/And 3 0 R] >>", true, true},
      {"a self-referencing expression", "<< /Type /OCMD /VE [/And 20 0 R 5 0 R] >>", true, true},
      // Nesting past the bound counts as absent: the innermost kept /Not array is true.
      {"300 nested expressions", deep, false, false},
      {"a group itself", "6 0 R", false, true},
      {"no Type", "<< /MCID 3 >>", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto objects = BaseObjects();
    // This row needs no object 20: group B is itself used as the Properties resource.
    const bool isGroup = c.membership == "6 0 R";
    if (!isGroup) objects[20] = c.membership;
    Open(objects);
    const auto membership = Membership(isGroup ? 6 : 20);
    ASSERT_TRUE(membership);
    EXPECT_EQ(membership->IsVisible(), c.visible);
    // The membership is not loaded again after the switch, so the next answer must come from the
    // current states and not from one kept at load time.
    properties_->GetDefaultConfig()->SetState(&Group(6), true);
    EXPECT_EQ(membership->IsContentVisible(), c.withBOn);
  }
}

TEST_F(OptionalContentTest, WithoutPropertiesEveryMembershipIsVisible) {
  // None of these depends on a state any more: with no properties no group is known. Even the bare
  // /Or, which is false in a document with groups, has to leave its content visible here.
  const std::string memberships[] = {
      "<< /Type /OCMD /OCGs [5 0 R 6 0 R] /P /AllOff >>",
      "<< /Type /OCMD /VE [/Or 5 0 R 6 0 R] >>",
      "<< /Type /OCMD /VE [/Or] >>",
  };
  for (const std::string& body : memberships) {
    SCOPED_TRACE(body);
    // The group objects are still in the file, but the catalog has no OCProperties that would make
    // them groups.
    auto objects = BaseObjects(false);
    objects[20] = body;
    Open(objects);
    EXPECT_FALSE(properties_);
    const auto membership = Membership(20);
    ASSERT_TRUE(membership);
    EXPECT_TRUE(membership->GetGroups().empty());
    EXPECT_TRUE(membership->IsVisible());
  }
}

TEST_F(OptionalContentTest, MembershipsAreWrittenAsMembershipDictionaries) {
  auto objects = BaseObjects();
  // Object 99 does not exist, so A is the one group of the list that can be written back.
  objects[20] = "<< /Type /OCMD /OCGs [5 0 R 99 0 R] /P /AnyOff /VE [/Not 6 0 R] >>";
  objects[21] = "<< /MCID 3 >>";
  Open(objects);
  Repository* repository = document_->GetRepository().get();
  const auto membership = Membership(20);
  const auto saved = membership->Save(repository);
  ASSERT_TRUE(saved && saved->GetType() == EPOT_Reference);
  // The membership came from object 20 and must be saved there, so that references to it stay
  // good.
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*saved).GetNumber(), 20);
  const auto* written =
      static_cast<const PDFObjectDictionary*>(document_->GetPDFFile().LoadObjByRef(PDFObjectReference(20, 0)));
  ASSERT_EQ(written->GetType(), EPOT_Dictionary);
  EXPECT_EQ(written->Get("OCGs")->GetType(), EPOT_Reference);  // one known group: the reference alone
  EXPECT_TRUE(written->Get("VE"));
  EXPECT_TRUE(written->Get("P"));

  // A group becomes a new membership over it; the next write replaces that same object.
  const auto group = Membership(6);
  const auto first = group->Save(repository);
  ASSERT_TRUE(first && first->GetType() == EPOT_Reference);
  const int number = static_cast<const PDFObjectReference&>(*first).GetNumber();
  // Writing to object 6 would replace the group's own dictionary with a membership, so a new
  // number has to be given out.
  EXPECT_NE(number, 6);
  // The new number must be remembered, or each further write would add another object.
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*group->WriteObject(repository)).GetNumber(), number);

  // A Properties resource that is no membership is left as read.
  const auto other = Membership(21);
  const auto kept = other->Save(repository);
  ASSERT_TRUE(kept && kept->GetType() == EPOT_Reference);
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*kept).GetNumber(), 21);
}

// Run under ThreadSanitizer (the tsan preset): readers never lock and never see half a change.
TEST_F(OptionalContentTest, ReadersOnEightThreadsWhileTheStatesChange) {
  // Neither A nor B is in a radio set, so each SetState below changes just the group it names. The
  // order in which the two are switched depends on this.
  auto objects = BaseObjects();
  objects[20] = "<< /Type /OCMD /VE [/Or 5 0 R 6 0 R] >>";
  objects[21] = "<< /Type /OCMD /OCGs [5 0 R 6 0 R] /P /AllOn >>";
  Open(objects);
  const auto either = Membership(20);
  const auto both = Membership(21);
  OCConfig& config = *properties_->GetDefaultConfig();
  // Both groups are looked up once, before the threads start, so that the readers touch nothing
  // but the queries under test.
  OCG& a = Group(5);
  OCG& b = Group(6);
  // A is on as loaded. With B on as well, the promise that one of the two is on holds before the
  // first reader asks.
  config.SetState(&b, true);
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 8; ++i) {
    readers.emplace_back([&] {
      // Relaxed is enough, because the flag only ends the loop and publishes no other data.
      while (!stop.load(std::memory_order_relaxed)) {
        // A and B are switched so that at least one of them is always on.
        if (!either->IsVisible()) wrong.fetch_add(1);
        // The answer changes legitimately during the run, so it is not checked; the call is there
        // to overlap with the writes.
        both->IsVisible();
        config.GetState(&a);
      }
    });
  }
  // Whichever group goes off, the other was switched on before it. Round 0 leaves A on and takes B
  // off last; round 1 switches B on, A off, A on and leaves B on. A reader that finds both off has
  // therefore mixed two states.
  for (int round = 0; round < 2000; ++round) {
    config.SetState(&b, true);
    config.SetState(&a, round % 2 == 0);
    config.SetState(&a, true);
    config.SetState(&b, round % 2 != 0);
  }
  stop = true;
  // The readers use locals of this test by reference, so they must be finished before the count is
  // read and the test returns.
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(OptionalContentTest, SetStateActionsSwitchTheDefaultConfiguration) {
  // From A on, B off, E on (locked, in a radio pair with D), D off.
  struct Case {
    const char* entries;
    std::array<bool, 4> states;  // A, B, E, D afterwards
    bool changed;
  };
  // Switching D on takes its radio partner E off, though E is locked; with PreserveRB false E
  // stays on. Toggling B twice goes off, on, off, and the expected result is false: what counts is
  // the state at the end, not the steps between. A State that is absent or is no array changes
  // nothing.
  const Case cases[] = {
      {"/State [/OFF 5 0 R]", {false, false, true, false}, true},
      {"/State [/ON 8 0 R]", {true, false, false, true}, true},
      {"/State [/ON 8 0 R] /PreserveRB false", {true, false, true, true}, true},
      {"/State [/Toggle 5 0 R 6 0 R]", {false, true, true, false}, true},
      // A toggle starts from what the changes before it left.
      {"/State [/Toggle 6 0 R /Toggle 6 0 R]", {true, false, true, false}, false},
      {"/State [/ON 5 0 R]", {true, false, true, false}, false},
      // A reference before any operation, after an unknown one, naming no group, or a string:
      // skipped; a locked group switches.
      {"/State [6 0 R /Hidden 6 0 R /ON 999 0 R (x) /OFF 7 0 R]", {true, false, false, false}, true},
      {"", {true, false, true, false}, false},
      {"/State 5 0 R", {true, false, true, false}, false},
  };
  KeloTest::MemoryObjectStore store;
  for (const Case& c : cases) {
    // Opened anew for each row, so every row starts from the same four states.
    Open(BaseObjects());
    // The action is built over this parsed dictionary, which is therefore kept alive until the end
    // of the row and read again for the comparison below.
    const auto dictionary = KeloTest::ParsePdfObject(std::string("<< /S /SetOCGState ") + c.entries + " >>");
    ASSERT_TRUE(dictionary) << c.entries;
    const PDFActionSetOCGState action(store, nullptr, CPDF_Dictionary(dictionary.get(), 37, "no action"));
    EXPECT_EQ(RunSetOCGStateAction(action, *properties_), c.changed) << c.entries;
    const OCConfig& config = *properties_->GetDefaultConfig();
    // The order is that of the table, A, B, E, D, which is objects 5 to 8.
    const std::array<bool, 4> states = {config.GetState(&Group(5)), config.GetState(&Group(6)),
                                        config.GetState(&Group(7)), config.GetState(&Group(8))};
    EXPECT_EQ(states, c.states) << c.entries;
    // Written back, the list stays as it was read.
    const PDFObject* read = static_cast<const PDFObjectDictionary&>(*dictionary).Get("State");
    const auto written = action.ToDictionary(nullptr);
    const PDFObject* state = written->Get("State");
    // In the row without State `read` is null and both sides are false. In the others the written
    // entry has to equal the one read, including operations and references that the run skipped
    // and the State that is no array.
    EXPECT_EQ(state && read && state->IsEqual(read), read != nullptr) << c.entries;
  }
}

}  // namespace
}  // namespace optional_content_test
}  // namespace Core
