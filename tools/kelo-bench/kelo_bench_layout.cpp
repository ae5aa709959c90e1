// kelo-bench-layout: the layout command of kelo-bench, which hands it over to this program so that
// its other commands do not load the workspace and the GUI libraries the document view brings.
// Arguments, output and exit status are those of `kelo-bench layout`.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/end_with_parent.h"
#include "tools/kelo-bench/headless_view.h"
#include "tools/kelo-bench/kelo_bench_usage.h"

namespace {

using KeloBench::UsageError;
constexpr int kSuccess = 0;

// "W x H" or "WxH" as two positive numbers.
bool ParseSize(const std::string& text, Math::Point& size) {
  float w = 0;
  float h = 0;
  char separator = 0;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%f %c %f%n", &w, &separator, &h, &consumed) != 3 || separator != 'x' ||
      consumed != static_cast<int>(text.size()) || !(w > 0) || !(h > 0) || w > 1e6f || h > 1e6f)
    return false;
  size = Math::Point(w, h);
  return true;
}

constexpr const char* kUsage =
    "kelo-bench layout --pages WxH[,WxH...] [--repeat N] --client WxH [--zoom Z] [--scroll X,Y] [--layout L] "
    "[--rotation R] [--fitting F] [--rulers]";

// The options as given; each is checked as the layout reads it.
struct LayoutOptions {
  // Each --pages adds its sizes.
  std::vector<std::string> pages;
  std::optional<std::string> repeat, client, zoom, scroll, layout, rotation, fitting;
  bool rulers = false;
};

// layout --pages WxH[,WxH...] [--repeat N] --client WxH [--zoom Z] [--scroll X,Y] [--layout L]
// [--rotation R] [--fitting F] [--rulers] (L: single, continuous, facing, facing-continuous, flip or the
// view's layout number): lays the pages out as a document view does and prints
// the layout's extent, the scroll position, the current page and each placed page's rectangle
// and visible part in view pixels.
int Layout(const LayoutOptions& options) {
  std::vector<Math::Point> pages;
  long repeat = 1;
  Math::Point client;
  float zoom = 100;
  int scrollX = 0;
  int scrollY = 0;
  int layout = View::PageManager::kContinuous;
  int rotation = 0;
  int fitting = View::PageManager::kNone;
  const auto number = [](const std::string& text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && value >= low && value <= high;
  };
  long parsed = 0;
  bool ok = true;
  for (const std::string& value : options.pages) {
    std::size_t start = 0;
    while (ok && start <= value.size()) {
      const std::size_t comma = value.find(',', start);
      Math::Point size;
      ok = ParseSize(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start), size);
      pages.push_back(size);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  if (ok && options.repeat) ok = number(*options.repeat, 1, 1000000, repeat);
  if (ok && options.client) ok = ParseSize(*options.client, client);
  if (ok && options.zoom) {
    char* end = nullptr;
    zoom = std::strtof(options.zoom->c_str(), &end);
    ok = !options.zoom->empty() && *end == '\0' && std::isfinite(zoom);
  }
  if (ok && options.scroll) {
    int consumed = 0;
    ok = std::sscanf(options.scroll->c_str(), "%d,%d%n", &scrollX, &scrollY, &consumed) == 2 &&
         consumed == static_cast<int>(options.scroll->size());
  }
  if (ok && options.layout) {
    // By name, or by the view's layout number.
    static const std::pair<const char*, int> kNames[] = {{"single", View::PageManager::kSingle},
                                                         {"continuous", View::PageManager::kContinuous},
                                                         {"facing", View::PageManager::kFacing},
                                                         {"facing-continuous", View::PageManager::kFacingContinuous},
                                                         {"flip", View::PageManager::kFlipper}};
    const std::string& value = *options.layout;
    const auto named =
        std::find_if(std::begin(kNames), std::end(kNames), [&](const auto& entry) { return value == entry.first; });
    if (named != std::end(kNames)) {
      layout = named->second;
    } else {
      ok = number(value, 0, 6, parsed);
      layout = static_cast<int>(parsed);
    }
  }
  if (ok && options.rotation) {
    ok = number(*options.rotation, 0, 65535, parsed);
    rotation = static_cast<int>(parsed);
  }
  if (ok && options.fitting) {
    ok = number(*options.fitting, 0, 0x700, parsed);
    fitting = static_cast<int>(parsed);
  }
  if (!ok) return UsageError(kUsage);
  if (pages.empty() || client.x <= 0) return UsageError(kUsage);
  if (static_cast<double>(pages.size()) * static_cast<double>(repeat) > 1e6) return UsageError(kUsage);
  std::vector<Math::Point> sizes;
  sizes.reserve(pages.size() * static_cast<std::size_t>(repeat));
  for (long r = 0; r < repeat; ++r) sizes.insert(sizes.end(), pages.begin(), pages.end());

  auto controller = std::make_shared<BenchView::SizedController>(std::move(sizes));
  // A view reaches the page-flip book by switching to it, as the document view does.
  const bool book = layout == View::PageManager::kFlipper;
  BenchView::HeadlessView view(controller, book ? View::PageManager::kContinuous : layout, client);
  if (book) view.SetLayout(layout);
  view.SetRulersShown(options.rulers);
  view.SetZoom(zoom);
  if (rotation != 0) view.SetRotation(static_cast<std::uint16_t>(rotation));
  if (fitting != View::PageManager::kNone) view.SetFitting(fitting, true);
  if (scrollX != 0 || scrollY != 0) {
    auto& manager = view.GetPageManager();
    manager.VerticalScroll(manager.GetLayoutState().GetScrollY(), scrollY, View::LayoutState::kThumbTrack);
    manager.SetHorizontalPosition(scrollX);
    view.Relayout();
  }
  const auto& state = view.GetPageManager().GetLayoutState();
  std::printf("extent %g %g zoom %g rotation %d scroll %d %d page %d\n", static_cast<double>(state.GetWidth()),
              static_cast<double>(state.GetHeight()), static_cast<double>(view.GetZoom()), view.GetRotation(),
              state.GetScrollX(), state.GetScrollY(), view.GetCurrentPage());
  auto& manager = view.GetPageManager();
  for (auto page = manager.FirstVisiblePage(); page; page = manager.NextVisiblePage()) {
    const Math::Rectangle rect = page->GetPageRect();
    const Math::Rectangle visible = page->GetRect();
    std::printf("page %d: %g %g %g %g visible %g %g %g %g\n", page->GetPageIndex() + 1, static_cast<double>(rect.left),
                static_cast<double>(rect.top), static_cast<double>(rect.right), static_cast<double>(rect.bottom),
                static_cast<double>(visible.left), static_cast<double>(visible.top), static_cast<double>(visible.right),
                static_cast<double>(visible.bottom));
  }
  return kSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  KeloBench::EndWithParent();
  CLI::App app{"Lays pages of the given sizes out as a document view does and prints the placed pages",
               "kelo-bench layout"};
  KeloBench::PrepareCommandLine(app);
  LayoutOptions options;
  app.add_option("--pages", options.pages, "The page sizes in points")
      ->type_name("WxH[,WxH...]")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--repeat", options.repeat, "The sizes given this many times over")->type_name("N");
  app.add_option("--client", options.client, "The view's client area in pixels")->type_name("WxH");
  app.add_option("--zoom", options.zoom, "The zoom in per cent")->type_name("Z");
  app.add_option("--scroll", options.scroll, "The scroll position in pixels")->type_name("X,Y");
  app.add_option("--layout", options.layout,
                 "single, continuous, facing, facing-continuous, flip or the view's layout number")
      ->type_name("L");
  app.add_option("--rotation", options.rotation, "The view's rotation in degrees")->type_name("R");
  app.add_option("--fitting", options.fitting, "The view's fitting flags")->type_name("F");
  app.add_flag("--rulers", options.rulers, "The rulers shown");
  if (const auto status = KeloBench::ParseCommandLine(app, kUsage, argc, argv)) return *status;
  return Layout(options);
}
