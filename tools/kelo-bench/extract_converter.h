#pragma once
// The converter behind `kelo-bench extract` and the conversion benchmark: it extracts each page's
// elements as the structured converters do (up to 10 neighbouring pictures and 100 neighbouring
// vector graphics one by one), builds the styled runs of each text object and writes, per page,
// the kinds with their paint indices and the runs:
//   page 1
//   phrases 0-41
//   raster 42
//   complex 43 (11)
//   text 0: "Hello, " "world"

#include <cstdio>
#include <vector>

#include "main/convert/base_converter.h"
#include "main/convert/preprocessing/classify/page_element_extractor.h"

namespace KeloBench {

class StructuredExtractor : public Converter::Preprocessing::PageElementExtractor {
 protected:
  void FinishPage() override;
};

class ExtractConverter : public Converter::BaseConverter {
 public:
  // Pages are written to `out` as they are done.
  ExtractConverter(Core::Document& document, std::vector<int> pages, Converter::ConversionPort& port, std::FILE* out);
  ~ExtractConverter() override { Join(); }

 protected:
  bool BeginConversion() override { return true; }
  void EndConversion() override {}
  void ConvertPage(Converter::PageData& data) override;

 private:
  StructuredExtractor extractor_;
  std::FILE* out_;
};

}  // namespace KeloBench
