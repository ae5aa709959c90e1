#pragma once
// A text state's font: the name under which a resources dictionary lists the font (without the
// slash), the size, and the font itself, shared with the font repository and every other holder.
// Copies share the font and own their name.

#include <memory>
#include <string>

namespace Core {

class FontResource;
class OutputBuffer;
class PageRepository;

class CCore_Font {
 public:
  CCore_Font() = default;
  // Size 0.
  CCore_Font(std::shared_ptr<FontResource> font, std::string name);

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  float GetSize() const { return size_; }
  void SetSize(float size) { size_ = size; }
  const std::shared_ptr<FontResource>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<FontResource> font) { font_ = std::move(font); }

  // The font's ascent and descent times the size; 0 without a font.
  float GetAscent() const;
  float GetDescent() const;

  // Registers the font in the page repository, keeps the name it is listed under and writes
  // "/Name size Tf\n". Without a font, or with a size that is not finite, nothing is written and
  // false is answered: content never names a font it does not list.
  bool Write(OutputBuffer& out, PageRepository& repository);

 private:
  std::string name_;
  float size_ = 0;
  std::shared_ptr<FontResource> font_;
};

}  // namespace Core
