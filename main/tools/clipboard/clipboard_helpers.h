#pragma once
// The program's traffic with the system clipboard: what it offers (which decides what Paste
// does), text with its RTF companion, bitmaps, and the private "AnnotationClipboardData" record of
// a form field. Each copy refreshes the paste command. GUI thread only.

#include <optional>
#include <string>

#include "main/tools/clipboard/annotation_clipboard_record.h"
#include "platform/ui/clipboard.h"

namespace Tools {

// What the clipboard offers, tested in this order: text, bitmap, metafile, the field record. The
// system has no metafiles: kind 2 is never reported. A caller treats any kind above 6 as nothing.
enum ClipboardKind : int {
  kClipboardNothing = 0,
  kClipboardBitmap = 1,
  kClipboardMetafile = 2,
  kClipboardText = 3,
  kClipboardAnnotation = 6,
};

int GetClipboardContentKind();
// True when any of the kinds is offered (Create PDF from the clipboard enables itself by it).
bool HasClipboardContent();
// The bitmap on the clipboard; none when there is none.
std::optional<Platform::Ui::ClipboardImage> GetClipboardBitmap();
// A copy of the bitmap as the clipboard's only content; false, with the clipboard as it was, for
// a bitmap without pixels or whose pixels do not match its size.
bool CopyBitmapToClipboard(const Platform::Ui::ClipboardImage& bitmap);
// The text, and its RTF form when `rtf` is not empty, as the clipboard's content.
bool SetClipboardText(const std::wstring& text, const std::string& rtf);
// The clipboard's text up to its first zero; empty without text.
std::wstring GetClipboardText();
// The record as the clipboard's only content; the clipboard kind (6), or -1 when it cannot be
// put there.
int CopySelectionToClipboard(const AnnotationClipboardRecord& record);
// The record on the clipboard; none when there is none or its block is malformed.
std::optional<AnnotationClipboardRecord> ReadAnnotationClipboardData();

}  // namespace Tools
