// Draws the program's command images at build time: the shapes main/command/commands.def declares
// for its commands and those of the committed table for the other images the ribbon shows (every
// image-bearing command of the ribbon must have one: a command without a drawing fails the build
// rather than show no picture); the images of the icon strips the table lists; and the product
// pictures (the splash, the full-screen bar) in their own pixel sizes. Writes a source file
// with one PNG per command (or strip image) and size, and one per picture.
// Usage: command_icons_generator SHAPES OUTPUT
//        command_icons_generator --draw SHAPES ID SIZE OUTPUT.png   (one drawing of the table at
//        SIZE pixels as a PNG file: the program's icon at the icon theme's larger sizes)

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/solid_brush.h"
#include "graphics/startup.h"
#include "graphics/stroke_parameters.h"
#include "main/command/command_ids.h"
#include "main/ribbon/bar/ribbon_layout.h"
#include "platform/wide_path.h"

namespace Ribbon {

namespace {

namespace G = Graphics;

struct DeclaredIcon {
  int id;
  const char* shapes;  // null for a command shown without an image
};

constexpr DeclaredIcon kDeclaredIcons[] = {
#define KELO_COMMAND_DECLARATION "main/command/commands.def"
#include "main/command/command_icon_rows.inc"
};

const std::map<std::string, std::uint32_t> kColours = {
    {"ink", 0xFF333333},        {"blue", 0xFF2B6CB0},   {"green", 0xFF2F855A}, {"red", 0xFFC53030},
    {"orange", 0xFFDD6B20},     {"yellow", 0xFFECC94B}, {"grey", 0xFFA0AEC0},  {"paper", 0xFFFFFFFF},
    {"darkorange", 0xFFA8470F}, {"shade", 0x30000000},  {"smoke", 0xC8303844}, {"mist", 0xFFE2ECF6},
    {"glass", 0xD8EEF3F9},      {"rim", 0x60FFFFFF},
};

// A 3 by 5 pixel font: five rows of three bits, the top row first.
const std::map<char, std::array<int, 5>> kFont = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {2, 5, 5, 5, 2}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 6, 5, 2}}, {'7', {7, 1, 2, 2, 2}}, {'8', {2, 5, 2, 5, 2}}, {'9', {2, 5, 3, 1, 6}},
};

struct Canvas {
  G::BitmapRenderTarget& target;
  float scale;

  std::shared_ptr<G::Brush> Brush(const std::string& name) const {
    const auto found = kColours.find(name);
    if (found == kColours.end()) throw std::runtime_error("unknown colour " + name);
    return std::make_shared<G::SolidBrush>(found->second);
  }
  G::Point<float> P(float x, float y) const { return {x * scale, y * scale}; }
  G::Rect<float> R(float x, float y, float w, float h) const {
    return {x * scale, y * scale, (x + w) * scale, (y + h) * scale};
  }
  float Width() const { return 1.25f * scale; }

  void Poly(const std::vector<float>& xy, const std::string& colour) const {
    auto geometry = std::make_shared<G::Geometry>();
    geometry->SetFillRule(G::FillRule::NonZero);
    geometry->BeginFigure(P(xy[0], xy[1]));
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2) geometry->LineTo(P(xy[i], xy[i + 1]));
    geometry->EndFigureClose();
    target.FillGeometry(geometry, Brush(colour));
  }

  void Line(float x1, float y1, float x2, float y2, const std::string& colour) const {
    G::StrokeParameters round;
    round.lineCap = G::LineCap::Round;
    target.StrokeLine(P(x1, y1), P(x2, y2), Brush(colour), Width(), round);
  }

  void Arc(float cx, float cy, float r, float from, float to, const std::string& colour) const {
    G::StrokeParameters round;
    round.lineCap = G::LineCap::Round;
    auto geometry = std::make_shared<G::Geometry>();
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
      const float angle = (from + (to - from) * static_cast<float>(i) / steps) * std::numbers::pi_v<float> / 180.0f;
      const G::Point<float> point = P(cx + r * std::cos(angle), cy + r * std::sin(angle));
      if (i == 0) {
        geometry->BeginFigure(point);
      } else {
        geometry->LineTo(point);
      }
    }
    geometry->EndFigure();
    target.StrokeGeometry(geometry, Brush(colour), Width(), round);
  }

  void Page(float x, float y) const {
    Poly({x, y, x + 7, y, x + 10, y + 3, x + 10, y + 14, x, y + 14}, "paper");
    const G::StrokeParameters plain;
    auto outline = std::make_shared<G::Geometry>();
    outline->BeginFigure(P(x + 0.5f, y + 0.5f));
    for (auto [px, py] : {std::pair{x + 7, y + 0.5f}, {x + 9.5f, y + 3}, {x + 9.5f, y + 13.5f}, {x + 0.5f, y + 13.5f}})
      outline->LineTo(P(px, py));
    outline->EndFigureClose();
    target.StrokeGeometry(outline, Brush("ink"), scale, plain);
    Poly({x + 7, y, x + 10, y + 3, x + 7, y + 3}, "grey");
  }

  // `cell` grid units per font pixel; "_" stands for a space.
  void Letters(const std::string& text, const std::string& colour, float x, float y, float cell = 1) const {
    float left = x;
    for (char letter : text) {
      const auto found = kFont.find(letter);
      if (found != kFont.end()) {
        for (int row = 0; row < 5; ++row)
          for (int column = 0; column < 3; ++column)
            if (found->second[static_cast<std::size_t>(row)] & (4 >> column))
              target.FillRectangle(
                  R(left + static_cast<float>(column) * cell, y + static_cast<float>(row) * cell, cell, cell),
                  Brush(colour));
      } else if (letter != '_') {
        continue;
      }
      left += 4 * cell;
    }
  }
};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

void DrawShape(const Canvas& canvas, const std::string& shape) {
  std::istringstream words(shape);
  std::string kind;
  words >> kind;
  if (kind.empty()) return;
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  const auto f = [&](std::size_t i) { return std::stof(args.at(i)); };
  if (kind == "page") {
    canvas.Page(args.empty() ? 3 : f(0), args.empty() ? 1 : f(1));
  } else if (kind == "rect") {
    canvas.target.FillRectangle(canvas.R(f(0), f(1), f(2), f(3)), canvas.Brush(args.at(4)));
  } else if (kind == "frame") {
    const float half = 0.5f;
    canvas.target.StrokeRectangle(canvas.R(f(0) + half, f(1) + half, f(2) - 1, f(3) - 1), canvas.Brush(args.at(4)),
                                  canvas.scale, G::StrokeParameters());
  } else if (kind == "line") {
    canvas.Line(f(0), f(1), f(2), f(3), args.at(4));
  } else if (kind == "disc") {
    canvas.target.FillCircle(canvas.P(f(0), f(1)), f(2) * canvas.scale, canvas.Brush(args.at(3)));
  } else if (kind == "ring") {
    canvas.target.StrokeCircle(canvas.P(f(0), f(1)), f(2) * canvas.scale, canvas.Brush(args.at(3)), canvas.Width(),
                               G::StrokeParameters());
  } else if (kind == "arc") {
    canvas.Arc(f(0), f(1), f(2), f(3), f(4), args.at(5));
  } else if (kind == "poly") {
    std::vector<float> xy;
    for (std::size_t i = 1; i < args.size(); ++i) xy.push_back(f(i));
    canvas.Poly(xy, args.at(0));
  } else if (kind == "letters") {
    canvas.Letters(args.at(0), args.at(1), args.size() > 2 ? f(2) : 4.5f, args.size() > 3 ? f(3) : 7,
                   args.size() > 4 ? f(4) : 1);
  } else {
    throw std::runtime_error("unknown shape " + kind);
  }
}

// The ids that carry an image: the ribbon's buttons and popups, its groups (shown on the button of
// a folded group), the application button, the logo and the quick-access commands.
void CollectImageIds(std::span<const RibbonControlRow> rows, std::set<int>& ids) {
  for (const RibbonControlRow& row : rows) {
    switch (row.kind) {
      case RibbonControlKind::Button:
      case RibbonControlKind::Popup:
      case RibbonControlKind::SplitPopup:
      case RibbonControlKind::ValueButton:
      case RibbonControlKind::ColorPopup:
      case RibbonControlKind::Bitmap:
      case RibbonControlKind::PlainButton: ids.insert(row.iconId ? row.iconId : row.id); break;
      default: break;
    }
    CollectImageIds(row.bar, ids);
  }
}

// A drawing on the 16-unit grid at `size` pixels, or (scale 1) a picture of width x height pixels.
std::vector<unsigned char> DrawPng(const std::vector<std::string>& shapes, int width, int height, float scale,
                                   const std::filesystem::path& scratch) {
  auto bitmap = std::make_shared<G::Bitmap>(G::Size<int>{width, height}, G::PixelFormat::ARGB32, 96.0f, 96.0f);
  G::BitmapRenderTarget target(bitmap, G::RuntimeMode::Software);
  target.BeginPaint();
  target.Clear(0x00000000u);
  const Canvas canvas{target, scale};
  for (const std::string& shape : shapes) DrawShape(canvas, shape);
  target.EndPaint();
  bitmap->SaveToFile(Platform::FromPath(scratch), L"png");
  std::ifstream in(scratch, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The drawing of command `id` in the declaration or the shape table; empty when neither has one.
std::vector<std::string> TableDrawing(const std::filesystem::path& table, int id) {
  for (const DeclaredIcon& icon : kDeclaredIcons) {
    if (icon.id == id && icon.shapes) return Split(icon.shapes, ';');
  }
  std::ifstream shapes(table);
  if (!shapes) throw std::runtime_error("cannot read " + table.string());
  for (std::string line; std::getline(shapes, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    if (line.substr(0, space) == std::to_string(id)) return Split(line.substr(space + 1), ';');
  }
  return {};
}

int DrawOne(const std::filesystem::path& table, int id, int size, const std::filesystem::path& output) {
  const std::vector<std::string> shape = TableDrawing(table, id);
  if (shape.empty() || size <= 0) throw std::runtime_error("no drawing " + std::to_string(id) + " to draw");
  G::Startup(G::RuntimeParameters{G::RuntimeMode::Software, true}, nullptr);
  // Drawn beside and renamed, so that a failed run never leaves half a file.
  const std::filesystem::path partial = output.string() + ".partial.png";
  if (DrawPng(shape, size, size, static_cast<float>(size) / 16.0f, partial).empty()) {
    throw std::runtime_error("no image for " + std::to_string(id));
  }
  std::filesystem::rename(partial, output);
  G::Shutdown();
  return 0;
}

int Run(int argc, char** argv) {
  if (argc == 6 && std::string(argv[1]) == "--draw") {
    try {
      return DrawOne(argv[2], std::stoi(argv[3]), std::stoi(argv[4]), argv[5]);
    } catch (const std::exception& error) {
      std::cerr << "command_icons_generator: " << error.what() << '\n';
      return 1;
    }
  }
  if (argc != 3) {
    std::cerr << "usage: command_icons_generator SHAPES OUTPUT | --draw SHAPES ID SIZE OUTPUT.png\n";
    return 2;
  }
  try {
    std::map<int, std::vector<std::string>> drawings;
    // Strip images by (strip, index).
    std::map<std::pair<int, int>, std::vector<std::string>> stripDrawings;
    // Pictures by id: their size and their drawing.
    std::map<int, std::pair<std::pair<int, int>, std::vector<std::string>>> pictures;
    std::ifstream shapes(argv[1]);
    for (std::string line; std::getline(shapes, line);) {
      if (line.empty() || line[0] == '#') continue;
      const std::size_t space = line.find(' ');
      const std::string key = line.substr(0, space);
      const std::vector<std::string> drawing = Split(line.substr(space + 1), ';');
      if (const std::size_t at = key.find('@'); at != std::string::npos) {
        const std::size_t by = key.find('x', at);
        if (by == std::string::npos) throw std::runtime_error("picture without a size: " + key);
        pictures[std::stoi(key.substr(0, at))] = {
            {std::stoi(key.substr(at + 1, by - at - 1)), std::stoi(key.substr(by + 1))}, drawing};
      } else if (const std::size_t slash = key.find('/'); slash != std::string::npos) {
        stripDrawings[{std::stoi(key.substr(0, slash)), std::stoi(key.substr(slash + 1))}] = drawing;
      } else {
        drawings[std::stoi(key)] = drawing;
      }
    }
    for (const DeclaredIcon& icon : kDeclaredIcons) {
      if (!icon.shapes) continue;
      if (!drawings.emplace(icon.id, Split(icon.shapes, ';')).second)
        throw std::runtime_error("command " + std::to_string(icon.id) +
                                 " is drawn both in commands.def and in the shape table");
    }
    // A strip has no gaps: its images are numbered from 0 on.
    for (auto it = stripDrawings.begin(); it != stripDrawings.end(); ++it) {
      const bool first = it == stripDrawings.begin() || std::prev(it)->first.first != it->first.first;
      const int expected = first ? 0 : std::prev(it)->first.second + 1;
      if (it->first.second != expected)
        throw std::runtime_error("strip " + std::to_string(it->first.first) + " has no image " +
                                 std::to_string(expected));
    }
    std::set<int> ids;
    for (const auto& [id, shape] : drawings) ids.insert(id);
    CollectImageIds(Ribbon::RibbonLayout::ApplicationMenu(), ids);
    CollectImageIds(Ribbon::RibbonLayout::HiddenModeToolbar(), ids);
    for (const RibbonTabRow& tab : Ribbon::RibbonLayout::Tabs()) {
      for (int group : tab.groups) {
        ids.insert(group);
        if (const RibbonGroupRow* row = Ribbon::RibbonLayout::FindGroup(group)) CollectImageIds(row->controls, ids);
      }
    }
    // Beside the ribbon's: the undo keys' and the bookmarks pane's rows (4605).
    for (int id : {CommandId::kUndo, CommandId::kRedo, 4605}) ids.insert(id);
    std::string undrawn;
    for (int id : ids)
      if (!drawings.contains(id)) undrawn += " " + std::to_string(id);
    if (!undrawn.empty()) throw std::runtime_error("no drawing for command" + undrawn);

    G::Startup(G::RuntimeParameters{G::RuntimeMode::Software, true}, nullptr);
    const std::filesystem::path output(argv[2]);
    const std::filesystem::path scratch = output.string() + ".png";
    std::ostringstream source;
    source << "// Generated by command_icons_generator from commands.def and command_icon_shapes.txt; do not edit.\n"
              "#include <cstddef>\n\nnamespace CommandIconData {\n\n";
    std::ostringstream entries;
    int count = 0;
    for (int id : ids) {
      const std::vector<std::string>& shape = drawings.at(id);
      for (int size : {16, 32}) {
        const std::vector<unsigned char> png = DrawPng(shape, size, size, static_cast<float>(size) / 16.0f, scratch);
        if (png.empty()) throw std::runtime_error("no image for " + std::to_string(id));
        source << "static const unsigned char k" << id << "_" << size << "[] = {";
        for (std::size_t i = 0; i < png.size(); ++i) source << (i % 24 == 0 ? "\n    " : "") << int(png[i]) << ",";
        source << "\n};\n";
        entries << "    {" << id << ", " << size << ", k" << id << "_" << size << ", sizeof(k" << id << "_" << size
                << ")},\n";
        ++count;
      }
    }
    std::ostringstream stripEntries;
    int stripCount = 0;
    for (const auto& [place, shape] : stripDrawings) {
      const auto [strip, index] = place;
      for (int size : {16, 32}) {
        const std::vector<unsigned char> png = DrawPng(shape, size, size, static_cast<float>(size) / 16.0f, scratch);
        if (png.empty()) throw std::runtime_error("no image for strip " + std::to_string(strip));
        const std::string name =
            "kStrip" + std::to_string(strip) + "_" + std::to_string(index) + "_" + std::to_string(size);
        source << "static const unsigned char " << name << "[] = {";
        for (std::size_t i = 0; i < png.size(); ++i) source << (i % 24 == 0 ? "\n    " : "") << int(png[i]) << ",";
        source << "\n};\n";
        stripEntries << "    {" << strip << ", " << index << ", " << size << ", " << name << ", sizeof(" << name
                     << ")},\n";
        ++stripCount;
      }
    }
    std::ostringstream pictureEntries;
    for (const auto& [id, picture] : pictures) {
      const auto [width, height] = picture.first;
      const std::vector<unsigned char> png = DrawPng(picture.second, width, height, 1.0f, scratch);
      if (png.empty()) throw std::runtime_error("no picture " + std::to_string(id));
      const std::string name = "kPicture" + std::to_string(id);
      source << "static const unsigned char " << name << "[] = {";
      for (std::size_t i = 0; i < png.size(); ++i) source << (i % 24 == 0 ? "\n    " : "") << int(png[i]) << ",";
      source << "\n};\n";
      pictureEntries << "    {" << id << ", " << name << ", sizeof(" << name << ")},\n";
    }
    std::filesystem::remove(scratch);
    source << "\nstruct Entry {\n  int id;\n  int size;\n  const unsigned char* png;\n  std::size_t length;\n};\n\n"
           << "extern const Entry kEntries[] = {\n"
           << entries.str() << "};\nextern const std::size_t kEntryCount = " << count << ";\n\n"
           << "struct StripEntry {\n  int strip;\n  int index;\n  int size;\n  const unsigned char* png;\n"
              "  std::size_t length;\n};\n\n"
           << "extern const StripEntry kStripEntries[] = {\n"
           << (stripCount ? stripEntries.str() : "    {0, 0, 0, nullptr, 0},\n")
           << "};\nextern const std::size_t kStripEntryCount = " << stripCount << ";\n\n"
           << "struct PictureEntry {\n  int id;\n  const unsigned char* png;\n  std::size_t length;\n};\n\n"
           << "extern const PictureEntry kPictureEntries[] = {\n"
           << (pictures.empty() ? "    {0, nullptr, 0},\n" : pictureEntries.str())
           << "};\nextern const std::size_t kPictureEntryCount = " << pictures.size()
           << ";\n\n}  // namespace CommandIconData\n";
    // Written beside and renamed, so that a failed run never leaves half a file.
    const std::filesystem::path partial = output.string() + ".partial";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out << source.str();
      if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, output);
    G::Shutdown();
  } catch (const std::exception& error) {
    std::cerr << "command_icons_generator: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

}  // namespace Ribbon

int main(int argc, char** argv) { return Ribbon::Run(argc, argv); }
