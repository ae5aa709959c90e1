#include "core/fonts/base/core_font.h"

#include <cmath>

#include "core/content/resources/page_repository.h"
#include "core/fonts/base/font_resource.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_name.h"

namespace Core {

CCore_Font::CCore_Font(std::shared_ptr<FontResource> font, std::string name)
    : name_(std::move(name)), font_(std::move(font)) {}

float CCore_Font::GetAscent() const { return font_ ? font_->GetAscent() * size_ : 0.0f; }

float CCore_Font::GetDescent() const { return font_ ? font_->GetDescent() * size_ : 0.0f; }

bool CCore_Font::Write(OutputBuffer& out, PageRepository& repository) {
  if (!font_ || !std::isfinite(size_)) return false;
  std::string name = repository.AddResource(font_);
  if (name.empty()) return false;
  name_ = std::move(name);
  PDFObjectName::WriteName(out, name_);
  out.PutChar(' ');
  out.WriteReal(size_);
  out.WriteString(" Tf\n");
  return true;
}

}  // namespace Core
