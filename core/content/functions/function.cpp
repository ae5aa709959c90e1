#include "core/content/functions/function.h"

#include <cmath>

#include "core/content/functions/function_exponent.h"
#include "core/content/functions/function_post_script.h"
#include "core/content/functions/function_sampled.h"
#include "core/content/functions/function_stitching.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

constexpr int kMaxNesting = 32;

// FunctionType as an integer, or -1 when absent or not an integer.
std::int64_t ReadType(const PDFObject* value, IObjectSource* file) {
  const PDFObject* resolved = value ? value->Resolve(file) : nullptr;
  if (!resolved || resolved->GetType() != EPOT_Int) return -1;
  return static_cast<const PDFObjectInt&>(*resolved).GetValue();
}

}  // namespace

std::shared_ptr<Function> Function::CreateFromDictionary(const PDFObjectDictionary& dictionary, IObjectSource* file) {
  LoadLimits limits;
  return FromDictionary(dictionary, file, limits);
}

std::shared_ptr<Function> Function::CreateFromStream(PDFObjectStream& stream, IObjectSource* file) {
  LoadLimits limits;
  return FromStream(stream, file, limits);
}

std::shared_ptr<Function> Function::Create(const PDFObject* object, IObjectSource* file) {
  LoadLimits limits;
  return Create(object, file, limits);
}

std::shared_ptr<Function> Function::Create(const PDFObject* object, IObjectSource* file, LoadLimits& limits) {
  PDFObject* resolved = object ? const_cast<PDFObject*>(object)->Resolve(file) : nullptr;
  if (!resolved) return nullptr;
  if (resolved->GetType() == EPOT_Dictionary) {
    return FromDictionary(static_cast<const PDFObjectDictionary&>(*resolved), file, limits);
  }
  if (resolved->GetType() == EPOT_Stream) return FromStream(static_cast<PDFObjectStream&>(*resolved), file, limits);
  return nullptr;
}

std::shared_ptr<Function> Function::FromDictionary(const PDFObjectDictionary& dictionary, IObjectSource* file,
                                                   LoadLimits& limits) {
  if (limits.depth >= kMaxNesting || limits.budget <= 0) return nullptr;
  --limits.budget;
  std::shared_ptr<Function> function;
  switch (ReadType(dictionary.Get("FunctionType"), file)) {
    case kExponent: function = std::make_shared<FunctionExponent>(); break;
    case kStitching: function = std::make_shared<FunctionStitching>(); break;
    default: return nullptr;
  }
  if (!function->ReadDomainAndRange(dictionary.Get("Domain"), dictionary.Get("Range"), file)) return nullptr;
  // Both kinds read one input.
  if (function->inputCount_ < 1) return nullptr;
  if (function->kind_ == kExponent) {
    static_cast<FunctionExponent&>(*function).Load(dictionary, file);
    return function;
  }
  ++limits.depth;
  const bool loaded = static_cast<FunctionStitching&>(*function).Load(dictionary, file, limits);
  --limits.depth;
  return loaded ? function : nullptr;
}

std::shared_ptr<Function> Function::FromStream(PDFObjectStream& stream, IObjectSource* file, LoadLimits& limits) {
  if (limits.budget <= 0) return nullptr;
  --limits.budget;
  std::shared_ptr<Function> function;
  switch (ReadType(stream.Get("FunctionType"), file)) {
    case kSampled: function = std::make_shared<FunctionSampled>(); break;
    case kPostScript: function = std::make_shared<FunctionPostScript>(); break;
    default: return nullptr;
  }
  if (!function->ReadDomainAndRange(stream.Get("Domain"), stream.Get("Range"), file) || !function->hasRange_) {
    return nullptr;
  }
  if (function->kind_ == kSampled) {
    static_cast<FunctionSampled&>(*function).Load(stream, file);
  } else {
    static_cast<FunctionPostScript&>(*function).Load(stream, file);
  }
  return function;
}

bool Function::ReadDomainAndRange(const PDFObject* domain, const PDFObject* range, IObjectSource* file) {
  if (!ReadReals(domain, file, domain_)) return false;
  inputCount_ = static_cast<std::int32_t>(domain_.size() / 2);
  domain_.resize(2 * static_cast<std::size_t>(inputCount_));
  hasRange_ = ReadReals(range, file, range_);
  if (!hasRange_) range_.clear();
  outputCount_ = static_cast<std::int32_t>(range_.size() / 2);
  range_.resize(2 * static_cast<std::size_t>(outputCount_));
  return true;
}

bool Function::ReadReals(const PDFObject* value, IObjectSource* file, std::vector<float>& out) {
  out.clear();
  const PDFObject* resolved = value ? value->Resolve(file) : nullptr;
  if (!resolved || resolved->GetType() != EPOT_Array) return false;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  out.reserve(array.Size());
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObjectNumber* number = array.Get(i) ? array.Get(i)->ToNumber(file) : nullptr;
    if (!number) {
      out.clear();
      return false;
    }
    out.push_back(number->AsReal());
  }
  return true;
}

void Function::ThrowLoadError(const char* loader) {
  KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, loader, "Error while loading function");
}

float Function::ClipToDomain(float x, std::size_t i) const {
  if (2 * i + 1 >= domain_.size()) return x;
  const float low = domain_[2 * i];
  const float high = domain_[2 * i + 1];
  if (!(x >= low)) return low;
  return x > high ? high : x;
}

float Function::ClipToRange(float y, std::size_t j) const {
  if (!hasRange_ || 2 * j + 1 >= range_.size()) return y;
  const float low = range_[2 * j];
  const float high = range_[2 * j + 1];
  if (!(y >= low)) return low;
  return y > high ? high : y;
}

std::unique_ptr<PDFObjectArray> Function::RealArray(const std::vector<float>& values) {
  auto array = std::make_unique<PDFObjectArray>();
  for (const float value : values) array->Add(std::make_unique<PDFObjectReal>(value));
  return array;
}

void Function::SaveCommon(PDFObjectDictionary& dictionary) const {
  dictionary.Set("FunctionType", std::make_unique<PDFObjectInt>(kind_));
  dictionary.Set("Domain", RealArray(domain_));
  if (hasRange_) dictionary.Set("Range", RealArray(range_));
}

void Function::SaveCommon(PDFObjectStream& stream) const {
  stream.Set("FunctionType", std::make_unique<PDFObjectInt>(kind_));
  stream.Set("Domain", RealArray(domain_));
  if (hasRange_) stream.Set("Range", RealArray(range_));
}

}  // namespace Core
