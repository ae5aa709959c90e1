/*
 * Turns a quality level into concrete image and metadata values, and flips the three switches of
 * the optimised save. The image values come from a table indexed by the level, the metadata flags
 * from a single threshold. Applying a level leaves the switches alone and the switch methods leave
 * the values alone, so the two can be called in any order.
 */
#include "core/document/save/optimized_save_settings.h"

#include <array>

namespace Core {

namespace {

// One row of the image presets; every image kind gets the same downsampling.
struct ImagePreset {
  ImageSettingsBase::DownsampleMethod downsample;
  std::uint32_t downsampleTo;
  std::uint32_t downsampleAbove;
  ImageQuality quality;
  ImageQuality monochromeQuality;
};

// Indexed by level: level 2, for example, averages images above 300 down to 300, with medium
// quality and minimum monochrome quality.
constexpr std::array<ImagePreset, 5> kImagePresets{{
    {ImageSettingsBase::DownsampleAverage, 72, 72, QualityMinimum, QualityMinimum},
    {ImageSettingsBase::DownsampleAverage, 150, 150, QualityLow, QualityMinimum},
    {ImageSettingsBase::DownsampleAverage, 300, 300, QualityMedium, QualityMinimum},
    {ImageSettingsBase::DownsampleAverage, 600, 600, QualityHigh, QualityMinimum},
    {ImageSettingsBase::DownsampleOff, 150, 225, QualityMaximum, QualityLow},
}};

void ApplyDownsampling(ImageSettingsBase& image, const ImagePreset& preset) {
  image.DownsampleSettings.Downsamle = preset.downsample;
  image.DownsampleSettings.DownsamleTo = preset.downsampleTo;
  image.DownsampleSettings.DownsampleAbove = preset.downsampleAbove;
}

void ApplyNonMonochrome(ImageSettingsNonMonochrome& image, const ImagePreset& preset) {
  ApplyDownsampling(image, preset);
  image.Compression = ImageSettingsNonMonochrome::CompressionKeep;
  image.Quality = preset.quality;
  image.TileSize = 256;
}

}  // namespace

void ImageOptimizeSettings::ApplyQualityLevel(std::uint32_t level) {
  // The level is unsigned, so this one test catches everything outside the table, and returning
  // before the first write leaves all three image records untouched.
  if (level >= kImagePresets.size()) return;
  const ImagePreset& preset = kImagePresets[level];
  ApplyNonMonochrome(Color, preset);
  ApplyNonMonochrome(Grayscale, preset);
  ApplyDownsampling(Monochrome, preset);
  Monochrome.Compression = ImageSettingsMonochrome::CompressionKeep;
  Monochrome.Quality = preset.monochromeQuality;
}

void MetadataOptimizeSettings::ApplyQualityLevel(std::uint32_t level) {
  if (level > 4) return;
  const bool drop = level <= 1;
  Document = drop;
  Pages = drop;
  FormXObj = drop;
  ImageXObj = drop;
  Fonts = drop;
  IccColorSpc = drop;
}

void OptimizedSaveSettings::EnableAll() {
  Active = true;
  ImageSettings.Enabled = true;
  MetadataSettings.Enabled = true;
}

void OptimizedSaveSettings::DisableAll() {
  Active = false;
  ImageSettings.Enabled = false;
  MetadataSettings.Enabled = false;
}

}  // namespace Core
