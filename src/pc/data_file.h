#pragma once
// Read access to the program's own data files (the picture archive), as DOS open, seek, read
// and close gave it, with every request bounded by the file. A file is found in the current
// directory first, then beside the executable, then in the installed data directories.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// The host tells where the executable lives (empty: no such place to look).
void SetExecutableDirectory(std::string directory);
// The host tells where an installed copy of the data may be, in order (empty: none).
void SetInstalledDataDirectories(std::vector<std::string> directories);
// The places a data file is looked for, in order, each once.
std::vector<std::string> DataFileDirectories();

class DataFile {
 public:
  // Only plain file names chosen by the program: a name with a directory part is refused.
  bool Open(std::string_view name);
  // After a failed Open: what is wrong with the first place that has something by that name
  // ("./quorbel.gfx is not a regular file (a directory)"); empty when no place has it.
  const std::string& Problem() const { return problem_; }
  void Close() { file_.reset(); }
  bool IsOpen() const { return file_ != nullptr; }
  // False (and the position unchanged) for an offset beyond the end of the file.
  bool Seek(std::uint32_t offset);
  // Reads up to `count` bytes and returns how many arrived; fewer only at the end of the file.
  std::size_t Read(std::uint8_t* destination, std::size_t count);
  std::uint32_t Position() const { return position_; }
  std::uint32_t Size() const { return size_; }
  const std::string& Path() const { return path_; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  bool TryOpen(const std::string& path, std::string& problem);

  std::unique_ptr<std::FILE, Closer> file_;
  std::string path_;
  std::string problem_;
  std::uint32_t position_ = 0;
  std::uint32_t size_ = 0;
};

}  // namespace pc
