#include "conversion/xml_archive_writer.h"

#include <algorithm>

#include "common/text_conversion.h"
#include "platform/xml_text.h"

namespace Common::Conversion {

void XmlArchiveWriter::Field(std::string_view name, bool value) { Line(name, value ? "1" : "0"); }

void XmlArchiveWriter::Field(std::string_view name, std::uint32_t value) { Line(name, std::to_string(value)); }

void XmlArchiveWriter::Field(std::string_view name, const std::wstring& value) {
  Line(name, WideToUtf8(Platform::EscapeXml(value)));
}

void XmlArchiveWriter::OptionalField(std::string_view name, const std::wstring& value) {
  if (!value.empty()) Field(name, value);
}

void XmlArchiveWriter::StartRecord(std::string_view name, std::type_index type) {
  Indent();
  text_ += '<';
  text_ += name;
  if (std::find(classes_.begin(), classes_.end(), type) == classes_.end()) {
    text_ += " class_id=\"" + std::to_string(classes_.size()) + "\" tracking_level=\"0\" version=\"0\"";
    classes_.push_back(type);
  }
  text_ += ">\n";
}

void XmlArchiveWriter::EndRecord(std::string_view name) {
  Indent();
  text_ += "</";
  text_ += name;
  text_ += ">\n";
}

void XmlArchiveWriter::Line(std::string_view name, std::string_view value) {
  Indent();
  text_ += '<';
  text_ += name;
  text_ += '>';
  text_ += value;
  text_ += "</";
  text_ += name;
  text_ += ">\n";
}

void XmlArchiveWriter::Indent() { text_.append(static_cast<std::size_t>(depth_), '\t'); }

}  // namespace Common::Conversion
