#pragma once
// The settings of the optimised save: how images are downsampled and recompressed, and which
// kinds of objects lose their /Metadata stream, while a document is written. The process-wide
// values live in the OptimizedSaveManager; the optimised-save dialog edits a copy of them.

#include <cstdint>

namespace Core {

// Common base of the settings records; holds nothing.
class QualitySettingsBase {
 public:
  virtual ~QualitySettingsBase() = default;
};

// A part of the optimisation that can be switched on and off.
class OptimizeSettingsBase : public QualitySettingsBase {
 public:
  OptimizeSettingsBase() = default;
  OptimizeSettingsBase(const OptimizeSettingsBase&) = default;
  // Assigning a record leaves the target's switch as it was: only EnableAll, DisableAll and the
  // settings file change it.
  OptimizeSettingsBase& operator=(const OptimizeSettingsBase&) { return *this; }
  ~OptimizeSettingsBase() override = default;

  // Sets the record's values from a quality level 0 to 4 (the dialog's slider); other levels
  // change nothing. The switch is not touched.
  virtual void ApplyQualityLevel(std::uint32_t level) = 0;

  // Whether this part of the optimisation is to be done: the manager's master switch and this
  // record's own switch. Builds the manager on first use.
  bool IsEnabled() const;

  bool Enabled = false;
};

class ImageSettingsBase {
 public:
  // How images are downsampled, as the dialog's list orders the methods.
  enum DownsampleMethod : std::int32_t {
    DownsampleOff = 0,
    DownsampleAverage = 1,
    DownsampleSubsample = 2,
    DownsampleBicubic = 3,
  };

  class DownsampleSettings {
   public:
    DownsampleMethod Downsamle = DownsampleOff;
    // Target resolution in pixels per inch.
    std::uint32_t DownsamleTo = 150;
    // Images above this horizontal or vertical resolution are downsampled.
    std::uint32_t DownsampleAbove = 225;
  };

  virtual ~ImageSettingsBase() = default;

  void SetDownsampling(DownsampleMethod method, std::uint32_t target, std::uint32_t threshold) {
    DownsampleSettings.Downsamle = method;
    DownsampleSettings.DownsamleTo = target;
    DownsampleSettings.DownsampleAbove = threshold;
  }

  class DownsampleSettings DownsampleSettings;
};

// Image quality handed to the image encoder.
enum ImageQuality : std::int32_t {
  QualityMinimum = 0,
  QualityLow = 1,
  QualityMedium = 2,
  QualityHigh = 3,
  QualityMaximum = 4,
};

// Settings for colour and grayscale images.
class ImageSettingsNonMonochrome : public ImageSettingsBase, public QualitySettingsBase {
 public:
  // The dialog's compression list for colour and grayscale images.
  enum CompressionType : std::int32_t {
    CompressionKeep = 0,
    CompressionJPEG2000 = 1,
    CompressionJPEG = 2,
    CompressionZIP = 3,
  };

  void SetCompression(CompressionType compression, ImageQuality quality, std::uint32_t tileSize) {
    Compression = compression;
    Quality = quality;
    TileSize = tileSize;
  }

  CompressionType Compression = CompressionKeep;
  ImageQuality Quality = QualityMinimum;
  // Tile size for the JPEG 2000 encoder.
  std::uint32_t TileSize = 256;
};

class ImageSettingsColor : public ImageSettingsNonMonochrome {};

class ImageSettingsGrayscale : public ImageSettingsNonMonochrome {};

// Settings for 1-bit images.
class ImageSettingsMonochrome : public ImageSettingsBase {
 public:
  // The dialog's compression list for monochrome images.
  enum CompressionType : std::int32_t {
    CompressionKeep = 0,
    CompressionASCII85 = 1,
    CompressionASCIIHex = 2,
    CompressionZIP = 3,
    CompressionRunLength = 4,
  };

  ImageSettingsMonochrome() {
    DownsampleSettings.DownsamleTo = 300;
    DownsampleSettings.DownsampleAbove = 450;
  }

  void SetCompression(CompressionType compression, ImageQuality quality) {
    Compression = compression;
    Quality = quality;
  }

  CompressionType Compression = CompressionKeep;
  ImageQuality Quality = QualityMinimum;
};

class ImageOptimizeSettings : public OptimizeSettingsBase {
 public:
  void ApplyQualityLevel(std::uint32_t level) override;

  ImageSettingsColor Color;
  ImageSettingsGrayscale Grayscale;
  ImageSettingsMonochrome Monochrome;
};

// Which kinds of objects drop their Metadata entry under the optimised save.
class MetadataOptimizeSettings : public OptimizeSettingsBase {
 public:
  // Levels 0 and 1 set every flag, levels 2 to 4 clear them.
  void ApplyQualityLevel(std::uint32_t level) override;

  bool Document = false;  // the catalog
  bool Pages = false;
  bool FormXObj = false;
  bool ImageXObj = false;
  bool Fonts = false;
  bool IccColorSpc = false;
};

class OptimizedSaveSettings {
 public:
  virtual ~OptimizedSaveSettings() = default;

  // Switches the whole optimisation and both of its parts on, or all three off.
  void EnableAll();
  void DisableAll();

  ImageOptimizeSettings ImageSettings;
  MetadataOptimizeSettings MetadataSettings;
  // Master switch of the whole optimisation.
  bool Active = false;
};

}  // namespace Core
