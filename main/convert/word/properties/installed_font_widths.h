#pragma once
// The widths of text set in the installed fonts a Word file names: where a reader's font is wider
// than the text measured on the page, the run is condensed so that its line does not wrap.
// Each family's face is opened once and each character's advance looked up once; one instance
// serves one conversion's writer thread.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace Core {
class CFree_Type;
class FreeTypeFace;
class SystemFontTable;
}  // namespace Core

namespace Converter::WordConverter {

class InstalledFontWidths {
 public:
  // `fonts` may be null: nothing is measured then.
  explicit InstalledFontWidths(const Core::SystemFontTable* fonts);
  ~InstalledFontWidths();
  InstalledFontWidths(const InstalledFontWidths&) = delete;
  InstalledFontWidths& operator=(const InstalledFontWidths&) = delete;

  // The advance of `text` in the installed `family` at `points`, in points (a character the family
  // lacks at an average width, as a reader takes it from another font); NaN when the family is not
  // installed.
  float Measure(const std::wstring& family, const std::wstring& text, float points);

 private:
  const Core::SystemFontTable* fonts_;
  std::unique_ptr<Core::CFree_Type> freeType_;
  struct Family {
    std::shared_ptr<Core::FreeTypeFace> face;  // null when it cannot be opened
    std::unordered_map<wchar_t, double> advances;  // ems, each character's once looked up
  };
  std::map<std::wstring, Family> families_;
};

}  // namespace Converter::WordConverter
