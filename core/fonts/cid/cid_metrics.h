#pragma once
// The metrics of a CIDFont: the horizontal widths (DW and W) and the vertical metrics (DW2 and
// W2), read from its dictionary and looked up per CID.

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "common/math/matrix.h"
#include "core/fonts/cid/cid_interval_map.h"

namespace Core {

class IObjectSource;
class PDFObjectDictionary;

// One CID's vertical metrics in glyph-space units: the vertical displacement and the position
// vector from the horizontal origin to the vertical one.
struct CidVerticalMetrics {
  float w1y = -1000;
  float vx = 500;
  float vy = 880;
  bool operator==(const CidVerticalMetrics&) const = default;
};

class CidMetrics {
 public:
  // DW and W. Errors: "Bad object type" (a DW that is no number, a W that is no array, a first
  // CID that is no integer, a width that is no number) and "Bad widths definition." (a range
  // running backwards, an entry of another form or one cut off by the end of the array).
  void LoadWidths(const PDFObjectDictionary& font, IObjectSource* file);
  // DW2 and W2, with "Bad vertical metrics definition." for the entries W's rules reject, and for
  // a DW2 of fewer than two numbers or a list whose length is no multiple of three.
  void LoadVerticalMetrics(const PDFObjectDictionary& font, IObjectSource* file);
  // Widths into text space: each becomes the magnitude of its x through the matrix (|w| / 1000
  // for the font matrix); the vertical metrics stay in glyph space.
  void TransformMetrics(const Math::Matrix& matrix);
  // Drops W and W2; the defaults stay.
  void Clear();

  float GetDefaultWidth() const { return defaultWidth_; }
  void SetDefaultWidth(float width) { defaultWidth_ = width; }
  float GetWidth(std::uint32_t cid) const { return widths_.Find(cid).value_or(defaultWidth_); }
  void SetWidth(std::uint32_t cid, float width) { widths_.Assign(cid, cid, width); }
  bool HasWidth(std::uint32_t cid) const { return widths_.Find(cid).has_value(); }
  const CidVerticalMetrics& GetDefaultVertical() const { return defaultVertical_; }
  CidVerticalMetrics GetVerticalMetrics(std::uint32_t cid) const {
    return verticalMetrics_.Find(cid).value_or(defaultVertical_);
  }
  // The W2 entry of the CID; none when W2 does not list it.
  std::optional<CidVerticalMetrics> FindVerticalMetrics(std::uint32_t cid) const { return verticalMetrics_.Find(cid); }

  // The runs of consecutive used CIDs that have a width, for a written W array: each run holds
  // its first CID, then its widths x 1000 rounded to the nearest integer.
  std::vector<std::vector<std::int64_t>> GetWidthRuns(const std::set<std::uint32_t>& usedCids) const;

 private:
  float defaultWidth_ = 1000;
  CidIntervalMap<float> widths_;
  CidVerticalMetrics defaultVertical_;
  CidIntervalMap<CidVerticalMetrics> verticalMetrics_;
};

}  // namespace Core
