#pragma once
// The rubber stamp (subtype Stamp): a standard stamp drawn with one of the eighteen built-in
// drawings chosen by its name, a custom stamp whose appearance is a form handed in or read from
// the file, or a dynamic stamp that draws its text in a rounded frame with optional author and
// date lines. Those lines sit in marked-content sections "KeloPDF_Author" and "KeloPDF_Date", so
// that a later edit can find the date and write a fresh one.
//
// A stamp keeps the Name it was read with: a name outside the table loads as a custom stamp and
// is written back as read. A dynamic stamp read back is a custom stamp with its stored appearance.
//
// Threads: runs on the thread that edits or loads the page (the page's annotation lock); the
// Times-Roman font of dynamic stamps is shared per document under a mutex of its own. A
// standard stamp's drawing is built on this thread when the document has not built it yet.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/annots/markup/markup_annotation.h"

namespace Core {

class BMCElement;
class FontResource;
class IPredefinedAppStreams;
class PageElementSequence;
class XObjectForm;

class StampAnnotation : public MarkupAnnotation {
 public:
  enum StampKind : std::int32_t { kStandard = 0, kCustom = 1, kDynamic = 2 };

  // `predefined` may be null: standard stamps then have no appearance.
  StampAnnotation(Repository* repository, IPredefinedAppStreams* predefined);

  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  // A dynamic stamp redraws in the new colour.
  void SetColor(std::uint32_t packed) override;
  void UpdateAppearance() override { RefreshNormalAppearance(); }

  // Index 0..17 of the table; its colour, its name as subject, its drawing.
  void SetStandardStamp(std::int32_t index);
  // The form becomes the appearance; `refreshDate` writes today into its first date section.
  void SetCustomAppearance(const std::shared_ptr<XObjectForm>& form, bool refreshDate);
  void MakeDynamic();
  // Rebuilds the dynamic appearance, whatever the kind.
  void SetText(const std::wstring& text);
  const std::wstring& GetText() const { return text_; }
  // Times-Roman unless set; rebuilds when it changes.
  std::shared_ptr<FontResource> GetStampFont();
  void SetFont(std::shared_ptr<FontResource> font);
  // 0: the text fits the box's height. Rebuilds when it changes.
  void SetFontSize(float size);
  float GetFontSize() const { return fontSize_; }
  std::int32_t GetStandardIndex() const { return standardIndex_; }
  std::int32_t GetStampKind() const { return stampKind_; }
  // Stores the kind only.
  void SetStampKind(std::int32_t kind);
  bool GetShowAuthorAndDate() const { return showAuthorAndDate_; }
  // Stores the flag only; RegenerateDynamicAppearance draws it.
  void SetShowAuthorAndDate(bool show) { showAuthorAndDate_ = show; }
  // The name read from the file, written back for a stamp still custom; empty when none.
  const std::string& GetLoadedName() const { return loadedName_; }

  void LoadPredefinedAppearance();
  void SetAppearanceForm(const std::shared_ptr<XObjectForm>& form);
  void RegenerateDynamicAppearance();

  // Where a standard stamp placed with its upper left corner at `point` lies.
  static Math::Rectangle GetStandardStampRect(const Math::Point& point, std::int32_t index);
  // A rectangle of `size`'s size with its upper left corner at `point`.
  static Math::Rectangle GetStampRectAt(const Math::Point& point, const Math::Rectangle& size);
  static Math::Rectangle GetPredefinedStampBBox(std::int32_t index);
  static Math::Rectangle DynamicStampBox() { return Math::Rectangle(0.0f, 100.0f, 300.0f, 0.0f); }
  // "YYYY.MM.DD hh:mm" of the creation date in local time; empty without one.
  std::wstring FormatDateLine() const;

 protected:
  void WriteOwnEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnKeys() const override { return {"Subtype", "Name"}; }

 private:
  void SetCurrentAppearance(std::shared_ptr<RasterImage> element);
  std::shared_ptr<XObjectForm> NewForm(const Math::Rectangle& box) const;
  std::shared_ptr<RasterImage> BuildDynamicAppearance();
  std::shared_ptr<XObjectForm> MakeDynamicBackground();
  // The stamp text centred in the form, above the author line's room when there is one.
  void DrawStampText(XObjectForm& form);
  // One line of size 16 at most, on the form's bottom: left for the author, right for the date.
  void DrawLine(XObjectForm& form, const std::wstring& text, bool right);
  void RefreshDateField(XObjectForm& form);
  // Takes the font and colour of the date a section draws.
  void AdoptDateStyle(const BMCElement& section);

  IPredefinedAppStreams* predefined_;
  std::int32_t stampKind_ = kCustom;
  std::wstring text_;
  bool showAuthorAndDate_ = true;
  float fontSize_ = 0.0f;
  std::int32_t standardIndex_ = 0;
  std::string loadedName_;
  std::shared_ptr<FontResource> font_;
};

}  // namespace Core
