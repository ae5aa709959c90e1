// The rows a link and a comment show in the properties pane: who may edit them, what an edit
// stores, and what a tree does once its object is gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/annots/markup/link_annotation.h"
#include "core/annots/markup/markup_annotation.h"
#include "main/annots/kinds/gui_link_annotation.h"
#include "main/annots/kinds/gui_markup_annotation.h"
#include "main/annots/tests/annots_fixture.h"
#include "main/controls/properties/property.h"

namespace gui_annotation_properties_test {
namespace {

using AnnotsTest::AnnotatedView;

// The row captioned `name` (the host shows keys as they are).
std::shared_ptr<Controls::BaseProperty> Row(const Controls::Properties& properties, const std::wstring& name) {
  // Groups are searched in order and the first match wins, so a caption used twice yields the
  // earlier row. A missing list or caption gives nullptr.
  const auto list = properties.GetList(Controls::PropertyList::kProperties);
  if (!list) return nullptr;
  for (const auto& group : list->groups)
    for (const auto& property : group->properties)
      if (property->name == name) return property;
  return nullptr;
}

// The row must not be null, because it is dereferenced unchecked. T must be the row's exact value
// type: a mismatch throws std::bad_cast, so the test fails instead of reading a wrong value.
template <typename T>
Controls::Property<T>& As(const std::shared_ptr<Controls::BaseProperty>& row) {
  return dynamic_cast<Controls::Property<T>&>(*row);
}

TEST(GUIAnnotationPropertiesTest, LinkRowsAreReadOnlyUnlessTheEditToolIsOnAndTheDocumentMayChange) {
  AnnotatedView s;
  ASSERT_TRUE(s.loaded);
  s.Build();
  const auto link = s.managers.link->FindByCoreAnnotation(s.CoreOf(0, "L1").get());
  const auto properties = link->GetProperties();
  const std::wstring editable[] = {L"IDS_ANNOT_PROPERTIES_COLOR", L"IDS_ANNOT_PROPERTIES_HLIGHT_ST",
                                   L"IDS_FORM_PROPERTIES_BORDER_WIDTH", L"IDS_FORM_PROPERTIES_BORDER_STYLE",
                                   L"ID_FORM_PROPERTIES_EVENT_ACTION"};
  struct State {
    bool edit;
    bool allowed;
    bool readOnly;
  };
  // Editing needs both flags: only edit on and change allowed makes the rows writable; either one
  // off locks them.
  for (const State state : {State{false, true, true}, State{true, true, false}, State{true, false, true}}) {
    // The tree was built before these flags change, so the rows must work out their read-only
    // state on every call; one fixed at build time would fail here.
    s.view.edit = state.edit;
    s.host->allowed = state.allowed;
    for (const auto& name : editable) {
      const auto row = Row(*properties, name);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->isReadOnly(), state.readOnly) << std::string(name.begin(), name.end());
    }
    // The type stays locked even in the state that unlocks the other rows.
    EXPECT_TRUE(Row(*properties, L"IDS_FORM_PROPERTIES_TYPE")->isReadOnly());
  }
  EXPECT_EQ(As<std::wstring>(Row(*properties, L"IDS_FORM_PROPERTIES_TYPE")).Get(), L"IDS_ANNOT_PROPERTIES_LINK");
  const Controls::EventDialog action =
      As<Controls::EventDialog>(Row(*properties, L"ID_FORM_PROPERTIES_EVENT_ACTION")).Get();
  ASSERT_NE(action.actions, nullptr);
  EXPECT_EQ(action.actions->size(), 1u);
}

TEST(GUIAnnotationPropertiesTest, BorderWidthIsStoredAtMostThreeAndShownTruncated) {
  AnnotatedView s;
  ASSERT_TRUE(s.loaded);
  s.Build();
  const auto link = s.managers.link->FindByCoreAnnotation(s.CoreOf(0, "L1").get());
  auto* core = dynamic_cast<Core::LinkAnnotation*>(s.CoreOf(0, "L1").get());
  const auto properties = link->GetProperties();
  auto& width = As<int>(Row(*properties, L"IDS_FORM_PROPERTIES_BORDER_WIDTH"));
  int raised = 0;
  const auto connection = width.Connect([&] { ++raised; });
  struct Step {
    int entered;
    float stored;
  };
  // Entering 7 stores 3.0, the upper limit; 3 lies on the limit and 1 passes unchanged.
  for (const Step step : {Step{7, 3.0f}, Step{3, 3.0f}, Step{1, 1.0f}}) {
    width.Set(step.entered);
    EXPECT_FLOAT_EQ(core->GetBorderWidth(), step.stored);
  }
  // One signal per Set, even for the second step, where 3 is entered while 3.0 is already stored.
  EXPECT_EQ(raised, 3);
  // Written to the core directly, since the row takes only whole numbers. 2.9 must read as 2,
  // where rounding would give 3.
  core->SetBorderWidth(2.9f);
  EXPECT_EQ(width.Get(), 2);
}

TEST(GUIAnnotationPropertiesTest, OpacityIsClampedAndShownRoundedToAPercent) {
  AnnotatedView s;
  ASSERT_TRUE(s.loaded);
  s.Build();
  const auto square = s.managers.shape->FindByCoreAnnotation(s.CoreOf(0, "S").get());
  auto* markup = dynamic_cast<Annots::GUIMarkupAnnotation*>(square.get());
  ASSERT_NE(markup, nullptr);
  auto* core = dynamic_cast<Core::MarkupAnnotation*>(s.CoreOf(0, "S").get());
  const auto properties = markup->BuildProperties();
  auto& opacity = As<int>(Row(*properties, L"IDS_ANNOT_PROPERTIES_OPACITY"));
  opacity.Set(150);
  EXPECT_FLOAT_EQ(core->GetOpacity(), 1.0f);
  opacity.Set(-5);
  EXPECT_FLOAT_EQ(core->GetOpacity(), 0.0f);
  // 0.125 is exact in binary, so the row sees 12.5 percent and must round the half up to 13.
  // Truncation or rounding halves to even would give 12.
  core->SetOpacity(0.125f);
  EXPECT_EQ(opacity.Get(), 13);
  core->SetOpacity(0.375f);
  EXPECT_EQ(opacity.Get(), 38);
  // The colour round-trips as 0x00BBGGRR.
  auto& color = As<unsigned long>(Row(*properties, L"IDS_ANNOT_PROPERTIES_COLOR"));
  EXPECT_EQ(color.Get(), 0x0000FFul);
  // Three different bytes (blue 0x12, green 0x34, red 0x56), so swapped channels would show.
  color.Set(0x123456);
  EXPECT_EQ(color.Get(), 0x123456ul);
  EXPECT_TRUE(Row(*properties, L"IDS_ANNOT_PROPERTIES_CREATED")->isReadOnly());
}

TEST(GUIAnnotationPropertiesTest, ATreeThatOutlivesItsObjectReadsNothingAndCallsNoSetter) {
  AnnotatedView s;
  ASSERT_TRUE(s.loaded);
  s.Build();
  auto* core = dynamic_cast<Core::LinkAnnotation*>(s.CoreOf(0, "L1").get());
  // Only the tree is kept here, not the link object, so that Reset can release the object while
  // its rows live on.
  std::shared_ptr<Controls::Properties> properties =
      s.managers.link->FindByCoreAnnotation(s.CoreOf(0, "L1").get())->GetProperties();
  s.managers.link->Reset(true);
  auto& width = As<int>(Row(*properties, L"IDS_FORM_PROPERTIES_BORDER_WIDTH"));
  EXPECT_EQ(width.Get(), 0);
  width.Set(2);
  // The core annotation is still there with its width of 1, which shows that Set(2) was dropped
  // and that the 0 read above was not the stored value.
  EXPECT_FLOAT_EQ(core->GetBorderWidth(), 1.0f);
  EXPECT_FALSE(width.Connect([] {}).connected());
  EXPECT_TRUE(width.isReadOnly());
}

TEST(GUIAnnotationPropertiesTest, NotesShowNoRows) {
  AnnotatedView s;
  ASSERT_TRUE(s.loaded);
  s.Build();
  // The tree itself must exist, as it is dereferenced; it just holds no lists.
  EXPECT_TRUE(s.Gui(0, "A")->GetProperties()->lists.empty());
}

}  // namespace
}  // namespace gui_annotation_properties_test
