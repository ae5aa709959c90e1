// kelo-bench-objects: the objects command of kelo-bench, which hands it over to this program so that
// its other commands do not load the workspace library the conversion driver lives in.
//
// objects FILE [--password P] [--quiet]: runs the conversion driver over every page with the
// converter of objects_converter.h, which prints per page the page objects in paint order and each
// table's grid.

#include "tools/kelo-bench/converter_command.h"
#include "tools/kelo-bench/objects_converter.h"

int main(int argc, char** argv) {
  return KeloBench::ConverterCommandMain<KeloBench::ObjectsConverter>(
      "objects",
      "Runs the conversion driver over every page; prints the page objects in paint order and each table grid", argc,
      argv);
}
