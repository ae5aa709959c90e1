// Draws the pictures of the previewers' loading banner into a folder, at build time:
// 10500.png, a page with a folded corner over a bar, and 10501.png to 10537.png, a strip of
// twelve dots with a bright one that runs along and comes back.
//   kelo-peek-banner-generator FOLDER

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width, height;
  std::vector<std::uint32_t> pixels;  // straight ARGB, 0xAARRGGBB
  Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
  void Put(int x, int y, std::uint32_t argb) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y) * width + x] = argb;
  }
  void Rect(int left, int top, int right, int bottom, std::uint32_t argb) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Put(x, y, argb);
  }
  void Disc(double cx, double cy, double r, std::uint32_t rgb) {
    for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y) {
      for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x) {
        // Edge pixels get the part of the disc that covers them.
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        const double cover = std::clamp(r + 0.5 - d, 0.0, 1.0);
        if (cover > 0) Put(x, y, (static_cast<std::uint32_t>(cover * 255 + 0.5) << 24) | rgb);
      }
    }
  }
};

bool Write(const Picture& picture, const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_BGRA;
  const std::filesystem::path partial = file.string() + ".part";
  if (!png_image_write_to_file(&image, partial.c_str(), 0, picture.pixels.data(), 0, nullptr)) return false;
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  return !error;
}

constexpr std::uint32_t kRed = 0xC8202A, kPale = 0xF2C4C6, kGrey = 0xB0B0B0;

Picture Background() {
  Picture picture(160, 150);
  // The page: a red outline, white inside, its top right corner folded.
  const int left = 50, top = 10, right = 110, bottom = 90, fold = 16;
  picture.Rect(left, top, right - fold, top + 3, 0xFF000000 | kRed);
  picture.Rect(left, top, left + 3, bottom, 0xFF000000 | kRed);
  picture.Rect(left, bottom - 3, right, bottom, 0xFF000000 | kRed);
  picture.Rect(right - 3, top + fold, right, bottom, 0xFF000000 | kRed);
  picture.Rect(left + 3, top + 3, right - 3, bottom - 3, 0xFFFFFFFF);
  for (int i = 0; i < fold; ++i) {
    picture.Rect(right - fold + i, top + i, right - fold + i + 1, top + i + 3, 0xFF000000 | kRed);
    picture.Rect(right - fold, top + i, right - fold + i, top + i + 1, 0xFF000000 | kPale);
  }
  picture.Rect(right - fold, top + fold - 3, right, top + fold, 0xFF000000 | kRed);
  // Text lines on the page.
  for (int line = 0; line < 4; ++line)
    picture.Rect(left + 12, top + 30 + line * 12, right - 14, top + 34 + line * 12, 0xFF000000 | kGrey);
  // The bar under the page.
  picture.Rect(20, 120, 140, 126, 0xFF000000 | kRed);
  return picture;
}

Picture Frame(int index, int count) {
  constexpr int kDots = 12;
  Picture picture(160, 24);
  // There and back: the bright dot's place over the frames.
  const double phase = static_cast<double>(index) / count * 2.0;
  const double place = (phase <= 1.0 ? phase : 2.0 - phase) * (kDots - 1);
  for (int dot = 0; dot < kDots; ++dot) {
    const double near = std::max(0.0, 1.0 - std::abs(dot - place));
    const double radius = 3.0 + 2.5 * near;
    picture.Disc(14 + dot * 12, 12, radius, near > 0.5 ? kRed : kPale);
  }
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kelo-peek-banner-generator FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !Write(Background(), folder / "10500.png")) {
    std::fprintf(stderr, "kelo-peek-banner-generator: %s: the pictures cannot be written\n", argv[1]);
    return 1;
  }
  constexpr int kFrames = 37;
  for (int i = 0; i < kFrames; ++i) {
    if (!Write(Frame(i, kFrames), folder / (std::to_string(10501 + i) + ".png"))) {
      std::fprintf(stderr, "kelo-peek-banner-generator: %s: the pictures cannot be written\n", argv[1]);
      return 1;
    }
  }
  return 0;
}
