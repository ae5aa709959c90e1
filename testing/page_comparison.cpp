#include "testing/page_comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "graphics/bitmap.h"
#include "platform/wide_path.h"

namespace KeloTest {
namespace {

constexpr int kLevels = 32;
constexpr int kInk = 160;

int Channel(std::uint32_t pixel, int index) { return static_cast<int>((pixel >> (8 * index)) & 0xFF); }

bool IsInk(std::uint32_t pixel) {
  const int luma = (Channel(pixel, 2) * 299 + Channel(pixel, 1) * 587 + Channel(pixel, 0) * 114) / 1000;
  return luma < kInk;
}

std::uint32_t At(const PageImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y) * image.width + x];
}

// Whether the 3x3 neighbourhood of (x, y), limited to w by h, spans more than 32 levels.
bool NearEdge(const PageImage& image, int x, int y, int w, int h) {
  for (int c = 0; c < 3; ++c) {
    int low = 255, high = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const int v = Channel(At(image, nx, ny), c);
        low = std::min(low, v);
        high = std::max(high, v);
      }
    }
    if (high - low > kLevels) return true;
  }
  return false;
}

bool InkNear(const PageImage& image, int x, int y, int w, int h) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < w && ny < h && IsInk(At(image, nx, ny))) return true;
    }
  }
  return false;
}

void CountInk(const PageImage& image, const PageImage& other, int w, int h, std::size_t& ink, std::size_t& missing) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!IsInk(At(image, x, y))) continue;
      ++ink;
      if (!InkNear(other, x, y, w, h)) ++missing;
    }
  }
}

}  // namespace

bool PageComparison::Matches() const {
  if (!sizesMatch) return false;
  if (compared > 0 && differing * 100 > compared) return false;
  if (rms > 8) return false;
  if (referenceInkMissing * 50 > referenceInk) return false;
  if (candidateInkMissing * 50 > candidateInk) return false;
  return true;
}

std::string PageComparison::Describe() const {
  std::ostringstream text;
  text << "sizes " << (sizesMatch ? "match" : "differ") << "; " << differing << " of " << compared
       << " pixels differ by more than 32; RMS " << rms << "; reference ink " << referenceInkMissing << " of "
       << referenceInk << " unmatched; candidate ink " << candidateInkMissing << " of " << candidateInk << " unmatched";
  return text.str();
}

PageImage ToPageImage(const std::shared_ptr<Graphics::Bitmap>& bitmap) {
  PageImage image;
  if (!bitmap) return image;
  const auto size = bitmap->GetSize();
  // Converted to RGB without alpha: the pages are drawn on white.
  Graphics::Bitmap rgb(size, Graphics::PixelFormat::RGB32, bitmap->GetDpiX(), bitmap->GetDpiY());
  rgb.CopyFromBitmap(nullptr, bitmap, nullptr);
  image.width = size.width;
  image.height = size.height;
  image.pixels.resize(static_cast<std::size_t>(size.width) * size.height);
  rgb.CopyToMemory(nullptr, image.pixels.data(), size.width * 4, size.width * 4);
  for (auto& pixel : image.pixels) pixel &= 0xFFFFFFu;
  return image;
}

PageImage LoadPageImage(const std::filesystem::path& path) {
  try {
    return ToPageImage(Graphics::Bitmap::LoadFromFile(Platform::FromPath(path)));
  } catch (const std::exception&) {
    return {};
  }
}

PageComparison ComparePages(const PageImage& reference, const PageImage& candidate) {
  PageComparison result;
  result.sizesMatch = reference.width > 0 && reference.height > 0 && candidate.width > 0 && candidate.height > 0 &&
                      std::abs(reference.width - candidate.width) <= 1 &&
                      std::abs(reference.height - candidate.height) <= 1;
  if (!result.sizesMatch) return result;
  const int w = std::min(reference.width, candidate.width);
  const int h = std::min(reference.height, candidate.height);
  double squares = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (NearEdge(reference, x, y, w, h)) continue;
      ++result.compared;
      const std::uint32_t a = At(reference, x, y), b = At(candidate, x, y);
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = Channel(a, c) - Channel(b, c);
        squares += static_cast<double>(d) * d;
        worst = std::max(worst, std::abs(d));
      }
      if (worst > kLevels) ++result.differing;
    }
  }
  result.rms = result.compared > 0 ? std::sqrt(squares / (3.0 * static_cast<double>(result.compared))) : 0;
  CountInk(reference, candidate, w, h, result.referenceInk, result.referenceInkMissing);
  CountInk(candidate, reference, w, h, result.candidateInk, result.candidateInkMissing);
  return result;
}

PageComparison ComparePages(const std::filesystem::path& reference, const std::filesystem::path& candidate) {
  return ComparePages(LoadPageImage(reference), LoadPageImage(candidate));
}

}  // namespace KeloTest
