#pragma once
// The on-screen rubber stamp: its group (business, custom, dynamic), its standard or custom
// stamp, and for a dynamic stamp the caption, the author-and-date line and the font, all in the
// properties pane. Custom stamps come from the user's stored stamps (the host's source, copied
// each time). A setter that fails leaves the stamp and its row as they were.

#include <map>
#include <memory>
#include <string>

#include "main/annots/kinds/gui_markup_annotation.h"
#include "main/controls/properties/property_values.h"

namespace Core {
class StampAnnotation;
class FontLookup;
class XObjectForm;
struct FontFamilyKey;
}  // namespace Core

namespace Controls {
struct StampInfoCustom;
}

namespace Annots {

class GUIStampAnnotation : public GUIMarkupAnnotation {
 public:
  GUIStampAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                     std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                     std::shared_ptr<GUIAnnotationHost> host);

  // Type, Group, Subtype; Caption and "Show Author and Date"; the Font group.
  std::shared_ptr<Controls::Properties> GetProperties() override;

  bool IsDynamic() const;
  bool IsNotDynamic() const { return !IsDynamic(); }
  std::wstring GetCaption() const;
  // What the stamp is called: a dynamic stamp's caption, else its subject (a standard stamp's
  // name, the title of a stamp's file); empty when it has neither.
  std::wstring GetStampName() const;
  // The form drawing the stamp's current appearance; null without one.
  std::shared_ptr<Core::XObjectForm> GetAppearanceXObject() const;

  std::wstring GetTypeName() const { return Text(L"IDS_ANNOT_PROPERTIES_STAMP"); }
  Controls::EnumList GetGroup() const;
  void SetGroup(const Controls::EnumList& group);
  Controls::EnumList GetSubtype() const;
  void SetSubtype(const Controls::EnumList& subtype);
  void SetCaption(const std::wstring& caption);
  bool GetShowAuthorAndDate() const;
  void SetShowAuthorAndDate(bool show);
  // The document's and the installed font families, the stamp's family chosen.
  Controls::FontList GetFontList() const;
  // The chosen family in the stamp's style, else its first face (regular, bold, italic, bold
  // italic). Raises std::logic_error ("Bad FontFamily") for a family without faces; a family the
  // catalogue does not know changes nothing.
  void SetFontList(const Controls::FontList& fonts);
  // Style 0 regular, 1 bold, 2 italic, 3 bold italic.
  virtual void SetFont(const Core::FontFamilyKey& family, int style);
  Controls::NumberWithAuto GetFontSize() const;
  // At most 1638; 0 is automatic.
  void SetFontSize(const Controls::NumberWithAuto& size);
  Controls::EnumList GetFontModifier() const;
  void SetFontModifier(const Controls::EnumList& style);
  int GetSelectedCustomStampId() const { return selectedCustomStampId_; }

  Signal SubtypeChanged;
  Signal GroupChanged;
  Signal CaptionChanged;
  Signal FontChanged;
  Signal FontSizeChanged;
  Signal FontModifierChanged;
  Signal ShowAuthorAndDateChanged;

 private:
  Core::StampAnnotation* GetStamp() const;
  std::map<int, std::shared_ptr<Controls::StampInfoCustom>> CustomStamps() const;
  // The first page of the stored stamp becomes the appearance; false when it has no document.
  bool ApplyCustomStamp(Controls::StampInfoCustom& stamp);
  // The view document's font catalogue; null without a loaded document.
  Core::FontLookup* GetFontLookup() const;
  void AfterEdit();

  int selectedCustomStampId_ = -1;
};

}  // namespace Annots
