#pragma once
// The dialog in which the user picks a document to open or import, from the file types of the
// command. A web address typed into the name box comes back as the path, unchecked, with the link
// flag set. The first dialog of the process starts in "<documents folder>/Kelo PDF 5 Files"
// (whether or not it exists); later ones start where the file dialog likes. The title is built
// once, in the language of that moment. GUI thread only.

#include <filesystem>
#include <optional>
#include <string>

#include "common/dialogs/filter_builder.h"
#include "platform/ui/window.h"

namespace Dialogs {

class OpenFileDialog {
 public:
  // What the open dialogs of a process share: the title, built by the first one, and whether the
  // initial folder is still to be given.
  class SharedState {
   public:
    static SharedState& Process();
    const std::wstring& Title();
    // The folder for the first dialog; nothing afterwards, and nothing when the documents folder
    // cannot be found.
    std::optional<std::filesystem::path> TakeInitialFolder();

   private:
    std::optional<std::wstring> title_;
    bool first_ = true;
  };

  explicit OpenFileDialog(const Common::FilterBuilder::DescriptionMap& types, Platform::Ui::Window* parent = nullptr,
                          SharedState& state = SharedState::Process());

  // Ok or Cancel.
  int DoModal();
  // The chosen file, or the web address as typed.
  std::wstring GetPathName() const { return path_; }
  bool IsLink() const { return link_; }

  const std::wstring& Title() const { return title_; }
  const std::optional<std::filesystem::path>& InitialFolder() const { return folder_; }

 private:
  std::wstring title_;
  std::optional<std::filesystem::path> folder_;
  Common::FilterBuilder::DescriptionMap types_;
  Platform::Ui::Window* parent_;
  std::wstring path_;
  bool link_ = false;
};

// Whether a typed text is a web address: at most 2,048 characters, matched whole by the program's
// address pattern.
bool IsTypedWebAddress(const std::wstring& text);

}  // namespace Dialogs
