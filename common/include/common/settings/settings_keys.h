#pragma once
// Names of the keys and values of the settings tree in the current user's hive.

#include "common/product_name.h"

namespace Common::Settings::Keys {

// The settings key and its parent, the application profile of the GUI class library.
inline constexpr auto ProfilePathText = JoinText(L"Software\\", kProductNameW);
inline constexpr auto SettingsPathText = JoinText(ProfilePathText.text, L"\\Settings");
inline constexpr auto& SettingsPath = SettingsPathText.text;
inline constexpr auto& ProfilePath = ProfilePathText.text;
// The GUI toolkit keeps the layout of the command bars in the profile under this name.
inline constexpr wchar_t CommandBarsProfile[] = L"CommandBars";

// Values of the settings key itself.
inline constexpr wchar_t InstallFolder[] = L"";  // the key's unnamed default value
inline constexpr wchar_t Language[] = L"Language";
inline constexpr wchar_t Handler[] = L"Handler";
inline constexpr wchar_t File[] = L"File";
inline constexpr wchar_t UseGpuAcceleratedGraphics[] = L"UseGPUAcceleratedGraphics";
inline constexpr wchar_t GraphicsSettingsSmoothImages[] = L"GraphicsSettingsSmoothImages";
inline constexpr wchar_t ShowGpuGraphicsFailMessage[] = L"ShowGPUGraphicsFailMessage";
inline constexpr wchar_t ShowAssociationDialog[] = L"ShowAssociationDialog";
inline constexpr wchar_t ShowPresentation[] = L"ShowPresentation";
inline constexpr wchar_t AllowAutomaticUpdates[] = L"allow automatic updates";
inline constexpr wchar_t SpecificFolder[] = L"Specific_Folder";
inline constexpr wchar_t CustomTab[] = L"Custom Tab";
inline constexpr wchar_t RightToLeftReading[] = L"RightToLeftReading";
inline constexpr wchar_t OpenInFullScreen[] = L"OpenInFullScreen";
inline constexpr wchar_t ThumbnailTimeLimit[] = L"ThumbnailTimeLimit";
inline constexpr wchar_t TextFileSizeLimit[] = L"TextFileSizeLimit";
inline constexpr wchar_t WindowPosition[] = L"Window Position";
// Section name under which the GUI toolkit's window-position helper finds "Window Position".
inline constexpr auto WindowPositionSectionText = JoinText(L"HKCU\\", SettingsPath);
inline constexpr auto& WindowPositionSection = WindowPositionSectionText.text;
inline constexpr wchar_t PreviousAssociation[] = L"previous association";
inline constexpr wchar_t PreviousAssociationWwf[] = L"previous association wwf";
inline constexpr wchar_t SendMail[] = L"SendMail";
inline constexpr wchar_t StartConvertion[] = L"Start Convertion";
inline constexpr wchar_t AppRun[] = L"AppRun";
inline constexpr wchar_t FileName[] = L"File Name";

// The register of running instances: one sub-key per main window.
inline constexpr wchar_t RuntimeParams[] = L"RuntimeParams";
inline constexpr wchar_t MainWindowHandle[] = L"MainWindowHandle";
inline constexpr wchar_t ProcessId[] = L"ProcessID";
inline constexpr wchar_t ThreadId[] = L"ThreadID";
inline constexpr wchar_t StartTime[] = L"StartTime";

inline constexpr wchar_t QuickAccessControls[] = L"QuickAccessControls";
inline constexpr wchar_t DefaultControls[] = L"DefaultControls";

inline constexpr wchar_t PageFittingKey[] = L"PageFitting";
inline constexpr wchar_t PageFitting[] = L"PageFitting";

inline constexpr wchar_t ViewLayout[] = L"ViewLayout";
inline constexpr wchar_t LayoutValue[] = L"LayoutValue";

inline constexpr wchar_t Measurment[] = L"Measurment";
inline constexpr wchar_t MeasurmentUnit[] = L"MeasurmentUnit";

inline constexpr wchar_t DefaultPageSizes[] = L"DefaultPageSizes";
inline constexpr wchar_t DefaultPageSize[] = L"DefaultPageSize";

inline constexpr wchar_t Links[] = L"Links";
inline constexpr wchar_t SupportLink[] = L"SUPPORT_LINK";
inline constexpr wchar_t ProductLink[] = L"product";
inline constexpr wchar_t OnlineHelpLink[] = L"onlinehelp";
inline constexpr wchar_t PrivacyLink[] = L"privacy";
inline constexpr wchar_t FeedbackLink[] = L"feedback";
inline constexpr wchar_t CompareLink[] = L"compare";
inline constexpr wchar_t InstallLink[] = L"install";
inline constexpr wchar_t UninstallLink[] = L"UNINSTALL_LINK";
inline constexpr wchar_t JoinLink[] = L"JOIN_LINK";
inline constexpr wchar_t OcrDownloadLink[] = L"OCR_DOWNLOAD_LINK";

inline constexpr wchar_t AnnotationSettings[] = L"Annotation Settings";
inline constexpr wchar_t Pencil[] = L"Pencil";

inline constexpr wchar_t PluginsSettings[] = L"Plugins Settings";

inline constexpr wchar_t PreviewersSettings[] = L"Previewers Settings";
inline constexpr wchar_t OutlookPreviewer[] = L"Outlook";
inline constexpr wchar_t InternetExplorerPreviewer[] = L"IE";
inline constexpr wchar_t FirefoxPreviewer[] = L"Mozilla";

inline constexpr wchar_t LoginDialog[] = L"InkpactLoginDialog";
inline constexpr wchar_t LoginOption[] = L"Opt";
inline constexpr wchar_t LoginEMail[] = L"E-Mail";
inline constexpr wchar_t LoginPassword[] = L"Password";

// Children with accessors of their own that hold no values.
inline constexpr wchar_t PdfPrinter[] = L"PDF Printer";
inline constexpr wchar_t StartDialogState[] = L"Start Dialog State";

}  // namespace Common::Settings::Keys
