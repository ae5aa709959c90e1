#pragma once
// A loaded core document seen as the view's document: page sizes in points from each page's crop
// box, user unit and /Rotate, and page labels read from the catalog's /PageLabels number tree.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/model/pdf_objects.h"
#include "main/view/pages/view_document.h"
#include "testing/open_document.h"

namespace ViewTest {

// One range of page labels: its first page index, style (D, R, r, A, a or none), prefix and start.
struct LabelRange {
  int first = 0;
  char style = 0;
  std::wstring prefix;
  int start = 1;
};

inline std::wstring Roman(int number, bool upper) {
  static const std::pair<int, const char*> kParts[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                       {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                                                       {5, "v"},    {4, "iv"},   {1, "i"}};
  std::wstring text;
  for (const auto& [value, letters] : kParts)
    for (; number >= value; number -= value)
      for (const char* c = letters; *c; ++c) text.push_back(static_cast<wchar_t>(upper ? *c - 'a' + 'A' : *c));
  return text;
}

// The label of each page from the ranges, in order of their first pages.
inline std::vector<std::wstring> FormatLabels(const std::vector<LabelRange>& ranges, int pageCount) {
  std::vector<std::wstring> labels(static_cast<std::size_t>(pageCount));
  for (std::size_t r = 0; r < ranges.size(); ++r) {
    const int end = r + 1 < ranges.size() ? ranges[r + 1].first : pageCount;
    for (int page = ranges[r].first; page < end && page < pageCount; ++page) {
      const int number = ranges[r].start + page - ranges[r].first;
      std::wstring text = ranges[r].prefix;
      switch (ranges[r].style) {
        case 'D': text += std::to_wstring(number); break;
        case 'R':
        case 'r': text += Roman(number, ranges[r].style == 'R'); break;
        case 'A':
        case 'a':
          text += std::wstring(static_cast<std::size_t>((number - 1) / 26 + 1),
                               static_cast<wchar_t>((ranges[r].style == 'A' ? L'A' : L'a') + (number - 1) % 26));
          break;
        default: break;
      }
      if (page >= 0) labels[static_cast<std::size_t>(page)] = text;
    }
  }
  return labels;
}

class CoreViewDocument : public View::ViewDocument {
 public:
  explicit CoreViewDocument(const std::filesystem::path& path) {
    document_.Load(path);
    ReadLabels();
  }

  bool IsLoaded() const override { return document_.IsLoaded(); }
  int GetPageCount() const override { return document_.GetPageCount(); }
  Math::Point GetPageSize(int index) const override {
    if (!HasPage(index)) return {};
    const Core::PdfPage& leaf = document_.GetPage(index)->GetLeaf();
    const float unit = leaf.GetUserUnit();
    const Math::Point size(leaf.GetCropBox().GetWidth() * unit, leaf.GetCropBox().GetHeight() * unit);
    return GetPageRotate(index) % 180 == 90 ? Math::Point(size.y, size.x) : size;
  }
  Math::Rectangle GetCropBox(int index) const override {
    return HasPage(index) ? document_.GetPage(index)->GetLeaf().GetCropBox() : Math::Rectangle();
  }
  int GetPageRotate(int index) const override {
    return HasPage(index) ? ((document_.GetPage(index)->GetLeaf().GetRotate() % 360) + 360) % 360 : 0;
  }
  bool HasPageLabels() const override { return !labels_.empty(); }
  std::wstring GetPageLabel(int index) const override {
    return index >= 0 && index < static_cast<int>(labels_.size()) ? labels_[static_cast<std::size_t>(index)] : L"";
  }
  std::string GetPageLayout() const override { return document_.GetRoot()->GetPageLayout(); }
  int FindPageByObject(const Core::PDFObjectReference& page) const override {
    return document_.GetPageNumberByObject(page);
  }
  void SetPageInView(int, bool) override {}
  bool IsPageModified(int) const override { return false; }
  std::uint32_t GetRenderedPixelCount(int) const override { return 0; }
  void ReleaseRenderings(int) override {}
  void UnloadPage(int) override {}
  void ReleasePage(int) override {}

 private:
  void ReadLabels() {
    auto* file = &document_.GetPDFFile();
    const auto root = document_.GetRoot();
    if (!root || !root->pageLabels) return;
    std::vector<LabelRange> ranges;
    std::function<void(const Core::PDFObjectDictionary&, int)> walk = [&](const Core::PDFObjectDictionary& node,
                                                                          int depth) {
      if (depth > 32) return;
      if (const auto* kids = node.Get("Kids") ? node.Get("Kids")->Resolve(file) : nullptr;
          kids && kids->GetType() == Core::EPOT_Array) {
        const auto& array = static_cast<const Core::PDFObjectArray&>(*kids);
        for (std::size_t i = 0; i < array.Size(); ++i)
          if (const auto* kid = array.Get(i)->Resolve(file); kid && kid->GetType() == Core::EPOT_Dictionary)
            walk(static_cast<const Core::PDFObjectDictionary&>(*kid), depth + 1);
      }
      const auto* nums = node.Get("Nums") ? node.Get("Nums")->Resolve(file) : nullptr;
      if (!nums || nums->GetType() != Core::EPOT_Array) return;
      const auto& array = static_cast<const Core::PDFObjectArray&>(*nums);
      for (std::size_t i = 0; i + 1 < array.Size(); i += 2) {
        const auto* value = array.Get(i + 1)->Resolve(file);
        if (!value || value->GetType() != Core::EPOT_Dictionary) continue;
        const auto& label = static_cast<const Core::PDFObjectDictionary&>(*value);
        LabelRange range;
        range.first = static_cast<int>(array.Get(i)->AsNumber(file).AsInteger());
        if (const auto* style = label.Get("S")) range.style = style->AsName(file).GetName()[0];
        if (const auto* prefix = label.Get("P"))
          range.prefix = static_cast<const Core::PDFObjectString*>(prefix->Resolve(file))->GetUnicodeText();
        if (const auto* start = label.Get("St")) range.start = static_cast<int>(start->AsNumber(file).AsInteger());
        ranges.push_back(range);
      }
    };
    if (const auto* tree = root->pageLabels->Get_Dictionary(file)) walk(*tree, 0);
    if (!ranges.empty()) labels_ = FormatLabels(ranges, GetPageCount());
  }

  mutable KeloTest::OpenDocument document_;
  std::vector<std::wstring> labels_;
};

}  // namespace ViewTest
