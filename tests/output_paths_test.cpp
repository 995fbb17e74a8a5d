/*
 * OutputPathClash gets sets of output options and must return a message when two outputs, or an
 * output and the archive being read, are the same file, and an empty string otherwise. The tests
 * use a real directory with hard and symbolic links, because comparing the path strings would miss
 * such pairs.
 */
#include "host/output_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

host::Options With(const std::string& wav, const std::string& video) {
  host::Options options;
  options.wav_file = wav;
  options.video_file = video;
  return options;
}

TEST(OutputPaths, TwoOutputsOnOneFileAreFoundHoweverTheyAreSpelled) {
  TempDir dir;
  const std::string d = dir.path().string();
  std::ofstream(d + "/old.wav") << "x";
  fs::create_hard_link(d + "/old.wav", d + "/hard.mkv");
  fs::create_symlink(d + "/old.wav", d + "/link.mkv");
  // The directory has to exist for the /./sub/../ spelling to lead to a real place, and it also
  // gives a pair of equal names in different directories.
  fs::create_directory(d + "/sub");
  const struct {
    std::string wav, video;
    bool clash;
  } cases[] = {
      {d + "/same.mkv", d + "/same.mkv", true},  // not there yet
      {d + "/same.mkv", d + "/./sub/../same.mkv", true},
      {d + "/old.wav", d + "/hard.mkv", true},  // one file, two names
      {d + "/old.wav", d + "/link.mkv", true},
      {d + "/a.wav", d + "/a.mkv", false},
      {d + "/sub/a.wav", d + "/a.wav", false},
  };
  for (const auto& c : cases) {
    const std::string clash = host::OutputPathClash(With(c.wav, c.video), "");
    EXPECT_EQ(!clash.empty(), c.clash) << c.wav << " " << c.video << ": " << clash;
  }
  EXPECT_EQ(host::OutputPathClash(With(d + "/same.mkv", d + "/same.mkv"), ""),
            "--video and --wav name the same file (" + d + "/same.mkv)");

  // Relative spellings resolve from the current directory.
  const fs::path before = fs::current_path();
  // The current directory belongs to the whole process, so it is put back before `dir` is removed.
  // The check between is an EXPECT, which lets the restoring line run even on failure.
  fs::current_path(d);
  EXPECT_FALSE(host::OutputPathClash(With("same.mkv", d + "/same.mkv"), "").empty());
  fs::current_path(before);
}

TEST(OutputPaths, AnOutputOnTheArchiveIsRefused) {
  TempDir dir;
  const std::string archive = (dir.path() / "quorbel.gfx").string();
  std::ofstream(archive) << "GIF89a";
  host::Options options;
  options.opl_file = archive;
  EXPECT_EQ(host::OutputPathClash(options, archive),
            "--opl names the picture archive the run reads (" + archive + ")");
  // With no archive path there is nothing to clash with, and the same options pass.
  EXPECT_EQ(host::OutputPathClash(options, ""), "");
}

}  // namespace
