#pragma once
// The loading banner of a preview: a background picture with an animation strip of 37 frames
// below it, the pair centred as a block in the window, each picture centred across. The pictures
// are the PNG files styles/Red/10500.png (background) and 10501.png to 10537.png (frames) of the
// install folder; a missing or broken one draws nothing, and the animation still runs over all 37
// positions. Pictures larger than the window are clipped, never scaled.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Platform::Ui {
class PaintSurface;
}

namespace Previewer {

// A decoded picture: premultiplied ARGB, rows from the top; 0 x 0 when it could not be read.
struct BannerPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  // Pictures over 4096 pixels a side are refused as broken.
  static BannerPicture Load(const std::filesystem::path& file);
};

class SplashBanner {
 public:
  static constexpr int kBackgroundId = 10500;
  static constexpr int kFirstFrameId = 10501;
  static constexpr int kFrameCount = 37;

  SplashBanner(BannerPicture background, std::vector<BannerPicture> frames);

  // The style folder of `installFolder` (styles/Red); nothing when it is missing, as the preview
  // pane's banner then shows blank.
  static std::unique_ptr<SplashBanner> Load(const std::filesystem::path& installFolder);

  // The next frame, back to the first after the last.
  void OnTimer();
  int FrameIndex() const { return frameIndex_; }
  std::size_t FrameCount() const { return frames_.size(); }

  struct Placement {
    double backgroundX, backgroundY, frameX, frameY;
  };
  Placement Place(int width, int height) const;
  // Draws over what `surface` holds (white first, where the caller wants the banner on white).
  void Draw(Platform::Ui::PaintSurface& surface) const;

 private:
  BannerPicture background_;
  std::vector<BannerPicture> frames_;
  int frameIndex_ = 0;
};

}  // namespace Previewer
