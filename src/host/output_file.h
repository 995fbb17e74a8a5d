#pragma once
// How recordings reach the disk: whole or not at all, and never through a name someone else
// planted. An output is written under a new temporary name in its own directory (created
// O_EXCL, so no existing file or link is ever opened) and renamed over the user's path only
// when complete; rename replaces a link at that path instead of following it. Whatever never
// gets there is removed when its owner goes, however the run ends short of a kill.
//
//   StagedFile png;
//   if (!png.Open(path, error)) ...;
//   ...write to png.stream()...
//   if (!png.Commit(error)) ...;      // or let it go out of scope: nothing is left behind
#include <cstdio>
#include <string>

namespace host {

// Renames `from` over `to`, keeping the permission bits of a regular file already at `to`.
// False with `error` naming `to`.
bool MoveIntoPlace(const std::string& from, const std::string& to, std::string& error);

class StagedFile {
 public:
  StagedFile() = default;
  ~StagedFile() { Discard(); }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Creates the temporary beside `path`. A character device or FIFO at `path` (/dev/null, a
  // pipe) is written directly: there is nothing to replace. False, with `error` naming `path`,
  // when neither can be opened.
  bool Open(const std::string& path, std::string& error);
  std::FILE* stream() const { return stream_; }
  const std::string& path() const { return path_; }
  // Flushes and closes the stream and renames the file into place. False, with `error` naming
  // `path` and the reason, when any of it failed; the temporary is then gone.
  bool Commit(std::string& error);
  // Closes the stream and removes the temporary.
  void Discard();

 private:
  std::string path_;
  std::string temporary_;  // empty when writing `path_` directly
  std::FILE* stream_ = nullptr;
};

// A directory only this process can use, beside an output, for files that a helper program
// (ffmpeg) opens by name. Removed with everything in it when this goes.
class PrivateDirectory {
 public:
  PrivateDirectory() = default;
  ~PrivateDirectory();
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;

  // False, with `error` naming `output`, when it cannot be made.
  bool Make(const std::string& output, std::string& error);
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Remove();

 private:
  std::string path_;
};

// Empty when `path` can be replaced by a staged output (nothing there, a regular file, a
// link); otherwise why not ("is a directory", "not a regular file").
std::string ReplaceableProblem(const std::string& path);

}  // namespace host
