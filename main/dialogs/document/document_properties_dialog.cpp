/*
 * Builds a two-tab dialog from a template without control texts, fills it from the document when
 * it opens, and writes the edits back on OK. The four edits are read back right after they are
 * filled and kept in shown_. OK compares the edits with that snapshot and touches the document
 * information only on a difference, so the snapshot has to be taken after the last edit is filled.
 * Callers run the dialog first and then ask Applied() whether anything was written.
 */
#include "main/dialogs/document/document_properties_dialog.h"

#include <array>
#include <cstdio>
#include <utility>

#include "common/product_name.h"
#include "core/document/document/document.h"
#include "core/document/info/file_info.h"
#include "main/dialogs/pages/setup/measurement_units.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

// The order matters: the index into this array is also the index into shown_ and into the rows of
// the template, where 3 is the keywords.
constexpr std::array<int, 4> kPropertyEdits{DocumentPropertiesDialog::kTitle, DocumentPropertiesDialog::kAuthor,
                                            DocumentPropertiesDialog::kSubject, DocumentPropertiesDialog::kKeywords};
// The pages' top left in dialog units, inside the tab control below its tabs.
constexpr int kPropertiesPageX = 10, kPropertiesPageY = 22;

// The control texts are left empty here because OnInitDialog and the two Init methods set them in
// the user's language.
Platform::Ui::DialogTemplate PropertiesTemplate() {
  Platform::Ui::DialogTemplate layout;
  layout.title = L"Document Properties";
  layout.width = 240;
  layout.height = 228;
  layout.controls = {
      {DocumentPropertiesDialog::kTabs, Platform::Ui::ControlKind::TabControl, L"", 7, 5, 226, 198},
      {DocumentPropertiesDialog::kOk, Platform::Ui::ControlKind::DefaultPushButton, L"", 121, 209, 50, 15},
      {DocumentPropertiesDialog::kCancel, Platform::Ui::ControlKind::PushButton, L"", 180, 209, 50, 15},
  };
  // Coordinates are given relative to a page and moved to its origin: 8, 4 becomes 18, 26 in the
  // dialog. The last two values tie the control to the tab control and to one of its pages.
  const auto add = [&](int id, Platform::Ui::ControlKind kind, int page, int x, int y, int width, int height) {
    layout.controls.push_back({id, kind, L"", kPropertiesPageX + x, kPropertiesPageY + y, width, height,
                               DocumentPropertiesDialog::kTabs, page});
  };
  const int description = DocumentPropertiesDialog::kDescriptionPage,
            advanced = DocumentPropertiesDialog::kAdvancedPage;
  add(DocumentPropertiesDialog::kFileName, Platform::Ui::ControlKind::Static, description, 8, 4, 198, 10);
  // Each pair is a label's id and the y of its row. The edit of the same row comes from
  // kPropertyEdits, so both lists must keep the same order.
  const std::array<std::pair<int, int>, 4> edits{{{4851, 22}, {4852, 38}, {4853, 54}, {4854, 70}}};
  for (std::size_t i = 0; i < edits.size(); ++i) {
    add(edits[i].first, Platform::Ui::ControlKind::Static, description, 8, edits[i].second + 2, 52, 10);
    // The last row, the keywords, gets the taller multi-line edit: 30 units from y 70 end at 100,
    // clear of the first fact row at 112.
    add(kPropertyEdits[i], i == 3 ? Platform::Ui::ControlKind::ScriptEdit : Platform::Ui::ControlKind::Edit,
        description, 62, edits[i].second, 146, i == 3 ? 30 : 13);
  }
  const std::array<std::pair<int, int>, 3> facts{{{4855, DocumentPropertiesDialog::kCreated},
                                                  {4856, DocumentPropertiesDialog::kModified},
                                                  {4857, DocumentPropertiesDialog::kApplication}}};
  for (std::size_t i = 0; i < facts.size(); ++i) {
    const int y = 112 + static_cast<int>(i) * 16;
    add(facts[i].first, Platform::Ui::ControlKind::Static, description, 8, y, 52, 10);
    add(facts[i].second, Platform::Ui::ControlKind::Static, description, 62, y, 146, 10);
  }
  add(DocumentPropertiesDialog::kAdvancedFileName, Platform::Ui::ControlKind::Static, advanced, 8, 4, 198, 10);
  const std::array<std::pair<int, int>, 6> rows{{{4900, DocumentPropertiesDialog::kProducer},
                                                 {4901, DocumentPropertiesDialog::kVersion},
                                                 {4902, DocumentPropertiesDialog::kLocation},
                                                 {4903, DocumentPropertiesDialog::kFileSize},
                                                 {4904, DocumentPropertiesDialog::kPageSize},
                                                 {4906, DocumentPropertiesDialog::kPageCount}}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Six rows 16 units apart, from y 22 to y 102.
    const int y = 22 + static_cast<int>(i) * 16;
    add(rows[i].first, Platform::Ui::ControlKind::Static, advanced, 8, y, 62, 10);
    add(rows[i].second, Platform::Ui::ControlKind::Static, advanced, 72, y, 136, 10);
  }
  return layout;
}

// The format must take a double and then an unsigned long long, in that order, since the compiler
// can't check a format passed as a pointer. The longest text FormatFileSize asks for, "1024.0 Mb
// (1073741823 bytes)", has 28 characters and fits the buffer.
std::wstring Printed(const char* format, double value, std::uint64_t bytes) {
  char text[64];
  std::snprintf(text, sizeof text, format, value, static_cast<unsigned long long>(bytes));
  return {text, text + std::char_traits<char>::length(text)};
}

// Line breaks of the stored keywords show as lines; the lines go back as they came.
std::wstring Shown(std::wstring text) {
  // In a CR LF pair the CR is dropped, and a lone CR becomes LF: "a\r\nb\rc" gives "a\nb\nc". The
  // position need not advance, because the character left at it is an LF and the next search
  // passes over it.
  for (std::size_t at = 0; (at = text.find(L'\r', at)) != std::wstring::npos;) {
    if (at + 1 < text.size() && text[at + 1] == L'\n') {
      text.erase(at, 1);
    } else {
      text[at] = L'\n';
    }
  }
  return text;
}

// One character replaces one character, so a text already cut to kMaxText keeps its length.
std::wstring Stored(std::wstring text) {
  for (wchar_t& c : text) {
    if (c == L'\n') c = L'\r';
  }
  return text;
}

}  // namespace

// The document is held by reference and has to outlive the dialog.
DocumentPropertiesDialog::DocumentPropertiesDialog(bool editable, Core::Document& document, std::wstring title,
                                                   int unit, Platform::Ui::Window* parent)
    : SkinDialog(PropertiesTemplate(), parent),
      editable_(editable),
      document_(document),
      title_(std::move(title)),
      unit_(unit) {}

std::wstring DocumentPropertiesDialog::FormatFileSize(std::uint64_t bytes) {
  constexpr std::uint64_t kKb = 1024, kMb = 1024 * 1024, kGb = 1024 * 1024 * 1024;
  // The unit is chosen on the exact byte count, before rounding. 1048575 bytes are still below 1
  // Mb and therefore show as "1024.0 Kb".
  if (bytes < kKb) return std::to_wstring(bytes) + L" bytes";
  // One decimal of a single-precision quotient.
  if (bytes < kMb) return Printed("%.1f Kb (%llu bytes)", static_cast<float>(bytes) / 1024.0f, bytes);
  if (bytes < kGb) return Printed("%.1f Mb (%llu bytes)", static_cast<float>(bytes) / 1048576.0f, bytes);
  return {};
}

std::wstring DocumentPropertiesDialog::ShownFileName(const std::filesystem::path& path, const std::wstring& title) {
  // Without a path the title's extension is replaced, or added if it has none: "scan.tiff" gives
  // "scan.pdf" and "Untitled1" gives "Untitled1.pdf".
  std::wstring name =
      path.empty() ? Platform::FromPath(Platform::ToPath(title).replace_extension(".pdf")) : Platform::FromPath(path);
  // Both kinds of slash are looked for because a title may be a Windows path, whose backslashes
  // are ordinary characters to std::filesystem elsewhere.
  const std::size_t slash = name.find_last_of(L"/\\");
  return slash == std::wstring::npos ? name : name.substr(slash + 1);
}

void DocumentPropertiesDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  // The command's short text is the whole caption ("Document Properties" and its translations).
  SetCaption(DialogShortText(L"2403", L"Document Properties"));
  SetItemText(kOk, DialogText(L"IDS_OK", L"OK"));
  SetItemText(kCancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  // The order of the strings must match kDescriptionPage and kAdvancedPage, which are used as tab
  // indexes.
  SetItemStrings(kTabs, {DialogText(L"ID_IDSDESCRIPTION", L"Description"), DialogText(L"ID_IDSADVANCED", L"Advanced")});
  SelectItem(kTabs, kDescriptionPage);
  InitDescription();
  InitAdvanced();
  UpdateDialogFont();
  FocusItem(kTitle);
}

void DocumentPropertiesDialog::InitDescription() {
  for (const int id : kPropertyEdits) {
    EnableItem(id, editable_);
    SetItemLimit(id, static_cast<int>(kMaxText));
  }
  SetItemText(4851, DialogTextById(4851, L"Title:"));
  SetItemText(4852, DialogTextById(4852, L"Author:"));
  SetItemText(4853, DialogTextById(4853, L"Subject:"));
  SetItemText(4854, DialogTextById(4854, L"Keywords:"));
  SetItemText(4855, DialogTextById(4855, L"Created:"));
  SetItemText(4856, DialogTextById(4856, L"Modified:"));
  SetItemText(4857, DialogTextById(4857, L"Application:"));
  SetItemText(kFileName, ShownFileName(document_.GetFilePath(), title_));
  const std::shared_ptr<Core::FileInfo> info = document_.GetFileInfo();
  // The labels and the file name are already set. The edits and shown_ both stay empty, and Apply
  // refuses to write without information.
  if (!info) return;
  SetItemText(kTitle, info->GetTitle());
  SetItemText(kAuthor, info->GetAuthor());
  SetItemText(kSubject, info->GetSubject());
  SetItemText(kKeywords, Shown(info->GetKeywords()));
  // The snapshot is read from the controls, not from the information, so a change made by the
  // control or the cut to kMaxText doesn't count as the user's. A title of 300 characters is
  // compared by its first 259 on both sides.
  for (std::size_t i = 0; i < kPropertyEdits.size(); ++i) shown_[i] = EditText(kPropertyEdits[i]);
  SetItemText(kCreated, info->GetCreationDateText());
  SetItemText(kModified, info->GetModDateText());
  SetItemText(kApplication, info->GetCreator());
}

void DocumentPropertiesDialog::InitAdvanced() {
  SetItemText(4900, DialogTextById(4900, L"PDF Producer:"));
  SetItemText(4901, DialogTextById(4901, L"PDF Version:"));
  SetItemText(4902, DialogTextById(4902, L"Location:"));
  SetItemText(4903, DialogTextById(4903, L"File Size:"));
  SetItemText(4904, DialogTextById(4904, L"Page Size:"));
  SetItemText(4906, DialogTextById(4906, L"Number of Pages:"));
  const std::shared_ptr<Core::FileInfo> info = document_.GetFileInfo();
  // Without document information the values stay empty.
  if (!info) return;
  SetItemText(kAdvancedFileName, ShownFileName(document_.GetFilePath(), title_));
  const auto [major, minor] = info->GetVersion();
  SetItemText(kVersion, std::to_wstring(major) + L"." + std::to_wstring(minor));
  SetItemText(kFileSize, FormatFileSize(info->GetFileSize()));
  SetItemText(kLocation, Platform::FromPath(document_.GetFilePath()));
  SetItemText(kPageCount, std::to_wstring(document_.GetPageCount()));
  // A document without pages leaves the page size empty.
  if (const Core::IDocumentPage* first = document_.GetPageCount() > 0 ? document_.GetPage(0) : nullptr) {
    // Device units of 96 per inch, shown in the user's unit.
    const Math::Point size = first->GetRotatedSize();
    // 72 points over 96 units per inch is 0.75: a page of 816 x 1056 units is 612 x 792 points
    // before the conversion to the user's unit.
    const float width = MeasurementUnits::Convert(Measurment::Point, unit_, static_cast<float>(size.x) * 0.75f);
    const float height = MeasurementUnits::Convert(Measurment::Point, unit_, static_cast<float>(size.y) * 0.75f);
    const std::wstring suffix = MeasurementUnits::GetSuffix(unit_);
    wchar_t text[96];
    std::swprintf(text, 96, L"%.2f%ls x %.2f%ls", width, suffix.c_str(), height, suffix.c_str());
    SetItemText(kPageSize, text);
  }
  SetItemText(kProducer, info->GetProducer());
}

// The cut is made here as well as by the control's limit, so the snapshot, the comparison and the
// written text follow the same bound.
std::wstring DocumentPropertiesDialog::EditText(int id) const {
  std::wstring text = ItemText(id);
  if (text.size() > kMaxText) text.resize(kMaxText);
  return text;
}

// Compares contents, not keystrokes: a text that was edited and then restored counts as unchanged.
bool DocumentPropertiesDialog::IsChanged() const {
  for (std::size_t i = 0; i < kPropertyEdits.size(); ++i) {
    if (EditText(kPropertyEdits[i]) != shown_[i]) return true;
  }
  return false;
}

bool DocumentPropertiesDialog::Apply() {
  const std::shared_ptr<Core::FileInfo> info = document_.GetFileInfo();
  // editable_ is checked here too, since disabling the edits does not stop code from setting their
  // text.
  if (!editable_ || !info || !IsChanged()) return false;
  // One changed text is enough for all four to be written, and the producer is replaced along with
  // them.
  info->SetTitle(EditText(kTitle));
  info->SetAuthor(EditText(kAuthor));
  info->SetSubject(EditText(kSubject));
  info->SetKeywords(Stored(EditText(kKeywords)));
  info->SetProducer(Common::kProductNameW);
  return true;
}

bool DocumentPropertiesDialog::OnCommand(int id) {
  if (id == kOk) {
    // The result is stored before the dialog ends, so that Applied() is valid when DoModal
    // returns. The dialog closes with Ok whether or not anything was written.
    applied_ = Apply();
    EndDialog(Platform::Ui::DialogResult::Ok);
    return true;
  }
  // applied_ keeps its initial false on this way out.
  if (id == kCancel) {
    EndDialog(Platform::Ui::DialogResult::Cancel);
    return true;
  }
  // The template gives each control its page, so a change of tab needs no work here.
  if (id == kTabs) return true;
  return SkinDialog::OnCommand(id);
}

}  // namespace Dialogs
