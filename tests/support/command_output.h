#pragma once
// Outside tools (ffmpeg, ffprobe) as independent readers of the files the program writes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Whether every one of the space-separated commands is on the PATH.
inline bool HaveCommands(const std::string& names) {
  std::string check = "true";
  std::size_t at = 0;
  while (at < names.size()) {
    const std::size_t end = std::min(names.find(' ', at), names.size());
    check += " && command -v " + names.substr(at, end - at) + " >/dev/null 2>&1";
    at = end + 1;
  }
  return std::system(check.c_str()) == 0;
}

// A test's own path as one shell word.
inline std::string ShellQuoted(const std::filesystem::path& path) {
  std::string quoted = "'";
  for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Everything the command writes to its standard output.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}
