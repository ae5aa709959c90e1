#include "core/annots/annotations/border_style.h"

#include <array>
#include <string_view>

#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

constexpr std::array<std::string_view, 5> kStyleNames = {"S", "D", "B", "I", "U"};
// Nested dash arrays deeper than this are not read.
constexpr int kMaxDashDepth = 8;

void AppendDashes(const PDFObjectArray& array, IObjectSource* file, std::vector<float>& out, int depth) {
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObject* item = array.Get(i)->Resolve(file);
    if (!item) continue;
    if (const PDFObjectNumber* number = item->ToNumber(nullptr)) {
      out.push_back(number->AsReal());
    } else if (item->GetType() == EPOT_Array && depth < kMaxDashDepth) {
      AppendDashes(static_cast<const PDFObjectArray&>(*item), file, out, depth + 1);
    }
  }
}

}  // namespace

const BorderStyle::DashPatternTable BorderStyle::DashPatterns = {
    {0, {}},
    {1, {2.0f, 2.0f}},
    {2, {3.0f, 3.0f}},
    {3, {4.0f, 4.0f}},
    {4, {4.0f, 3.0f, 2.0f, 3.0f}},
    {5, {4.0f, 3.0f, 16.0f, 3.0f}},
    {6, {8.0f, 4.0f, 4.0f, 4.0f}},
};

bool BorderStyle::Load(const PDFObjectDictionary& dictionary, IObjectSource* file) {
  if (const PDFObject* w = dictionary.Get("W")) {
    if (const PDFObjectNumber* number = w->ToNumber(file)) width_ = number->AsReal();
  }
  if (const PDFObject* s = dictionary.Get("S")) {
    const PDFObject* name = s->Resolve(file);
    if (name && name->GetType() == EPOT_Name) {
      const std::string& text = static_cast<const PDFObjectName&>(*name).GetName();
      for (std::size_t i = 0; i < kStyleNames.size(); ++i) {
        if (text == kStyleNames[i]) {
          style_ = static_cast<int>(i);
          break;
        }
      }
    }
  }
  if (style_ == kDashed) {
    const PDFObject* d = dictionary.Get("D");
    d = d ? d->Resolve(file) : nullptr;
    if (d && d->GetType() == EPOT_Array) {
      dashArray_.clear();
      AppendDashes(static_cast<const PDFObjectArray&>(*d), file, dashArray_, 0);
    }
  }
  return true;
}

std::unique_ptr<PDFObjectDictionary> BorderStyle::Save() const {
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  dictionary->Set("W", std::make_unique<PDFObjectReal>(width_));
  if (style_ >= 0 && style_ < static_cast<int>(kStyleNames.size()))
    dictionary->Set("S", std::make_unique<PDFObjectName>(kStyleNames[static_cast<std::size_t>(style_)]));
  auto dashes = std::make_unique<PDFObjectArray>();
  for (const float length : dashArray_) dashes->Add(std::make_unique<PDFObjectReal>(length));
  dictionary->Set("D", std::move(dashes));
  return dictionary;
}

std::shared_ptr<BorderStyle> BorderStyle::CreateForDashPattern(int key) {
  auto style = std::make_shared<BorderStyle>();
  if (key != 0) {
    style->SetStyle(kDashed);
    style->SetDashArray(GetDashPattern(key));
  }
  return style;
}

std::vector<float> BorderStyle::GetDashPattern(int key) {
  const auto it = DashPatterns.find(key);
  return it == DashPatterns.end() ? std::vector<float>{} : it->second;
}

int BorderStyle::GetDashPatternId() const {
  for (const auto& [key, pattern] : DashPatterns) {
    if (pattern == dashArray_) return key;
  }
  return 0;
}

}  // namespace Core
