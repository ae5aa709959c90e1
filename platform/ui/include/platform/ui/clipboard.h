#pragma once
// The system clipboard: text, RTF (offered as "text/rtf" and "application/rtf"), images and
// private types by MIME name, several kinds at once. GUI thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Ui {

// Pixels as 0xAARRGGBB, not premultiplied, rows from the top.
struct ClipboardImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool operator==(const ClipboardImage&) const = default;
};

// What one copy puts on the clipboard; every kind that is set is offered.
struct ClipboardContent {
  std::optional<std::wstring> text;
  std::optional<std::string> rtf;
  std::optional<ClipboardImage> image;
  std::map<std::string, std::string> privateData;  // MIME type -> bytes
};

class Clipboard {
 public:
  // Replaces the clipboard's content.
  static void Set(const ClipboardContent& content);
  static void Clear();
  // The selection that a middle click pastes (PRIMARY under X11); nothing where the system has
  // none.
  static void SetSelectionText(const std::wstring& text);
  static std::optional<std::wstring> SelectionText();

  static std::optional<std::wstring> Text();
  static std::optional<std::string> Rtf();
  static std::optional<ClipboardImage> Image();
  static std::optional<std::string> Private(const std::string& mimeType);
  static bool Has(const std::string& mimeType);

  // Called on the GUI thread after every change (ours or another program's); returns a cookie.
  static int OnChange(std::function<void()> handler);
  static void RemoveOnChange(int cookie);
};

}  // namespace Platform::Ui
