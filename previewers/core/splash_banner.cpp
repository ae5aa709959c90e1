#include "previewers/core/splash_banner.h"

#include <png.h>

#include <cmath>
#include <string>

#include "platform/ui/paint_surface.h"

namespace Previewer {

namespace {

constexpr int kLargestSide = 4096;

std::uint32_t Premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) | scale(argb & 0xFF);
}

// Source over destination, both premultiplied.
std::uint32_t Over(std::uint32_t source, std::uint32_t target) {
  const std::uint32_t a = source >> 24;
  if (a == 255) return source;
  if (a == 0) return target;
  const std::uint32_t keep = 255 - a;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t s = (source >> shift) & 0xFF;
    const std::uint32_t t = (target >> shift) & 0xFF;
    out |= std::min<std::uint32_t>(255, s + (t * keep + 127) / 255) << shift;
  }
  return out;
}

void Blit(const BannerPicture& picture, double x, double y, Platform::Ui::PaintSurface& surface) {
  const int left = static_cast<int>(std::floor(x));
  const int top = static_cast<int>(std::floor(y));
  for (int row = 0; row < picture.height; ++row) {
    const int ty = top + row;
    if (ty < 0 || ty >= surface.Height()) continue;
    std::uint32_t* target = surface.Row(ty);
    const std::uint32_t* source = picture.pixels.data() + static_cast<std::size_t>(row) * picture.width;
    for (int column = 0; column < picture.width; ++column) {
      const int tx = left + column;
      if (tx < 0 || tx >= surface.Width()) continue;
      target[tx] = Over(source[column], target[tx]);
    }
  }
}

}  // namespace

BannerPicture BannerPicture::Load(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
  if (image.width == 0 || image.height == 0 || image.width > kLargestSide || image.height > kLargestSide) {
    png_image_free(&image);
    return {};
  }
  // BGRA in memory is 0xAARRGGBB in a little-endian word.
  image.format = PNG_FORMAT_BGRA;
  BannerPicture picture;
  picture.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  for (auto& pixel : picture.pixels) pixel = Premultiply(pixel);
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

SplashBanner::SplashBanner(BannerPicture background, std::vector<BannerPicture> frames)
    : background_(std::move(background)), frames_(std::move(frames)) {}

std::unique_ptr<SplashBanner> SplashBanner::Load(const std::filesystem::path& installFolder) {
  const std::filesystem::path styles = installFolder / "styles" / "Red";
  std::error_code ignored;
  if (!std::filesystem::is_directory(styles, ignored)) return nullptr;
  const auto picture = [&styles](int id) { return BannerPicture::Load(styles / (std::to_string(id) + ".png")); };
  std::vector<BannerPicture> frames;
  for (int i = 0; i < kFrameCount; ++i) frames.push_back(picture(kFirstFrameId + i));
  return std::make_unique<SplashBanner>(picture(kBackgroundId), std::move(frames));
}

void SplashBanner::OnTimer() { frameIndex_ = frameIndex_ + 1 < static_cast<int>(frames_.size()) ? frameIndex_ + 1 : 0; }

SplashBanner::Placement SplashBanner::Place(int width, int height) const {
  static const BannerPicture none;
  const BannerPicture& frame = frames_.empty() ? none : frames_[frameIndex_];
  const double y = (height - (frame.height + background_.height)) * 0.5;
  return {(width - background_.width) * 0.5, y, (width - frame.width) * 0.5, y + background_.height};
}

void SplashBanner::Draw(Platform::Ui::PaintSurface& surface) const {
  const Placement at = Place(surface.Width(), surface.Height());
  Blit(background_, at.backgroundX, at.backgroundY, surface);
  if (!frames_.empty()) Blit(frames_[frameIndex_], at.frameX, at.frameY, surface);
}

}  // namespace Previewer
