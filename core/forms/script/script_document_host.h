#pragma once
// What a document's scripts reach of the program around the document: its first view (page and
// zoom), printing, closing, e-mail, choosing a file, the empty-page template and the document's
// permissions. The
// program implements it per open document (main/document); tests fake it. A document never prints
// or sends by itself: printing goes through the print dialog, e-mail through the user's mail
// composer. Called on the GUI thread, from inside a running script.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Core {
class Document;
}

namespace JavaScript {

class ScriptField;

struct MailRequest {
  std::vector<std::string> to;
  std::vector<std::string> cc;
  std::vector<std::string> bcc;
  std::wstring subject;
  std::wstring message;
};

class ScriptDocumentHost {
 public:
  virtual ~ScriptDocumentHost() = default;

  // The open document; null once it is gone.
  virtual Core::Document* GetDocument() = 0;
  // Whether the document is still open, and its page count (0 once it is gone). By default
  // answered from GetDocument; the script process's host, which has no document object of its
  // own, asks the program.
  virtual bool IsOpen() { return GetDocument() != nullptr; }
  virtual int GetPageCount();
  // The document's information entries, by default from GetDocument's file information: none
  // without it. Setting one (author, subject, title; the others are read-only) marks the document
  // modified, and the next save writes it.
  enum class InfoEntry { kAuthor, kCreator, kSubject, kTitle, kCreationDate };
  virtual std::optional<std::wstring> GetInfoText(InfoEntry entry);
  virtual void SetInfoText(InfoEntry entry, const std::wstring& text);
  // The file's own name, without its folder; its size in bytes. None once the document is gone.
  virtual std::optional<std::wstring> GetDocumentFileName();
  virtual std::optional<double> GetFileSize();
  // The page the first view shows, counted from 0; none without a view.
  virtual std::optional<int> GetCurrentPage() = 0;
  virtual void GoToPage(int index) = 0;
  // The first view's zoom in percent; none without a view. The view applies its own limits.
  virtual std::optional<float> GetZoom() = 0;
  virtual void SetZoom(float percent) = 0;
  // Whether the document's permissions allow printing.
  virtual bool MayPrint() = 0;
  // Opens the print dialog for the document.
  virtual void Print() = 0;
  // Closes the document as the Close command does, asking whether to save changes. The script
  // that asks is still running in the document's context: the close happens after it ends.
  virtual void CloseWithPrompt() = 0;
  // Opens the user's mail composer with the document attached.
  virtual void Mail(const MailRequest& request) = 0;
  // Asks the user for a file in a modal Open dialog listing all files: its full path, none when
  // the user cancels. The script's time budget does not run meanwhile.
  virtual std::optional<std::filesystem::path> BrowseForFile() = 0;
  // The empty-page template as a document of its own; null when it is missing or unreadable.
  virtual std::unique_ptr<Core::Document> LoadEmptyTemplate() = 0;
  // A page was inserted at the index (from 0): the view rebuilds its annotation overlays and shows it.
  virtual void ShowInsertedPage(int index) = 0;
  // A script renamed a layer (`states` false) or switched one: the layers pane shows it, and
  // after a switch the pages are drawn anew. Nothing by default (no pane, no view).
  virtual void LayersChanged(bool states) { (void)states; }
  // The document's layers (optional-content groups) by object number and generation, in the order
  // of its group list; a layer's name, and its state in the default configuration. None once the
  // document or the layer is gone. A change is told to LayersChanged. By default answered from
  // GetDocument; the script process's host asks the program.
  struct Layer {
    std::int32_t number = 0;
    std::uint16_t generation = 0;
  };
  virtual std::vector<Layer> GetLayers();
  virtual std::optional<std::wstring> GetLayerName(Layer layer);
  virtual void SetLayerName(Layer layer, const std::wstring& name);
  virtual std::optional<bool> GetLayerState(Layer layer);
  virtual void SetLayerState(Layer layer, bool on);
  // The form's field of that full name: none without a form, null without such a field. The
  // length of the longest full name in UTF-16 units (a longer name matches none). By default
  // answered from GetDocument's form; the script process's host asks the program.
  virtual std::optional<std::shared_ptr<ScriptField>> FindField(const std::wstring& name);
  virtual std::size_t GetLongestFieldName();
  // How many fields the form has, kids included; none without a form. The full name of field n
  // (from 0) in the form's order: each top-level field, then its kids, depth first.
  virtual std::optional<std::size_t> GetFieldCount();
  virtual std::optional<std::wstring> GetFieldName(std::uint64_t n);
  // Resets the fields named (with their kids) or, when none is named, every field; names that
  // match no field are skipped. Marks the document modified.
  virtual void ResetForm(const std::vector<std::wstring>& names, bool named);
  // Runs the calculate actions of the form's calculation order (a script's calculateNow); the
  // script process's host asks the program, whose form it is. Nothing by default.
  virtual void CalculateNow() {}
  // Inserts a blank page from the empty template (LoadEmptyTemplate) after page n, counted from 1
  // (at the end without a usable n), marks the document modified and shows the page
  // (ShowInsertedPage). By default on GetDocument; the script process's host asks the program.
  virtual void NewPage(std::optional<int> after);
};

}  // namespace JavaScript
