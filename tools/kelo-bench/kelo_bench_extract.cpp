// kelo-bench-extract: the extract command of kelo-bench, which hands it over to this program so that
// its other commands do not load the workspace library the conversion driver lives in.
//
// extract FILE [--password P] [--quiet]: runs the conversion driver over every page with the
// converter of extract_converter.h, which prints per page the element kinds with their paint indices
// and the styled runs of each text object.

#include "tools/kelo-bench/converter_command.h"
#include "tools/kelo-bench/extract_converter.h"

int main(int argc, char** argv) {
  return KeloBench::ConverterCommandMain<KeloBench::ExtractConverter>(
      "extract",
      "Runs the conversion driver over every page; prints the page elements in paint order and the text runs", argc,
      argv);
}
