#pragma once
// What a catch block is holding, in one line for the diagnostics channel: the exception's class
// and its text. Any std::exception gives its dynamic class and what() (so do the core's
// CCore_Exception family and the imaging library's Graphics::Exception, which derive from it);
// any other object gives its class alone. The layers above add the classes of their own that do
// not derive from std::exception (Common::DescribeCurrentException, Core::DescribeCurrentException).

#include <exception>
#include <string>

namespace Platform {

// Describes the exception being handled; "no exception" outside a catch block.
std::string DescribeCurrentException();
// The same for a stored exception; "no exception" for a null one.
std::string DescribeException(const std::exception_ptr& exception);

// The readable name of a class from its type_info name ("Core::CFile_Exception").
std::string ReadableTypeName(const char* mangled);

using ExceptionDescriber = std::string (*)();

}  // namespace Platform
