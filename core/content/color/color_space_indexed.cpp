/*
 * Turns palette indices into colours of a base space, which then does the conversion to RGB.
 * hival_ is the highest index, and table_ holds hival_ + 1 entries of one byte per base component.
 * The two must agree, because Entry computes its offset from hival_ without checking the table's
 * size. A hival_ of -1 marks a space without a usable table, and the conversions to RGB test for
 * it before they call Entry.
 */
#include "core/content/color/color_space_indexed.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

std::int64_t LimitIndex(double value, std::int32_t hival) {
  if (!(value > 0.0)) return 0;
  if (value >= hival) return std::max(hival, 0);
  return static_cast<std::int64_t>(value);
}

}  // namespace

void ColorSpaceIndexed::PackComponents(std::span<const float> components, std::uint8_t* out) const {
  // The byte holds the index whole only while hival_ is at most 255.
  out[0] = static_cast<std::uint8_t>(LimitIndex(components.empty() ? 0.0 : components[0], hival_));
}

std::vector<float> ColorSpaceIndexed::UnpackComponents(const std::uint8_t* in) const {
  return {static_cast<float>(in[0])};
}

// With a three-component base, index 2 starts at byte 6. The index is limited here too because
// ToRGBBuffer passes raw bytes. Callers must have checked base_, and the pointer holds only until
// table_ changes.
const std::uint8_t* ColorSpaceIndexed::Entry(std::int64_t index) const {
  const auto n = static_cast<std::size_t>(base_->GetComponentCount());
  return table_.data() + static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, std::max(hival_, 0))) * n;
}

std::vector<float> ColorSpaceIndexed::LookupComponents(std::span<const float> components) const {
  if (!base_ || hival_ < 0) return {};
  return base_->UnpackComponents(Entry(LimitIndex(components.empty() ? 0.0 : components[0], hival_)));
}

std::uint32_t ColorSpaceIndexed::ConvertToRGB(std::span<const float> components, std::int32_t intent,
                                              IccEvaluation evaluation) const {
  // Black with the top byte set, returned before the lookup, which would have no components to
  // give.
  if (!base_ || hival_ < 0) return 0xFF000000u;
  return base_->ConvertToRGB(LookupComponents(components), intent, evaluation);
}

std::vector<float> ColorSpaceIndexed::ConvertFromRGB(std::uint32_t /*rgb*/, std::int32_t /*intent*/,
                                                     IccEvaluation /*evaluation*/) const {
  return {};
}

void ColorSpaceIndexed::ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent,
                                    std::uint8_t* out) const {
  if (!in || !out || count <= 0) return;
  if (!base_ || hival_ < 0 || base_->GetComponentCount() <= 0) {
    std::fill(out, out + static_cast<std::size_t>(count) * 3, 0);
    return;
  }
  const auto n = static_cast<std::size_t>(base_->GetComponentCount());
  std::vector<std::uint8_t> expanded(static_cast<std::size_t>(count) * n);
  std::uint8_t* to = expanded.data();
  // Writes out each pixel's entry so that the base converts the whole run in one call. Four pixels
  // over a four-component base expand from 4 bytes to 16 and end as 12 bytes of RGB. A byte above
  // hival_ takes the last entry.
  for (std::int32_t i = 0; i < count; ++i, to += n) std::memcpy(to, Entry(in[i]), n);
  base_->ToRGBBuffer(expanded.data(), count, intent, out);
}

void ColorSpaceIndexed::FromRGBBuffer(const std::uint8_t* /*in*/, std::int32_t /*count*/, std::int32_t /*intent*/,
                                      std::uint8_t* /*out*/) const {}

void ColorSpaceIndexed::DoLoad(const PDFObject& object, Repository* repository) {
  IObjectSource* file = FileOf(repository);
  const PDFObject* resolved = object.Resolve(file);
  if (!resolved || resolved->GetType() != EPOT_Array) return;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  base_ = Get(repository, array.Get(1));
  const PDFObject* hival = array.Get(2) ? array.Get(2)->Resolve(file) : nullptr;
  if (hival && hival->GetType() == EPOT_Int) {
    // Limited while still 64 bits wide, so a huge number cannot wrap when narrowed. Any negative
    // value becomes -1, the mark for no table.
    hival_ = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<const PDFObjectInt&>(*hival).GetValue(), -1, kMaxHival));
  }
  const PDFObject* lookup = array.Get(3) ? array.Get(3)->Resolve(file) : nullptr;
  std::string bytes;
  // The table may be a string or a stream. Anything else leaves bytes empty, and the palette then
  // consists of zeros.
  if (lookup && (lookup->GetType() == EPOT_Literal || lookup->GetType() == EPOT_HexString)) {
    bytes = static_cast<const PDFObjectString&>(*lookup).GetBytes();
  } else if (lookup && lookup->GetType() == EPOT_Stream) {
    bytes = const_cast<PDFObjectStream&>(static_cast<const PDFObjectStream&>(*lookup)).GetData(file);
  }
  if (!base_ || hival_ < 0) {
    hival_ = std::max(hival_, -1);
    return;
  }
  // Short tables are padded with zeros, so every index in range has an entry.
  const std::size_t size = static_cast<std::size_t>(hival_ + 1) * static_cast<std::size_t>(base_->GetComponentCount());
  table_.assign(size, 0);
  // With hival 3 and three components the table needs 12 bytes: a 10-byte source leaves the last
  // two at zero, and a 20-byte one is cut to 12.
  std::copy_n(bytes.begin(), std::min(size, bytes.size()), table_.begin());
}

ColorSpaceIndexed::ColorSpaceIndexed(std::shared_ptr<ColorSpace> base, std::vector<std::uint8_t> table)
    : base_(std::move(base)), table_(std::move(table)) {
  // Reads the member because the parameter has already been moved from. The minimum of 1 keeps the
  // division below from dividing by zero.
  const std::size_t components = base_ ? static_cast<std::size_t>(std::max(base_->GetComponentCount(), 1)) : 1;
  const std::size_t entries = std::min<std::size_t>(table_.size() / components, kMaxHival + 1);
  // Only whole entries count: 10 bytes over three components make 3 entries, so hival_ is 2 and
  // the table shrinks to 9 bytes. An empty table gives -1.
  hival_ = static_cast<std::int32_t>(entries) - 1;
  table_.resize(entries * components);
}

std::unique_ptr<PDFObject> ColorSpaceIndexed::DoSave(Repository* repository) {
  IObjectStore* file = FileOf(repository);
  // Without a file no indirect object can be added, so the existing reference is all there is to
  // copy.
  if (!file) return CloneReference();
  if (GetReference()) return CloneReference();
  if (!base_ || hival_ < 0) return nullptr;
  // The base is saved first, so if it cannot be written, no half-built array is added to the file.
  std::unique_ptr<PDFObject> base = base_->Save(repository);
  if (!base) return nullptr;
  auto array = std::make_shared<PDFObjectArray>();
  array->Add(std::make_unique<PDFObjectName>("Indexed"));
  array->Add(std::move(base));
  array->Add(std::make_unique<PDFObjectInt>(hival_));
  array->Add(std::make_unique<PDFObjectHexString>(std::string(table_.begin(), table_.end())));
  const std::shared_ptr<PDFObjectReference> reference = file->AddIndirectObject(array);
  return reference ? CloneAs(*reference) : nullptr;
}

void ColorSpaceIndexed::DoUnload() {
  ColorSpace::DoUnload();
  table_.clear();
  // Clearing a vector keeps its capacity; this asks for the memory to be given back.
  table_.shrink_to_fit();
}

}  // namespace Core
