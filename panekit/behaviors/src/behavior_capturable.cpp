#include "panekit/behaviors/behavior_capturable.h"

#include <filesystem>

#include "common/text_conversion.h"
#include "panekit/view/html_view.h"
#include "platform/atomic_file.h"
#include "platform/ui/window.h"

namespace Panekit {

namespace {
std::wstring PathText(const HtmlValue& value) {
  if (const auto* text = std::get_if<std::wstring>(&value)) return *text;
  if (const auto* number = std::get_if<int>(&value)) return std::to_wstring(*number);
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_wstring(*number);
  if (const auto* number = std::get_if<double>(&value)) return std::to_wstring(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? L"true" : L"false";
  return {};
}
}  // namespace

behavior_capturable::behavior_capturable() : custom_behavior(Engine::kGroupMethod, "capturable") {}

bool behavior_capturable::on_script_call(const Element& he, const std::string& name,
                                         const std::vector<HtmlValue>& arguments, HtmlValue& result) {
  if (name != "capture") return false;
  result = true;
  // Without a path there is nothing to save: handled, nothing written.
  if (arguments.empty()) return true;
  const std::filesystem::path path(Common::WideToUtf8(PathText(arguments.front())));
  const auto document = he.Document();
  HtmlView* view = HtmlView::FromDocument(document.get());
  if (path.empty() || view == nullptr || view->GetWindowHandler() == nullptr) return true;
  std::string format = path.extension().string();
  if (!format.empty()) format.erase(0, 1);
  const std::vector<unsigned char> image = view->GetWindowHandler()->GrabImage(format);
  if (image.empty()) return true;
  Platform::AtomicFile file;
  if (file.Create(path) != Platform::Error::Success) return true;
  if (file.Write(image.data(), image.size()) == Platform::Error::Success) file.Commit();
  return true;
}

}  // namespace Panekit
