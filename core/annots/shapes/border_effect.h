#pragma once
// The border effect (BE) of squares, circles and polygons: a style (none or cloudy) and an
// intensity 0..2, each optional. We draw no clouds; a cloudy shape keeps the appearance it was
// read with until an edit rebuilds it.

#include <cstdint>
#include <memory>
#include <optional>

namespace Core {

class IObjectSource;
class PDFObjectDictionary;

class BorderEffect {
 public:
  enum Type : std::int32_t { kNone = 0, kCloudy = 1 };

  // Style 0, intensity 0: what the shape tools write.
  static std::shared_ptr<BorderEffect> CreateDefaultBorderEffect();
  // Neither entry.
  static std::shared_ptr<BorderEffect> CreateEmptyBorderEffect();

  // S /S or /C and I 0..2; any other value leaves that entry unset. Always true.
  bool Load(const PDFObjectDictionary& dictionary, IObjectSource* file);
  std::unique_ptr<PDFObjectDictionary> Save() const;

  const std::optional<Type>& GetStyle() const { return style_; }
  void SetStyle(std::optional<Type> style) { style_ = style; }
  const std::optional<std::int32_t>& GetIntensity() const { return intensity_; }
  void SetIntensity(std::optional<std::int32_t> intensity) { intensity_ = intensity; }
  bool IsCloudy() const { return style_ == kCloudy; }

 private:
  std::optional<Type> style_;
  std::optional<std::int32_t> intensity_;
};

}  // namespace Core
