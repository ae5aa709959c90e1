// Markup annotations read from a page, edited and written back: threads and groups, the pop-up,
// notes, text markups, carets and what a rewrite keeps of the loaded dictionary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/annots/markup/caret_annotation.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/annots/markup/open_popup_annotation_action.h"
#include "core/annots/markup/popup_annotation.h"
#include "core/annots/markup/tests/markup_test_document.h"
#include "core/annots/markup/text_annotation.h"
#include "core/annots/markup/text_markup_annotation.h"
#include "core/content/color/color.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/page_comparison.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace markup_annotation_test {
namespace {

using KeloTest::MarkupPdf;

// Fixture for tests that build a one-page PDF from object text, edit it through the annotations
// manager and look at what a save leaves behind. The first body passed to Open is object 5, the
// next 6 and so on, and object 3 is the page, so tests name objects by number. After
// SaveAndReopen, document_ holds the file just written, and tests take the manager and the
// annotations from it again.
class MarkupAnnotationTest : public ::testing::Test {
 protected:
  void SetUp() override { PDFCore::Initialize({}, "", L""); }

  // annots is the text inside the page's Annots array, with references counted from object 5. A
  // failed open is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a function
  // that returns a value.
  AnnotationsManager& Open(const std::string& annots, const std::vector<std::string>& bodies) {
    EXPECT_TRUE(document_.OpenText(folder_ / "in.pdf", MarkupPdf(annots, bodies)));
    return document_.Manager();
  }
  AnnotationsManager& SaveAndReopen() {
    // The counter goes up before it is used, so a test's saves go to saved-1.pdf, saved-2.pdf and
    // so on, and none overwrites the file it was loaded from.
    EXPECT_TRUE(document_.SaveAndReopen(folder_ / ("saved-" + std::to_string(++saves_) + ".pdf")));
    return document_.Manager();
  }
  // The object as the saved file holds it.
  const PDFObjectDictionary& Object(int number) {
    // Lookups use generation 0, so an object is found by its number alone.
    const PDFObject* object = document_.Get().GetPDFFile().LoadObjByRef(PDFObjectReference(number, 0));
    EXPECT_TRUE(object && object->GetType() == EPOT_Dictionary) << number;
    // Stands in for a missing object or one that is no dictionary. It is static so that the
    // returned reference outlives the call; the failure has already been recorded with the
    // object's number.
    static const PDFObjectDictionary empty;
    return object && object->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary&>(*object) : empty;
  }
  // Null for an index out of range as well as for an annotation that is not a MarkupAnnotation, so
  // tests can assert on the pointer instead of checking the size first.
  static std::shared_ptr<MarkupAnnotation> Markup(const AnnotationsManager& manager, std::size_t index) {
    return index < manager.GetMarkups().size()
               ? std::dynamic_pointer_cast<MarkupAnnotation>(manager.GetMarkups()[index])
               : nullptr;
  }
  // Every annotation and pop-up unmodified, as after a save.
  static void Settle(const AnnotationsManager& manager) {
    // Asking for the pop-up comes before clearing its flag because a markup read without one gets
    // it only when asked, and a pop-up made that way counts as modified. Clearing the markups
    // alone would leave their threads modified.
    for (const auto& annotation : manager.GetMarkups()) {
      annotation->SetModified(false);
      if (auto markup = std::dynamic_pointer_cast<MarkupAnnotation>(annotation)) markup->GetPopup()->SetModified(false);
    }
  }
  // Takes both string forms, so tests don't depend on which one the writer picks. A null or
  // another type gives a marker text, which turns a missing entry into a readable mismatch instead
  // of a null dereference.
  static std::wstring Text(const PDFObject* object) {
    return object && (object->GetType() == EPOT_Literal || object->GetType() == EPOT_HexString)
               ? static_cast<const PDFObjectString&>(*object).GetUnicodeText()
               : L"<not a string>";
  }
  // As with Text, a missing entry or another type comes back as a marker that no expected name
  // equals.
  static std::string Name(const PDFObject* object) {
    return object && object->GetType() == EPOT_Name ? static_cast<const PDFObjectName&>(*object).GetName()
                                                    : "<not a name>";
  }

  // Declared before document_, so it is destroyed after it: the document goes while its folder
  // still exists.
  KeloTest::ScratchFolder folder_;
  KeloTest::MarkupDocument document_;
  int saves_ = 0;
};

// One root with the ways another annotation can name it: 6 replies to 5, 8 replies to 6, 7 joins 5
// as a group member, and 9 names an object that does not exist.
TEST_F(MarkupAnnotationTest, RepliesHangUnderTheirTargetAndGroupMembersShareTheRootsComment) {
  AnnotationsManager& manager = Open(
      "5 0 R 6 0 R 7 0 R 8 0 R 9 0 R",
      {
          "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /T (Root) /Subj (Comment) /Contents (first) >>",  // 5
          "<< /Type /Annot /Subtype /Text /Rect [10 40 30 60] /IRT 5 0 R /T (Replier) >>",  // 6
          "<< /Type /Annot /Subtype /Highlight /Rect [40 10 90 20] /IRT 5 0 R /RT /Group /T (Member) >>",  // 7
          // A reply to a reply, standing before the reply it answers would not matter either.
          "<< /Type /Annot /Subtype /Text /Rect [10 70 30 90] /IRT 6 0 R >>",  // 8
          "<< /Type /Annot /Subtype /Text /Rect [10 70 30 90] /IRT 99 0 R >>",  // 9: target missing
      });
  // The annotation with the missing target is still loaded; it only ends up without a parent.
  ASSERT_EQ(manager.GetMarkups().size(), 5u);
  const auto root = Markup(manager, 0);
  const auto reply = Markup(manager, 1);
  const auto member = Markup(manager, 2);
  const auto nested = Markup(manager, 3);
  ASSERT_TRUE(root && reply && member && nested);
  // Objects 6 and 7 both name 5 in IRT, but RT Group makes 7 a member, so only 6 counts as a
  // reply.
  ASSERT_EQ(root->GetReplies().size(), 1u);
  EXPECT_EQ(root->GetReplies()[0], reply);
  ASSERT_EQ(reply->GetReplies().size(), 1u);
  EXPECT_EQ(reply->GetReplies()[0], nested);
  EXPECT_EQ(member->GetGroupParent(), root);
  EXPECT_TRUE(member->GetReplies().empty() && !Markup(manager, 4)->GetReplyParent());

  // The member shows and edits the root's comment.
  EXPECT_EQ(member->GetAuthor(), L"Root");
  EXPECT_EQ(member->GetContents(), L"first");
  // A setter on a member passes through to the root. The flags checked below follow the data: the
  // root is the one modified, and the member's own entries stay as read.
  member->SetAuthor(L"Zoë");
  EXPECT_EQ(root->GetAuthor(), L"Zoë");
  EXPECT_TRUE(root->IsModified());
  EXPECT_FALSE(member->IsModified());
  EXPECT_EQ(member->GetPopup(), root->GetPopup());

  // A change deep in the thread counts for the top.
  root->SetModified(false);
  EXPECT_TRUE(root->IsThreadModified()) << "its pop-up is new";
  // Everything must be clean here, or the check after the next edit could not tell that the edit
  // caused it.
  Settle(manager);
  EXPECT_FALSE(root->IsThreadModified());
  // Two levels below the root: 8 answers 6, which answers 5.
  nested->SetOpacity(0.5f);
  EXPECT_TRUE(root->IsThreadModified());

  // With the root deleted, the member is on its own again.
  root->SetDeleted(true);
  EXPECT_EQ(member->GetAuthor(), L"Member");
}

// Links that form a circle, first from a file and then through the API, and a thread deep enough
// to exhaust the stack if it were handled recursively.
TEST_F(MarkupAnnotationTest, LoopsOfRepliesAndGroupsAndDeepThreadsEnd) {
  // 5 and 6 reply to each other; 7 and 8 are each other's group.
  AnnotationsManager& manager =
      Open("5 0 R 6 0 R 7 0 R 8 0 R", {
                                          "<< /Subtype /Text /Rect [0 0 20 20] /IRT 6 0 R /T (A) >>",
                                          "<< /Subtype /Text /Rect [0 0 20 20] /IRT 5 0 R /T (B) >>",
                                          "<< /Subtype /Caret /Rect [0 0 20 20] /IRT 8 0 R /RT /Group /T (C) >>",
                                          "<< /Subtype /Caret /Rect [0 0 20 20] /IRT 7 0 R /RT /Group /T (D) >>",
                                      });
  ASSERT_EQ(manager.GetMarkups().size(), 4u);
  const auto a = Markup(manager, 0);
  const auto b = Markup(manager, 1);
  // Two booleans that differ mean that one link was made and the one closing the circle was not.
  // The test leaves open which of the two is kept.
  EXPECT_NE(a->GetReplyParent() == b, b->GetReplyParent() == a) << "exactly one of the two links is made";
  Settle(manager);
  EXPECT_FALSE(a->IsThreadModified()) << "the walk ends";
  // Which name shows depends on the link that was kept: if 7 became a member of 8 it shows D, and
  // if 8 became a member of 7 it shows its own C.
  EXPECT_EQ(Markup(manager, 2)->GetAuthor() == L"C" || Markup(manager, 2)->GetAuthor() == L"D", true);
  // Nothing is checked afterwards; the call only has to return, as finding the root whose author
  // is set must end too.
  Markup(manager, 3)->SetAuthor(L"E");

  // A chain 10,000 replies deep: linking, walking it and letting it go end without recursion.
  std::vector<std::shared_ptr<MarkupAnnotation>> chain;
  // Each note replies to the one made before it. The vector keeps them all alive while the links
  // are made.
  for (int i = 0; i < 10000; ++i) {
    auto note = std::make_shared<TextAnnotation>(document_.Repository(), nullptr);
    if (!chain.empty()) {
      ASSERT_TRUE(note->SetReplyParent(chain.back()));
    }
    chain.push_back(note);
  }
  // The first note is an ancestor of the last one, so this link would close the circle. The
  // refusal comes back as false, and the thread stays usable for the checks that follow.
  EXPECT_FALSE(chain.front()->SetReplyParent(chain.back())) << "a loop is refused";
  // The edit is at the far end, 9,999 links away from the note that is asked.
  chain.back()->SetOpacity(0.25f);
  EXPECT_TRUE(chain.front()->IsThreadModified());
  // Kept apart so that clearing the vector leaves just what the thread itself holds, hanging from
  // this one pointer. The reset then lets it go in one step, where a destructor that recursed from
  // reply to reply could go thousands of frames deep.
  auto root = chain.front();
  chain.clear();
  root.reset();
}

// The same depth read from a file, once with the targets standing before their replies in Annots
// and once after them, so linking must not depend on the order of loading.
TEST_F(MarkupAnnotationTest, AFileThreadTenThousandDeepLinksInEitherOrder) {
  constexpr int kDepth = 10000;
  for (const bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "each replies to the one before" : "each replies to the one after");
    std::string annots;
    std::vector<std::string> bodies;
    for (int i = 0; i < kDepth; ++i) {
      // For i = 3, object 8 replies to 7 in the forward order and to 9 in the other. The root is
      // object 5 in the first case and object 10004 in the second, and gets no IRT.
      const int target = forward ? 5 + i - 1 : 5 + i + 1;
      const bool root = forward ? i == 0 : i == kDepth - 1;
      annots += std::to_string(5 + i) + " 0 R ";
      // Each caret brings its own pop-up inside its dictionary. Without one, a pop-up made in
      // place would count as new, and the thread would be modified before any edit.
      bodies.push_back("<< /Subtype /Caret /Rect [0 0 10 10] /Popup << /Subtype /Popup /Rect [0 0 1 1] >>" +
                       (root ? std::string() : " /IRT " + std::to_string(target) + " 0 R") + " >>");
    }
    AnnotationsManager& manager = Open(annots, bodies);
    ASSERT_EQ(manager.GetMarkups().size(), static_cast<std::size_t>(kDepth));
    const auto root = Markup(manager, forward ? 0 : kDepth - 1);
    const auto leaf = Markup(manager, forward ? kDepth - 1 : 0);
    std::size_t depth = 0;
    // Counts the links from the leaf up to the root: 10,000 annotations make 9,999. A single link
    // lost while reading would end the walk early.
    for (auto at = leaf; at->GetReplyParent(); at = at->GetReplyParent()) ++depth;
    EXPECT_EQ(depth, static_cast<std::size_t>(kDepth - 1));
    // Asked before the edit, so that the change seen after it can come from nothing but the leaf.
    EXPECT_FALSE(root->IsThreadModified());
    leaf->SetOpacity(0.5f);
    EXPECT_TRUE(root->IsThreadModified());
  }
}

// A note with entries the test never touches is edited in two text fields. The saved objects are
// then checked entry by entry, together with the pop-up and a reply that was not edited.
TEST_F(MarkupAnnotationTest, AnEditedNoteKeepsItsUnreadEntriesAndWritesTextStrings) {
  AnnotationsManager& manager =
      Open("5 0 R 6 0 R 7 0 R",
           {
               "<< /Type /Annot /Subtype /Text /Rect [100 100 150 130] /Name /Key /Open true /Subj (Comment) "
               "/Contents (old) /T (Ann) /Popup 6 0 R /M (D:20200101000000Z) >>",  // 5
               "<< /Type /Annot /Subtype /Popup /Rect [150 100 200 150] /Parent 5 0 R /Open 1 >>",  // 6
               "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /IRT 5 0 R /Contents (reply) >>",  // 7
           });
  // Three annotations stand in Annots, but the pop-up is reached through its note and not listed
  // among the markups.
  ASSERT_EQ(manager.GetMarkups().size(), 2u) << "the pop-up goes with its note";
  auto note = std::dynamic_pointer_cast<TextAnnotation>(manager.GetMarkups()[0]);
  ASSERT_TRUE(note);
  // Rectangles are given as left, top, right, bottom. The 50 by 30 rectangle is cut to 20 by 20
  // with its lower left corner kept at (100, 100). The cut is not an edit, as the next check
  // shows.
  EXPECT_EQ(note->GetRect(), Math::Rectangle(100, 120, 120, 100)) << "a note's icon is at most 20 × 20";
  EXPECT_FALSE(note->IsModified());
  EXPECT_TRUE(note->IsOpen());
  // The pop-up has a state of its own: the note is open while the pop-up, whose Open entry is a
  // number, is closed.
  EXPECT_FALSE(note->GetPopup()->IsOpen()) << "Open 1 is not a boolean";
  ASSERT_TRUE(note->GetAppearance()) << "the built-in icon";
  // The file gives no AP, so the icon comes from the document's predefined streams.
  EXPECT_EQ(note->GetAppearanceDictionary().GetDown(), document_.Get().GetPredefinedAppStreamsMan()->GetNoteIconDown());

  // Mixes accented Latin letters with Japanese, which has no place in PDF's single-byte text
  // encoding, so the string has to be written as UTF-16.
  note->SetContents(L"Grüße 東京");
  EXPECT_EQ(static_cast<const Annotation&>(*note).GetContents(), L"Grüße 東京") << "also through the base";
  note->SetAuthor(L"Zoë");
  SaveAndReopen();
  const PDFObjectDictionary& written = Object(5);
  EXPECT_EQ(Text(written.Get("Contents")), L"Grüße 東京");
  // Looks at the raw bytes: FE FF is the mark that tells a reader the text string is big-endian
  // UTF-16.
  EXPECT_EQ(static_cast<const PDFObjectString*>(written.Get("Contents"))->GetBytes().substr(0, 2), "\xFE\xFF");
  EXPECT_EQ(Text(written.Get("T")), L"Zoë");
  EXPECT_EQ(Text(written.Get("Subj")), L"Comment") << "the user's subject stays";
  EXPECT_EQ(Name(written.Get("Name")), "Key");
  // Present in the input too, so a rewrite must not lose it.
  ASSERT_TRUE(written.Get("Open"));
  ASSERT_TRUE(written.Get("Popup") && written.Get("Popup")->GetType() == EPOT_Reference);
  EXPECT_EQ(static_cast<const PDFObjectReference*>(written.Get("Popup"))->GetNumber(), 6)
      << "the pop-up keeps its object";
  // The input has no CA; a rewritten markup states its opacity all the same.
  EXPECT_TRUE(written.Get("CA"));
  // The pop-up's link back must name the note under the number it has in the saved file, or the
  // two would no longer belong together.
  const PDFObjectDictionary& popup = Object(6);
  EXPECT_EQ(static_cast<const PDFObjectReference*>(popup.Get("Parent"))->GetNumber(), 5);
  // The untouched reply keeps its IRT, and is still a reply once read again.
  EXPECT_EQ(static_cast<const PDFObjectReference*>(Object(7).Get("IRT"))->GetNumber(), 5);
  AnnotationsManager& reopened = document_.Manager();
  auto again = std::dynamic_pointer_cast<TextAnnotation>(reopened.GetMarkups()[0]);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetAuthor(), L"Zoë");
  EXPECT_EQ(again->GetContents(), L"Grüße 東京");
  // The thread is rebuilt from the reply's IRT, so this fails if the rewritten note no longer had
  // the number that the reply names.
  EXPECT_EQ(again->GetReplies().size(), 1u);
}

// Starts from a page with no annotations, so what is read back comes from the API calls and the
// defaults of new markups.
TEST_F(MarkupAnnotationTest, NewMarkupsGetAPopupSubjectsAndAreWrittenWithIrtAndGroup) {
  AnnotationsManager& manager = Open("", {});
  auto note = std::make_shared<TextAnnotation>(Math::Rectangle(20, 180, 40, 160), L"Note", "n1", PDFDate(), L"Zoë",
                                               document_.Repository(), document_.Get().GetPredefinedAppStreamsMan());
  // The pop-up is 180 wide and 120 high, placed to the right of the note and below its top. Its
  // bottom is at -10: the rectangle is not moved to stay above zero, and the same values are
  // expected after reading.
  EXPECT_EQ(note->GetPopup()->GetRect(), Math::Rectangle(90, 110, 270, -10));
  ASSERT_TRUE(note->GetColor());
  // Colour components run from 0 to 1, so the bytes 255, 199 and 104 are divided by 255. The
  // pop-up carries the same colour as its note.
  EXPECT_EQ(note->GetColor()->GetComponents(), (std::vector<float>{1.0f, 199.0f / 255.0f, 104.0f / 255.0f}));
  EXPECT_EQ(note->GetPopup()->GetColor()->GetComponents(), note->GetColor()->GetComponents());
  manager.AddMarkup(note);
  auto caret = std::make_shared<CaretAnnotation>(document_.Repository());
  caret->SetRect(Math::Rectangle(50, 60, 60, 50));
  caret->CreatePopup();
  // The reply link is made before the caret is added to the manager; the save must still write it
  // as an IRT naming the note's new object.
  ASSERT_TRUE(caret->SetReplyParent(note));
  manager.AddMarkup(caret);
  SaveAndReopen();

  AnnotationsManager& reopened = document_.Manager();
  // The pop-ups of both markups were written too, but they are not counted here.
  ASSERT_EQ(reopened.GetMarkups().size(), 2u);
  auto readNote = Markup(reopened, 0);
  ASSERT_EQ(readNote->GetReplies().size(), 1u);
  EXPECT_EQ(readNote->GetReplies()[0]->GetKind(), Annotation::kCaret);
  // No subject was set above, so this is the default of a new note; the opacity of 1 below is a
  // default as well.
  EXPECT_EQ(readNote->GetSubject(), L"Sticky Note");
  EXPECT_EQ(readNote->GetAuthor(), L"Zoë");
  EXPECT_EQ(readNote->GetName(), "n1");
  EXPECT_EQ(readNote->GetOpacity(), 1.0f);
  EXPECT_EQ(readNote->GetPopup()->GetRect(), Math::Rectangle(90, 110, 270, -10));
}

// The caret is read without a pop-up and edited, so the save has to add one without dropping the
// entries the test leaves alone.
TEST_F(MarkupAnnotationTest, ACaretRewrittenKeepsRdAndSyAndItsPopupComesFirst) {
  AnnotationsManager& manager =
      Open("5 0 R", {"<< /Type /Annot /Subtype /Caret /Rect [10 10 30 30] /RD [1 1 1 1] /Sy /P /CA 0.5 >>"});
  auto caret = Markup(manager, 0);
  ASSERT_TRUE(caret);
  EXPECT_EQ(caret->GetOpacity(), 0.5f);
  caret->SetContents(L"insert");
  manager.SetModified(true);
  SaveAndReopen();
  const PDFObjectDictionary& written = Object(5);
  EXPECT_TRUE(written.Get("RD"));
  EXPECT_EQ(Name(written.Get("Sy")), "P");
  EXPECT_EQ(Name(written.Get("Subtype")), "Caret");
  ASSERT_TRUE(written.Get("Popup"));
  // Resolve serves both forms the entry may take, an array standing in the page itself or a
  // reference to one.
  const PDFObject* annots = Object(3).Get("Annots")->Resolve(&document_.Get().GetPDFFile());
  ASSERT_TRUE(annots && annots->GetType() == EPOT_Array);
  const auto& array = static_cast<const PDFObjectArray&>(*annots);
  // The caret was the only entry before, so the second is the pop-up made for it.
  ASSERT_EQ(array.Size(), 2u);
  // Ties the first entry to the very object that the caret's Popup names, so any other pop-up in
  // that place would fail.
  EXPECT_EQ(static_cast<const PDFObjectReference*>(array.Get(0))->GetNumber(),
            static_cast<const PDFObjectReference*>(written.Get("Popup"))->GetNumber());
  EXPECT_EQ(static_cast<const PDFObjectReference*>(array.Get(1))->GetNumber(), 5);
}

// Quads are read, written back unchanged and, for a markup made through the API, turned into a
// rectangle and an appearance.
TEST_F(MarkupAnnotationTest, TextMarkupsReadAndWriteEveryQuadAndBuildTheirShape) {
  AnnotationsManager& manager =
      Open("5 0 R 6 0 R",
           {"<< /Type /Annot /Subtype /Highlight /Rect [10 10 190 40] /Subj (Mine) "
            "/QuadPoints [10 10 10 20 190 10 190 20 10 30 10 40 100 30 100 40] >>",
            "<< /Type /Annot /Subtype /Squiggly /Rect [10 50 100 60] /QuadPoints [10 50 10 60 100 50 100 60] >>"});
  auto highlight = std::dynamic_pointer_cast<TextMarkupAnnotation>(manager.GetMarkups()[0]);
  auto squiggly = std::dynamic_pointer_cast<TextMarkupAnnotation>(manager.GetMarkups()[1]);
  ASSERT_TRUE(highlight && squiggly);
  // Eight numbers make a quad, so the sixteen in the file give two.
  ASSERT_EQ(highlight->GetQuads().size(), 2u);
  // The second eight numbers are the points (10, 30), (10, 40), (100, 30) and (100, 40), giving
  // left 10, top 40, right 100 and bottom 30.
  EXPECT_EQ(highlight->GetQuads()[1].ToRectangle(), Math::Rectangle(10, 40, 100, 30));
  EXPECT_EQ(squiggly->GetMarkupType(), TextMarkupAnnotation::kSquiggly);
  EXPECT_EQ(squiggly->GetDisplayName(), highlight->GetDisplayName()) << "a squiggly shows the highlight's name";
  highlight->SetContents(L"edited");
  SaveAndReopen();
  const PDFObjectDictionary& written = Object(5);
  ASSERT_TRUE(written.Get("QuadPoints"));
  // Compared number by number, so a change in the order of the points would fail even where the
  // area stayed the same.
  EXPECT_EQ(static_cast<const PDFObjectArray*>(written.Get("QuadPoints"))->GetFloats(nullptr),
            (std::vector<float>{10, 10, 10, 20, 190, 10, 190, 20, 10, 30, 10, 40, 100, 30, 100, 40}));
  EXPECT_EQ(Text(written.Get("Subj")), L"Mine");

  // A new one: widened by a tenth of the first quad's height, the shape's ends bulge by that much.
  TextMarkupAnnotation::Creation creation;
  // The quad is 12 high, so the margin is 1.2 on each side: 100 - 1.2 = 98.8 on the left, 700 -
  // 1.2 = 698.8 at the bottom, 300 + 1.2 = 301.2 on the right and 712 + 1.2 = 713.2 at the top.
  creation.bounds = Math::Rectangle(100, 712, 300, 700);
  creation.quads = {Math::Tetragon(creation.bounds)};
  creation.repository = document_.Repository();
  TextMarkupAnnotation created(creation);
  const Math::Rectangle rect = created.GetRect();
  EXPECT_NEAR(rect.left, 98.8f, 1e-4f);
  EXPECT_NEAR(rect.bottom, 698.8f, 1e-4f);
  EXPECT_NEAR(rect.right, 301.2f, 1e-4f);
  EXPECT_NEAR(rect.top, 713.2f, 1e-4f);
  ASSERT_TRUE(created.GetAppearance());
  EXPECT_EQ(created.GetAppearance()->GetParams().blendMode, 1) << "Multiply";
  Math::Rectangle box = created.GetAppearance()->GetXObject()->GetBBox();
  // Puts the corners in order before the width is taken. The shape must be as wide as the
  // annotation, 202.4, or it would be stretched when fitted into the rectangle.
  box.Normalize();
  EXPECT_NEAR(box.GetWidth(), rect.GetWidth(), 1e-3f);
}

// Draws one highlight on white at two opacities and compares a pixel from the middle of its quad.
TEST_F(MarkupAnnotationTest, OpacityDrawsTheAppearanceThrough) {
  // The manager is not needed; opening a document gives the repository the highlight is made with.
  Open("", {});
  TextMarkupAnnotation::Creation creation;
  creation.bounds = Math::Rectangle(10, 30, 90, 10);
  creation.quads = {Math::Tetragon(creation.bounds)};
  // Red sits in the lowest byte of this colour value, unlike in the pixels read back below, where
  // it is the highest of the three.
  creation.color = 0x0000FF;  // red
  creation.repository = document_.Repository();
  TextMarkupAnnotation highlight(creation);
  // Each call paints on a fresh white bitmap, so the second opacity is not laid over the first.
  const auto drawn = [&](float opacity) {
    highlight.SetOpacity(opacity);
    auto bitmap =
        std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(100, 40), Graphics::PixelFormat::PARGB32, 72.0f, 72.0f);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    target->Clear(0xFFFFFFFFu);
    // Page space is bottom-up: y flips onto the 40-pixel bitmap.
    target->SetTransform(Graphics::Matrix(1, 0, 0, -1, 0, 40));
    highlight.Draw(DrawContext(target), false);
    target->EndPaint();
    const KeloTest::PageImage image = KeloTest::ToPageImage(bitmap);
    // Column 50 of row 20 is page point (50, 20), inside the quad that spans 10 to 90 and 10 to
    // 30. The mask drops the alpha byte.
    return image.pixels[static_cast<std::size_t>(20 * image.width + 50)] & 0xFFFFFF;
  };
  const auto channels = [](std::uint32_t pixel) {
    return std::vector<int>{static_cast<int>(pixel >> 16), static_cast<int>((pixel >> 8) & 0xFF),
                            static_cast<int>(pixel & 0xFF)};
  };
  const std::vector<int> full = channels(drawn(1.0f));
  const std::vector<int> half = channels(drawn(0.5f));
  const std::vector<int> expectedFull = {255, 0, 0};
  // Red multiplied onto white stays red. At half opacity green and blue are mixed halfway between
  // 0 and 255, which is 127.5, and red stays at 255.
  const std::vector<int> expectedHalf = {255, 128, 128};
  for (std::size_t i = 0; i < 3; ++i) {
    // The tolerance of 3 leaves room for rounding in the blending.
    EXPECT_NEAR(full[i], expectedFull[i], 3) << i;
    EXPECT_NEAR(half[i], expectedHalf[i], 3) << i;
  }
}

// The three annotations give no AP, so anything seen is drawn from the quads while painting and
// must leave no trace in the annotation or the file.
TEST_F(MarkupAnnotationTest, AHighlightReadWithoutAppearanceIsDrawnOverItsQuadsAndNothingIsWritten) {
  // QuadPoints as other writers give them: upper edge left to right, then the lower edge; the
  // rectangles have no area, as some writers leave them.
  AnnotationsManager& manager = Open(
      "5 0 R 6 0 R 7 0 R",
      {"<< /Type /Annot /Subtype /Highlight /Rect [80 30 80 30] /C [1 0 0] /QuadPoints [20 40 80 40 20 20 80 20] >>",
       "<< /Type /Annot /Subtype /Highlight /Rect [80 70 80 70] /QuadPoints [20 80 80 80 20 60 80 60] >>",
       "<< /Type /Annot /Subtype /Underline /Rect [80 110 80 110] /C [1 0 0] "
       "/QuadPoints [20 120 80 120 20 100 80 100] >>"});
  // Rectangles without area do not keep the markups from being loaded.
  ASSERT_EQ(manager.GetMarkups().size(), 3u);
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(100, 140), Graphics::PixelFormat::PARGB32, 72.0f, 72.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(0xFFFFFFFFu);
  target->SetTransform(Graphics::Matrix(1, 0, 0, -1, 0, 140));
  for (const auto& annotation : manager.GetMarkups()) annotation->Draw(DrawContext(target), false);
  target->EndPaint();
  const KeloTest::PageImage image = KeloTest::ToPageImage(bitmap);
  // Takes page coordinates and turns y into a row, counted from the top: y = 30 is row 110. Usable
  // for y from 1 to 140, as y = 0 would be row 140, one past the last.
  const auto at = [&](int x, int y) { return image.pixels[static_cast<std::size_t>((140 - y) * image.width + x)]; };
  struct Spot {
    int x, y;
    std::uint32_t rgb;
    const char* what;
  };
  // The ends bulge as other readers draw them: 3/16 of the height (3.75 units) beyond the quad.
  const Spot spots[] = {
      {50, 30, 0xFF0000, "inside the red highlight's quad"},
      {21, 30, 0xFF0000, "inside, near its left end"},
      {50, 43, 0xFFFFFF, "above its upper edge"},
      {50, 17, 0xFFFFFF, "below its lower edge"},
      {15, 30, 0xFFFFFF, "beyond its left end"},
      {17, 30, 0xFF0000, "inside its left end's bulge"},
      {84, 30, 0xFFFFFF, "beyond its right end"},
      {50, 70, 0xFFFFFF, "a highlight without a colour has nothing to tint with"},
      {50, 110, 0xFFFFFF, "an underline is not drawn as a highlight"},
  };
  for (const Spot& spot : spots) EXPECT_EQ(at(spot.x, spot.y) & 0xFFFFFF, spot.rgb) << spot.what;
  EXPECT_FALSE(manager.GetMarkups()[0]->GetAppearance()) << "the shape drawn is not kept as the appearance";

  // The edit makes the save rewrite object 5. An untouched annotation would be kept as read, and
  // the missing AP would then prove nothing.
  Markup(manager, 0)->SetContents(L"edited");
  SaveAndReopen();
  EXPECT_FALSE(Object(5).Get("AP")) << "nor written";
  // The points keep the order of the file, upper edge first, and are not sorted into the order the
  // class uses for its own quads.
  EXPECT_EQ(static_cast<const PDFObjectArray*>(Object(5).Get("QuadPoints"))->GetFloats(nullptr),
            (std::vector<float>{20, 40, 80, 40, 20, 20, 80, 20}));
}

// One document is saved twice, first with the note deleted and then with it restored, as happens
// when a deletion is undone after a save.
TEST_F(MarkupAnnotationTest, AMarkupDeletedSavedAndRestoredIsWrittenAgainWithItsPopup) {
  AnnotationsManager& manager =
      Open("5 0 R 6 0 R", {"<< /Type /Annot /Subtype /Text /Rect [0 0 20 20] /Name /Key /Popup 6 0 R /T (Ann) >>",
                           "<< /Type /Annot /Subtype /Popup /Rect [30 30 80 80] /Parent 5 0 R >>"});
  // This pointer keeps the note alive through the removal, so that it can be restored.
  const auto note = Markup(manager, 0);
  ASSERT_TRUE(note);
  manager.RemoveMarkup(note);
  ASSERT_TRUE(document_.SaveAs(folder_ / "deleted.pdf"));
  // Clearing the flag is all that is done to restore it: the note is not added to the manager
  // again, yet the next save must write it.
  note->SetDeleted(false);
  const auto restored = folder_ / "restored.pdf";
  ASSERT_TRUE(document_.SaveAs(restored));
  ASSERT_TRUE(document_.Open(restored));
  AnnotationsManager& read = document_.Manager();
  ASSERT_EQ(read.GetMarkups().size(), 1u);
  const auto again = Markup(read, 0);
  EXPECT_EQ(again->GetAuthor(), L"Ann");
  ASSERT_TRUE(again->GetPopup()->GetReference()) << "its pop-up is in the file";
  EXPECT_EQ(again->GetPopup()->GetRect(), Math::Rectangle(30, 80, 80, 30));
  // The object is found through the note's own reference, as the restored note need not have its
  // old number.
  EXPECT_EQ(Name(Object(again->GetReference()->GetNumber()).Get("Name")), "Key");
}

// The pop-up is missing from Annots here and is reached through the note's Popup entry alone.
TEST_F(MarkupAnnotationTest, PopupStates) {
  AnnotationsManager& manager =
      Open("5 0 R", {"<< /Subtype /Text /Rect [0 0 20 20] /Popup 6 0 R >>",
                     "<< /Type /Annot /Subtype /Popup /Rect [30 30 80 80] /Parent 5 0 R /Open true >>"});
  auto popup = Markup(manager, 0)->GetPopup();
  ASSERT_TRUE(popup && popup->IsOpen());
  popup->SetOpen(false);
  // The action was built after the change: apply closes, revert opens again; equal states do nothing.
  COpen_Popup_Annotation_Action action(0, 0, popup, true);
  // Reverted first, because the pop-up is already in the state that Apply leads to.
  action.Revert(nullptr);
  EXPECT_TRUE(popup->IsOpen());
  action.Apply(nullptr);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(action.GetApplyLocation().point, popup->GetRect().GetCenter());
  COpen_Popup_Annotation_Action same(0, 0, popup, false);
  // Opened so that an Apply which did close the pop-up would be noticed; with equal states it
  // stays open.
  popup->SetOpen(true);
  same.Apply(nullptr);
  EXPECT_TRUE(popup->IsOpen());
  // The file says true, so closing it makes the saved value differ from the one that was read.
  popup->SetOpen(false);
  SaveAndReopen();
  const PDFObject* open = Object(6).Get("Open");
  // False has to be written out as a boolean, although a missing Open would mean closed as well.
  ASSERT_TRUE(open && open->GetType() == EPOT_Bool);
  EXPECT_FALSE(static_cast<const PDFObjectBool*>(open)->GetValue());
  EXPECT_EQ(static_cast<const PDFObjectReference*>(Object(6).Get("Parent"))->GetNumber(), 5);
}

}  // namespace
}  // namespace markup_annotation_test
}  // namespace Core
