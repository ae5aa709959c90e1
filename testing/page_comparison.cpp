#include "testing/page_comparison.h"

#include <algorithm>
#include <bit>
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

// A pixel's bytes in memory are blue, green, red and a fourth that no comparison reads.
static_assert(std::endian::native == std::endian::little, "pixels are read byte by byte");
constexpr int kChannels = 3;
constexpr int kPixelBytes = 4;

const std::uint8_t* RowBytes(const PageImage& image, int y) {
  return reinterpret_cast<const std::uint8_t*>(image.pixels.data() + static_cast<std::size_t>(y) * image.width);
}

// (red * 299 + green * 587 + blue * 114) / 1000 below 160, without the division.
bool IsInk(const std::uint8_t* pixel) { return pixel[2] * 299 + pixel[1] * 587 + pixel[0] * 114 < kInk * 1000; }

// A flag per pixel of the w by h area, row by row.
using Mask = std::vector<std::uint8_t>;

// The least and greatest of each byte and its neighbours one pixel left and right, within the
// first w pixels of the row. Plain loops over bytes, so that the compiler vectorises them: the
// comparisons run over every page of every rendering test.
void RowRange(const std::uint8_t* row, int w, std::uint8_t* low, std::uint8_t* high) {
  const int bytes = w * kPixelBytes;
  for (int i = 0; i < bytes; ++i) low[i] = high[i] = row[i];
  for (int i = kPixelBytes; i < bytes; ++i) {
    low[i] = std::min(low[i], row[i - kPixelBytes]);
    high[i] = std::max(high[i], row[i - kPixelBytes]);
  }
  for (int i = 0; i + kPixelBytes < bytes; ++i) {
    low[i] = std::min(low[i], row[i + kPixelBytes]);
    high[i] = std::max(high[i], row[i + kPixelBytes]);
  }
}

// Whether the 3x3 neighbourhood of each pixel, limited to the area, spans more than 32 levels in
// some channel: the minimum and maximum over the rows first, then over the columns.
Mask EdgeMask(const PageImage& image, int w, int h) {
  const std::size_t rowBytes = static_cast<std::size_t>(w) * kPixelBytes;
  std::vector<std::uint8_t> low(rowBytes * h), high(rowBytes * h);
  for (int y = 0; y < h; ++y) RowRange(RowBytes(image, y), w, &low[y * rowBytes], &high[y * rowBytes]);
  Mask edge(static_cast<std::size_t>(w) * h, 0);
  std::vector<std::uint8_t> span(rowBytes);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* lows[] = {&low[std::max(y - 1, 0) * rowBytes], &low[y * rowBytes],
                                  &low[std::min(y + 1, h - 1) * rowBytes]};
    const std::uint8_t* highs[] = {&high[std::max(y - 1, 0) * rowBytes], &high[y * rowBytes],
                                   &high[std::min(y + 1, h - 1) * rowBytes]};
    for (std::size_t i = 0; i < rowBytes; ++i) {
      const std::uint8_t l = std::min({lows[0][i], lows[1][i], lows[2][i]});
      const std::uint8_t u = std::max({highs[0][i], highs[1][i], highs[2][i]});
      span[i] = static_cast<std::uint8_t>(u - l);
    }
    std::uint8_t* flags = &edge[static_cast<std::size_t>(y) * w];
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* pixel = &span[static_cast<std::size_t>(x) * kPixelBytes];
      flags[x] = (pixel[0] > kLevels) | (pixel[1] > kLevels) | (pixel[2] > kLevels);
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
  const std::size_t area = static_cast<std::size_t>(w) * h;
  InkMasks masks{Mask(area, 0), Mask(area, 0)};
  Mask row(area, 0);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* pixels = RowBytes(image, y);
    std::uint8_t* ink = &masks.ink[static_cast<std::size_t>(y) * w];
    std::uint8_t* wide = &row[static_cast<std::size_t>(y) * w];
    for (int x = 0; x < w; ++x) ink[x] = IsInk(pixels + static_cast<std::size_t>(x) * kPixelBytes) ? 1 : 0;
    for (int x = 0; x < w; ++x) wide[x] = ink[x];
    for (int x = 1; x < w; ++x) wide[x] |= ink[x - 1];
    for (int x = 0; x + 1 < w; ++x) wide[x] |= ink[x + 1];
  }
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* above = &row[static_cast<std::size_t>(std::max(y - 1, 0)) * w];
    const std::uint8_t* here = &row[static_cast<std::size_t>(y) * w];
    const std::uint8_t* below = &row[static_cast<std::size_t>(std::min(y + 1, h - 1)) * w];
    std::uint8_t* near = &masks.near[static_cast<std::size_t>(y) * w];
    for (int x = 0; x < w; ++x) near[x] = above[x] | here[x] | below[x];
  }
  return masks;
}

void CountInk(const InkMasks& image, const InkMasks& other, std::size_t& ink, std::size_t& missing) {
  for (std::size_t i = 0; i < image.ink.size(); ++i) {
    ink += image.ink[i];
    missing += image.ink[i] & (other.near[i] ^ 1);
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
  // Squares summed as integers: the sum of a page's squares stays far below 2^53, so the root is
  // what a sum in doubles gives.
  std::uint64_t squares = 0;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* flags = &edge[static_cast<std::size_t>(y) * w];
    const std::uint8_t* a = RowBytes(reference, y);
    const std::uint8_t* b = RowBytes(candidate, y);
    for (int x = 0; x < w; ++x, a += kPixelBytes, b += kPixelBytes) {
      if (flags[x]) continue;
      ++result.compared;
      int worst = 0;
      for (int c = 0; c < kChannels; ++c) {
        const int d = a[c] - b[c];
        squares += static_cast<std::uint64_t>(d * d);
        worst = std::max(worst, std::abs(d));
      }
      if (worst > kLevels) ++result.differing;
    }
  }
  result.rms =
      result.compared > 0 ? std::sqrt(static_cast<double>(squares) / (3.0 * static_cast<double>(result.compared))) : 0;
  const InkMasks referenceInk = FindInk(reference, w, h), candidateInk = FindInk(candidate, w, h);
  CountInk(referenceInk, candidateInk, result.referenceInk, result.referenceInkMissing);
  CountInk(candidateInk, referenceInk, result.candidateInk, result.candidateInkMissing);
  return result;
}

PageComparison ComparePages(const std::filesystem::path& reference, const std::filesystem::path& candidate) {
  return ComparePages(LoadPageImage(reference), LoadPageImage(candidate));
}

}  // namespace KeloTest
