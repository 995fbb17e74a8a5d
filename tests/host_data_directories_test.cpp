// Where an installed program looks for its data after the current directory and its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/data_directories.h"

namespace {

using Directories = std::vector<std::string>;

TEST(HostDataDirectories, XdgDataDirsAfterTheInstalledPlace) {
  struct Case {
    const char* xdg;
    Directories expected;
  };
  const Case cases[] = {
      {nullptr, {"/usr/local/share/quorbel", "/usr/share/quorbel"}},  // unset: the XDG default
      {"", {"/usr/local/share/quorbel", "/usr/share/quorbel"}},
      {"/opt/share", {"/opt/share/quorbel"}},
      // Relative and empty entries are invalid and skipped; paths are written tidily.
      {"share::/a/b/:relative/dir:/c//d/../e", {"/a/b/quorbel", "/c/e/quorbel"}},
      {"relative", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::InstalledDataDirectories("", c.xdg), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(HostDataDirectories, TheInstalledPlaceIsFoundFromTheExecutablesDirectory) {
  // PREFIX/bin/quorbel finds PREFIX/share/quorbel (the default layout), then the XDG places.
  EXPECT_EQ(host::InstalledDataDirectories("/opt/q/bin", "/x"),
            (Directories{"/opt/q/share/quorbel", "/x/quorbel"}));
}

}  // namespace
