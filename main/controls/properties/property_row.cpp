#include "main/controls/properties/property_row.h"
#include "common/installer/office_file_filter.h"

#include <cstdio>
#include <exception>

#include "common/installer/office_file_filter.h"
#include "common/localization/localization_manager.h"
#include "common/text_conversion.h"
#include "core/forms/signatures/signature_certificate_list.h"
#include "main/command/command_ids.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Controls {

std::optional<std::wstring> PropertyRowServices::AskFile(const FileDialog& dialog) {
  Platform::Ui::FileDialogRequest request;
  request.save = !dialog.isOpenDialog;
  request.fileName = dialog.fileName;
  request.filters = Common::OfficeFileFilter::SplitFilter(dialog.filter);
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request);
  if (!result.accepted || result.paths.empty()) return std::nullopt;
  return Platform::FromPath(result.paths.front());
}

PropertyRowServices PropertyRowServices::Program() {
  PropertyRowServices services;
  services.text = [](const std::wstring& key) { return Common::LocalizationManager::Instance().GetString(key); };
  services.askFile = AskFile;
  services.certificates = [] { return &Core::SignatureCertificateList::Instance(); };
  services.log = [](const std::wstring& message) {
    std::fprintf(stderr, "properties: %s\n", Common::WideToUtf8(message).c_str());
  };
  return services;
}

PropertyRow::PropertyRow(Platform::Ui::PropertyGridHost& grid, std::shared_ptr<BaseProperty> property,
                         const PropertyRowServices& services)
    : grid_(grid), services_(services), property_(std::move(property)) {}

PropertyRow::~PropertyRow() = default;

void PropertyRow::Build(int category) {
  handle_ = grid_.AddRow(category, property_->name, ReadForBuild());
  Setup();
  propertyConnection_ = property_->Connect([this] { OnPropertyChanged(); });
  ApplyStates();
}

void PropertyRow::ApplyStates() {
  grid_.SetReadOnly(handle_, property_->isReadOnly());
  grid_.SetHidden(handle_, property_->isHidden());
}

std::wstring PropertyRow::Text(const std::wstring& key) const {
  return services_.text ? services_.text(key) : std::wstring();
}

bool PropertyRow::AfterEdit(const std::wstring&) { return true; }

void PropertyRow::ValueChanged(const std::wstring& text) {
  // The grid's hooks run inside the toolkit's event handling, which no exception may cross.
  try {
    Store(text);
  } catch (const std::exception& error) {
    Report(L"the new value was not taken", error);
  }
  // The row shows what the owner now holds, also when the setter refused or the owner raised no
  // notification.
  try {
    ReadForUpdate();
  } catch (const std::exception& error) {
    Report(L"the value could not be read", error);
  }
  // The owner's setter may have changed the document: Save follows.
  if (services_.refreshCommand) services_.refreshCommand(CommandId::kSaveFile);
}

void PropertyRow::Report(const std::wstring& what, const std::exception& error) const {
  if (services_.log) services_.log(property_->name + L": " + what + L" (" + Common::Utf8ToWide(error.what()) + L")");
}

void PropertyRow::CommitText(const std::wstring& text) {
  grid_.SetValueText(handle_, text);
  ValueChanged(text);
}

void PropertyRow::DrawValue(Platform::Ui::DialogCanvas&, const Math::RECT&) {}

void PropertyRow::DrawEntry(int, Platform::Ui::DialogCanvas&, const Math::RECT&) {}

void PropertyRow::OnPropertyChanged() {
  ReadForUpdate();
  ApplyStates();
  rowChanged_();
}

boost::signals2::connection PropertyRow::Connect(std::function<void()> callback) {
  return rowChanged_.connect(std::move(callback));
}

}  // namespace Controls
