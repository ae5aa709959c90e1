#include "testing/page_comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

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

// A flag per pixel of the w by h area, row by row.
using Mask = std::vector<std::uint8_t>;

// Whether the 3x3 neighbourhood of each pixel, limited to the area, spans more than 32 levels in
// some channel: the minimum and maximum over the rows first, then over the columns.
Mask EdgeMask(const PageImage& image, int w, int h) {
  const auto index = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
  Mask edge(static_cast<std::size_t>(w) * h, 0);
  std::vector<std::uint8_t> low(edge.size()), high(edge.size());
  for (int c = 0; c < 3; ++c) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int l = Channel(At(image, x, y), c), u = l;
        for (const int nx : {x - 1, x + 1}) {
          if (nx < 0 || nx >= w) continue;
          const int v = Channel(At(image, nx, y), c);
          l = std::min(l, v);
          u = std::max(u, v);
        }
        low[index(x, y)] = static_cast<std::uint8_t>(l);
        high[index(x, y)] = static_cast<std::uint8_t>(u);
      }
    }
    for (int y = 0; y < h; ++y) {
      const int top = std::max(y - 1, 0), bottom = std::min(y + 1, h - 1);
      for (int x = 0; x < w; ++x) {
        int l = 255, u = 0;
        for (int ny = top; ny <= bottom; ++ny) {
          l = std::min<int>(l, low[index(x, ny)]);
          u = std::max<int>(u, high[index(x, ny)]);
        }
        if (u - l > kLevels) edge[index(x, y)] = 1;
      }
    }
  }
  return edge;
}

// Whether each pixel of the area is ink, and whether ink lies within 1 pixel of it.
struct InkMasks {
  Mask ink;
  Mask near;
};

InkMasks FindInk(const PageImage& image, int w, int h) {
  const auto index = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
  InkMasks masks{Mask(static_cast<std::size_t>(w) * h, 0), Mask(static_cast<std::size_t>(w) * h, 0)};
  Mask row(masks.ink.size(), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) masks.ink[index(x, y)] = IsInk(At(image, x, y)) ? 1 : 0;
    for (int x = 0; x < w; ++x) {
      row[index(x, y)] = masks.ink[index(x, y)] | (x > 0 ? masks.ink[index(x - 1, y)] : 0) |
                         (x + 1 < w ? masks.ink[index(x + 1, y)] : 0);
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      masks.near[index(x, y)] =
          row[index(x, y)] | (y > 0 ? row[index(x, y - 1)] : 0) | (y + 1 < h ? row[index(x, y + 1)] : 0);
    }
  }
  return masks;
}

void CountInk(const InkMasks& image, const InkMasks& other, std::size_t& ink, std::size_t& missing) {
  for (std::size_t i = 0; i < image.ink.size(); ++i) {
    if (!image.ink[i]) continue;
    ++ink;
    if (!other.near[i]) ++missing;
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
  const Mask edge = EdgeMask(reference, w, h);
  double squares = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (edge[static_cast<std::size_t>(y) * w + x]) continue;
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
  const InkMasks referenceInk = FindInk(reference, w, h), candidateInk = FindInk(candidate, w, h);
  CountInk(referenceInk, candidateInk, result.referenceInk, result.referenceInkMissing);
  CountInk(candidateInk, referenceInk, result.candidateInk, result.candidateInkMissing);
  return result;
}

PageComparison ComparePages(const std::filesystem::path& reference, const std::filesystem::path& candidate) {
  return ComparePages(LoadPageImage(reference), LoadPageImage(candidate));
}

}  // namespace KeloTest
