#include "common/web/soap_message.h"

#include <rapidxml/rapidxml.hpp>

#include "common/text_conversion.h"
#include "common/xml_nesting.h"
#include "platform/xml_text.h"

namespace Common::Soap {

namespace {

// The result sits four elements deep; rapidxml recurses once per level.
constexpr int kMaxReplyDepth = 64;

void AppendAttribute(std::string& out, std::string_view text) {
  out += WideToUtf8(Platform::EscapeXml(Utf8ToWide(text)));
}

std::string_view LocalName(const rapidxml::xml_base<>& node) {
  std::string_view name(node.name(), node.name_size());
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

const rapidxml::xml_node<>* Child(const rapidxml::xml_node<>* parent, std::string_view localName) {
  if (!parent) return nullptr;
  for (auto* child = parent->first_node(); child; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_element && LocalName(*child) == localName) return child;
  }
  return nullptr;
}

}  // namespace

std::string BuildEnvelope(std::string_view operation, std::string_view namespaceUri, std::string_view children) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
      "<soap:Body><";
  out += operation;
  out += " xmlns=\"";
  AppendAttribute(out, namespaceUri);
  out += "\">";
  out += children;
  out += "</";
  out += operation;
  out += "></soap:Body></soap:Envelope>";
  return out;
}

void AppendText(std::string& out, std::wstring_view text) {
  std::wstring clean;
  clean.reserve(text.size());
  for (wchar_t c : Platform::EscapeXml(text)) {
    if (c == L'\r') {
      clean += L"&#13;";
    } else {
      clean += Platform::IsXmlCharacter(static_cast<char32_t>(c)) ? c : L'\uFFFD';
    }
  }
  out += WideToUtf8(clean);
}

void AppendElement(std::string& out, const char* name, std::string_view rawValue) {
  out += '<';
  out += name;
  out += '>';
  out += rawValue;
  out += "</";
  out += name;
  out += '>';
}

std::optional<std::string> ReadResult(const std::string& reply, std::string_view response, std::string_view result) {
  if (!XmlNestsWithin(reply, kMaxReplyDepth)) return std::nullopt;
  // rapidxml parses in place: the text must be writable and end with a zero.
  std::string text = reply;
  rapidxml::xml_document<> document;
  try {
    document.parse<rapidxml::parse_default>(text.data());
  } catch (const rapidxml::parse_error&) {
    return std::nullopt;
  }
  const auto* envelope = document.first_node();
  if (!envelope || LocalName(*envelope) != "Envelope") return std::nullopt;
  const auto* body = Child(envelope, "Body");
  if (!body || Child(body, "Fault")) return std::nullopt;
  const auto* element = Child(Child(body, response), result);
  if (!element) return std::nullopt;
  for (auto* attribute = element->first_attribute(); attribute; attribute = attribute->next_attribute()) {
    const std::string_view value(attribute->value(), attribute->value_size());
    if (LocalName(*attribute) == "nil" && (value == "true" || value == "1")) return std::nullopt;
  }
  // The text may come in pieces (character data and CDATA sections).
  std::string value;
  for (auto* node = element->first_node(); node; node = node->next_sibling()) {
    if (node->type() == rapidxml::node_data || node->type() == rapidxml::node_cdata)
      value.append(node->value(), node->value_size());
  }
  return value;
}

Platform::HttpResult Post(const std::string& endpoint, const std::string& namespaceUri, const std::string& operation,
                          const std::string& envelope, const std::vector<std::string>& extraHeaders,
                          const Platform::HttpOptions& options, std::string& reply) {
  Platform::HttpTransfer transfer;
  Platform::HttpLimits limits;
  limits.maxBodyBytes = kMaxReplyBytes;
  transfer.SetLimits(limits);
  Platform::HttpCallbacks callbacks;
  callbacks.body = [&](const char* data, std::size_t size) {
    reply.append(data, size);
    return true;
  };
  std::vector<std::string> headers;
  headers.reserve(2 + extraHeaders.size());
  headers.emplace_back("Content-Type: text/xml; charset=utf-8");
  headers.push_back("SOAPAction: \"" + namespaceUri + operation + "\"");
  headers.insert(headers.end(), extraHeaders.begin(), extraHeaders.end());
  return transfer.Post(endpoint, envelope, headers, options, callbacks);
}

}  // namespace Common::Soap
