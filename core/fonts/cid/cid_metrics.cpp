#include "core/fonts/cid/cid_metrics.h"

#include <cmath>
#include <stdexcept>

#include "core/fonts/base/dictionary_getters.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_number.h"

namespace Core {

namespace {

const PDFObject& Element(const PDFObjectArray& array, std::size_t index, IObjectSource* file, const char* error) {
  const PDFObject* element = array.Get(index);
  if (element == nullptr) throw CFont_Exception(ObjectError::CannotLoad, error);
  const PDFObject* resolved = element->Resolve(file);
  if (resolved == nullptr) throw CFont_Exception(ObjectError::WrongKind, "Bad object type");
  return *resolved;
}

float Number(const PDFObject& object, IObjectSource* file) { return object.AsNumber(file).AsReal(); }

std::int64_t FirstCid(const PDFObjectArray& array, std::size_t index, IObjectSource* file, const char* error) {
  return DictionaryGetters::CastToInt(Element(array, index, file, error), file).GetValue();
}

// Walks a W or W2 array: `range(first, last, i)` for "first last values..." entries, whose values
// start at element i; `list(first, inner)` for "first [values...]" entries. `rangeValues` is the
// count of values a range entry carries.
template <class Range, class List>
void WalkCidArray(const PDFObjectArray& array, IObjectSource* file, std::size_t rangeValues, const char* error,
                  Range&& range, List&& list) {
  std::size_t i = 0;
  while (i < array.Size()) {
    std::int64_t first = FirstCid(array, i, file, error);
    const PDFObject& next = Element(array, i + 1, file, error);
    if (next.GetType() == EPOT_Int) {
      auto last = static_cast<const PDFObjectInt&>(next).GetValue();
      if (static_cast<std::uint32_t>(first) > static_cast<std::uint32_t>(last))
        throw CFont_Exception(ObjectError::CannotLoad, error);
      if (i + 2 + rangeValues > array.Size()) throw CFont_Exception(ObjectError::CannotLoad, error);
      range(first, last, i + 2);
      i += 2 + rangeValues;
    } else if (next.GetType() == EPOT_Array) {
      list(first, static_cast<const PDFObjectArray&>(next));
      i += 2;
    } else {
      throw CFont_Exception(ObjectError::CannotLoad, error);
    }
  }
}

}  // namespace

void CidMetrics::LoadWidths(const PDFObjectDictionary& font, IObjectSource* file) {
  widths_.Clear();
  const PDFObjectNumber* dw = DictionaryGetters::GetNumber(font, file, "DW", false);
  defaultWidth_ = dw != nullptr ? dw->AsReal() : 1000;
  if (const PDFObjectArray* w = DictionaryGetters::GetArray(font, file, "W", false)) {
    constexpr const char* kError = "Bad widths definition.";
    WalkCidArray(
        *w, file, 1, kError,
        [&](std::int64_t first, std::int64_t last, std::size_t at) {
          widths_.Assign(first, last, Number(Element(*w, at, file, kError), file));
        },
        [&](std::int64_t first, const PDFObjectArray& inner) {
          for (std::size_t k = 0;
               k < inner.Size() && first + static_cast<std::int64_t>(k) <= CidIntervalMap<float>::kLastCid; ++k) {
            auto cid = first + static_cast<std::int64_t>(k);
            widths_.Assign(cid, cid, Number(Element(inner, k, file, kError), file));
          }
        });
  }
  LoadVerticalMetrics(font, file);
}

void CidMetrics::LoadVerticalMetrics(const PDFObjectDictionary& font, IObjectSource* file) {
  constexpr const char* kError = "Bad vertical metrics definition.";
  verticalMetrics_.Clear();
  if (const PDFObjectArray* dw2 = DictionaryGetters::GetArray(font, file, "DW2", false)) {
    defaultVertical_.vy = Number(Element(*dw2, 0, file, kError), file);
    defaultVertical_.w1y = Number(Element(*dw2, 1, file, kError), file);
  }
  const PDFObjectArray* w2 = DictionaryGetters::GetArray(font, file, "W2", false);
  if (w2 == nullptr) return;
  auto triple = [&](const PDFObjectArray& array, std::size_t at) {
    return CidVerticalMetrics{Number(Element(array, at, file, kError), file),
                              Number(Element(array, at + 1, file, kError), file),
                              Number(Element(array, at + 2, file, kError), file)};
  };
  WalkCidArray(
      *w2, file, 3, kError,
      [&](std::int64_t first, std::int64_t last, std::size_t at) {
        verticalMetrics_.Assign(first, last, triple(*w2, at));
      },
      [&](std::int64_t first, const PDFObjectArray& inner) {
        if (inner.Size() % 3 != 0) throw CFont_Exception(ObjectError::CannotLoad, kError);
        for (std::size_t k = 0;
             k < inner.Size() / 3 && first + static_cast<std::int64_t>(k) <= CidIntervalMap<float>::kLastCid; ++k) {
          auto cid = first + static_cast<std::int64_t>(k);
          verticalMetrics_.Assign(cid, cid, triple(inner, k * 3));
        }
      });
}

void CidMetrics::TransformMetrics(const Math::Matrix& matrix) {
  auto scale = [&](float width) {
    float x = width, y = 0;
    matrix.TransformSize(x, y);
    return std::fabs(x);
  };
  defaultWidth_ = scale(defaultWidth_);
  widths_.Transform(scale);
}

void CidMetrics::Clear() {
  widths_.Clear();
  verticalMetrics_.Clear();
}

std::vector<std::vector<std::int64_t>> CidMetrics::GetWidthRuns(const std::set<std::uint32_t>& usedCids) const {
  std::vector<std::vector<std::int64_t>> runs;
  std::int64_t previous = -2;
  for (std::uint32_t cid : usedCids) {
    auto width = widths_.Find(cid);
    if (!width) continue;
    if (static_cast<std::int64_t>(cid) != previous + 1 || runs.empty()) runs.push_back({cid});
    runs.back().push_back(std::llround(*width * 1000));
    previous = cid;
  }
  return runs;
}

}  // namespace Core
