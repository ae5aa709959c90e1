/*
 * Checks the kernel description against a direct uname call, and package versions against a status
 * file the test writes itself, so the packages installed on the machine do not matter.
 */
#include "platform/system_facts.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace system_facts_test {
namespace {

TEST(SystemFacts, KernelDescriptionIsUnamesFields) {
  utsname name{};
  ASSERT_EQ(::uname(&name), 0);
  // The node name, which uname also fills in, is not part of the description.
  EXPECT_EQ(Platform::KernelDescription(),
            std::string(name.sysname) + " " + name.release + " " + name.version + " " + name.machine);
}

TEST(SystemFacts, PackageVersionsComeFromInstalledStanzas) {
  KeloTest::ScratchFolder folder;
  const auto status = folder / "status";
  // The first stanza names the wanted package but is deinstalled, so its 7.0.4 must be passed over
  // and the search go on to the last stanza.
  KeloTest::WriteFile(status,
                      "Package: libreoffice-core\n"
                      "Status: deinstall ok config-files\n"
                      "Version: 4:7.0.4-4\n"
                      "\n"
                      "Package: other\n"
                      "Status: install ok installed\n"
                      "Version: 1.0\n"
                      "\n"
                      "Package: libreoffice-core\n"
                      "Status: install ok installed\n"
                      "Priority: optional\n"
                      "Version: 4:7.4.7-1+deb12u8\n");
  EXPECT_EQ(Platform::InstalledPackageVersion("libreoffice-core", status), "4:7.4.7-1+deb12u8");
  EXPECT_EQ(Platform::InstalledPackageVersion("other", status), "1.0");
  // Names match whole: libreoffice is only the start of libreoffice-core. No match gives an empty
  // string, as a missing file does.
  EXPECT_EQ(Platform::InstalledPackageVersion("libreoffice", status), "");
  EXPECT_EQ(Platform::InstalledPackageVersion("other", folder / "missing"), "");
}

}  // namespace
}  // namespace system_facts_test
