#pragma once
// Facts about the running system that reports carry: the kernel's own description and the
// versions of installed packages.

#include <filesystem>
#include <string>

namespace Platform {

// The kernel's name, release, version and machine as uname reports them, separated by blanks.
std::string KernelDescription();

// The version of an installed package in the package manager's status file ("4:7.4.7-1"); empty
// when the package is not installed or the file cannot be read.
std::string InstalledPackageVersion(const std::string& package,
                                    const std::filesystem::path& statusFile = "/var/lib/dpkg/status");

}  // namespace Platform
