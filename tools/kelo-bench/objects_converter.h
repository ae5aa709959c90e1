#pragma once
// The converter behind `kelo-bench objects` and the page-object benchmark: each page's tables are
// found as the spreadsheet converter finds them, the page object builder makes them into grids,
// and per page the objects are written in paint order (numbered from 0) with each grid's boundaries (centimetres),
// and row by row its cells (first column, spans, text):
//   page 1 rotation 0
//   table 0: 4 rows 3 columns
//     rows 0.000 1.129 2.117 3.104 4.092
//     columns 3.175 8.114 11.994 15.875
//     row 0: [0 1x3 "Quarterly figures"]
//     row 1: [0 1x1 "Region"] [1 1x1 "Spring"] [2 1x1 "Autumn"]

#include <cstdio>
#include <vector>

#include "main/convert/base_converter.h"
#include "tools/kelo-bench/extract_converter.h"

namespace KeloBench {

class ObjectsConverter : public Converter::BaseConverter {
 public:
  // Pages are written to `out` as they are done; a null `out` writes nothing.
  ObjectsConverter(Core::Document& document, std::vector<int> pages, Converter::ConversionPort& port, std::FILE* out);
  ~ObjectsConverter() override { Join(); }

  int GetTableCount() const { return tables_; }

 protected:
  bool BeginConversion() override { return true; }
  void EndConversion() override {}
  void ConvertPage(Converter::PageData& data) override;

 private:
  std::shared_ptr<StructuredExtractor> extractor_ = std::make_shared<StructuredExtractor>();
  std::FILE* out_;
  int tables_ = 0;
};

}  // namespace KeloBench
