// The layers pane of the program's documents: rows in the order and under the labels that qpdf
// reads from the default configuration, a click on a group's picture switching it as the view,
// pdftoppm of a pikepdf copy with the same change, and qpdf of the saved file show; locked groups,
// clicks beside the picture, and a document without layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/page/page/page.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/layers/layers_view.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace layers_view_oracle_test {
namespace {

using Platform::Ui::InputEvent;
using Platform::Ui::InputKind;
using Platform::Ui::MouseButton;

const char* const kScript = "main/panes/layers/tests/make_layers_fixture.py";

bool RunFixtureScript(const std::vector<std::string>& arguments) {
  std::vector<std::string> all{KeloTest::SourcePath(kScript).string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const Platform::ProgramResult made = Platform::RunProgram("/usr/bin/python3", all);
  EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-pikepdf writes the fixture)";
  return made.exitStatus == 0;
}

// qpdf's reading of a file: its objects, a reference resolved to its value.
class QpdfReading {
 public:
  explicit QpdfReading(const std::filesystem::path& file) : objects_(KeloTest::QpdfObjectsReport(file)) {}
  const KeloTest::Json& Value(const KeloTest::Json& entry) const {
    if (entry.is_string()) {
      const auto found = objects_.find("obj:" + entry.get<std::string>());
      if (found != objects_.end()) return (*found)["value"];
    }
    return entry;
  }
  const KeloTest::Json& Defaults() const {
    const auto& catalog = Value(objects_["trailer"]["value"]["/Root"]);
    return Value(Value(catalog["/OCProperties"])["/D"]);
  }
  // A group's name without qpdf's "u:" mark.
  std::wstring Name(const KeloTest::Json& reference) const {
    std::string name = Value(reference).value("/Name", std::string());
    if (name.rfind("u:", 0) == 0) name.erase(0, 2);
    return Common::Utf8ToWide(name);
  }
  // The object number of the group named `name`; 0 for none.
  int NumberOf(const std::wstring& name) const {
    for (const auto& reference : Value(Value(objects_["trailer"]["value"]["/Root"])["/OCProperties"])["/OCGs"])
      if (Name(reference) == name) return std::stoi(reference.get<std::string>());
    return 0;
  }
  std::vector<std::string> List(const char* key) const {
    std::vector<std::string> list;
    for (const auto& entry : Defaults().value(key, KeloTest::Json::array())) list.push_back(entry.get<std::string>());
    std::sort(list.begin(), list.end());
    return list;
  }
  bool IsNull() const { return objects_.is_null(); }

 private:
  KeloTest::Json objects_;
};

class LayersViewOracleTest : public ::testing::Test {
 protected:
  bool Open(const std::filesystem::path& file) {
    if (!program.Open(file)) return false;
    program.binding->GetView().SetFitting(View::PageManager::kFitPage, true);
    pane = std::dynamic_pointer_cast<Panes::LayersView>(program.controller->GetLayersView());
    if (!pane) return ADD_FAILURE() << "the program makes no layers pane", false;
    Platform::Ui::Window& window = pane->Tree().GetWindow();
    window.Resize(300, 400);
    window.Show();
    return KeloTest::WaitUntil([&] { return window.ClientRect().bottom > 0; });
  }
  // The row (0-based, every row open) whose text ends with `text`; -1 for none.
  int RowOf(const std::wstring& text) {
    const auto texts = pane->Tree().ShownTexts();
    for (std::size_t row = 0; row < texts.size(); ++row)
      if (texts[row].size() >= text.size() &&
          texts[row].compare(texts[row].size() - text.size(), text.size(), text) == 0)
        return static_cast<int>(row);
    return -1;
  }
  void Press(Math::IntegerPoint point) {
    InputEvent event;
    event.kind = InputKind::ButtonDown;
    event.button = MouseButton::Left;
    event.position = point;
    pane->Tree().HandleInput(event);
    event.kind = InputKind::ButtonUp;
    pane->Tree().HandleInput(event);
    KeloTest::ProcessEvents();
  }
  // A point of the row's picture, or of its text with `text`.
  Math::IntegerPoint PointOf(int row, bool text = false) {
    const int y = row * pane->Tree().GetMetrics().rowHeight + pane->Tree().GetMetrics().rowHeight / 2;
    for (int x = 0; x < 300; ++x) {
      const Controls::TreeHitInfo hit = pane->Tree().HitTest({x, y});
      if (hit.flags & (text ? TreeHit::OnLabel : TreeHit::OnImage)) return {x + 2, y};
    }
    ADD_FAILURE() << "row " << row << " has no " << (text ? "text" : "picture");
    return {0, y};
  }
  void ClickPicture(const std::wstring& text) { Press(PointOf(RowOf(text))); }

  // The first page as the view shows it once drawn.
  KeloTest::PageImage ShownFirstPage() {
    View::DocumentView& view = program.binding->GetView();
    const auto& page = dynamic_cast<const Core::Page&>(*program.document->GetPage(0));
    EXPECT_TRUE(KeloTest::WaitUntil(
        [&] {
          KeloTest::ProcessEvents();
          return page.IsRendered();
        },
        std::chrono::seconds(20)));
    view.Paint();
    const KeloTest::PageImage shown = KeloTest::Grab(view.GetWindow());
    const auto placed = view.GetPageManager().GetVisiblePage(0);
    if (!placed) return ADD_FAILURE() << "page 1 is not shown", KeloTest::PageImage{};
    const Math::Rectangle rect = placed->GetPageRect();
    KeloTest::PageImage ours;
    const int left = static_cast<int>(std::floor(std::min(rect.left, rect.right)));
    const int top = static_cast<int>(std::floor(std::min(rect.top, rect.bottom)));
    ours.width = static_cast<int>(std::lround(rect.GetWidth()));
    ours.height = static_cast<int>(std::lround(std::fabs(rect.GetHeight())));
    if (left < 0 || top < 0 || left + ours.width > shown.width || top + ours.height > shown.height)
      return ADD_FAILURE() << "page 1 is not shown whole", KeloTest::PageImage{};
    for (int y = top; y < top + ours.height; ++y)
      for (int x = left; x < left + ours.width; ++x)
        ours.pixels.push_back(shown.pixels[static_cast<std::size_t>(y * shown.width + x)]);
    return ours;
  }
  // pdftoppm's drawing of the file's first page at the size of `shown`.
  KeloTest::PageImage Pdftoppm(const std::filesystem::path& file, const KeloTest::PageImage& shown) {
    const auto out = program.scratch / ("drawn-" + file.stem().string());
    EXPECT_TRUE(KeloTest::RunTool("pdftoppm", {"-f", "1", "-l", "1", "-singlefile", "-png", "-scale-to-x",
                                               std::to_string(shown.width), "-scale-to-y", std::to_string(shown.height),
                                               file.string(), out.string()})
                    .Succeeded());
    return KeloTest::LoadPageImage(out.string() + ".png");
  }
  // A click on the picture of the first row named `name` (the group numbered `number`) switches
  // it: the view equals pdftoppm of a pikepdf copy of `file` with the group switched, and the
  // saved file's lists differ from the original's by that group alone.
  void ExpectSwitch(const std::filesystem::path& file, const std::wstring& name, int number, bool on) {
    const QpdfReading original(file);
    ASSERT_FALSE(original.IsNull());
    const auto copy = program.scratch / ("switched-" + std::to_string(number) + ".pdf");
    ASSERT_TRUE(RunFixtureScript({"switch", file.string(), copy.string(), std::to_string(number), on ? "on" : "off"}));

    const KeloTest::PageImage before = ShownFirstPage();
    ClickPicture(name);
    EXPECT_TRUE(program.document->IsModified()) << "the switch is a change for Save to keep";
    const int row = RowOf(name);
    ASSERT_GE(row, 0);
    EXPECT_NE(pane->Tree().ShownTexts()[static_cast<std::size_t>(row)].find(on ? L"[2] " : L"[1] "),
              std::wstring::npos);
    const KeloTest::PageImage after = ShownFirstPage();
    EXPECT_FALSE(KeloTest::ComparePages(before, after).Matches()) << "the page is drawn again";
    const auto comparison = KeloTest::ComparePages(Pdftoppm(copy, after), after);
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();

    const auto saved = program.scratch / ("saved-" + std::to_string(number) + ".pdf");
    ASSERT_TRUE(program.controller->Save(saved, true));
    const QpdfReading written(saved);
    const std::string reference = std::to_string(number) + " 0 R";
    std::vector<std::string> expectedOn = original.List("/ON"), expectedOff = original.List("/OFF");
    std::erase(on ? expectedOff : expectedOn, reference);
    auto& gained = on ? expectedOn : expectedOff;
    if (std::find(gained.begin(), gained.end(), reference) == gained.end()) gained.push_back(reference);
    std::sort(gained.begin(), gained.end());
    EXPECT_EQ(written.List("/ON"), expectedOn);
    EXPECT_EQ(written.List("/OFF"), expectedOff);
  }

  KeloTest::OpenedProgram program;
  std::shared_ptr<Panes::LayersView> pane;
};

TEST_F(LayersViewOracleTest, TheSamplesLabelsAndGroupsFollowItsOrderAndAClickSwitchesOne) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto sample = KeloTest::SamplePath("ocg-js-lecturer.pdf");
  ASSERT_TRUE(Open(sample));
  EXPECT_EQ(program.controller->GetLayersView(), pane) << "one pane per document";

  // The sample's order: lists that start with a label, their groups under it.
  const QpdfReading reading(sample);
  ASSERT_EQ(reading.Defaults().value("/BaseState", std::string()), "/OFF");
  const std::vector<std::string> on = reading.List("/ON");
  std::vector<std::wstring> expected;
  for (const auto& list : reading.Defaults()["/Order"]) {
    const auto& entries = reading.Value(list);
    ASSERT_TRUE(entries.is_array() && !entries.empty() && entries[0].get<std::string>().rfind("u:", 0) == 0);
    expected.push_back(Common::Utf8ToWide(entries[0].get<std::string>().substr(2)));
    for (std::size_t index = 1; index < entries.size(); ++index) {
      const bool shown = std::find(on.begin(), on.end(), entries[index].get<std::string>()) != on.end();
      expected.push_back(std::wstring(L"    [") + (shown ? L"2" : L"1") + L"] " + reading.Name(entries[index]));
    }
  }
  EXPECT_EQ(pane->Tree().ShownTexts(), expected);

  // The first list's footnote is drawn on page 1 and starts off.
  const auto& first = reading.Value(reading.Defaults()["/Order"][0]);
  int footnote = 0;
  for (const auto& entry : first)
    if (!footnote && entry.get<std::string>().rfind("u:", 0) != 0 && reading.Name(entry) == L"footnote")
      footnote = std::stoi(entry.get<std::string>());
  ASSERT_NE(footnote, 0);
  ExpectSwitch(sample, L"footnote", footnote, true);
}

TEST_F(LayersViewOracleTest, LockedGroupsAndNestedListsAfterUnlabelledGroups) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto fixture = program.scratch / "layers.pdf";
  ASSERT_TRUE(RunFixtureScript({"make", fixture.string()}));
  ASSERT_TRUE(Open(fixture));
  // The nested list after the unlabelled groups is left out; the labelled list's nested group
  // joins the label's rows.
  const std::vector<std::wstring> expected{L"[2] Красный",   L"[1] Blue",   L"Ярлык",
                                           L"    [3] Замок", L"    [2] 緑", L"    [2] Inner"};
  EXPECT_EQ(pane->Tree().ShownTexts(), expected);

  struct Case {
    const char* what;
    std::wstring row;
    bool onText;
  };
  const Case ignored[] = {
      {"the locked group's picture", L"Замок", false},
      {"a group's text", L"Красный", true},
      {"the label", L"Ярлык", true},
  };
  const KeloTest::PageImage start = ShownFirstPage();
  for (const Case& c : ignored) {
    SCOPED_TRACE(c.what);
    Press(PointOf(RowOf(c.row), c.onText));
    EXPECT_EQ(pane->Tree().ShownTexts(), expected);
    EXPECT_FALSE(program.document->IsModified());
    EXPECT_TRUE(KeloTest::ComparePages(start, ShownFirstPage()).Matches());
  }
  EXPECT_EQ(pane->Tree().GetSelectedItem() != nullptr, true);

  // A second click hides the group again.
  ExpectSwitch(fixture, L"Blue", QpdfReading(fixture).NumberOf(L"Blue"), true);
  ClickPicture(L"Blue");
  EXPECT_EQ(pane->Tree().ShownTexts(), expected);
  const KeloTest::PageImage again = ShownFirstPage();
  const auto comparison = KeloTest::ComparePages(Pdftoppm(fixture, again), again);
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
}

TEST_F(LayersViewOracleTest, AScriptsNamesAndStatesReachThePane) {
  const auto fixture = program.scratch / "layers.pdf";
  ASSERT_TRUE(RunFixtureScript({"make", fixture.string()}));
  ASSERT_TRUE(Open(fixture));
  // The document has no scripts of its own: the first script starts the engine.
  // Groups in the order of /OCGs: the second is Blue, the first Красный.
  program.controller->RunScript(L"var layers = this.getOCGs(); layers[1].state = true; layers[0].name = \"Ещё 𝄞\";");
  const std::vector<std::wstring> expected{L"[2] Ещё 𝄞",     L"[2] Blue",   L"Ярлык",
                                           L"    [3] Замок", L"    [2] 緑", L"    [2] Inner"};
  EXPECT_EQ(pane->Tree().ShownTexts(), expected);
}

TEST_F(LayersViewOracleTest, ADocumentWithoutLayersShowsAnEmptyTree) {
  ASSERT_TRUE(Open(KeloTest::SamplePath("std14-helloworld-v17.pdf")));
  EXPECT_TRUE(pane->Tree().ShownTexts().empty());
  Press({20, 8});
}

}  // namespace
}  // namespace layers_view_oracle_test
