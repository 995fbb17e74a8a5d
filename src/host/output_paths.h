#pragma once
// Outputs that would overwrite each other, or the pictures the run reads: two options naming one
// file (through different spellings, links or hard links), or an output naming the archive.
#include <string>

#include "host/options.h"

namespace host {

// Empty when every output has a file of its own; otherwise the one-line complaint (a bad
// command line: status 2). `archive`: the archive's path as the run will open it, or empty.
std::string OutputPathClash(const Options& options, const std::string& archive);

}  // namespace host
