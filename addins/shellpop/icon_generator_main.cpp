// Draws the menu items' icons at build time, each as PNG and as SVG from one table of pixel
// rectangles: kelo-pdf-5-convert, an 11 x 11 white page with a folded corner bearing a red mark,
// and kelo-pdf-5-convert-mail, the same page with an envelope over its lower right corner.
//   kelo-pdf-5-shellpop-icons FOLDER

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 11;

struct Shape {
  int x, y, width, height;
  std::uint32_t rgb;
};

constexpr std::uint32_t kWhite = 0xFFFFFF, kEdge = 0x5A5A5A, kFold = 0xD8D8D8, kRed = 0xC8202A, kPaper = 0xFFF4C8;

// Painted in order, later shapes over earlier ones.
const std::vector<Shape> kPage = {
    {2, 1, 5, 9, kWhite}, {7, 3, 2, 7, kWhite},  // the sheet, its top right corner cut off
    {7, 1, 1, 2, kFold},  {8, 2, 1, 1, kFold},  // the folded-over corner
    {1, 0, 6, 1, kEdge},  {1, 0, 1, 11, kEdge}, {1, 10, 9, 1, kEdge}, {9, 3, 1, 8, kEdge}, {7, 0, 1, 1, kEdge},
    {8, 1, 1, 1, kEdge},  {9, 2, 1, 1, kEdge},  {7, 3, 2, 1, kEdge},  {7, 2, 1, 1, kEdge},  // the fold's crease
    {3, 4, 4, 4, kRed},   {4, 5, 2, 2, kWhite},  // the red mark
};

const std::vector<Shape> kEnvelope = {
    {5, 6, 6, 5, kPaper},  // the envelope
    {5, 6, 6, 1, kEdge},  {5, 10, 6, 1, kEdge}, {5, 6, 1, 5, kEdge}, {10, 6, 1, 5, kEdge},  // its edges
    {6, 7, 1, 1, kEdge},  {7, 8, 2, 1, kEdge},  {9, 7, 1, 1, kEdge},  // its flap
};

std::vector<Shape> Join(std::vector<Shape> under, const std::vector<Shape>& over) {
  under.insert(under.end(), over.begin(), over.end());
  return under;
}

bool Replace(const std::filesystem::path& partial, const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  return !error;
}

bool WritePng(const std::vector<Shape>& shapes, const std::filesystem::path& file) {
  std::vector<std::uint32_t> pixels(kSize * kSize, 0);  // straight ARGB; transparent where unpainted
  for (const Shape& s : shapes)
    for (int y = s.y; y < s.y + s.height && y < kSize; ++y)
      for (int x = s.x; x < s.x + s.width && x < kSize; ++x) pixels[y * kSize + x] = 0xFF000000u | s.rgb;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kSize;
  image.height = kSize;
  image.format = PNG_FORMAT_BGRA;
  const std::filesystem::path partial = file.string() + ".part";
  if (!png_image_write_to_file(&image, partial.c_str(), 0, pixels.data(), 0, nullptr)) return false;
  return Replace(partial, file);
}

bool WriteSvg(const std::vector<Shape>& shapes, const std::filesystem::path& file) {
  const std::filesystem::path partial = file.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSize << "\" height=\"" << kSize
        << "\" viewBox=\"0 0 " << kSize << ' ' << kSize << "\" shape-rendering=\"crispEdges\">\n";
    for (const Shape& s : shapes) {
      char colour[8];
      std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(s.rgb));
      out << "  <rect x=\"" << s.x << "\" y=\"" << s.y << "\" width=\"" << s.width << "\" height=\"" << s.height
          << "\" fill=\"" << colour << "\"/>\n";
    }
    out << "</svg>\n";
    out.flush();
    if (!out) return false;
  }
  return Replace(partial, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kelo-pdf-5-shellpop-icons FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const struct {
    const char* name;
    std::vector<Shape> shapes;
  } icons[] = {{"kelo-pdf-5-convert", kPage}, {"kelo-pdf-5-convert-mail", Join(kPage, kEnvelope)}};
  for (const auto& icon : icons) {
    if (!WritePng(icon.shapes, folder / (std::string(icon.name) + ".png")) ||
        !WriteSvg(icon.shapes, folder / (std::string(icon.name) + ".svg"))) {
      std::fprintf(stderr, "kelo-pdf-5-shellpop-icons: %s: cannot write the icon\n", icon.name);
      return 1;
    }
  }
  return 0;
}
