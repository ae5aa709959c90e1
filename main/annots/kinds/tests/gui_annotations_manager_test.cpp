// The managers of a view: what they build, show, hit, draw and delete as the view lays its pages
// out, and the undo steps their deletions make.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/document/history/action_history.h"
#include "core/objects/base/core_exception.h"
#include "core/page/page/page.h"
#include "main/annots/kinds/gui_markup_annotation.h"
#include "main/annots/kinds/gui_text_annotation.h"
#include "main/annots/tests/annots_fixture.h"
#include "main/view/layout/page_info.h"

namespace gui_annotations_manager_test {
namespace {

using AnnotsTest::AnnotatedView;

std::vector<std::string> Names(const Annots::GUIAnnotationsManager& manager) {
  std::vector<std::string> names;
  for (const auto& object : manager.GetObjects()) names.push_back(object->GetCoreAnnotation()->GetName());
  return names;
}

// A note manager that cannot make the object of the note named "B".
class RefusingManager : public Annots::GUITextAnnotationsManager {
 public:
  using GUITextAnnotationsManager::GUITextAnnotationsManager;

 protected:
  Object Make(const std::shared_ptr<Core::Annotation>& annotation, Core::Page& page,
              const std::shared_ptr<View::PageInfo>& info, View::BaseDocumentView& view) override {
    if (annotation->GetName() == "B")
      KELO_CORE_THROW(Core::CAnnotations_Exception, Core::AnnotationError::MissingPageView, "Make", "refused");
    return GUITextAnnotationsManager::Make(annotation, page, info, view);
  }
};

struct Case {
  const char* name;
  std::function<void(AnnotatedView&)> check;
};

const Case kCases[] = {
    {"each family builds its objects once, in the page's order",
     [](AnnotatedView& s) {
       EXPECT_EQ(Names(*s.managers.text), (std::vector<std::string>{"A", "B", "C", "E", "F"}));
       EXPECT_EQ(Names(*s.managers.textMarkup), (std::vector<std::string>{"H"}));
       EXPECT_EQ(Names(*s.managers.link), (std::vector<std::string>{"L1", "L2"}));
       EXPECT_EQ(Names(*s.managers.shape), (std::vector<std::string>{"S"}));
       EXPECT_EQ(Names(*s.managers.caret), (std::vector<std::string>{"K"}));
       EXPECT_TRUE(s.managers.stamp->GetObjects().empty());
       EXPECT_TRUE(s.managers.ink->GetObjects().empty());
       EXPECT_NE(dynamic_cast<Annots::GUITextAnnotation*>(s.Gui(0, "A")), nullptr);
       EXPECT_NE(dynamic_cast<Annots::GUIMarkupAnnotation*>(s.Gui(0, "S")), nullptr);
     }},
    {"a page shown again keeps its objects",
     [](AnnotatedView& s) {
       const auto before = s.managers.text->GetObjects();
       s.Build();
       s.Build();
       EXPECT_EQ(s.managers.text->GetObjects(), before);
     }},
    {"a page that leaves the view keeps its objects, unshown, with its number",
     [](AnnotatedView& s) {
       s.view.client = Math::Point(1000, 300);
       s.view.Relayout();
       s.Build();
       Annots::GUIAnnotation* f = s.Gui(1, "F");
       ASSERT_NE(f, nullptr);
       EXPECT_FALSE(f->IsShown());
       EXPECT_EQ(f->GetPageNumber(), 1);
       EXPECT_EQ(f->GetPageInfo()->GetPageRect(), Math::Rectangle());
       EXPECT_EQ(s.managers.text->HitTest(Math::Point(110, 110), 1), nullptr);
     }},
    {"overlapping links: the earlier one is hit; a border point hits, one just outside does not",
     [](AnnotatedView& s) {
       EXPECT_EQ(s.managers.link->HitTest(Math::Point(275, 330), 0), s.Gui(0, "L1"));
       EXPECT_EQ(s.managers.link->HitTest(Math::Point(100, 300), 0), s.Gui(0, "L1"));
       EXPECT_EQ(s.managers.link->HitTest(Math::Point(99.999f, 300), 0), nullptr);
       EXPECT_EQ(s.managers.link->HitTest(Math::Point(275, 330), 1), nullptr);
     }},
    {"a link deleted is not hit; undo makes it hit again without a rebuild",
     [](AnnotatedView& s) {
       Annots::GUIAnnotation* l1 = s.Gui(0, "L1");
       const auto objects = s.managers.link->GetObjects();
       ASSERT_TRUE(s.managers.link->Delete(l1));
       EXPECT_EQ(s.managers.link->HitTest(Math::Point(150, 310), 0), nullptr);
       EXPECT_EQ(s.managers.link->HitTest(Math::Point(275, 330), 0), s.Gui(0, "L2"));
       s.document.GetActionHistory().Undo(&s.document);
       EXPECT_EQ(s.managers.link->HitTest(Math::Point(150, 310), 0), l1);
       EXPECT_EQ(s.managers.link->GetObjects(), objects);
       EXPECT_EQ(s.host->linkRefreshes, 1);
     }},
    {"a reset that keeps the objects marks them for rebinding; a dropping reset rebuilds anew",
     [](AnnotatedView& s) {
       const auto kept = s.managers.text->GetObjects();
       for (const auto& object : kept) object->SetNeedsRebuild(false);
       s.managers.text->Reset(false);
       for (const auto& object : kept) EXPECT_TRUE(object->NeedsRebuild());
       EXPECT_EQ(s.managers.text->GetObjects(), kept);
       s.managers.link->OnButtonDown(Math::Point(150, 310), 0);
       s.managers.link->Reset(true);
       EXPECT_FALSE(s.managers.link->HasPressedLink());
       EXPECT_TRUE(s.managers.link->GetObjects().empty());
       s.managers.text->Reset(true);
       s.Build();
       EXPECT_EQ(Names(*s.managers.text), (std::vector<std::string>{"A", "B", "C", "E", "F"}));
       EXPECT_NE(s.managers.text->GetObjects()[0], kept[0]);
     }},
    {"a page whose annotations were read anew gets objects of the new ones",
     [](AnnotatedView& s) {
       auto& page = dynamic_cast<Core::Page&>(*s.document.GetPage(1));
       page.EnsureLoaded();
       const std::shared_ptr<Core::Annotation> old = s.CoreOf(1, "F");
       s.managers.text->SetCurrent(s.Gui(1, "F"));
       page.Unload(true);
       s.Build();
       const std::shared_ptr<Core::Annotation> reread = s.CoreOf(1, "F");
       ASSERT_NE(reread, old);
       ASSERT_NE(s.Gui(1, "F"), nullptr);
       EXPECT_EQ(s.managers.text->FindByCoreAnnotation(old.get()), nullptr);
       EXPECT_EQ(s.managers.text->GetCurrent(), nullptr);
       EXPECT_EQ(Names(*s.managers.text), (std::vector<std::string>{"A", "B", "C", "E", "F"}));
     }},
    {"an annotation whose object cannot be made is skipped, the others are built",
     [](AnnotatedView& s) {
       RefusingManager refusing(s.host);
       refusing.Rebuild(s.view);
       EXPECT_EQ(Names(refusing), (std::vector<std::string>{"A", "C", "E", "F"}));
     }},
};

TEST(GUIAnnotationsManagerTest, ManagerCases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    AnnotatedView setup;
    ASSERT_TRUE(setup.loaded);
    setup.Build();
    c.check(setup);
  }
}

// Which notes are deleted (by name) after deleting one, and that one undo brings all back.
TEST(GUIAnnotationsManagerTest, DeletingACommentTakesItsRepliesAndGroupButNeverWhatItAnswers) {
  struct Deletion {
    const char* deleted;
    std::vector<std::string> gone;
  };
  const Deletion deletions[] = {
      {"C", {"C"}},
      {"B", {"B", "C"}},
      {"A", {"A", "B", "C", "E"}},
      {"E", {"A", "B", "C", "E"}},
  };
  for (const Deletion& d : deletions) {
    SCOPED_TRACE(d.deleted);
    AnnotatedView s;
    ASSERT_TRUE(s.loaded);
    s.Build();
    ASSERT_TRUE(s.managers.text->Delete(s.Gui(0, d.deleted)));
    std::vector<std::string> gone;
    for (const auto& object : s.managers.text->GetObjects())
      if (object->IsDeleted()) gone.push_back(object->GetCoreAnnotation()->GetName());
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, d.gone);
    EXPECT_EQ(s.document.GetActionHistory().GetLast(), 0);
    s.document.GetActionHistory().Undo(&s.document);
    for (const auto& object : s.managers.text->GetObjects()) EXPECT_FALSE(object->IsDeleted());
  }
}

TEST(GUIAnnotationsManagerTest, DeleteCurrentNeedsACurrentAnnotation) {
  AnnotatedView s;
  ASSERT_TRUE(s.loaded);
  s.Build();
  EXPECT_FALSE(s.managers.shape->DeleteCurrent());
  EXPECT_FALSE(s.document.GetActionHistory().HasActions());
  s.managers.shape->SetCurrent(s.Gui(0, "S"));
  EXPECT_TRUE(s.managers.shape->DeleteCurrent());
  EXPECT_EQ(s.managers.shape->GetCurrent(), nullptr);
  EXPECT_TRUE(s.Gui(0, "S")->IsDeleted());
}

TEST(GUIAnnotationsManagerTest, ANoteForAPagePastTheEndIsRefused) {
  AnnotatedView s;
  ASSERT_TRUE(s.loaded);
  try {
    Annots::GUITextAnnotation note(s.CoreOf(0, "A"), std::make_shared<View::PageInfo>(5, Math::Rectangle()), &s.view,
                                   s.host);
    FAIL() << "made";
  } catch (const Core::CAnnotations_Exception& error) {
    EXPECT_EQ(error.GetErrorCode(), 61);
    EXPECT_NE(std::string(error.what()).find("Page is missing"), std::string::npos);
  }
}

TEST(GUIAnnotationsManagerTest, ShapeKindsAreKeptOnlyWhenKnown) {
  Annots::GUIShapeAnnotationsManager shapes(nullptr);
  shapes.SetShapeKind(L"STAR");
  EXPECT_EQ(shapes.GetShapeKind(), L"STAR");
  shapes.SetShapeKind(L"star");
  EXPECT_EQ(shapes.GetShapeKind(), L"Undefined");
}

}  // namespace
}  // namespace gui_annotations_manager_test
