/*
 * Holds a colour as a space, an optional pattern and component values, and turns it into packed
 * RGB, a PDF array or the content stream operators that select it. Constructors given values or an
 * RGB, and SetRGB, pass them through SetComponents, which sizes the storage and limits each value
 * to its range. Counts and ranges come from EffectiveSpace: the underlying space for an uncoloured
 * pattern colour, the colour's own space otherwise. The pattern must therefore be in place before
 * the values are set. Equality compares spaces and patterns by pointer, so it relies on shared
 * instances.
 */
#include "core/content/color/color.h"

#include <string>

#include "core/content/color/color_space.h"
#include "core/content/color/color_space_device_cmyk.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/color/color_space_pattern.h"
#include "core/content/resources/page_repository.h"
#include "core/content/shadings/pattern_services.h"
#include "core/document/document/repository.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

// The body tests space_, not the parameter, which has already been moved from. A null space gives
// a colour without components.
Color::Color(std::shared_ptr<ColorSpace> space) : space_(std::move(space)) {
  if (space_) components_.Assign(space_->GetDefaultColor());
}

Color::Color(std::shared_ptr<ColorSpace> space, const std::vector<float>& values) : space_(std::move(space)) {
  SetComponents(values);
}

Color::Color(std::shared_ptr<ColorSpace> space, std::shared_ptr<Resource> pattern, const std::vector<float>& values)
    : space_(std::move(space)) {
  // Must come before SetComponents: whether this is an uncoloured pattern, and so how many
  // components it has and in which ranges, depends on the pattern and the own-values flag stored
  // here.
  components_.SetPattern(std::move(pattern), !values.empty());
  SetComponents(values);
}

Color::Color(std::shared_ptr<ColorSpace> space, std::uint32_t rgb) : space_(std::move(space)) {
  if (space_) SetComponents(space_->FromRGB(rgb, 0));
}

Color::Color(const Color& other) : space_(other.space_), components_(other.components_) {}

Color& Color::operator=(const Color& other) {
  // The copy is made first and then moved in, so a failing allocation leaves this colour as it
  // was.
  if (this != &other) *this = Color(other);
  return *this;
}

Color::~Color() = default;

namespace {

// The value a colour keeps for the given one: missing values are the range minimum, others are
// limited to the range.
float LimitedComponent(std::span<const float> values, std::size_t index, float low, float high) {
  float value = index < values.size() ? values[index] : low;
  // Written as a negated comparison so that NaN, which fails every comparison, also becomes the
  // minimum. With a range of 0..1, 1.7 gives 1, and both -0.2 and NaN give 0.
  if (!(value >= low)) value = low;
  if (value > high) value = high;
  return value;
}

}  // namespace

void Color::SetComponents(const std::vector<float>& values) {
  const std::int32_t n = GetComponentCount();
  // Sizes the storage before the loop writes by index; the pattern survives this, so the count and
  // ranges read in the loop stay those of the same space.
  components_.AssignZeros(static_cast<std::size_t>(n > 0 ? n : 0));
  for (std::int32_t i = 0; i < n; ++i) {
    const auto index = static_cast<std::size_t>(i);
    components_[index] = LimitedComponent(values, index, GetRangeMin(i), GetRangeMax(i));
  }
}

std::shared_ptr<Color> Color::CreateGray(float gray) {
  return std::make_shared<Color>(ColorSpaceDeviceGray::Instance(), std::vector<float>{gray});
}

std::shared_ptr<Color> Color::CreateRGB(float r, float g, float b) {
  return std::make_shared<Color>(ColorSpaceDeviceRgb::Instance(), std::vector<float>{r, g, b});
}

std::shared_ptr<Color> Color::CreateCMYK(float c, float m, float y, float k) {
  return std::make_shared<Color>(ColorSpaceDeviceCmyk::Instance(), std::vector<float>{c, m, y, k});
}

std::shared_ptr<Color> Color::FromArray(const PDFObject* object, Repository* repository) {
  IObjectSource* file = repository ? repository->GetPDFFile() : nullptr;
  const PDFObject* resolved = object ? object->Resolve(file) : nullptr;
  if (!resolved || resolved->GetType() != EPOT_Array) return nullptr;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  std::shared_ptr<ColorSpace> space;
  // The element count alone chooses the space, so an array of two numbers, or an empty one, is no
  // colour.
  switch (array.Size()) {
    case 1: space = ColorSpaceDeviceGray::Instance(); break;
    case 3: space = ColorSpaceDeviceRgb::Instance(); break;
    case 4: space = ColorSpaceDeviceCmyk::Instance(); break;
    default: return nullptr;
  }
  std::vector<float> values;
  values.reserve(array.Size());
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObjectNumber* number = array.Get(i) ? array.Get(i)->ToNumber(file) : nullptr;
    // One element that is missing or not a number rejects the whole array; no partial colour is
    // made.
    if (!number) return nullptr;
    values.push_back(number->AsReal());
  }
  return std::make_shared<Color>(std::move(space), values);
}

std::unique_ptr<PDFObjectArray> Color::ToArray() const {
  auto array = std::make_unique<PDFObjectArray>();
  // Counts by the colour's own space, not by EffectiveSpace, so the values of an uncoloured
  // pattern are not written here.
  const std::int32_t n = space_ ? space_->GetComponentCount() : 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const auto index = static_cast<std::size_t>(i);
    array->Add(std::make_unique<PDFObjectReal>(index < components_.size() ? components_[index] : 0.0f));
  }
  return array;
}

std::uint32_t Color::GetRGB(std::int32_t intent) const {
  return space_ ? space_->ToRGB(components_.Values(), intent) : 0;
}

void Color::SetRGB(std::uint32_t rgb, std::int32_t intent) {
  if (space_) SetComponents(space_->FromRGB(rgb, intent));
}

const std::shared_ptr<Resource>& Color::GetPattern() const { return components_.GetPattern(); }

bool Color::IsPattern() const { return space_ && space_->GetFamily() == ECSF_Pattern; }

bool Color::IsUncoloredPattern() const {
  // The own-values flag is kept only along with a pattern, so GetPattern() is not null past this
  // test.
  if (!components_.HasOwnValues() || !GetUnderlyingSpace()) return false;
  // Only an uncoloured tiling pattern takes its colour from the underlying space.
  const auto* pattern = dynamic_cast<const PatternServices*>(GetPattern().get());
  // A pattern that is not a PatternServices cannot be asked for its type and counts as uncoloured.
  // Otherwise it must have pattern type 1 and a paint type other than 1.
  return !pattern || (pattern->GetPatternType() == 1 && pattern->GetPaintType() != 1);
}

std::shared_ptr<ColorSpace> Color::GetUnderlyingSpace() const {
  if (!IsPattern()) return nullptr;
  // The cast relies on the family test in IsPattern just above.
  return static_cast<const ColorSpacePattern&>(*space_).GetUnderlyingSpace();
}

std::shared_ptr<Color> Color::GetUnderlyingColor() const {
  const std::shared_ptr<ColorSpace> underlying = GetUnderlyingSpace();
  // The new colour has no pattern, only the components, which SetComponents limits again to the
  // ranges of the underlying space.
  return underlying ? std::make_shared<Color>(underlying, components_.ToVector()) : nullptr;
}

const ColorSpace* Color::EffectiveSpace() const {
  if (IsUncoloredPattern()) return GetUnderlyingSpace().get();
  return space_.get();
}

std::int32_t Color::GetComponentCount() const {
  const ColorSpace* space = EffectiveSpace();
  return space ? space->GetComponentCount() : 0;
}

float Color::GetRangeMin(std::int32_t index) const {
  const ColorSpace* space = EffectiveSpace();
  // The index is tested before the space is asked, so callers may pass any index, also when the
  // space is null.
  return space && index >= 0 && index < GetComponentCount() ? space->GetRangeMin(index) : 0.0f;
}

float Color::GetRangeMax(std::int32_t index) const {
  const ColorSpace* space = EffectiveSpace();
  return space && index >= 0 && index < GetComponentCount() ? space->GetRangeMax(index) : 1.0f;
}

bool Color::EqualsMade(const std::shared_ptr<ColorSpace>& space, std::span<const float> values) const {
  // A colour made in `space` has the space's count of components, each limited as SetComponents
  // limits it; this one's ranges are the space's, as the spaces are the same.
  if (space_ != space || IsPattern()) return false;
  const std::int32_t n = GetComponentCount();
  // Guards the indexing below against a colour that holds fewer values than its space has
  // components.
  if (components_.size() < static_cast<std::size_t>(n > 0 ? n : 0)) return false;
  for (std::int32_t i = 0; i < n; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (components_[index] != LimitedComponent(values, index, GetRangeMin(i), GetRangeMax(i))) return false;
  }
  return true;
}

bool Color::Equals(const std::shared_ptr<Color>& other) const {
  if (!other || space_ != other->space_) return false;
  // Two colours without values of their own to compare are equal when they share the pattern
  // object.
  if (IsPattern() && !IsUncoloredPattern()) return GetPattern() == other->GetPattern();
  if (IsUncoloredPattern()) {
    if (GetPattern() != other->GetPattern()) return false;
    const std::shared_ptr<Color> mine = GetUnderlyingColor();
    // Goes one level deep at most: the underlying colours carry no pattern, so the nested call
    // cannot reach this branch again.
    return mine && mine->Equals(other->GetUnderlyingColor());
  }
  const std::int32_t n = GetComponentCount();
  for (std::int32_t i = 0; i < n; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // A component the other colour lacks counts as 0, so it matches a 0 here and nothing else.
    const float theirs =
        index < other->components_.size() && i < other->GetComponentCount() ? other->components_[index] : 0.0f;
    if (components_[index] != theirs) return false;
  }
  return true;
}

namespace {

void WriteName(OutputBuffer& out, const std::string& name) {
  PDFObjectName object(name);
  object.Save(out);
}

}  // namespace

void Color::Write(OutputBuffer& out, bool fill, PageRepository* resources) const {
  // Without a space there is no operator to choose, and the stream is left untouched.
  if (!space_) return;
  const auto op = [fill](const char* lower, const char* upper) { return fill ? lower : upper; };
  const auto writeComponents = [&] {
    for (const float value : components_.Values()) {
      out.WriteReal(value);
      out.WriteString(" ");
    }
  };
  const auto selectSpace = [&] {
    // AddResource registers the space with the page and returns the name to write, so writing a
    // colour can change the page's resources.
    WriteName(out, resources ? resources->AddResource(space_) : std::string());
    out.WriteString(" ");
    out.WriteString(op("cs\n", "CS\n"));
  };
  const auto patternName = [&] {
    WriteName(out, resources && GetPattern() ? resources->AddResource(GetPattern()) : std::string());
    out.WriteString(" ");
    out.WriteString(op("scn\n", "SCN\n"));
  };
  switch (space_->GetFamily()) {
    // The device families have operators that set space and values at once, so they need no
    // resource name.
    case ECSF_DeviceGray:
      writeComponents();
      out.WriteString(op("g\n", "G\n"));
      break;
    case ECSF_DeviceRGB:
      writeComponents();
      out.WriteString(op("rg\n", "RG\n"));
      break;
    case ECSF_DeviceCMYK:
      writeComponents();
      out.WriteString(op("k\n", "K\n"));
      break;
    case ECSF_CalGray:
    case ECSF_CalRGB:
    case ECSF_Lab:
    case ECSF_Indexed:
      selectSpace();
      writeComponents();
      out.WriteString(op("sc\n", "SC\n"));
      break;
    case ECSF_Pattern:
      // The operands of an uncoloured pattern are its values followed by the pattern name, as in
      // "0.5 /P1 scn", and its space must be a named resource because it carries the underlying
      // space. A coloured pattern has the name as its only operand and uses the plain Pattern
      // space.
      if (IsUncoloredPattern()) {
        selectSpace();
        writeComponents();
      } else {
        out.WriteString("/Pattern ");
        out.WriteString(op("cs", "CS"));
      }
      patternName();
      break;
    default:
      // PDF defines sc for the device, CIE and Indexed spaces handled above; Separation, DeviceN
      // and ICCBased spaces need scn.
      selectSpace();
      writeComponents();
      out.WriteString(op("scn\n", "SCN\n"));
      break;
  }
}

}  // namespace Core
