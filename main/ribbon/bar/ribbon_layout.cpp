#include "main/ribbon/bar/ribbon_layout.h"

#include <algorithm>
#include <vector>

namespace {

using K = RibbonControlKind;
using Row = RibbonControlRow;

constexpr Row C(K kind, int id) {
  Row row;
  row.kind = kind;
  row.id = id;
  return row;
}
constexpr Row B(int id) { return C(K::Button, id); }
constexpr Row Begin(Row row) {
  row.beginGroup = true;
  return row;
}
constexpr Row Style(Row row, int style) {
  row.style = style;
  return row;
}
constexpr Row Width(Row row, int width) {
  row.width = width;
  return row;
}
constexpr Row Height(Row row, int height) {
  row.height = height;
  return row;
}
constexpr Row Size(Row row, int width, int height) { return Height(Width(row, width), height); }
constexpr Row Icon(Row row, int id) {
  row.iconId = id;
  return row;
}
constexpr Row Runs(Row row, int id) {
  row.runs = id;
  return row;
}
constexpr Row Value(Row row, unsigned value) {
  row.value = value;
  return row;
}
constexpr Row Source(Row row, int index) {
  row.source = index;
  return row;
}
constexpr Row Label(Row row) {
  row.showLabel = true;
  return row;
}
constexpr Row Bar(Row row, std::span<const Row> bar, int iconSize = 0) {
  row.bar = bar;
  row.barIconSize = iconSize;
  return row;
}
constexpr Row OnlyOn(Row row, int first, int second) {
  row.onlyOnTabs = {first, second};
  return row;
}
constexpr Row NotOn(Row row, int tab) {
  row.notOnTab = tab;
  return row;
}
// A value button of a 32-pixel menu, whose value is its own id.
constexpr Row Large(int id) { return Height(Value(C(K::ValueButton, id), static_cast<unsigned>(id)), 32); }
constexpr Row ColorButton(int id) { return Width(C(K::ColorButton, id), 150); }

// --- application menu ------------------------------------------------------------------------

constexpr Row kNewMenu[] = {B(57600), B(2451)};
constexpr Row kApplicationMenu[] = {
    Bar(C(K::Popup, 2452), kNewMenu, 32),
    B(57601),
    B(2738),
    B(57602),
    Begin(B(57603)),
    B(57604),
    B(2575),
    B(2403),
    Begin(B(57612)),
    Begin(B(57607)),
    Begin(C(K::RecentFiles, RibbonLayout::kRecentFiles)),
    Begin(C(K::PlainButton, RibbonLayout::kExit)),
};

// --- groups ----------------------------------------------------------------------------------

constexpr Row kModes[] = {B(2306), B(2307), B(2308)};
constexpr Row kZoom[] = {B(2324), B(2325)};
constexpr Row kSearch[] = {B(57636), OnlyOn(Begin(B(2569)), 2211, 2558)};
constexpr Row kNavigation[] = {
    B(2407), B(2598), B(2313), B(2312), Label(Width(Runs(C(K::Edit, 2315), 2314), 40)), Source(B(2314), 4),
};
constexpr Row kDocumentView[] = {B(2316), B(2317), B(2318), B(2319), Begin(B(2320)), Begin(B(2323))};
constexpr Row kPageView[] = {B(2328), B(2326), B(2327)};
constexpr Row kRotate[] = {B(2359), B(2360)};
constexpr Row kTools[] = {NotOn(B(2411), 2209), B(2418)};
constexpr Row kCreatePdf[] = {B(57600), B(2451), B(2367), B(2368), B(2374), B(2556), B(2687)};
constexpr Row kConvert[] = {B(2370), B(2373), B(2371), B(2692), B(2372)};
constexpr Row kOptimize[] = {B(2575)};

constexpr Row kFontFaces[] = {Size(C(K::Gallery, 2398), 290, 508)};
constexpr Row kFontSizes[] = {Size(C(K::Gallery, 2397), 62, 272)};
constexpr Row kTextColor[] = {ColorButton(2334), C(K::ColorGrid, 2335)};
constexpr Row kHighlightColor[] = {ColorButton(2337), C(K::ColorGrid, 2338)};
constexpr Row kUnderlineColor[] = {ColorButton(2767), C(K::ColorGrid, 2768)};
constexpr Row kStrikeOutColor[] = {ColorButton(2770), C(K::ColorGrid, 2771)};
constexpr Row kPencilColor[] = {ColorButton(2755), C(K::ColorGrid, 2756)};
constexpr Row kFont[] = {
    Bar(Width(Style(Begin(C(K::Selector, 2331)), 2), 270), kFontFaces),
    Begin(B(2339)),
    B(2340),
    Bar(Style(Begin(C(K::ColorPopup, 2333)), 2), kTextColor),
    Bar(Style(C(K::ColorPopup, 2336), 2), kHighlightColor),
    Bar(Style(C(K::ColorPopup, 2766), 2), kUnderlineColor),
    Bar(Style(C(K::ColorPopup, 2769), 2), kStrikeOutColor),
    Bar(Width(Style(Begin(C(K::Combo, 2332)), 2), 60), kFontSizes),
    B(2599),
    B(2600),
};
constexpr Row kText[] = {B(2765), B(2679)};
constexpr Row kResolutions[] = {C(K::Radio, 2545), C(K::Radio, 2546), C(K::Radio, 2547), C(K::Radio, 2548)};
constexpr Row kImages[] = {B(2380), Bar(C(K::SplitPopup, 2548), kResolutions), B(2572), B(2586)};
constexpr Row kLinks[] = {B(2378)};
constexpr Row kClipboard[] = {B(57635), B(57634), B(57637)};
constexpr Row kPageSizes[] = {Size(C(K::Gallery, 2603), 270, 280), B(2602)};
// One margin item wide (375 pixels at 96 dpi), four items high.
constexpr Row kPageMargins[] = {Size(C(K::Gallery, 2606), 375, 4 * 55), B(2605)};
constexpr Row kPageNumbers[] = {Large(2612), Large(2699)};
constexpr Row kPages[] = {
    B(2375),
    B(2376),
    B(2377),
    B(2453),
    B(2739),
    B(2401),
    B(2576),
    Bar(C(K::Popup, 2601), kPageSizes),
    Bar(C(K::Popup, 2604), kPageMargins),
    Bar(C(K::SplitPopup, 2612), kPageNumbers, 32),
};
constexpr Row kStamps[] = {Runs(Size(C(K::Gallery, 2416), 412, 224), 2417)};
constexpr Row kHighlightSplit[] = {ColorButton(2337), C(K::ColorGrid, 2338)};
constexpr Row kComment[] = {
    B(2577),
    Begin(B(2300)),
    B(2378),
    Bar(C(K::Popup, 2417), kStamps),
    Bar(C(K::SplitPopup, 2388), kPencilColor),
    Bar(Begin(C(K::SplitPopup, 2796)), kHighlightSplit),
    Bar(C(K::SplitPopup, 2797), kUnderlineColor),
    Bar(C(K::SplitPopup, 2799), kStrikeOutColor),
};
constexpr Row kShapeMenu[] = {Large(2384),  Large(2381),  Large(11455), Large(11456), Large(11457), Large(11458),
                              Large(11459), Large(11460), Large(11461), Large(2383),  Large(2382)};
constexpr Row kShapes[] = {Bar(Icon(C(K::SplitPopup, 11454), 2381), kShapeMenu, 32)};
constexpr Row kAttach[] = {B(2400)};
constexpr Row kFields[] = {B(2451), Begin(B(2566)), B(2560),        B(2561), B(2562),
                           B(2563), B(2564),        Begin(B(2777)), B(2776), B(2778)};
constexpr Row kSetup[] = {B(2614), B(2615)};
constexpr Row kFormData[] = {Begin(B(2619)), B(2620), B(2621)};
constexpr Row kSecure[] = {B(2365), B(2410)};
constexpr Row kSignatures[] = {C(K::Gallery, 2772)};
constexpr Row kSign[] = {Bar(C(K::SplitPopup, 2366), kSignatures), Icon(Runs(B(11551), 2366), 2366)};
constexpr Row kRecognise[] = {B(2643), B(2647), B(2644), B(2645), B(2646), B(2648), B(2688)};
constexpr Row kOcrDownload[] = {Runs(C(K::MarkupLabel, 2649), 2729)};
constexpr Row kLanguages[] = {
    Runs(Large(2431), 2430), Runs(Large(2432), 2430), Runs(Large(2433), 2430), Runs(Large(2434), 2430),
    Runs(Large(2435), 2430), Runs(Large(2436), 2430), Runs(Large(2437), 2430), Runs(Large(2438), 2430),
};
constexpr Row kLanguage[] = {Bar(C(K::Popup, 2430), kLanguages, 32)};
constexpr Row kDefault[] = {B(2329)};
constexpr Row kSettings[] = {C(K::CheckBox, 9907), C(K::CheckBox, 2676)};
constexpr Row kGraphics[] = {C(K::CheckBox, 2652), C(K::CheckBox, 2655)};
constexpr Row kDocumentLayouts[] = {Size(C(K::Gallery, 2685), 170, 130)};
constexpr Row kPageViews[] = {Size(C(K::Gallery, 2686), 170, 78)};
constexpr Row kUnits[] = {Size(C(K::Gallery, 2763), 170, 100)};
constexpr Row kDefaultPageSizes[] = {Size(C(K::Gallery, 11550), 200, 230)};
constexpr Row kDefaultLayout[] = {
    Bar(Begin(C(K::Selector, 2682)), kDocumentLayouts),
    Bar(C(K::Selector, 2683), kPageViews),
    Bar(C(K::Selector, 2757), kUnits),
    Bar(Begin(C(K::Selector, 11549)), kDefaultPageSizes),
    C(K::CheckBox, 2784),
    C(K::CheckBox, 2792),
};
constexpr Row kCustomTabButton[] = {B(RibbonLayout::kModifyCustomTab)};
constexpr Row kHelp[] = {B(2409), B(2624), B(2362)};
constexpr Row kProduct[] = {B(2363), B(2727), B(2595), B(2390)};

constexpr RibbonGroupRow kGroups[] = {
    {2212, kModes},
    {2216, kZoom},
    {2215, kSearch},
    {2226, kNavigation},
    {2227, kDocumentView},
    {2229, kPageView},
    {2228, kRotate},
    {2247, kTools},
    {2221, kCreatePdf},
    {2222, kConvert},
    {2249, kOptimize},
    {2238, kFont},
    {2218, kText},
    {2239, kImages},
    {2220, kLinks},
    {2217, kClipboard},
    {2236, kPages},
    {2241, kComment},
    {2248, kShapes},
    {2243, kAttach},
    {2559, kFields},
    {2613, kSetup},
    {2617, kFormData},
    {2225, kSecure},
    {2589, kSign},
    {2641, kRecognise},
    {2729, kOcrDownload},
    {2240, kLanguage},
    {2235, kDefault},
    {2660, kSettings},
    {2654, kGraphics},
    {2684, kDefaultLayout},
    {RibbonLayout::kCustomTabGroup, kCustomTabButton},
    {RibbonLayout::kCustomGroup, {}, 0},
    {2230, kHelp},
    {2232, kProduct},
};

// --- tabs ------------------------------------------------------------------------------------

constexpr int kViewTab[] = {2212, 2216, 2215, 2226, 2227, 2229, 2228, 2247};
constexpr int kCreateTab[] = {2212, 2216, 2215, 2221, 2222, 2249};
constexpr int kEditTab[] = {2212, 2216, 2215, 2238, 2218, 2239, 2220, 2217, 2236};
constexpr int kReviewTab[] = {2212, 2216, 2215, 2241, 2248, 2247, 2243};
constexpr int kFormsTab[] = {2212, 2216, 2215, 2559, 2613, 2617};
constexpr int kSecureTab[] = {2212, 2216, 2215, 2225, 2589};
constexpr int kOcrTab[] = {2212, 2216, 2215, 2641, 2729};
constexpr int kOptionsTab[] = {2240, 2235, 2660, 2654, 2684};
// The user's group 2594 is added by the custom-tab commands, not here.
constexpr int kCustomTab[] = {RibbonLayout::kCustomTabGroup};
constexpr int kHelpTab[] = {2230, 2232};

constexpr RibbonTabRow kTabs[] = {
    {2211, kViewTab},   {2202, kCreateTab},  {2203, kEditTab},
    {2209, kReviewTab}, {2558, kFormsTab},   {2210, kSecureTab},
    {2640, kOcrTab},    {2208, kOptionsTab}, {RibbonLayout::kCustomTab, kCustomTab},
    {2205, kHelpTab},
};

// --- hidden mode -----------------------------------------------------------------------------

constexpr Row kToolbar[] = {
    C(K::Bitmap, RibbonLayout::kProductLogo),
    B(57604),
    B(57607),
    B(2407),
    B(2598),
    B(2400),
    B(57612),
    Begin(B(2306)),
    B(2307),
    Begin(B(2313)),
    Label(Width(C(K::Edit, 2314), 40)),
    B(2312),
    Begin(B(2324)),
    B(2325),
    B(2328),
    B(2326),
    B(2327),
    Begin(B(2316)),
    B(2317),
    B(2318),
    B(2319),
    B(2320),
    Begin(B(2359)),
    B(2360),
    Begin(C(K::Edit, 1931)),
    Source(B(2677), 24),
    Source(B(2678), 24),
};

void Collect(std::vector<int>& ids, std::span<const Row> rows) {
  for (const Row& row : rows) {
    if (row.kind != K::Bitmap && std::find(ids.begin(), ids.end(), row.id) == ids.end()) ids.push_back(row.id);
    Collect(ids, row.bar);
  }
}

}  // namespace

namespace RibbonLayout {

std::span<const RibbonTabRow> Tabs() { return kTabs; }

const RibbonGroupRow* FindGroup(int id) {
  for (const RibbonGroupRow& group : kGroups)
    if (group.id == id) return &group;
  return nullptr;
}

std::span<const RibbonControlRow> ApplicationMenu() { return kApplicationMenu; }

std::span<const RibbonControlRow> HiddenModeToolbar() { return kToolbar; }

std::span<const int> AllIds() {
  static const std::vector<int> ids = [] {
    std::vector<int> all{kApplicationButton};
    Collect(all, kApplicationMenu);
    for (const RibbonTabRow& tab : kTabs) {
      if (std::find(all.begin(), all.end(), tab.id) == all.end()) all.push_back(tab.id);
    }
    for (const RibbonGroupRow& group : kGroups) {
      if (std::find(all.begin(), all.end(), group.id) == all.end()) all.push_back(group.id);
      Collect(all, group.controls);
    }
    Collect(all, kToolbar);
    return all;
  }();
  return ids;
}

}  // namespace RibbonLayout
