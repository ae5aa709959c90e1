// Table search on random grids and on random clusters of drawings. The first byte chooses:
// - even: a page of drawings and text made from 5-byte commands (stroked lines and rectangles,
//   filled rectangles, thin filled bars, short texts on a coarse lattice with small offsets),
//   which goes through table detection as a converter runs it: layers, clusters, tables, the text
//   shared out and placed, with the word-processing, spreadsheet or HTML analyser (the first
//   byte's next bits) and the page turned by a multiple of 90 degrees as they say;
// - odd: a line grid made from 4-byte segments on a lattice, its nodes' sides then overwritten by
//   the bytes that are left, cut into regions, each repaired and built into tables.
// Only crashes, sanitizer reports, hangs and deep stacks count.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/tables/dangling_ends.h"
#include "core/analysis/tables/html_cell_text_param_analyser.h"
#include "core/analysis/tables/page_tables.h"
#include "core/analysis/tables/spreadsheet_cell_text_param_analyser.h"
#include "core/analysis/tables/table_frame.h"
#include "core/analysis/tables/table_grid_builder.h"
#include "core/analysis/tables/table_grid_splitter.h"
#include "core/analysis/tables/word_cell_text_param_analyser.h"
#include "core/page/page/page.h"
#include "fuzz/fuzz_document.h"
#include "fuzz/fuzz_input.h"

namespace {

std::string Coordinate(std::uint8_t lattice, std::uint8_t offset) {
  return std::to_string(lattice % 24 * 8 + (offset % 5) * 0.75);
}

std::string Drawings(KeloFuzz::FuzzInput& in) {
  std::string content = "0.5 w\n";
  for (int i = 0; i < 200 && !in.Rest().empty(); ++i) {
    const std::uint8_t op = in.Byte();
    const std::string x = Coordinate(in.Byte(), op >> 3);
    const std::string y = Coordinate(in.Byte(), op >> 5);
    const std::uint8_t a = in.Byte();
    const std::uint8_t b = in.Byte();
    const std::string length = std::to_string(a % 24 * 8 + 1);
    const std::string height = std::to_string(b % 24 * 8 + 1);
    switch (op % 6) {
      case 0: content += x + " " + y + " m " + Coordinate(a, b) + " " + y + " l S\n"; break;
      case 1: content += x + " " + y + " m " + x + " " + Coordinate(a, b) + " l S\n"; break;
      case 2: content += x + " " + y + " " + length + " " + height + " re S\n"; break;
      case 3: content += "0.9 0.8 0.7 rg " + x + " " + y + " " + length + " " + height + " re f\n"; break;
      case 4: content += "1 0 0 rg " + x + " " + y + " " + length + " 0.5 re " + (b & 1 ? "f*" : "f") + "\n"; break;
      default: content += "BT /F1 6 Tf " + x + " " + y + " Td (ab) Tj ET\n"; break;
    }
  }
  return content;
}

void DetectTables(KeloFuzz::FuzzInput& in, std::uint8_t choice) {
  const std::string file =
      KeloFuzz::OnePageFile("/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>", Drawings(in), {});
  KeloFuzz::WithDocument(file.data(), file.size(), [choice](Core::Document& document) {
    if (document.GetPageCount() < 1) return;
    auto& page = static_cast<Core::Page&>(*document.GetPage(0));
    page.Load();
    std::shared_ptr<Core::BaseCellTextParamAnalyser> analyser;
    switch (choice >> 1 & 3) {
      case 1: analyser = std::make_shared<Core::SpreadsheetCellTextParamAnalyser>(); break;
      case 2: analyser = std::make_shared<Core::HtmlCellTextParamAnalyser>(); break;
      default: analyser = std::make_shared<Core::WordCellTextParamAnalyser>(); break;
    }
    analyser->angle = (choice >> 3 & 3) * 90;
    Core::PageTableContext context(page);
    std::vector<std::unique_ptr<Core::PageElement>> created;
    Core::CollectPageElements(page, context.elements);
    Core::AnalysePageTables(context, created, analyser);
    Core::ReleasePageElements(context.elements, created);
  });
}

void BuildGrids(KeloFuzz::FuzzInput& in) {
  std::vector<Core::GridPointList> lists;
  const int count = in.Byte() % 64;
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(in.Byte() % 16 * 10);
    const float y = static_cast<float>(in.Byte() % 16 * 10);
    const std::uint8_t to = in.Byte();
    const Core::ElementId id = 1 + in.Byte() % 4;
    const float end = static_cast<float>(to % 16 * 10);
    Core::GridSides first, second;
    if (to & 0x80) {
      first.set(end > y ? 2 : 3);
      second.set(end > y ? 3 : 2);
      lists.push_back({{Math::Point(x, y), {id}, first}, {Math::Point(x, end), {id}, second}});
    } else {
      first.set(end > x ? 1 : 0);
      second.set(end > x ? 0 : 1);
      lists.push_back({{Math::Point(x, y), {id}, first}, {Math::Point(end, y), {id}, second}});
    }
  }
  Core::TableGrid grid;
  std::vector<Core::LooseLine> loose;
  if (!grid.BuildGrid(lists, loose, true)) return;
  // The sides the bytes give, also where no line could have put them.
  for (int r = 0; r < grid.RowCount() && !in.Rest().empty(); ++r) {
    for (int c = 0; c < grid.ColumnCount() && !in.Rest().empty(); ++c) {
      const std::uint8_t bits = in.Byte();
      if (bits & 0x80) grid.Node(r, c).sides = Core::GridSides(bits & 0x0F);
      if (bits & 0x40) grid.Node(r, c).addedSides = grid.Node(r, c).sides;
    }
  }
  std::vector<Core::TableGrid> regions;
  Core::SplitIntoRegions(grid, regions);
  const std::vector<Core::PhraseGroupMap> noText;
  for (Core::TableGrid& region : regions) {
    std::vector<std::shared_ptr<Core::Table>> tables;
    std::vector<Core::TableGrid> outlines;
    std::vector<Core::TableGrid> pending;
    const Core::TableBackgrounds backgrounds;
    const Core::TableBorders borders;
    // Unrepaired first, as a grid with dangling lines reaches the builder through nested cells.
    Core::TableGridBuilder(region, tables, outlines, pending, backgrounds, borders).Build();
    Core::FixDanglingEnds(region, loose, noText);
    Core::CloseFrame(region);
    if (Core::IsClosed(region)) Core::TableGridBuilder(region, tables, outlines, pending, backgrounds, borders).Build();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput in(data, size);
  const std::uint8_t choice = in.Byte();
  if (choice & 1) {
    BuildGrids(in);
  } else {
    DetectTables(in, choice);
  }
  return 0;
}
