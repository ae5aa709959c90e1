#pragma once
// Where the program's web services are: the host (scheme, name and port) that the endpoints'
// paths follow, and the namespace of their SOAP operations. The string values "WebServiceHost"
// and "WebServiceNamespace" of the settings key replace the built-in ones.

#include <string>

namespace Common {

struct WebServiceSettings {
  static constexpr char DefaultHost[] = "https://services.kelo-pdf.com";
  static constexpr char DefaultNamespace[] = "http://services.kelo-pdf.com/";

  std::string host = DefaultHost;
  std::string namespaceUri = DefaultNamespace;

  // The settings' values, each a built-in one when missing, empty or unreadable.
  static WebServiceSettings Read();
  // The host followed by `path` ("/report"); a slash that ends the host is not doubled.
  std::string Endpoint(const std::string& path) const;
};

}  // namespace Common
