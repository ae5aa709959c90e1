// Times the properties pane over a grid of 200 rows of every value kind: the first build of the
// grid for an object, and a refresh (a new property set, every row built again), as medians of the
// runs, offscreen.
// Usage: kelo_panes_bench [RUNS]

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <boost/signals2/signal.hpp>
#include "core/annots/annotations/border_style.h"

#include "main/controls/property.h"
#include "main/panes/properties_view.h"
#include "platform/ui/application.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/property_grid_window.h"

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The object shown: its values, one change signal, and a new property set on each request.
class Object : public Propertiable {
 public:
  std::shared_ptr<Properties> GetProperties() override {
    auto properties = std::make_shared<Properties>();
    build(*this, *properties);
    return properties;
  }
  template <typename T>
  std::shared_ptr<BaseProperty> Bind(const std::wstring& name, T& slot) {
    return MakeProperty<T>(
        name, [this](BaseProperty::Callback callback) { return changed.connect(std::move(callback)); },
        [&slot] { return slot; },
        [this, &slot](const T& value) {
          slot = value;
          changed();
        });
  }
  static PropertyGroup& AddGroup(Properties& properties, const std::wstring& name) {
    if (properties.lists.empty()) properties.lists.push_back(std::make_shared<PropertyList>());
    properties.lists[0]->groups.push_back(std::make_shared<PropertyGroup>());
    properties.lists[0]->groups.back()->name = name;
    return *properties.lists[0]->groups.back();
  }
  std::function<void(Object&, Properties&)> build;
  boost::signals2::signal<void()> changed;
};

// One value of each kind, shared by the rows of that kind.
struct Values {
  int number = 12;
  bool flag = true;
  unsigned long colour = 0x0000FF;
  std::wstring text = L"Chapter";
  EnumList style{1, {{0, L"Plain"}, {1, L"Italic"}, {2, L"Bold"}}};
  StringList side{L"Left", {L"Left", L"Right"}};
  StringPairList pairs{L"Name", L"Value", {{L"One", L"1"}}};
  std::shared_ptr<Core::SignatureCertificate> certificate;
  Password password{L"secret", true};
  FileDialog file{true, L"/id.pfx", L"", L"", L""};
  FontList font{{{L"Helvetica", 1}, {L"Courier", 2}}, L"Courier", 2};
  IconDialog icon;
  float width = 2.5f;
  EventDialog events{L"Actions", std::make_shared<std::vector<std::wstring>>()};
  DateTime date{46000.5};
  StampSubtype stamp = [] {
    StampSubtype stamp;
    stamp.subtype = 3;
    return stamp;
  }();
  std::shared_ptr<Core::BorderStyle> border = Core::BorderStyle::CreateForDashPattern(2);
  NumberWithAuto size{0};
};

std::shared_ptr<BaseProperty> Kind(Object& self, Values& v, int kind) {
  switch (kind) {
    case 0: return self.Bind(L"Number", v.number);
    case 1: return self.Bind(L"Flag", v.flag);
    case 2: return self.Bind(L"Colour", v.colour);
    case 3: return self.Bind(L"Text", v.text);
    case 4: return self.Bind(L"Style", v.style);
    case 5: return self.Bind(L"Side", v.side);
    case 6: return self.Bind(L"Items", v.pairs);
    case 7: return self.Bind(L"Certificate", v.certificate);
    case 8: return self.Bind(L"Password", v.password);
    case 9: return self.Bind(L"File", v.file);
    case 10: return self.Bind(L"Font", v.font);
    case 11: return self.Bind(L"Icon", v.icon);
    case 12: return self.Bind(L"Float", v.width);
    case 13: return self.Bind(L"Events", v.events);
    case 14: return self.Bind(L"Date", v.date);
    case 15: return self.Bind(L"Stamp", v.stamp);
    case 16: return self.Bind(L"Border", v.border);
    default: return self.Bind(L"Size", v.size);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Platform::Ui::Application application(argc, argv);
  Values values;
  auto object = std::make_shared<Object>();
  object->build = [&](Object& self, Properties& properties) {
    // 200 rows in 10 groups of 20, every kind in turn.
    for (int group = 0; group < 10; ++group) {
      PropertyGroup& added = Object::AddGroup(properties, L"Group " + std::to_wstring(group));
      for (int row = 0; row < 20; ++row) added.AddProperty(Kind(self, values, (group * 20 + row) % 18));
    }
  };
  PropertyRowServices services;
  services.text = [](const std::wstring& key) {
    return key == L"IDS_YES" ? L"Yes" : key == L"IDS_NO" ? L"No" : L"Auto";
  };
  std::vector<double> builds, refreshes;
  for (int run = 0; run < runs; ++run) {
    PropertiesView pane(services);
    pane.GetWindow()->Resize(320, 800);
    pane.GetWindow()->Show();
    auto start = std::chrono::steady_clock::now();
    pane.ShowObject(object);
    Platform::Ui::GuiThread::ProcessEvents();
    builds.push_back(MillisecondsSince(start));
    start = std::chrono::steady_clock::now();
    pane.Refresh();
    Platform::Ui::GuiThread::ProcessEvents();
    refreshes.push_back(MillisecondsSince(start));
    std::size_t rows = 0;
    for (int category : pane.Grid().Categories()) rows += pane.Grid().Children(category).size();
    if (rows != 200) {
      std::fprintf(stderr, "kelo_panes_bench: %zu rows instead of 200\n", rows);
      return 1;
    }
  }
  std::printf("build of 200 rows: %.2f ms (median of %d)\nrefresh of 200 rows: %.2f ms (median of %d)\n",
              Median(builds), runs, Median(refreshes), runs);
  return 0;
}
