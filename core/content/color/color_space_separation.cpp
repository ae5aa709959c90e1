/*
 * Turns tints into colours by running the tint transform and handing the result to the alternate
 * space, which does the conversion to RGB. Single colours go through EvaluateTint and the
 * alternate's ConvertToRGB; rows are first expanded into the alternate's packed samples and then
 * converted in one call. Long rows take their samples from a table of the byte tints, made on
 * first use under a lock. Loading fills the name, alternate and transform that the conversions
 * read; unloading drops the transform and the table.
 */
#include "core/content/color/color_space_separation.h"

#include <cstring>
#include <exception>

#include "core/content/functions/function.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

// Without an alternate the result is empty. A missing transform gives the alternate's default
// colour, just as a failing one does.
std::vector<float> ColorSpaceSeparation::EvaluateTint(std::span<const float> components) const {
  if (!alternate_) return {};
  if (tint_) {
    try {
      return tint_->Evaluate(std::vector<float>(components.begin(), components.end()));
    } catch (const std::exception&) {
      // A failing tint transform gives the alternate's default colour.
    }
  }
  return alternate_->GetDefaultColor();
}

std::uint32_t ColorSpaceSeparation::ConvertToRGB(std::span<const float> components, std::int32_t intent,
                                                 IccEvaluation evaluation) const {
  return alternate_ ? alternate_->ConvertToRGB(EvaluateTint(components), intent, evaluation) : 0;
}

std::vector<float> ColorSpaceSeparation::ConvertFromRGB(std::uint32_t /*rgb*/, std::int32_t /*intent*/,
                                                        IccEvaluation /*evaluation*/) const {
  return GetDefaultColor();
}

// Needs an alternate with at least one component, which ToRGBBuffer checks before calling. The
// lock is held while the table is filled, so threads arriving together wait and share one table.
// The returned pointer keeps that table alive for its caller even after DoUnload drops it here.
std::shared_ptr<const std::vector<std::uint8_t>> ColorSpaceSeparation::GetTintTable() const {
  const std::lock_guard<std::mutex> guard(tableLock_);
  if (!table_) {
    const auto n = static_cast<std::size_t>(alternate_->GetComponentCount());
    auto table = std::make_shared<std::vector<std::uint8_t>>(256 * n);
    for (std::size_t tint = 0; tint < 256; ++tint) {
      const auto byte = static_cast<std::uint8_t>(tint);
      // The entry of a tint starts at tint * n: with a four-component alternate, tint 2 fills
      // bytes 8 to 11.
      alternate_->PackComponents(EvaluateTint(UnpackComponents(&byte)), table->data() + tint * n);
    }
    table_ = std::move(table);
  }
  return table_;
}

void ColorSpaceSeparation::ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent,
                                       std::uint8_t* out) const {
  if (!in || !out || count <= 0) return;
  if (!alternate_ || alternate_->GetComponentCount() <= 0) {
    std::memset(out, 0, static_cast<std::size_t>(count) * 3);
    return;
  }
  const auto n = static_cast<std::size_t>(alternate_->GetComponentCount());
  std::vector<std::uint8_t> expanded(static_cast<std::size_t>(count) * n);
  // A short row evaluates its own tints, at most 63, instead of setting off the 256 evaluations of
  // the table.
  if (count >= 64) {
    const std::shared_ptr<const std::vector<std::uint8_t>> table = GetTintTable();
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
      std::memcpy(expanded.data() + i * n, table->data() + in[i] * n, n);
    }
  } else {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
      alternate_->PackComponents(EvaluateTint(UnpackComponents(in + i)), expanded.data() + i * n);
    }
  }
  alternate_->ToRGBBuffer(expanded.data(), count, intent, out);
}

void ColorSpaceSeparation::DoLoad(const PDFObject& object, Repository* repository) {
  IObjectSource* file = FileOf(repository);
  const PDFObject* resolved = object.Resolve(file);
  if (!resolved || resolved->GetType() != EPOT_Array) return;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  const PDFObject* name = ArrayElement(resolved, 1, file);
  if (name && name->GetType() == EPOT_Name) name_ = static_cast<const PDFObjectName&>(*name).GetName();
  if (array.Size() > 2) alternate_ = Get(repository, array.Get(2));
  if (array.Size() > 3) tint_ = Function::Create(array.Get(3), file);
}

std::unique_ptr<PDFObject> ColorSpaceSeparation::DoSave(Repository* repository) {
  IObjectStore* file = FileOf(repository);
  if (!file) return CloneReference();
  if (GetReference()) return CloneReference();
  if (!alternate_ || !tint_) return nullptr;
  std::unique_ptr<PDFObject> alternate = alternate_->Save(repository);
  std::unique_ptr<PDFObjectReference> tint = tint_->Save(*file);
  // Both parts must have been saved before the array is made, so an array lacking one is never
  // added to the file.
  if (!alternate || !tint) return nullptr;
  auto array = std::make_shared<PDFObjectArray>();
  array->Add(std::make_unique<PDFObjectName>("Separation"));
  array->Add(std::make_unique<PDFObjectName>(name_));
  array->Add(std::move(alternate));
  array->Add(std::move(tint));
  const std::shared_ptr<PDFObjectReference> reference = file->AddIndirectObject(array);
  return reference ? CloneAs(*reference) : nullptr;
}

void ColorSpaceSeparation::DoUnload() {
  ColorSpace::DoUnload();
  tint_.reset();
  const std::lock_guard<std::mutex> guard(tableLock_);
  table_.reset();
}

}  // namespace Core
