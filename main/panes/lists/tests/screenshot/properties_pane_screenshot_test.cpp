// Pane 1 of a main frame showing an object with one row of each property kind, as the X server
// shows it, against a committed image. Runs only under scripts/screenshot (Xvfb, xcb);
// KELO_SCREENSHOT_UPDATE=1 rewrites the committed image.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>

#include "core/annots/annotations/border_style.h"
#include "main/controls/tests/fake_propertiable.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/main_frame.h"
#include "main/panes/lists/pane_manager.h"
#include "main/panes/lists/properties_view.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/property_grid_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/temp_store_home.h"

namespace properties_pane_screenshot_test {
namespace {

using PropertyTest::FakeObject;

// Built from the source folder, so the picture is found whatever folder the test is started in.
const std::filesystem::path reference =
    std::filesystem::path(KELO_SOURCE_DIR) / "main/panes/tests/data/properties_pane.png";

// Gives the frame the grid window that belongs in its properties pane, or null as long as `pane`
// isn't set. It doesn't own the view, which has to outlive any use by the frame.
class ActivePane : public Frame::FrameServices {
 public:
  Platform::Ui::Window* ActivePropertiesWindow() override { return pane ? pane->GetWindow() : nullptr; }
  Panes::PropertiesView* pane = nullptr;
};

// One value of each kind.
struct EveryKind {
  int number = 12;
  bool flag = true;
  unsigned long colour = 0x0000FF;
  std::wstring text = L"Chapter 1";
  // The selected entry is named by its number, 1 for Italic, whereas `side` below names its entry
  // by its text.
  Controls::EnumList style{1, {{0, L"Plain"}, {1, L"Italic"}, {2, L"Bold"}}};
  Controls::StringList side{L"Left", {L"Left", L"Right"}};
  Controls::StringPairList pairs{L"Name", L"Value", {{L"One", L"1"}, {L"Two", L"2"}}};
  // Left null on purpose of the picture: it covers the row of a property that has no value yet.
  std::shared_ptr<Core::SignatureCertificate> certificate;
  Controls::Password password{L"secret", true};
  Controls::FileDialog file{true, L"/home/me/id.pfx", L"", L"", L""};
  Controls::FontList font{{{L"Helvetica", 1}, {L"Courier", 2}}, L"Courier", 2};
  Controls::IconDialog icon;
  float width = 2.9f;
  Controls::EventDialog events{
      L"Actions", std::make_shared<std::vector<std::wstring>>(std::vector<std::wstring>{L"Go to a page"}), nullptr};
  // A fixed moment, not the current time, so the picture is the same on every run.
  Controls::DateTime date{46000.5};
  // Only the subtype is set; the other members keep their defaults.
  Controls::StampSubtype stamp = [] {
    Controls::StampSubtype stamp;
    stamp.subtype = 7;
    return stamp;
  }();
  std::shared_ptr<Core::BorderStyle> border = Core::BorderStyle::CreateForDashPattern(2);
  Controls::NumberWithAuto size{0};
};

TEST(PropertiesPaneScreenshotTest, PaneOneWithEveryKindMatchesTheCommittedImage) {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  // The null test has to come first, since strcmp must not be given a null pointer. Unset, or set
  // to anything but "1", the test is skipped.
  if (!run || std::strcmp(run, "1") != 0) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  KeloTest::TempStoreHome home;
  // Declared before the object and the pane because the build callback captures it by reference
  // and binds rows to its members.
  EveryKind values;
  auto object = std::make_shared<FakeObject>();
  object->build = [&](FakeObject& self, Controls::Properties& properties) {
    Controls::PropertyGroup& basic = FakeObject::AddGroup(properties, Controls::PropertyList::kProperties, L"Basic");
    basic.AddProperty(self.Bind(L"Number", values.number));
    basic.AddProperty(self.Bind(L"Flag", values.flag));
    basic.AddProperty(self.Bind(L"Colour", values.colour));
    basic.AddProperty(self.Bind(L"Text", values.text));
    basic.AddProperty(self.Bind(L"Float", values.width));
    basic.AddProperty(self.Bind(L"Size", values.size));
    basic.AddProperty(self.Bind(L"Date", values.date));
    Controls::PropertyGroup& lists = FakeObject::AddGroup(properties, Controls::PropertyList::kProperties, L"Choices");
    lists.AddProperty(self.Bind(L"Style", values.style));
    lists.AddProperty(self.Bind(L"Side", values.side));
    lists.AddProperty(self.Bind(L"Font", values.font));
    lists.AddProperty(self.Bind(L"Stamp", values.stamp));
    lists.AddProperty(self.Bind(L"Border", values.border));
    Controls::PropertyGroup& dialogs =
        FakeObject::AddGroup(properties, Controls::PropertyList::kProperties, L"Dialogs");
    dialogs.AddProperty(self.Bind(L"Items", values.pairs));
    dialogs.AddProperty(self.Bind(L"Certificate", values.certificate));
    dialogs.AddProperty(self.Bind(L"Password", values.password));
    dialogs.AddProperty(self.Bind(L"File", values.file));
    dialogs.AddProperty(self.Bind(L"Icon", values.icon));
    // This group goes into the events list, apart from the three groups above, which share the
    // properties list.
    FakeObject::AddGroup(properties, Controls::PropertyList::kEvents, L"Events")
        .AddProperty(self.Bind(L"Actions", values.events));
  };
  Controls::PropertyRowServices services;
  services.text = PropertyTest::Text;
  Panes::PropertiesView pane(services);
  ActivePane frameServices;
  frameServices.pane = &pane;
  // Declared after the pane and the services, so it is destroyed first, while both still exist.
  Frame::MainFrame frame(frameServices, false);
  ASSERT_TRUE(frame.LoadFrame());
  // The size is fixed because the grid's width and height in the picture follow from the frame's.
  frame.Window().Resize(1000, 700);
  frame.Window().Show();
  frame.RefreshForActiveDocument();
  // The pane manager starts pane 1 collapsed, so one toggle docks it; a second would collapse it
  // again.
  frame.GetPaneManager()->TogglePane(Panes::PaneManager::kProperties);
  pane.ShowObject(object);
  // Showing takes effect through the event loop, and the grabs below read the screen, so the
  // window must be up first.
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return pane.GetWindow()->IsVisible(); }));

  // The server shows the grid a moment after its first paint: wait until the white of the value
  // cells is there and two grabs agree.
  const auto painted = [](const KeloTest::PageImage& image) {
    // The mask drops the top byte, so 0xFFFFFFFF and 0x00FFFFFF both count as white. A single
    // white pixel is enough.
    return std::any_of(image.pixels.begin(), image.pixels.end(),
                       [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; });
  };
  // Only a starting point for the first comparison; it may well show an unpainted window.
  KeloTest::PageImage shown = KeloTest::GrabFromScreen(*pane.GetWindow());
  ASSERT_TRUE(KeloTest::WaitUntil([&] {
    KeloTest::PageImage now = KeloTest::GrabFromScreen(*pane.GetWindow());
    // Agreement alone isn't enough, since two grabs of a still blank window agree too. With grabs
    // blank, blank, half drawn, complete, complete, only the last one ends the wait.
    const bool same = painted(now) && KeloTest::MaxChannelDifference(now, shown) == 0;
    // Replaced on failed rounds as well, so each grab is compared with the one just before it and
    // not with the first.
    shown = std::move(now);
    return same;
  }));
  // Reached only once the grid has settled, so `shown` is the last grab and equals the one before
  // it in every channel.
  KeloTest::ExpectMatchesReference(shown, reference);
}

}  // namespace
}  // namespace properties_pane_screenshot_test
