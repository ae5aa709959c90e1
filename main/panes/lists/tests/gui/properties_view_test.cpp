// The properties pane over a fake object, offscreen: what each show and refresh asks of the
// object, the categories it builds, how they hide and expand, and that an object gone without
// clearing the pane is never called.

#include <gtest/gtest.h>

#include "common/localization/localization_manager.h"
#include "main/controls/tests/fake_propertiable.h"
#include "main/panes/lists/properties_view.h"
#include "platform/registry.h"
#include "platform/ui/property_grid_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/temp_store_home.h"

namespace properties_view_test {
namespace {

using PropertyTest::FakeObject;

Controls::PropertyRowServices TestServices() {
  Controls::PropertyRowServices services;
  services.text = PropertyTest::Text;
  return services;
}

// The categories' captions, a hidden one in brackets.
std::vector<std::wstring> Categories(Panes::PropertiesView& pane) {
  std::vector<std::wstring> shown;
  for (int category : pane.Grid().Categories()) {
    const std::wstring caption = pane.Grid().GetCaption(category);
    shown.push_back(pane.Grid().IsHidden(category) ? L"[" + caption + L"]" : caption);
  }
  return shown;
}

// The captions of a category's rows.
std::vector<std::wstring> Rows(Panes::PropertiesView& pane, int index) {
  std::vector<std::wstring> rows;
  const std::vector<int> categories = pane.Grid().Categories();
  if (index >= static_cast<int>(categories.size())) return rows;
  for (int row : pane.Grid().Children(categories[static_cast<std::size_t>(index)]))
    rows.push_back(pane.Grid().GetCaption(row));
  return rows;
}

// An object with a group of two texts in list 0 and, when asked, an event group in list 1.
struct TwoTexts {
  std::shared_ptr<FakeObject> object = std::make_shared<FakeObject>();
  std::wstring title = L"Title", author = L"Author";
  std::vector<std::wstring> received;
  bool events = false;

  TwoTexts() {
    object->build = [this](FakeObject& self, Controls::Properties& properties) {
      if (events)
        FakeObject::AddGroup(properties, Controls::PropertyList::kEvents, L"Actions")
            .AddProperty(self.Bind(L"Script", title));
      Controls::PropertyGroup& general =
          FakeObject::AddGroup(properties, Controls::PropertyList::kProperties, L"General");
      general.AddProperty(self.Bind(L"Title", title, &received));
      general.AddProperty(self.Bind(L"Author", author, &received));
      FakeObject::AddGroup(properties, Controls::PropertyList::kProperties, L"Empty");
    };
  }
};

TEST(PropertiesViewTest, ShowingAndRefreshingAskTheObjectOnlyWhenItsSetMustBeNew) {
  Panes::PropertiesView pane(TestServices());
  TwoTexts shown;
  pane.ShowObject(shown.object);
  EXPECT_EQ(shown.object->calls, 1);
  EXPECT_EQ(Categories(pane), (std::vector<std::wstring>{L"General", L"[Empty]"}));
  EXPECT_EQ(Rows(pane, 0), (std::vector<std::wstring>{L"Title", L"Author"}));

  // The same object again: a new build from the kept set, each row reading its value anew.
  shown.title = L"Renamed";
  pane.ShowObject(shown.object);
  EXPECT_EQ(shown.object->calls, 1);
  EXPECT_EQ(pane.Grid().GetValueText(pane.Grid().Children(pane.Grid().Categories()[0])[0]), L"Renamed");
  pane.Refresh();
  EXPECT_EQ(shown.object->calls, 2);

  // Null empties the pane; a refresh then asks nobody and builds nothing.
  pane.ShowObject(nullptr);
  EXPECT_TRUE(pane.Grid().Categories().empty());
  pane.Refresh();
  EXPECT_EQ(shown.object->calls, 2);
  EXPECT_TRUE(pane.Grid().Categories().empty());
}

TEST(PropertiesViewTest, ListOneFollowsListZeroAndIsNothingWithoutIt) {
  Panes::PropertiesView pane(TestServices());
  TwoTexts withEvents;
  withEvents.events = true;
  pane.ShowObject(withEvents.object);
  // List 1 was made first, yet its categories come after those of list 0.
  EXPECT_EQ(Categories(pane), (std::vector<std::wstring>{L"General", L"[Empty]", L"Actions"}));

  auto onlyEvents = std::make_shared<FakeObject>();
  std::wstring script = L"x";
  onlyEvents->build = [&](FakeObject& self, Controls::Properties& properties) {
    FakeObject::AddGroup(properties, Controls::PropertyList::kEvents, L"Actions")
        .AddProperty(self.Bind(L"Script", script));
    FakeObject::AddGroup(properties, 7, L"Other").AddProperty(self.Bind(L"Script", script));
  };
  pane.ShowObject(onlyEvents);
  EXPECT_TRUE(pane.Grid().Categories().empty());
}

TEST(PropertiesViewTest, ACategoryOfHiddenRowsShowsOnceANotificationShowsOneOfThem) {
  Panes::PropertiesView pane(TestServices());
  auto object = std::make_shared<FakeObject>();
  std::wstring first = L"a", second = L"b";
  bool firstHidden = true, secondHidden = true;
  object->build = [&](FakeObject& self, Controls::Properties& properties) {
    Controls::PropertyGroup& group = FakeObject::AddGroup(properties, Controls::PropertyList::kProperties, L"Shape");
    group.AddProperty(self.Bind(L"First", first, nullptr, &firstHidden));
    group.AddProperty(self.Bind(L"Second", second, nullptr, &secondHidden));
  };
  pane.ShowObject(object);
  EXPECT_EQ(Categories(pane), (std::vector<std::wstring>{L"[Shape]"}));
  secondHidden = false;
  object->changed();
  EXPECT_EQ(Categories(pane), (std::vector<std::wstring>{L"Shape"}));
  secondHidden = true;
  object->changed();
  EXPECT_EQ(Categories(pane), (std::vector<std::wstring>{L"[Shape]"}));
}

TEST(PropertiesViewTest, EveryBuildExpandsItsCategoriesAndStartsWithoutBoldRows) {
  Panes::PropertiesView pane(TestServices());
  TwoTexts shown;
  pane.ShowObject(shown.object);
  const int category = pane.Grid().Categories()[0];
  EXPECT_TRUE(pane.Grid().IsExpanded(category));
  const int title = pane.Grid().Children(category)[0];
  // Changed by the object: bold.
  shown.title = L"Changed";
  shown.object->changed();
  EXPECT_TRUE(pane.Grid().IsChanged(title));
  pane.Grid().SetExpanded(category, false);

  pane.Refresh();
  const int rebuilt = pane.Grid().Categories()[0];
  EXPECT_TRUE(pane.Grid().IsExpanded(rebuilt));
  EXPECT_EQ(pane.Grid().GetValueText(pane.Grid().Children(rebuilt)[0]), L"Changed");
  EXPECT_FALSE(pane.Grid().IsChanged(pane.Grid().Children(rebuilt)[0]));
}

TEST(PropertiesViewTest, EachBuildDropsTheConnectionsOfTheRowsBefore) {
  Panes::PropertiesView pane(TestServices());
  TwoTexts shown;
  for (int build = 0; build < 3; ++build) pane.Refresh(), pane.ShowObject(shown.object);
  EXPECT_EQ(shown.object->changed.num_slots(), 2u);
  pane.ShowObject(nullptr);
  EXPECT_EQ(shown.object->changed.num_slots(), 0u);
}

TEST(PropertiesViewTest, AnEditReachesTheSetterAndASetterMayRefreshThePane) {
  Panes::PropertiesView pane(TestServices());
  TwoTexts shown;
  // The object rebuilds the pane from inside its setter (its set of properties changed).
  shown.object->changed.connect([&] { pane.Refresh(); });
  pane.ShowObject(shown.object);
  pane.Grid().Show();
  const int title = pane.Grid().Children(pane.Grid().Categories()[0])[0];
  ASSERT_TRUE(pane.Grid().BeginEdit(title));
  static_cast<void>(title);
  KeloTest::ProcessEvents();
  pane.Grid().CommitEdit();
  EXPECT_EQ(shown.received, (std::vector<std::wstring>{L"Title"}));
  EXPECT_EQ(shown.object->calls, 2);
  EXPECT_EQ(Rows(pane, 0), (std::vector<std::wstring>{L"Title", L"Author"}));
}

TEST(PropertiesViewTest, AnObjectGoneWithoutClearingThePaneIsNeverCalled) {
  Panes::PropertiesView pane(TestServices());
  int gets = 0;
  {
    TwoTexts shown;
    shown.object->build = [&, inner = shown.object->build](FakeObject& self, Controls::Properties& properties) {
      ++gets;
      inner(self, properties);
    };
    pane.ShowObject(shown.object);
    pane.Grid().Show();
    ASSERT_TRUE(pane.Grid().BeginEdit(pane.Grid().Children(pane.Grid().Categories()[0])[0]));
  }
  // The edit's commit finds the object gone: the pane empties instead of calling the setter.
  pane.Grid().CommitEdit();
  EXPECT_TRUE(pane.Grid().Categories().empty());
  pane.Refresh();
  EXPECT_EQ(gets, 1);
}

// Switches the interface language; English again at the end, also after a failed assertion.
struct InterfaceLanguage {
  ~InterfaceLanguage() { Common::LocalizationManager::Instance().SetLanguage(0); }
  void Set(int language) { Common::LocalizationManager::Instance().SetLanguage(language); }
};

TEST(PropertiesViewTest, ALanguageChangeRebuildsTheShownObjectWithTranslatedCaptions) {
  KeloTest::TempStoreHome home;
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  ASSERT_TRUE(texts.Initialize(Platform::Registry::RootKey::CurrentUser)) << texts.InitializeError();
  InterfaceLanguage language;
  Panes::PropertiesView pane(TestServices());
  auto object = std::make_shared<FakeObject>();
  bool flag = true;
  object->build = [&](FakeObject& self, Controls::Properties& properties) {
    FakeObject::AddGroup(properties, Controls::PropertyList::kProperties, texts.GetString(L"IDS_YES"))
        .AddProperty(self.Bind(texts.GetString(L"IDS_NO"), flag));
  };
  // Nothing shown: a change of language asks nobody.
  language.Set(2);
  EXPECT_EQ(object->calls, 0);
  language.Set(0);
  pane.ShowObject(object);
  EXPECT_EQ(Categories(pane), (std::vector<std::wstring>{L"Yes"}));
  language.Set(2);
  EXPECT_EQ(object->calls, 2);
  EXPECT_EQ(Categories(pane), (std::vector<std::wstring>{L"Ja"}));
  EXPECT_EQ(Rows(pane, 0), (std::vector<std::wstring>{L"Nein"}));
}

}  // namespace
}  // namespace properties_view_test
