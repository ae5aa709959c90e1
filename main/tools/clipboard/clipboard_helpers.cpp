#include "main/tools/clipboard/clipboard_helpers.h"

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"

namespace Tools {

namespace {}  // namespace

int GetClipboardContentKind() {
  using Platform::Ui::Clipboard;
  if (Clipboard::Text()) return kClipboardText;
  if (Clipboard::Image()) return kClipboardBitmap;
  if (Clipboard::Has(kAnnotationClipboardFormat)) return kClipboardAnnotation;
  return kClipboardNothing;
}

bool HasClipboardContent() { return GetClipboardContentKind() != kClipboardNothing; }

std::optional<Platform::Ui::ClipboardImage> GetClipboardBitmap() {
  std::optional<Platform::Ui::ClipboardImage> image = Platform::Ui::Clipboard::Image();
  if (image && (image->width <= 0 || image->height <= 0)) return std::nullopt;
  return image;
}

bool CopyBitmapToClipboard(const Platform::Ui::ClipboardImage& bitmap) {
  const bool usable = bitmap.width > 0 && bitmap.height > 0 &&
                      bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) * bitmap.height;
  if (usable) {
    Platform::Ui::ClipboardContent content;
    content.image = bitmap;
    Platform::Ui::Clipboard::Set(content);
  }
  Command::ActionRegistry::Refresh(CommandId::kPaste);
  return usable;
}

bool SetClipboardText(const std::wstring& text, const std::string& rtf) {
  Platform::Ui::ClipboardContent content;
  content.text = text;
  if (!rtf.empty()) content.rtf = rtf;
  Platform::Ui::Clipboard::Set(content);
  Command::ActionRegistry::Refresh(CommandId::kPaste);
  return true;
}

std::wstring GetClipboardText() {
  std::wstring text = Platform::Ui::Clipboard::Text().value_or(std::wstring());
  if (const auto zero = text.find(L'\0'); zero != std::wstring::npos) text.resize(zero);
  return text;
}

int CopySelectionToClipboard(const AnnotationClipboardRecord& record) {
  Platform::Ui::ClipboardContent content;
  content.privateData[kAnnotationClipboardFormat] = EncodeAnnotationRecord(record);
  Platform::Ui::Clipboard::Set(content);
  Command::ActionRegistry::Refresh(CommandId::kPaste);
  return kClipboardAnnotation;
}

std::optional<AnnotationClipboardRecord> ReadAnnotationClipboardData() {
  const std::optional<std::string> block = Platform::Ui::Clipboard::Private(kAnnotationClipboardFormat);
  if (!block) return std::nullopt;
  return DecodeAnnotationRecord(*block);
}

}  // namespace Tools
