#pragma once
// The sticky note (subtype Text): a small icon whose comment opens in its pop-up. A note whose
// file gives no appearance shows the document's built-in note icons (normal and down); its icon
// rectangle is at most 20 × 20. The page's own drawing skips notes (the view shows them) unless
// it is asked for those whose file gives their appearance. A new
// note is written with the icons as its appearance; a loaded one only with the appearance it had.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/annots/markup/markup_annotation.h"

namespace Core {

class IPredefinedAppStreams;

class TextAnnotation : public MarkupAnnotation {
 public:
  // For loading. `icons` may be null: a note without an appearance then draws nothing.
  TextAnnotation(Repository* repository, IPredefinedAppStreams* icons);
  // A new note (the note tool): a pop-up on DefaultPopupRect, the note colour (255, 199, 104),
  // the built-in icons.
  TextAnnotation(const Math::Rectangle& rect, const std::wstring& contents, const std::string& name,
                 const PDFDate& modified, const std::wstring& author, Repository* repository,
                 IPredefinedAppStreams* icons);

  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  std::wstring GetDisplayName() const override;

  bool IsOpen() const { return open_; }
  // Whether the file gave the note's appearance (the built-in icons stand in for none).
  bool HasFileAppearance() const { return !fallbackIcons_ && GetAppearance(); }

  static constexpr float kMaxIconSide = 20.0f;
  static constexpr std::uint32_t kNoteColor = 0x68C7FF;

 protected:
  void WriteOwnEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnKeys() const override { return {"Subtype"}; }
  std::wstring DefaultSubject() const override { return L"Sticky Note"; }

 private:
  void InstallIcons();

  // Read from Open; the loaded entry is kept as it was when the note is rewritten.
  bool open_ = false;
  // The icons stand in for an appearance the file did not give: not written, so that other
  // readers still show the icon the note's Name asks for.
  bool fallbackIcons_ = false;
  IPredefinedAppStreams* icons_;
};

}  // namespace Core
