// The properties pane in a real main frame, offscreen: pane 1 shows the pane of the document that
// is active, with that document's object.

#include <gtest/gtest.h>

#include "main/controls/tests/fake_propertiable.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/main_frame.h"
#include "main/panes/lists/pane_manager.h"
#include "main/panes/lists/properties_view.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/property_grid_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/temp_store_home.h"

namespace properties_pane_frame_test {
namespace {

using PropertyTest::FakeObject;

// The program around the frame: the active document's properties pane is the one the test names.
class ActivePane : public Frame::FrameServices {
 public:
  Platform::Ui::Window* ActivePropertiesWindow() override { return active ? active->GetWindow() : nullptr; }
  Panes::PropertiesView* active = nullptr;
};

// A pane of its own showing an object with one group named `name`.
struct Document {
  explicit Document(const std::wstring& name) {
    Controls::PropertyRowServices services;
    services.text = PropertyTest::Text;
    pane = std::make_unique<Panes::PropertiesView>(services);
    object->build = [this, name](FakeObject& self, Controls::Properties& properties) {
      FakeObject::AddGroup(properties, Controls::PropertyList::kProperties, name)
          .AddProperty(self.Bind(L"Title", title));
    };
    pane->ShowObject(object);
  }
  std::wstring Shown() const {
    const auto categories = pane->Grid().Categories();
    return categories.empty() ? std::wstring() : pane->Grid().GetCaption(categories[0]);
  }
  std::shared_ptr<FakeObject> object = std::make_shared<FakeObject>();
  std::wstring title = L"t";
  std::unique_ptr<Panes::PropertiesView> pane;
};

TEST(PropertiesPaneFrameTest, PaneOneShowsTheActiveDocumentsPaneAndObject) {
  KeloTest::TempStoreHome home;
  Document first(L"First"), second(L"Second");
  ActivePane services;
  services.active = first.pane.get();
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  frame.Window().Resize(1000, 700);
  frame.Window().Show();
  frame.RefreshForActiveDocument();
  frame.GetPaneManager()->TogglePane(Panes::PaneManager::kProperties);
  KeloTest::ProcessEvents();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return first.pane->GetWindow()->IsVisible(); }));
  EXPECT_FALSE(second.pane->GetWindow()->IsVisible());
  EXPECT_EQ(first.Shown(), L"First");

  services.active = second.pane.get();
  frame.RefreshForActiveDocument();
  KeloTest::ProcessEvents();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return second.pane->GetWindow()->IsVisible(); }));
  EXPECT_FALSE(first.pane->GetWindow()->IsVisible());
  EXPECT_EQ(second.Shown(), L"Second");

  // No active document: the pane is empty.
  services.active = nullptr;
  frame.RefreshForActiveDocument();
  KeloTest::ProcessEvents();
  EXPECT_FALSE(second.pane->GetWindow()->IsVisible());
}

}  // namespace
}  // namespace properties_pane_frame_test
