// Following links with the pointer: what a press, a move and a release on the links of a page
// run, and the cursor each answers.

#include <gtest/gtest.h>

#include "main/annots/kinds/gui_link_annotation.h"
#include "main/annots/tests/annots_fixture.h"

namespace gui_link_annotation_manager_test {
namespace {

using AnnotsTest::AnnotatedView;

const Math::Point kOnUri(150, 310);
const Math::Point kOnGoTo(350, 350);
const Math::Point kOnBoth(275, 330);
const Math::Point kOnNothing(50, 50);

TEST(GUILinkAnnotationManagerTest, APressAndReleaseOnOneLinkFollowsItOnce) {
  AnnotatedView s;
  ASSERT_TRUE(s.loaded);
  s.Build();
  Annots::GUILinkAnnotationManager& links = *s.managers.link;
  const int relayouts = s.view.relayouts;
  EXPECT_EQ(links.OnButtonDown(kOnUri, 0), 6);
  EXPECT_EQ(links.OnButtonUp(kOnUri, 0), 0);
  EXPECT_EQ(s.host->ran, (std::vector<std::size_t>{1}));
  EXPECT_EQ(s.host->goTos, 0);
  EXPECT_EQ(s.view.relayouts, relayouts + 1);
  EXPECT_FALSE(links.HasPressedLink());

  // A link with a destination and no action goes there.
  EXPECT_EQ(links.OnButtonDown(kOnGoTo, 0), 6);
  EXPECT_EQ(links.OnButtonUp(kOnGoTo, 0), 0);
  EXPECT_EQ(s.host->goTos, 1);
  EXPECT_EQ(s.host->ran.size(), 1u);
}

TEST(GUILinkAnnotationManagerTest, AReleaseElsewhereFollowsNothing) {
  AnnotatedView s;
  ASSERT_TRUE(s.loaded);
  s.Build();
  Annots::GUILinkAnnotationManager& links = *s.managers.link;
  struct Case {
    const char* name;
    Math::Point press;
    Math::Point release;
  };
  for (const Case& c : {Case{"onto another link", kOnUri, kOnGoTo}, Case{"beside the links", kOnUri, kOnNothing},
                        Case{"a press beside the links", kOnNothing, kOnUri}}) {
    SCOPED_TRACE(c.name);
    links.OnButtonDown(c.press, 0);
    EXPECT_EQ(links.OnButtonUp(c.release, 0), -1);
    EXPECT_FALSE(links.HasPressedLink());
  }
  EXPECT_TRUE(s.host->ran.empty());
  EXPECT_EQ(s.host->goTos, 0);
}

TEST(GUILinkAnnotationManagerTest, CursorsOverLinks) {
  AnnotatedView s;
  ASSERT_TRUE(s.loaded);
  s.Build();
  Annots::GUILinkAnnotationManager& links = *s.managers.link;
  EXPECT_EQ(links.OnMouseMove(kOnUri, 0, false), 7);
  EXPECT_EQ(links.OnMouseMove(kOnGoTo, 0, false), 7);
  EXPECT_EQ(links.GetHoveredLink(), s.Gui(0, "L2"));
  EXPECT_EQ(links.OnMouseMove(kOnNothing, 0, false), -1);
  // A miss keeps the hovered link.
  EXPECT_EQ(links.GetHoveredLink(), s.Gui(0, "L2"));
  EXPECT_EQ(links.HoverCursor(kOnBoth, 0), 7);
  links.OnButtonDown(kOnUri, 0);
  EXPECT_EQ(links.OnMouseMove(kOnUri, 0, true), 6);
  EXPECT_EQ(links.OnMouseMove(kOnGoTo, 0, true), 7);
  EXPECT_EQ(links.OnMouseMove(kOnNothing, 0, true), 7);
  // A second press on the pressed link is not taken again.
  EXPECT_EQ(links.OnButtonDown(kOnUri, 0), -1);
}

}  // namespace
}  // namespace gui_link_annotation_manager_test
