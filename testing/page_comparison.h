#pragma once
// Compares a page image drawn by the engine with a reference rendering (pdftoppm, mutool) of the
// same content: what "renders like" means for every rendering test.
//
// The images match when their sizes differ by at most 1 pixel and, on the common area:
//   - pixels within 1 pixel of an edge of the reference (their 3x3 neighbourhood spans more than
//     32 levels in some channel) are left out, as anti-aliasing puts edges differently;
//   - at most 1% of the other pixels differ by more than 32 in some channel;
//   - the root mean square difference of the other pixels is at most 8;
//   - at most 2% of either image's ink (pixels darker than 160) has no ink within 1 pixel in the
//     other image, so a thin line that one image lacks is caught although it is all edges.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Graphics {
class Bitmap;
}

namespace KeloTest {

// Pixels as 0x..RRGGBB, row by row from the top.
struct PageImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

struct PageComparison {
  bool sizesMatch = false;
  std::size_t compared = 0;  // pixels not left out as edges
  std::size_t differing = 0;  // of those, differing by more than 32
  double rms = 0;
  std::size_t referenceInk = 0, referenceInkMissing = 0;
  std::size_t candidateInk = 0, candidateInkMissing = 0;

  bool Matches() const;
  // The figures, for a failure message.
  std::string Describe() const;
};

// Reads a PNG (or any format the imaging library reads); an empty image when it cannot.
PageImage LoadPageImage(const std::filesystem::path& path);
PageImage ToPageImage(const std::shared_ptr<Graphics::Bitmap>& bitmap);

PageComparison ComparePages(const PageImage& reference, const PageImage& candidate);
PageComparison ComparePages(const std::filesystem::path& reference, const std::filesystem::path& candidate);

}  // namespace KeloTest
