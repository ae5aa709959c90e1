#pragma once
// Whether a split part may be written over an existing file: the user is asked Yes, No or
// "Replace All" (which the run's other parts share), and a file in use offers to choose another
// name. The questions go through the prompt's functions, so that a worker can have them shown on
// the GUI thread and tests can answer them.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Documents {

class ReplaceFilePrompt {
 public:
  static constexpr int kYes = 6, kNo = 7, kReplaceAll = 8;
  static constexpr unsigned kWarning = 2;

  struct Button {
    std::wstring caption;
    int id = 0;
  };
  // The answer (a button's id) to a question titled with the product name.
  using Ask = std::function<int(const std::wstring& text, const std::vector<Button>& buttons, unsigned icon)>;
  // A save dialog for another file of the extension; nothing when cancelled.
  using ChooseFile = std::function<std::optional<std::filesystem::path>(const std::wstring& extension)>;

  // `extension` without its dot ("pdf" or "wwf").
  ReplaceFilePrompt(bool& replaceAll, std::wstring extension, Ask ask, ChooseFile choose);

  // True when `path` may be written (it may be changed to another file the user chose).
  bool CheckTarget(std::filesystem::path& path, bool askReplace);
  bool ChooseOtherFile(std::filesystem::path& path);
  // The filter of the save dialog: "PDF Files (*.pdf)|*.pdf||" for "pdf".
  static std::wstring FilterOf(const std::wstring& extension);

 private:
  bool& replaceAll_;
  std::wstring extension_;
  Ask ask_;
  ChooseFile choose_;
};

}  // namespace Documents
