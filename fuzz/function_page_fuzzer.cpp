// Arbitrary bytes as a function that a page uses, drawn. The first byte picks the use: 0 an axial
// shading painted with sh, 1 a radial shading as a pattern fill, 2 the tint transform of a
// Separation space, 3 that of a DeviceN space, 4 a transfer function of the graphics state. The
// second picks the form: 0 the rest is a calculator program, 1 the rest is the samples of a
// sampled function (the next byte its bits per sample, the one after its size), 2 the rest is the
// text of the function object itself (a dictionary, an array of them, a stream's dictionary
// without data).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_document.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput in(data, size);
  const int use = in.Byte() % 5;
  const int form = in.Byte() % 3;
  static const int kBits[] = {1, 2, 4, 8, 12, 16, 24, 32};
  int bits = 8;
  int samples = 2;
  if (form == 1) {
    bits = kBits[in.Byte() & 7];
    samples = KeloFuzz::PickInt(in.Byte(), 2 + (in.Byte() & 63));
  }
  const auto rest = in.Rest();
  const std::string body(reinterpret_cast<const char*>(rest.data()), rest.size());

  const int inputs = use == 3 ? 2 : 1;
  const int outputs = use == 2 ? 4 : use == 4 ? 1 : 3;
  std::string domain = "[0 1", range = "[";
  for (int i = 1; i < inputs; ++i) domain += " 0 1";
  for (int i = 0; i < outputs; ++i) range += " 0 1";
  domain += "]";
  range += "]";

  KeloFuzz::FuzzObject function;  // object 6
  switch (form) {
    case 0: function = {"/FunctionType 4 /Domain " + domain + " /Range " + range, body}; break;
    case 1: {
      std::string sizes = "[";
      for (int i = 0; i < inputs; ++i) sizes += " " + std::to_string(samples);
      function = {"/FunctionType 0 /Domain " + domain + " /Range " + range + " /Size " + sizes + " ] /BitsPerSample " +
                      std::to_string(bits),
                  body};
      break;
    }
    default: function = {body.empty() ? std::string("null") : body}; break;
  }

  std::string resources;
  std::string content;
  switch (use) {
    case 0:
      resources = "/Shading << /Sh 5 0 R >>";
      content = "q 10 10 180 180 re W n /Sh sh Q";
      break;
    case 1:
      resources = "/Pattern << /P 7 0 R >>";
      content = "/Pattern cs /P scn 10 10 180 180 re f";
      break;
    case 2:
    case 3:
      resources = "/ColorSpace << /CS 8 0 R >>";
      content = use == 2 ? "/CS cs 0.3 scn 10 10 80 80 re f 1 scn 100 100 80 80 re f"
                         : "/CS cs 0.3 0.7 scn 10 10 80 80 re f 1 0 scn 100 100 80 80 re f";
      break;
    default:
      resources = "/ExtGState << /G << /TR 6 0 R >> >>";
      content = "/G gs 0.5 g 10 10 180 180 re f 1 0 0 rg 50 50 50 50 re f";
      break;
  }
  const std::vector<KeloFuzz::FuzzObject> objects = {
      // 5: an axial shading.
      {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [10 10 190 190] /Function 6 0 R /Extend [true true] >>"},
      function,
      // 7: a pattern of a radial shading.
      {"<< /PatternType 2 /Shading << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [100 100 5 100 100 90] "
       "/Function 6 0 R >> >>"},
      // 8: the colour space with a tint transform.
      {use == 3 ? "[/DeviceN [/Cyan /Spot] /DeviceRGB 6 0 R]" : "[/Separation /Spot /DeviceCMYK 6 0 R]"},
  };
  const std::string file = KeloFuzz::OnePageFile(resources, content, objects);
  KeloFuzz::WithDocument(file.data(), file.size(),
                         [](Core::Document& document) { KeloFuzz::DrawFirstPage(document, 72, false); });
  return 0;
}
