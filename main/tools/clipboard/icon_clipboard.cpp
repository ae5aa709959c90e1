#include "main/tools/clipboard/icon_clipboard.h"

#include <array>
#include <charconv>
#include <exception>
#include <optional>
#include <string_view>

#include "common/math/matrix.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "main/tools/clipboard/carrier_pdf.h"

namespace Tools::IconClipboard {

namespace {

constexpr std::string_view kIconTag = "KBIC1\n";

// The matrix as six numbers, each followed by a space, the last by a line feed.
std::string MatrixLine(const Math::Matrix& matrix) {
  const Math::MatrixElements m = matrix.GetElements();
  std::string line;
  for (const float value : {m.a, m.b, m.c, m.d, m.e, m.f}) {
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    line.append(text.data(), written.ptr);
    line += ' ';
  }
  line.back() = '\n';
  return line;
}

// The matrix at the front of `rest`, which then starts behind its line; none for anything else.
std::optional<Math::Matrix> ReadMatrixLine(std::string_view& rest) {
  std::array<float, 6> values{};
  const char* at = rest.data();
  const char* end = rest.data() + rest.size();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto read = std::from_chars(at, end, values[i]);
    if (read.ec != std::errc() || read.ptr == end || *read.ptr != (i + 1 < values.size() ? ' ' : '\n'))
      return std::nullopt;
    at = read.ptr + 1;
  }
  rest.remove_prefix(static_cast<std::size_t>(at - rest.data()));
  return Math::Matrix(values[0], values[1], values[2], values[3], values[4], values[5]);
}

}  // namespace

std::string Encode(Core::Document& source, const std::shared_ptr<Core::XObjectForm>& icon) {
  if (!icon) return {};
  try {
    const std::unique_ptr<CarrierPdf> carrier = CarrierPdf::MakeBlank();
    if (!carrier || !carrier->GetDocument().ImportFormAsFirstPage(icon, source)) return {};
    const std::optional<std::string> file = carrier->Write();
    if (!file) return {};
    return std::string(kIconTag) + MatrixLine(icon->GetMatrix()) + *file;
  } catch (const std::exception&) {
    return {};
  }
}

std::shared_ptr<Core::XObjectForm> Decode(const std::string& data, Core::Document& target) {
  std::string_view rest(data);
  if (!rest.starts_with(kIconTag)) return nullptr;
  rest.remove_prefix(kIconTag.size());
  const std::optional<Math::Matrix> matrix = ReadMatrixLine(rest);
  if (!matrix) return nullptr;
  try {
    const std::unique_ptr<CarrierPdf> carrier = CarrierPdf::Read(std::string(rest));
    if (!carrier) return nullptr;
    std::shared_ptr<Core::XObjectForm> form = target.CreateFormXObjectFromPage(carrier->GetDocument(), 0);
    if (form) form->SetMatrix(*matrix);
    return form;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace Tools::IconClipboard
