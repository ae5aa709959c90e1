#pragma once
// Typed readers and writers of every value of the settings tree.
//
// Readers never fail: a value that is missing, holds another type or cannot be read gives the
// reader's default. Writers never fail either: a write the store refuses (a value of another
// type is in the way, the store cannot be written) is dropped without telling the user.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/i_settings_root.h"

namespace Common::Settings {

// Values of the settings key itself.

// Installation folder: the folder of the workspace program, which records it when it starts
// and finds none (there is no installer to write it for each user).
std::optional<std::wstring> ReadInstallFolder();
void WriteInstallFolder(std::wstring_view folder);

// Interface language: 0 English, 1 French, 2 German, 3 Spanish, 4 Italian, 5 Japanese,
// 6 Russian, 7 Portuguese.
std::uint32_t ReadLanguage();
void WriteLanguage(std::uint32_t language);

// Main window of the instance that owns the single-instance mutex; 0 for none.
std::uint32_t ReadHandler();
void WriteHandler(std::uint32_t window);

// File handed over by a second instance.
std::optional<std::wstring> ReadFileToOpen();
void WriteFileToOpen(std::wstring_view path);

bool ReadUseGpuAcceleratedGraphics();  // default true
void WriteUseGpuAcceleratedGraphics(bool use);
bool ReadSmoothImages();  // default true
void WriteSmoothImages(bool smooth);
bool ReadShowGpuGraphicsFailMessage();  // default true
void WriteShowGpuGraphicsFailMessage(bool show);
bool ReadShowAssociationDialog();  // default true
// The make-default prompt's "Don't show this message again": ticked unless the stored value reads
// true (also when it is missing or of another type).
bool ReadAssociationDialogBoxTicked();
void WriteShowAssociationDialog(bool show);
bool ReadShowPresentation();  // default true
void WriteShowPresentation(bool show);
bool ReadAllowAutomaticUpdates();  // default false
void WriteAllowAutomaticUpdates(bool allow);
bool ReadRightToLeftReading();  // default false
void WriteRightToLeftReading(bool rightToLeft);
bool ReadOpenInFullScreen();  // default false
void WriteOpenInFullScreen(bool fullScreen);

// Seconds the file manager's thumbnailer may spend on one file; 0 reads as the default, 20.
std::uint32_t ReadThumbnailTimeLimit();
void WriteThumbnailTimeLimit(std::uint32_t seconds);

// Megabytes of a text file that opening it as a PDF reads at most; 0 reads as the default, 64.
std::uint32_t ReadTextFileSizeLimit();
void WriteTextFileSizeLimit(std::uint32_t megabytes);

// Output folder last chosen for batch conversion.
std::optional<std::wstring> ReadSpecificFolder();
void WriteSpecificFolder(std::wstring_view folder);

// Command ids of the user's own ribbon tab; stored data whose length is not a multiple of 4
// give an empty tab.
std::vector<std::uint32_t> ReadCustomTab();
void WriteCustomTab(const std::vector<std::uint32_t>& commands);

// The main window's placement record as the GUI toolkit stores it; data of another size are
// not a placement.
inline constexpr std::size_t kWindowPlacementSize = 44;
std::optional<std::string> ReadWindowPosition();
void WriteWindowPosition(std::string_view placement);

// The ".pdf" and ".wwf" handlers that were the user's choice before this program; empty for none.
std::wstring ReadPreviousAssociation();
void WritePreviousAssociation(std::wstring_view handler);
std::wstring ReadPreviousAssociationWwf();
void WritePreviousAssociationWwf(std::wstring_view handler);

// A request to send the file by mail, set before the workspace program is started for it.
void WriteSendMail(bool send);

// The Word text converter's state, written with plain registry writes.
void WriteStartConvertion(std::uint32_t started);
void WriteAppRun(std::uint32_t running);
void WriteConvertedFileName(std::wstring_view pdfPath);

// The register of running instances: "RuntimeParams" \ one sub-key per main window.
struct RuntimeInstance {
  std::wstring keyName;
  std::optional<std::int32_t> mainWindowHandle;  // missing: the instance is skipped
  std::optional<std::int32_t> processId;  // missing: the instance is not waited for
  std::optional<std::int32_t> threadId;
  std::optional<std::wstring> startTime;
};
// The sub-key name of a main window: its handle as "0x%.8x".
std::wstring RuntimeInstanceKeyName(std::uint32_t mainWindow);
void WriteRuntimeInstance(std::uint32_t mainWindow, std::int32_t processId, std::int32_t threadId,
                          std::wstring_view startTime);
std::vector<RuntimeInstance> ReadRuntimeInstances();
void DeleteRuntimeInstance(std::wstring_view keyName);

// Bit mask of the quick-access buttons shown.
namespace QuickAccess {
inline constexpr std::int32_t New = 1, Open = 2, Save = 4, Print = 8, Undo = 16, Redo = 32;
inline constexpr std::int32_t All = 63;
}  // namespace QuickAccess
std::int32_t ReadQuickAccessControls();
void WriteQuickAccessControls(std::int32_t buttons);

// Page-fitting mode 0 to 4 of the document view; default and any larger number: 1.
std::uint32_t ReadPageFitting();
void WritePageFitting(std::uint32_t mode);

// View layout 0 to 7: 0 single page, 1 one column, 2 two pages, 3 two columns, then the further
// modes of the document view; default and any larger number: 1.
std::uint32_t ReadViewLayout();
void WriteViewLayout(std::uint32_t layout);

// Measurement unit, an index into kMeasurementUnitNames; default and any larger number: 1.
inline constexpr std::array<const wchar_t*, 5> kMeasurementUnitNames = {L"Unit", L"Inch", L"Millimetrs", L"Centimeters",
                                                                        L"Point"};
std::uint32_t ReadMeasurementUnit();
void WriteMeasurementUnit(std::uint32_t unit);

// Name of the default page size.
std::optional<std::wstring> ReadDefaultPageSize();
void WriteDefaultPageSize(std::wstring_view name);

// Address overrides of the web pages; without one the built-in address applies.
enum class LinkKind { Support = 1, Product, OnlineHelp, Privacy, Feedback, Compare, Install, Uninstall, Join };
std::optional<std::wstring> ReadLinkOverride(LinkKind kind);
std::optional<std::wstring> ReadOcrDownloadLinkOverride();

// The pencil tool's settings as a binary archive.
std::optional<std::string> ReadPencilSettings();
void WritePencilSettings(std::string_view archive);

// A client application's conversion settings as a binary archive. The services pass the
// settings node of the session user's hive; without one the current user's is used.
std::optional<std::string> ReadClientSettings(std::wstring_view application,
                                              const std::shared_ptr<ISettingsRoot>& settings = nullptr);
void WriteClientSettings(std::wstring_view application, std::string_view archive,
                         const std::shared_ptr<ISettingsRoot>& settings = nullptr);

// Whether the program's previewer is switched on for a host; default true.
enum class PreviewerHost { Outlook, InternetExplorer, Firefox };
bool ReadPreviewerEnabled(PreviewerHost host, const std::shared_ptr<ISettingsRoot>& settings = nullptr);
void WritePreviewerEnabled(PreviewerHost host, bool enabled, const std::shared_ptr<ISettingsRoot>& settings = nullptr);

// The web sign-in dialog's remembered option, e-mail and password; defaults 0 and empty. The
// password is never stored in the clear: it is encrypted with the store's secret key, and a
// password that cannot be decrypted reads as empty.
std::uint32_t ReadLoginOption();
void WriteLoginOption(std::uint32_t option);
std::wstring ReadLoginEMail();
void WriteLoginEMail(std::wstring_view email);
std::wstring ReadLoginPassword();
void WriteLoginPassword(std::wstring_view password);

}  // namespace Common::Settings
