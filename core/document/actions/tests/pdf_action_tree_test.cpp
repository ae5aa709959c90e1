// Actions read from their dictionaries, their Next chains flattened, and the chains written back.

#include "core/document/actions/pdf_action_tree.h"

#include <gtest/gtest.h>

#include <string>

#include "core/document/actions/pdf_action_go_to.h"
#include "core/document/actions/pdf_action_java_script.h"
#include "core/document/actions/pdf_action_launch.h"
#include "core/document/actions/pdf_action_submit_form.h"
#include "core/document/actions/pdf_action_uri.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/memory_object_store.h"
#include "testing/qpdf_object_source.h"

namespace Core {
namespace pdf_action_tree_test {
namespace {

using KeloTest::MemoryObjectStore;

// Reports a failed parse without stopping the test, since a function that returns a value cannot
// use the fatal ASSERT macros. A null still reaches the caller, with the failing text on record.
std::unique_ptr<PDFObject> Parse(std::string_view text) {
  auto object = KeloTest::ParsePdfObject(text);
  EXPECT_NE(object, nullptr) << text;
  return object;
}

std::string Text(const PDFObject& object) {
  CMemory_Output_Buffer out;
  object.Clone()->Save(out);
  return out.GetString();
}

CPDF_Dictionary Wrap(const PDFObject& object) { return CPDF_Dictionary(&object, 37, "Wrong Action"); }

// The written chain from its first reference: each dictionary's text, Next left out, one a line.
std::string Chain(MemoryObjectStore& store, std::shared_ptr<PDFObjectReference> first) {
  std::string lines;
  const PDFObject* link = first.get();
  // Twenty links at most: a written chain that led back to itself would otherwise keep the test
  // running for ever. A null start gives no lines, and a dictionary without Next ends the walk.
  for (int guard = 0; link && guard < 20; ++guard) {
    const auto* dictionary = static_cast<const PDFObjectDictionary*>(link->Resolve(&store));
    // Next is taken out of a copy because its object numbers change from one write to the next;
    // without it two writes of one tree read alike. The stored dictionary keeps its Next, which
    // the loop follows below.
    auto copy = CloneAs(*dictionary);
    copy->Detach("Next");
    lines += Text(*copy) + "\n";
    link = dictionary->Get("Next");
  }
  return lines;
}

TEST(PDFActionTreeTest, EachDictionaryBecomesItsKind) {
  struct Case {
    const char* dictionary;
    PDFAction::Kind kind;
    // False when S names a kind but the entries it needs cannot be read. Such an action reports
    // kGoTo whatever its S said: /S /Launch without F gives kGoTo, not kLaunch. The kind alone
    // therefore cannot tell a real GoTo from a failed one.
    bool loaded;
  };
  const Case cases[] = {
      {"<< /S /GoTo /D [5 0 R /Fit] >>", PDFAction::kGoTo, true},
      {"<< /S /GoToR /D [0 /Fit] /F (other.pdf) >>", PDFAction::kGoToR, true},
      {"<< /S /GoToE /D [0 /Fit] /T << /R /C /N (a.pdf) >> >>", PDFAction::kGoToE, true},
      {"<< /S /Launch /F (run.sh) >>", PDFAction::kLaunch, true},
      {"<< /S /Thread /D 0 >>", PDFAction::kThread, true},
      {"<< /S /URI /URI (https://example.org/) >>", PDFAction::kURI, true},
      {"<< /S /Sound >>", PDFAction::kSound, true},
      {"<< /S /Movie >>", PDFAction::kMovie, true},
      {"<< /S /Hide /T (field) >>", PDFAction::kHide, true},
      {"<< /S /Named /N /NextPage >>", PDFAction::kNamed, true},
      {"<< /S /ResetForm >>", PDFAction::kResetForm, true},
      {"<< /S /SubmitForm /F (https://example.org/) >>", PDFAction::kSubmitForm, true},
      {"<< /S /ImportData /F (data.fdf) >>", PDFAction::kImportData, true},
      {"<< /S /JavaScript /JS (app.alert\\(1\\)) >>", PDFAction::kJavaScript, true},
      {"<< /S /SetOCGState >>", PDFAction::kSetOCGState, true},
      {"<< /S /Rendition >>", PDFAction::kRendition, true},
      {"<< /S /Trans >>", PDFAction::kTrans, true},
      {"<< /S /GoTo3DView >>", PDFAction::kGoTo3DView, true},
      // No S, a name in the wrong case, an S that is no name: kind 0 holding the dictionary.
      {"<< /D [0 /Fit] >>", PDFAction::kUnknown, true},
      {"<< /S /goto /D [0 /Fit] >>", PDFAction::kUnknown, true},
      {"<< /S (GoTo) /D [0 /Fit] >>", PDFAction::kUnknown, true},
      // A GoTo without D, or whose name is no destination: kind 0 holding the dictionary.
      {"<< /S /GoTo >>", PDFAction::kUnknown, true},
      {"<< /S /GoTo /D (missing) >>", PDFAction::kUnknown, true},
      // A broken destination or a missing required entry: a GoTo with no destination, not loaded.
      {"<< /S /GoTo /D [5 0 R /XYZ 1 2] >>", PDFAction::kGoTo, false},
      {"<< /S /Launch >>", PDFAction::kGoTo, false},
      {"<< /S /GoToR /D [0 /Fit] >>", PDFAction::kGoTo, false},
      {"<< /S /Hide >>", PDFAction::kGoTo, false},
      {"<< /S /Named >>", PDFAction::kGoTo, false},
  };
  MemoryObjectStore store;
  PDFActionTree tree(store, nullptr);
  for (const Case& c : cases) {
    const auto dictionary = Parse(c.dictionary);
    const std::shared_ptr<PDFAction> action = tree.CreateAction(Wrap(*dictionary));
    ASSERT_NE(action, nullptr) << c.dictionary;
    EXPECT_EQ(action->GetKind(), c.kind) << c.dictionary;
    EXPECT_EQ(action->IsLoaded(), c.loaded) << c.dictionary;
  }
  // A number with no display key gives an empty string rather than an error, 19 as well as
  // kUnknown, and so does the name of an action made without a dictionary.
  EXPECT_EQ(PDFAction::GetDisplayKey(PDFAction::kUnknown), L"");
  EXPECT_EQ(PDFAction::GetDisplayKey(19), L"");
  EXPECT_EQ(PDFAction::GetDisplayKey(PDFAction::kJavaScript), L"IDD_JAVASCRIPT_ACTION_DIALOG");
  EXPECT_EQ(PDFAction(store, nullptr, nullptr).GetDisplayName(), L"");
}

TEST(PDFActionTreeTest, NextArraysFlattenDepthFirstAndWriteBackAsOneChain) {
  MemoryObjectStore store(nullptr, 100);
  // The action, then X with its Next Z, then Y.
  store.Put(1, Parse("<< /S /URI /URI (a) /Next [2 0 R 3 0 R] >>"));
  store.Put(2, Parse("<< /S /URI /URI (x) /Next 4 0 R >>"));
  // A Next that is a number, here 12, leads nowhere: y is loaded, nothing is raised and the branch
  // ends.
  store.Put(3, Parse("<< /S /URI /URI (y) /Next 12 >>"));
  store.Put(4, Parse("<< /S /URI /URI (z) >>"));
  PDFActionTree tree(store, nullptr);
  tree.Load(CPDF_Dictionary(PDFObjectReference(1, 0)));
  std::string order;
  for (const auto& action : tree.GetActions()) order += static_cast<PDFActionURI&>(*action).GetURI();
  // Breadth first would give axyz. Here x's own Next, z, comes before a's second branch, y.
  EXPECT_EQ(order, "axzy");

  const auto first = tree.GetRootDictionary();
  // The array [x y] is gone from a, and z, which had no Next when read, now leads to y. Type is
  // added although none of the four dictionaries had it.
  EXPECT_EQ(Chain(store, first),
            "<</S/URI/Type/Action/URI(a)>>\n<</S/URI/Type/Action/URI(x)>>\n"
            "<</S/URI/Type/Action/URI(z)>>\n<</S/URI/Type/Action/URI(y)>>\n");
  // Each Next is one reference, and every write is a new chain.
  const auto* head = static_cast<const PDFObjectDictionary*>(first->Resolve(&store));
  EXPECT_EQ(head->Get("Next")->GetType(), EPOT_Reference);
  const auto again = tree.GetRootDictionary();
  EXPECT_NE(again->GetNumber(), first->GetNumber());
  EXPECT_EQ(Chain(store, again), Chain(store, first));
}

TEST(PDFActionTreeTest, ACopyHoldsTheSameActionsAndIsEditedApart) {
  MemoryObjectStore store(nullptr, 100);
  store.Put(1, Parse("<< /S /URI /URI (a) /Next 2 0 R /Extra 7 >>"));
  store.Put(2, Parse("<< /S /JavaScript /JS (x = 1;) >>"));
  PDFActionTree tree(store, nullptr);
  tree.Load(CPDF_Dictionary(PDFObjectReference(1, 0)));
  const std::unique_ptr<PDFActionTree> copy = tree.Copy();
  ASSERT_EQ(copy->GetActions().size(), 2u);
  EXPECT_TRUE(copy->HoldsSameActions(tree));
  // Written alike, the entry no kind models included.
  EXPECT_EQ(Chain(store, copy->GetRootDictionary()), Chain(store, tree.GetRootDictionary()));
  EXPECT_NE(Chain(store, copy->GetRootDictionary()).find("/Extra 7"), std::string::npos);

  struct Edit {
    const char* name;
    void (*apply)(PDFActionTree&);
  };
  // The edits change the length, the order and the presence of actions. The reordering keeps both
  // actions and the count of two, so a comparison of sizes alone would miss it.
  const Edit edits[] = {
      {"one more action", [](PDFActionTree& t) { t.AddJavaScript(L"y = 2;"); }},
      {"one action fewer", [](PDFActionTree& t) { t.Remove(t.GetFirst()); }},
      {"the same actions in another order",
       [](PDFActionTree& t) { t.MoveAfter(t.GetFirst()->GetNext(), t.GetFirst()); }},
      {"none", [](PDFActionTree& t) { t.Clear(); }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    const std::unique_ptr<PDFActionTree> edited = tree.Copy();
    edit.apply(*edited);
    // Asked both ways round: a comparison that walked just its own list would find an emptied tree
    // equal to anything.
    EXPECT_FALSE(edited->HoldsSameActions(tree));
    EXPECT_FALSE(tree.HoldsSameActions(*edited));
    EXPECT_EQ(tree.GetActions().size(), 2u);
  }
}

// A load that fails must leave no half-read list behind. Object 1 leads to 2, and 2 leads to 3 and
// back to 1, which is still being followed, so the load raises although 1, 2 and 3 can be read.
TEST(PDFActionTreeTest, ChainsThatComeRoundAgainRaiseAndLoadNothing) {
  MemoryObjectStore store;
  store.Put(1, Parse("<< /S /Named /N /NextPage /Next 2 0 R >>"));
  store.Put(2, Parse("<< /S /Named /N /PrevPage /Next [3 0 R 1 0 R] >>"));
  store.Put(3, Parse("<< /S /Named /N /FirstPage >>"));
  PDFActionTree tree(store, nullptr);
  EXPECT_THROW(tree.Load(CPDF_Dictionary(PDFObjectReference(1, 0))), PDFActionException);
  EXPECT_TRUE(tree.IsEmpty());

  // One action reached twice by two branches is no loop.
  store.Put(4, Parse("<< /S /Named /N /LastPage /Next [3 0 R 3 0 R] >>"));
  tree.Load(CPDF_Dictionary(PDFObjectReference(4, 0)));
  // Object 4 and then 3 twice, once for each branch: a shared dictionary gives an action per
  // visit.
  EXPECT_EQ(tree.GetActions().size(), 3u);

  // Branches that share their tails double the list at every level: the load is cut off.
  for (int n = 10; n < 40; ++n)
    store.Put(n, Parse("<< /S /Named /N /NextPage /Next [" + std::to_string(n + 1) + " 0 R " + std::to_string(n + 1) +
                       " 0 R] >>"));
  store.Put(40, Parse("<< /S /Named /N /NextPage >>"));
  PDFActionTree wide(store, nullptr);
  // Object 10 counts once, 11 twice, 12 four times, and 40 would count 2 to the power of 30, more
  // than a thousand million. No path meets itself here, so looking for loops would not end this
  // load; its size has to be limited as well.
  EXPECT_THROW(wide.Load(CPDF_Dictionary(PDFObjectReference(10, 0))), PDFActionException);
  EXPECT_TRUE(wide.IsEmpty());
}

TEST(PDFActionTreeTest, RewrittenActionsKeepTheEntriesNoKindModels) {
  struct Case {
    const char* loaded;
    // The saved form has its keys in sorted order and /Type /Action added, so it can differ from
    // the input even where nothing is lost.
    const char* written;
  };
  // Modelled entries are rewritten from what was understood: the hex string 68 74 74 70 comes back
  // as the literal (http), the UTF-16 text behind its FEFF mark as (Hi), and Fields keeps the
  // literal and the reference but drops the hex string and the number 5.
  const Case cases[] = {
      // Win, the stubs' entries, GoToE's target and unknown keys are carried over.
      {"<< /S /Launch /Win << /F (app.exe) /P (-x) >> /NewWindow true >>",
       "<</NewWindow true/S/Launch/Type/Action/Win<</F(app.exe)/P(-x)>>>>"},
      {"<< /S /Sound /Sound 9 0 R /Volume 0.5 >>", "<</S/Sound/Sound 9 0 R/Type/Action/Volume 0.5>>"},
      {"<< /S /GoToE /D (chapter) /T << /R /C /N (a.pdf) >> >>",
       "<</D(chapter)/S/GoToE/T<</N(a.pdf)/R/C>>/Type/Action>>"},
      {"<< /S /Hide /T [(a) (b)] /H false >>", "<</H false/S/Hide/T[(a) (b)]/Type/Action>>"},
      {"<< /S /Named /N (NotAName) >>", "<</N(NotAName)/S/Named/Type/Action>>"},
      // Modelled entries come from the fields.
      {"<< /S /URI /URI <68747470> /IsMap true >>", "<</IsMap true/S/URI/Type/Action/URI(http)>>"},
      {"<< /S /SubmitForm >>", "<</Flags 1/S/SubmitForm/Type/Action>>"},
      {"<< /S /ResetForm /Fields [(name) 7 0 R <6869> 5] /Flags 4 >>",
       "<</Fields[(name) 7 0 R]/Flags 4/S/ResetForm/Type/Action>>"},
      {"<< /S /JavaScript /JS <FEFF00480069> >>", "<</JS(Hi)/S/JavaScript/Type/Action>>"},
      {"<< /S /GoTo /D [3 /Fit] /SD [0 /Fit] >>", "<</D[3 /Fit]/S/GoTo/SD[0 /Fit]/Type/Action>>"},
  };
  MemoryObjectStore store;
  PDFActionTree tree(store, nullptr);
  for (const Case& c : cases) {
    const auto dictionary = Parse(c.loaded);
    const auto action = tree.CreateAction(Wrap(*dictionary));
    // Null means that no action follows, so the text holds no Next.
    EXPECT_EQ(Text(*action->ToDictionary(nullptr)), c.written) << c.loaded;
  }
  const auto submit = Parse("<< /S /SubmitForm >>");
  EXPECT_EQ(static_cast<PDFActionSubmitForm&>(*tree.CreateAction(Wrap(*submit))).GetFlags(), 1);
}

TEST(PDFActionTreeTest, ScriptsFromStreamsAndActionsBuiltInCode) {
  MemoryObjectStore store;
  auto stream = std::make_unique<PDFObjectStream>("app.beep");
  stream->SetState(StreamState::Decoded);
  store.Put(2, std::move(stream));
  const auto script = Parse("<< /S /JavaScript /JS 2 0 R >>");
  PDFActionTree tree(store, nullptr);
  const auto loaded = tree.CreateAction(Wrap(*script));
  ASSERT_EQ(loaded->GetKind(), PDFAction::kJavaScript);
  EXPECT_EQ(static_cast<PDFActionJavaScript&>(*loaded).GetScript(), L"app.beep");

  int changes = 0;
  tree.ConnectChanged([&changes] { ++changes; });
  tree.AddURI("https://example.org/");
  tree.AddJavaScript(L"app.alert(\"\u00e9\")");
  tree.AddGoTo(CPDF_Destination(2, 0, 0, 0));
  tree.AddLaunch("notes.txt");
  // One notice for each of the four additions; the move and the removal below bring the count to
  // six.
  EXPECT_EQ(changes, 4);
  PDFActionTree::Node* uri = tree.GetFirst();
  // The first argument is the place and the second the node that moves: URI, script, GoTo, Launch
  // becomes script, GoTo, URI, Launch, so the URI stands at index 2.
  tree.MoveAfter(uri->GetNext()->GetNext(), uri);
  EXPECT_EQ(tree.GetActions()[2]->GetKind(), PDFAction::kURI);
  // Remove returns the node that followed the removed one: the script goes and the GoTo comes
  // back.
  EXPECT_EQ(tree.Remove(tree.GetFirst())->GetValue()->GetKind(), PDFAction::kGoTo);
  EXPECT_EQ(changes, 6);
  const auto chain = Chain(store, tree.GetRootDictionary());
  EXPECT_NE(chain.find("/S/GoTo"), std::string::npos) << chain;
  EXPECT_NE(chain.find("/URI(https://example.org/)"), std::string::npos) << chain;
  EXPECT_NE(chain.find("/S/Launch"), std::string::npos) << chain;
  tree.Clear();
  // An empty tree has nothing to write and gives a null reference, not an empty dictionary.
  EXPECT_EQ(tree.GetRootDictionary(), nullptr);
}

}  // namespace
}  // namespace pdf_action_tree_test
}  // namespace Core
