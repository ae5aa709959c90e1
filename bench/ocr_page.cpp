// Recognises page images through the OCR facade, as the recognition commands do, into one
// searchable PDF: the measured side of bench/ocr_vs_tools.sh.
//
//   kelo_ocr_page LANGUAGE OUT.pdf PAGE.pgm [PAGE.pgm...]
//
// Each page is a binary PGM as `pdftoppm -gray` writes it, taken at 300 dpi. Exit status 0 when
// the file was written, 1 with the engine's message otherwise, 2 for bad arguments.

#include <cctype>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/product_name.h"
#include "common/text_conversion.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/images/core_image.h"
#include "main/ocr/engine/abby_ocr.h"

namespace {

std::shared_ptr<Core::Image> ReadPgm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  if (!(in >> magic >> width >> height >> maximum) || magic != "P5" || maximum != 255 || width <= 0 || height <= 0 ||
      !std::isspace(in.get())) {
    return nullptr;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()))) return nullptr;
  auto image = std::make_shared<Core::Image>(width, height, 8, Core::ColorSpaceDeviceGray::Instance());
  image->AdoptData(std::move(pixels));
  image->SetResolution(300, 300);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: kelo_ocr_page LANGUAGE OUT.pdf PAGE.pgm [PAGE.pgm...]\n";
    return 2;
  }
  std::vector<std::shared_ptr<Core::Image>> images;
  for (int i = 3; i < argc; ++i) {
    auto image = ReadPgm(argv[i]);
    if (!image) {
      std::cerr << "kelo_ocr_page: not a binary PGM: " << argv[i] << "\n";
      return 2;
    }
    images.push_back(std::move(image));
  }
  OCR::RecognitionParameters parameters;
  parameters.productName = Common::kProductNameW;
  parameters.language = Common::Utf8ToWide(argv[1]);
  std::wstring message;
  {
    OCR::ABBYOCR ocr(nullptr, parameters);
    ocr.SetCallbacks([](OCR::ABBYOCR::State) { return false; }, [](unsigned) {},
                     [&message](const std::wstring& text) { message = text; });
    ocr.Recognize(argv[2], images);
    ocr.WaitForEngine();
  }
  OCR::ShutdownEngine();
  if (!message.empty()) {
    std::cerr << "kelo_ocr_page: " << Common::WideToUtf8(message) << "\n";
    return 1;
  }
  return 0;
}
