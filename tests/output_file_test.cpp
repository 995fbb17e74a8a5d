/*
 * Output files are checked for all-or-nothing behaviour: the target keeps its old contents until
 * Commit, and a StagedFile destroyed without one leaves no trace. The tests look at the whole
 * directory, hidden names included, so a forgotten temporary file counts as a failure. Devices are
 * a separate case, because they are written directly. A private working directory must disappear
 * together with its contents.
 */
#include "host/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class OutputDir : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Everything in the directory, hidden names too.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator returns entries in no particular order, so they are sorted before being
    // compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Put(const std::string& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller goes on.
    std::ofstream(path, std::ios::binary) << text;
  }

  TempDir temp_;
  // This refers to temp_, so it must stay declared after it: members are initialised in order of
  // declaration.
  const fs::path& dir_ = temp_.path();
};

TEST_F(OutputDir, AStagedFileAppearsOnlyWhenCommittedAndWhole) {
  const std::string out = Path("out.wav");
  Put(out, "old");
  // chmod is not subject to the umask, so the mode expected at the end is the same in every
  // environment.
  chmod(out.c_str(), 0640);
  host::StagedFile file;
  std::string error;
  ASSERT_TRUE(file.Open(out, error)) << error;
  std::fputs("new contents", file.stream());
  EXPECT_EQ(Contents(out), "old");  // readers see the old file until the new one is complete
  ASSERT_TRUE(file.Commit(error)) << error;
  EXPECT_EQ(Contents(out), "new contents");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.wav"});
  struct stat st {};
  ASSERT_EQ(stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file's permissions stay
}

TEST_F(OutputDir, AnUncommittedFileLeavesNothingBehind) {
  {
    // The inner block destroys the file without a commit before the directory is listed.
    host::StagedFile file;
    std::string error;
    ASSERT_TRUE(file.Open(Path("out.png"), error)) << error;
    std::fputs("half a picture", file.stream());
  }
  EXPECT_TRUE(Names().empty());
}

TEST_F(OutputDir, ALinkAtTheOutputsPathIsReplacedNotFollowed) {
  // Writing through the link would change this file, so its contents show whether the link was
  // followed.
  const std::string victim = Path("victim");
  Put(victim, "keep me");
  fs::create_symlink(victim, Path("out.wav"));
  host::StagedFile file;
  std::string error;
  ASSERT_TRUE(file.Open(Path("out.wav"), error)) << error;
  std::fputs("recording", file.stream());
  ASSERT_TRUE(file.Commit(error)) << error;
  EXPECT_EQ(Contents(victim), "keep me");
  EXPECT_FALSE(fs::is_symlink(Path("out.wav")));
  EXPECT_EQ(Contents(Path("out.wav")), "recording");
}

TEST_F(OutputDir, OutputsThatCannotBeStagedAreRefusedNamingTheUsersPath) {
  fs::create_directory(Path("frames"));
  // One object is used for both refusals, so a failed Open must leave it fit for another Open. The
  // listing at the end shows that neither attempt left a staging file.
  host::StagedFile file;
  std::string error;
  EXPECT_FALSE(file.Open(Path("frames"), error));
  EXPECT_EQ(error, "cannot write " + Path("frames") + ": is a directory");
  EXPECT_FALSE(file.Open(Path("missing/out.wav"), error));
  EXPECT_EQ(error, "cannot write " + Path("missing/out.wav") + ": No such file or directory");
  EXPECT_EQ(Names(), std::vector<std::string>{"frames"});
}

TEST(OutputFile, ADeviceIsWrittenDirectlyAndItsErrorsReported) {
  host::StagedFile file;
  std::string error;
  ASSERT_TRUE(file.Open("/dev/null", error)) << error;
  std::fputs("nothing", file.stream());
  EXPECT_TRUE(file.Commit(error)) << error;
  // /dev/full exists on Linux but not on every system. The skip comes after the /dev/null part,
  // which runs in either case.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ASSERT_TRUE(file.Open("/dev/full", error)) << error;
  std::fputs("too much", file.stream());  // buffered: the failure shows at the commit
  EXPECT_FALSE(file.Commit(error));
  EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
  EXPECT_EQ(host::ReplaceableProblem("/dev/null"), "not a regular file");
}

TEST_F(OutputDir, APrivateDirectoryGoesWithEverythingInIt) {
  std::string inside;
  {
    host::PrivateDirectory work;
    std::string error;
    ASSERT_TRUE(work.Make(Path("video.mkv"), error)) << error;
    inside = work.File("picture.mkv");
    Put(inside, "frames");
    struct stat st {};
    ASSERT_EQ(stat(fs::path(inside).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(Contents(inside), "frames");
  }
  // The block ended with picture.mkv still in place, and neither it nor its directory may remain
  // beside the output.
  EXPECT_TRUE(Names().empty());
}

}  // namespace
