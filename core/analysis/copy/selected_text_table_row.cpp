#include "core/analysis/copy/selected_text_table_row.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "common/text_conversion.h"
#include "core/content/text/phrase.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/interface_face_provider.h"
#include "core/objects/base/core_error_codes.h"
#include "core/objects/base/core_exception.h"
#include "core/textmodel/phrase_font_attributes.h"

namespace Core {

namespace {

// Band boundaries and cell edges closer than this are one.
constexpr float kBandTolerance = 0.3f;

Math::Rectangle UnionOf(const std::vector<SelectedTextTableItem>& items) {
  Math::Rectangle rect;
  bool first = true;
  for (const SelectedTextTableItem& item : items) {
    if (first) {
      rect = item.rect;
      first = false;
    } else {
      rect.Union(item.rect);
    }
  }
  return rect;
}

SelectedTextTableCell EmptyCell(int kind) { return SelectedTextTableCell({}, kind); }

}  // namespace

SelectedTextTableCell::SelectedTextTableCell(std::vector<SelectedTextTableItem> cellItems, int cellKind)
    : items(std::move(cellItems)), rect(UnionOf(items)), kind(cellKind) {}

void SelectedTextTableCell::MergeCell(const SelectedTextTableCell& other) {
  if (rect.IsEmpty()) {
    items = other.items;
    rect = other.rect;
    kind = other.kind;
    return;
  }
  items.insert(items.end(), other.items.begin(), other.items.end());
  rect.Union(other.rect);
}

std::vector<CPhrase*> SelectedTextTableCell::GetCellPhrases() const {
  std::vector<CPhrase*> phrases;
  for (const SelectedTextTableItem& item : items) phrases.push_back(item.phrase);
  return phrases;
}

SelectedTextTableRow::SelectedTextTableRow(int columnCount)
    : items(static_cast<std::size_t>(std::max(columnCount, 0))), cells(items.size()) {}

void SelectedTextTableRow::BuildCells() {
  for (std::size_t column = 0; column < items.size(); ++column) {
    std::vector<SelectedTextTableCell>& out = cells[column];
    out.clear();
    std::vector<SelectedTextTableItem> current;
    for (const SelectedTextTableItem& item : items[column]) {
      if (!current.empty() && item.rect.top < current.front().rect.bottom) {
        out.emplace_back(std::move(current), SelectedTextTableCell::Text);
        current.clear();
      }
      current.push_back(item);
    }
    if (!current.empty()) out.emplace_back(std::move(current), SelectedTextTableCell::Text);
  }
}

std::vector<float> SelectedTextTableRow::BuildBands() const {
  std::set<float, std::greater<float>> values;
  for (const auto& column : cells) {
    for (const SelectedTextTableCell& cell : column) {
      values.insert(cell.rect.top);
      values.insert(cell.rect.bottom);
    }
  }
  std::vector<float> bands;
  for (float value : values) {
    if (!bands.empty() && bands.back() - value < kBandTolerance) continue;
    bands.push_back(value);
  }
  return bands;
}

void SelectedTextTableRow::AlignCellsToBands() {
  const std::vector<float> bands = BuildBands();
  const std::size_t n = bands.size();
  std::size_t largest = 0;
  for (auto& column : cells) {
    std::vector<SelectedTextTableCell> out;
    std::size_t current = 0;
    std::size_t next = 1;
    for (SelectedTextTableCell& cell : column) {
      std::size_t placed = out.size();  // where the cell goes once it is placed
      bool isPlaced = false;
      std::ptrdiff_t mergeStart = -1;
      const auto place = [&] {
        if (isPlaced) return;
        placed = out.size();
        out.push_back(cell);
        isPlaced = true;
      };
      while (next < n) {
        const float boundary = bands[current];
        if (boundary <= cell.rect.bottom) break;
        if (std::fabs(boundary - cell.rect.top) < kBandTolerance) {
          place();
          if (bands[next] != cell.rect.bottom) mergeStart = static_cast<std::ptrdiff_t>(placed);
        } else if (boundary > cell.rect.top) {
          out.push_back(EmptyCell(SelectedTextTableCell::Empty));
        } else {
          place();
          if (mergeStart >= 0) out[static_cast<std::size_t>(mergeStart)].kind = SelectedTextTableCell::MergeFirst;
          out.push_back(EmptyCell(SelectedTextTableCell::MergeNext));
          mergeStart = -1;
        }
        ++current;
        ++next;
      }
      place();
    }
    for (; next < n; ++next) out.push_back(EmptyCell(SelectedTextTableCell::Empty));
    column = std::move(out);
    largest = std::max(largest, column.size());
  }
  for (auto& column : cells) column.resize(largest, EmptyCell(SelectedTextTableCell::Empty));
}

float SelectedTextTableRow::GetColumnWidth(int column) const {
  float widest = 0;
  if (column < 0 || static_cast<std::size_t>(column) >= cells.size()) return widest;
  for (const SelectedTextTableCell& cell : cells[static_cast<std::size_t>(column)])
    widest = std::max(widest, GetPhrasesWidth(cell.GetCellPhrases(), provider));
  return widest;
}

void SelectedTextTableRow::TransformCells(const Math::Matrix& matrix) {
  for (auto& column : cells) {
    for (SelectedTextTableCell& cell : column) {
      matrix.TransformRectangle(cell.rect);
      if (cell.rect.top > cell.rect.bottom) std::swap(cell.rect.top, cell.rect.bottom);
    }
  }
}

float SelectedTextTableRow::GetPhrasesWidth(const std::vector<CPhrase*>& phrases, InterfaceFaceProvider* provider) {
  if (phrases.empty()) return 0;
  InterfaceFaceProvider& faces = provider ? *provider : InterfaceFaceProvider::Instance();
  double points = 0;
  for (const CPhrase* phrase : phrases) {
    const std::string name = GetPhraseFontAttributes(*phrase).family.name;
    std::shared_ptr<FreeTypeFace> face = name.empty() ? nullptr : faces.GetFace(Common::Utf8ToWide(name));
    // A font that is not installed is measured in the program's own interface face.
    if (!face) face = faces.GetFace(InterfaceFaceProvider::kDefaultFace);
    if (!face)
      KELO_CORE_THROW(CCore_Exception, GuiError::TextExtent, "Core::SelectedTextTableRow::GetPhrasesWidth",
                      "No installed face measures the text of \"" + name + "\"");
    // Whole points, as the size is measured in.
    const float size = std::trunc(phrase->GetEffectiveFontSize());
    double advance = 0;
    const std::wstring text = phrase->GetText();
    for (wchar_t c : text) {
      std::uint32_t glyph = 0;
      {
        auto lock = face->Lock();
        glyph = FT_Get_Char_Index(face->GetFace(), static_cast<FT_ULong>(c));
      }
      if (const auto width = face->GetGlyphWidth(glyph)) advance += *width;
    }
    points += advance / 1000.0 * size;
  }
  return static_cast<float>(points * 20.0);
}

}  // namespace Core
