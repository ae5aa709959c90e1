/*
 * Builds sticky notes, either new ones with a pop-up and the built-in icons or ones loaded from a
 * file, whose icon rectangle is cut to the size limit. Both paths share InstallIcons, but only
 * Load sets fallbackIcons_, and that flag decides at writing time whether the icons go into the
 * file as the note's appearance.
 */
#include "core/annots/markup/text_annotation.h"

#include "common/localization/localization_manager.h"
#include "core/annots/markup/popup_annotation.h"
#include "core/document/document/document_services.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

TextAnnotation::TextAnnotation(Repository* repository, IPredefinedAppStreams* icons)
    : MarkupAnnotation(repository, kText), icons_(icons) {}

TextAnnotation::TextAnnotation(const Math::Rectangle& rect, const std::wstring& contents, const std::string& name,
                               const PDFDate& modified, const std::wstring& author, Repository* repository,
                               IPredefinedAppStreams* icons)
    : MarkupAnnotation(repository, kText), icons_(icons) {
  SetRect(rect);
  CreatePopup();
  SetContents(contents);
  SetName(name);
  SetAuthor(author);
  SetModificationDate(modified);
  SetColor(kNoteColor);
  SetSubject(DefaultSubject());
  // fallbackIcons_ stays false here, so WriteOwnEntries leaves AP in place for a new note.
  InstallIcons();
}

bool TextAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!MarkupAnnotation::Load(dictionary, reference)) return false;
  Math::Rectangle rect = GetRect();
  // The lower left corner stays put: a box from 100 to 130 across becomes 100 to 120. Each side is
  // cut on its own.
  if (rect.GetWidth() > kMaxIconSide || rect.GetHeight() > kMaxIconSide) {
    if (rect.GetWidth() > kMaxIconSide) rect.right = rect.left + kMaxIconSide;
    if (rect.GetHeight() > kMaxIconSide) rect.top = rect.bottom + kMaxIconSide;
    // Only the drawn box: the note stays unmodified and keeps its date.
    const PDFDate date = *Annotation::GetModificationDate();
    SetRect(rect);
    *Annotation::GetModificationDate() = date;
    SetModified(false);
  }
  const PDFObject* open = dictionary.Get("Open");
  // An Open entry of another type is ignored and the note counts as closed.
  if (open && open->GetType() == EPOT_Bool) open_ = static_cast<const PDFObjectBool&>(*open).GetValue();
  if (!GetAppearance()) {
    InstallIcons();
    fallbackIcons_ = true;
  }
  return true;
}

void TextAnnotation::InstallIcons() {
  // Without icons a loaded note still gets fallbackIcons_ set, so HasFileAppearance stays false
  // for it.
  if (!icons_) return;
  AppearanceDictionary& appearances = GetAppearanceDictionary();
  appearances.SetDown(icons_->GetNoteIconDown());
  appearances.SetNormal(icons_->GetNoteIcon());
  SetAppearanceStateName({});
  SetAppearanceMode(kNormal);
}

void TextAnnotation::WriteOwnEntries(PDFObjectDictionary& dictionary) {
  dictionary.Set("Subtype", std::make_unique<PDFObjectName>("Text"));
  if (fallbackIcons_) dictionary.Detach("AP");
}

std::wstring TextAnnotation::GetDisplayName() const {
  std::wstring text = Common::LocalizationManager::Instance().LoadString(L"IDS_FORM_PROPERTIES_TEXT");
  return text.empty() ? std::wstring(L"Text") : text;
}

}  // namespace Core
