// Where the program's data files are looked for, and what counts as one.
#include "pc/data_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary directory, set as the executable's directory, so a file created
// there is found by its bare name. Both settings outlive a test, so TearDown empties them;
// otherwise the next test would still search these paths.
class DataFileTest : public testing::Test {
 protected:
  void SetUp() override { pc::SetExecutableDirectory(directory_.string()); }
  void TearDown() override {
    pc::SetExecutableDirectory("");
    pc::SetInstalledDataDirectories({});
  }
  TempDir temp_;
  // Initialised from temp_, so it has to stay declared after it.
  const fs::path& directory_ = temp_.path();
};

// The plain name is opened first to show that the file is there, so the refusals that follow must
// come from the form of the name.
TEST_F(DataFileTest, NamesThatCouldLeadElsewhereAreRefused) {
  std::ofstream(directory_ / "plain.dat") << "data";
  pc::DataFile file;
  ASSERT_TRUE(file.Open("plain.dat"));
  EXPECT_EQ(file.Size(), 4u);
  using namespace std::string_literals;
  // The s suffix keeps the whole literal, NUL included; read as a C string, the first name would
  // end at plain.dat and lead to the good file.
  for (const std::string& name : {"plain.dat\0.png"s, (directory_ / "plain.dat").string(),
                                  "sub\\plain.dat"s, "c:plain.dat"s}) {
    EXPECT_FALSE(file.Open(name)) << name;
  }
}

TEST_F(DataFileTest, OnlyRegularFilesAreOpened) {
  fs::create_directory(directory_ / "directory.dat");
  EXPECT_FALSE(pc::DataFile().Open("directory.dat"));

  // Opening a FIFO for reading waits for a writer. Should the open wait, the test plays that
  // writer after a while, so that it fails instead of hanging.
  const fs::path fifo = directory_ / "fifo.dat";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Both threads use this flag while they run, so it is atomic; rescued can be a plain bool
  // because it is read only after the join.
  std::atomic<bool> returned{false};
  bool rescued = false;
  std::thread rescuer([&] {
    // 500 waits of 10 ms give the open about 5 s to return by itself.
    for (int i = 0; i < 500 && !returned.load(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (returned.load()) return;
    rescued = true;
    // With no reader, a non-blocking open for writing fails at once, so the rescuer cannot hang in
    // its turn.
    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
  });
  const bool opened = pc::DataFile().Open("fifo.dat");
  returned.store(true);
  rescuer.join();
  EXPECT_FALSE(rescued) << "the open waited for a writer";
  EXPECT_FALSE(opened);
}

TEST_F(DataFileTest, AFileThatCannotBeUsedIsNamedWithWhatIsWrong) {
  const std::string d = directory_.string();
  fs::create_directory(directory_ / "directory.dat");
  ASSERT_EQ(mkfifo((directory_ / "fifo.dat").c_str(), 0600), 0);
  // The link is followed and the type of its target reported; this gives a device without the
  // rights needed to create one.
  fs::create_symlink("/dev/null", directory_ / "device.dat");
  fs::create_symlink("loop.dat", directory_ / "loop.dat");
  fs::create_symlink("nothing-here", directory_ / "dangling.dat");
  std::ofstream(directory_ / "locked.dat") << "data";
  chmod((directory_ / "locked.dat").c_str(), 0);
  const struct {
    const char* name;
    std::string problem;
  } cases[] = {
      {"directory.dat", d + "/directory.dat is not a regular file (a directory)"},
      {"fifo.dat", d + "/fifo.dat is not a regular file (a FIFO)"},
      {"device.dat", d + "/device.dat is not a regular file (a device)"},
      {"loop.dat", d + "/loop.dat is a loop of symbolic links"},
      {"dangling.dat", d + "/dangling.dat is a symbolic link to nothing"},
      {"missing.dat", ""},
      // Whoever may read anything (root, as in CI) reads it.
      {"locked.dat", geteuid() == 0 ? "" : d + "/locked.dat cannot be read: permission denied"},
  };
  for (const auto& c : cases) {
    pc::DataFile file;
    // Only locked.dat can open, and only for root, whom mode 0 does not stop. missing.dat fails
    // with an empty problem: absence alone is not reported.
    EXPECT_EQ(file.Open(c.name), geteuid() == 0 && std::string(c.name) == "locked.dat");
    EXPECT_EQ(file.Problem(), c.problem) << c.name;
  }
  // A good file in a later place is used, and the earlier problem forgotten.
  const fs::path installed = directory_ / "installed";
  fs::create_directory(installed);
  // The directory of the same name still stands in the executable's directory, so the search has
  // to go on past it.
  std::ofstream(installed / "directory.dat") << "data";
  pc::SetInstalledDataDirectories({installed.string()});
  pc::DataFile file;
  EXPECT_TRUE(file.Open("directory.dat"));
  EXPECT_EQ(file.Problem(), "");
}

TEST_F(DataFileTest, InstalledDirectoriesComeLastAndEachPlaceOnce) {
  const fs::path installed = directory_ / "installed";
  fs::create_directory(installed);
  std::ofstream(installed / "installed.dat") << "data";
  pc::SetInstalledDataDirectories({installed.string(), directory_.string(), installed.string()});
  EXPECT_EQ(pc::DataFileDirectories(),
            (std::vector<std::string>{".", directory_.string(), installed.string()}));
  pc::DataFile file;
  EXPECT_TRUE(file.Open("installed.dat"));
  EXPECT_EQ(file.Path(), (installed / "installed.dat").string());
}

}  // namespace
