#pragma once
// What one headless run of the whole demo showed and played, reduced to hashes: a 64-bit hash
// of each part's frames (the start-up, every scene, the shutdown), a 16-bit tag of every frame
// to name the first one that differs, and a hash of the whole WAV file. Written as text, one
// line per part and one line per second of frames, so that a diff of two records shows which
// parts and which seconds moved.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pc/frame.h"

namespace runrecord {

// Mixing steps of a fast non-cryptographic hash (multiply-xorshift; the finaliser is
// MurmurHash3's). Fixed here so that a record means the same on every machine.
constexpr std::uint64_t kPrime = 0x100000001B3ull;
inline std::uint64_t Avalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}
inline std::uint64_t Combine(std::uint64_t h, std::uint64_t value) {
  return Avalanche((h ^ value) * kPrime);
}

// Four independent lanes keep the multiplier busy: a frame is 128 000 words.
template <typename Word>
std::uint64_t HashWords(const Word* words, std::size_t count, std::uint64_t seed) {
  std::uint64_t lane[4] = {seed, seed + 1, seed + 2, seed + 3};
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    for (int k = 0; k < 4; ++k) lane[k] = (lane[k] ^ words[i + k]) * kPrime;
  }
  for (; i < count; ++i) lane[0] = (lane[0] ^ words[i]) * kPrime;
  std::uint64_t h = Combine(seed, count);
  for (std::uint64_t l : lane) h = Combine(h, l);
  return h;
}

inline std::uint64_t FrameHash(const pc::Frame& frame) {
  const std::uint64_t size =
      static_cast<std::uint64_t>(frame.width) << 32 | static_cast<std::uint32_t>(frame.height);
  return HashWords(frame.pixels.data(), frame.pixels.size(), Combine(0, size));
}
inline std::uint16_t FrameTag(std::uint64_t frame_hash) {
  return static_cast<std::uint16_t>(frame_hash >> 48);
}

struct Part {
  std::string name;
  std::uint64_t first = 0;   // frame number of the part's first frame
  std::uint64_t frames = 0;  // frames completed while the part ran
  std::uint64_t hash = 0;    // all its frames, in order
};

struct Run {
  std::string sound;  // the answer: "no" or "yes"
  std::vector<Part> parts;
  std::vector<std::uint16_t> tags;  // one per frame, from frame 0
  std::uint64_t wav_bytes = 0;
  std::uint64_t wav_hash = 0;

  // The part frame `number` belongs to, or null.
  const Part* PartOf(std::uint64_t number) const {
    for (const Part& part : parts) {
      if (number >= part.first && number < part.first + part.frames) return &part;
    }
    return nullptr;
  }
};

inline std::uint64_t FileHash(const std::string& path, std::uint64_t& bytes) {
  std::ifstream in(path, std::ios::binary);
  const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  bytes = data.size();
  return HashWords(reinterpret_cast<const unsigned char*>(data.data()), data.size(), 0);
}

constexpr std::uint64_t kTagsPerLine = 70;  // about a second

inline std::string Hex(std::uint64_t value, int digits) {
  char text[17];
  std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
  return text;
}

// A part whose frames are those of the same part in an earlier run (most scenes look the same
// whatever the answer) refers to it instead of repeating its tags.
inline const Run* EarlierRunWithPart(const std::vector<Run>& runs, std::size_t before,
                                     const Part& part) {
  for (std::size_t r = 0; r < before; ++r) {
    for (const Part& p : runs[r].parts) {
      if (p.name == part.name && p.frames == part.frames && p.hash == part.hash) return &runs[r];
    }
  }
  return nullptr;
}

inline std::string Format(const std::vector<Run>& runs) {
  std::ostringstream out;
  out << "# What the demo shows and plays, run headless with --time-of-day 12:00:00.00.\n"
         "# Checked by tests/recorded_run_test.cpp. When a change is meant to alter frames or\n"
         "# sound, look at the changed frames, then rewrite this file with ./setup.sh record.\n"
         "#   part <name> <first frame> <frames> <hash of its frames>\n"
         "#   wav <bytes> <hash of the file>\n"
         "#   tags <part> <first frame> <a 16-bit tag of each frame>\n"
         "#   tags <part> <first frame> as <sound>: the tags of that part in that run\n";
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const Run& run = runs[r];
    out << "\nsound " << run.sound << "\n";
    for (const Part& p : run.parts) {
      out << "part " << p.name << ' ' << p.first << ' ' << p.frames << ' ' << Hex(p.hash, 16)
          << "\n";
    }
    out << "wav " << run.wav_bytes << ' ' << Hex(run.wav_hash, 16) << "\n";
    for (const Part& p : run.parts) {
      if (p.frames == 0) continue;
      if (const Run* earlier = EarlierRunWithPart(runs, r, p)) {
        out << "tags " << p.name << ' ' << p.first << " as " << earlier->sound << "\n";
        continue;
      }
      for (std::uint64_t at = p.first; at < p.first + p.frames; at += kTagsPerLine) {
        out << "tags " << p.name << ' ' << at;
        for (std::uint64_t n = at; n < std::min(at + kTagsPerLine, p.first + p.frames); ++n) {
          out << ' ' << Hex(n < run.tags.size() ? run.tags[n] : 0, 4);
        }
        out << "\n";
      }
    }
  }
  return out.str();
}

// Appends the tags of part `name` of the run with answer `sound`; false when there is none.
inline bool CopyTags(const std::vector<Run>& runs, const std::string& sound,
                     const std::string& name, std::vector<std::uint16_t>& tags) {
  for (const Run& run : runs) {
    if (run.sound != sound || &run == &runs.back()) continue;
    for (const Part& p : run.parts) {
      if (p.name != name || p.first + p.frames > run.tags.size()) continue;
      tags.insert(tags.end(), run.tags.begin() + static_cast<std::ptrdiff_t>(p.first),
                  run.tags.begin() + static_cast<std::ptrdiff_t>(p.first + p.frames));
      return true;
    }
  }
  return false;
}

// The runs of a record file; nothing when it cannot be read or a line makes no sense.
inline std::optional<std::vector<Run>> Parse(std::istream& in) {
  std::vector<Run> runs;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "sound") {
      runs.emplace_back();
      fields >> runs.back().sound;
      continue;
    }
    if (runs.empty()) return std::nullopt;
    Run& run = runs.back();
    if (kind == "part") {
      Part p;
      fields >> p.name >> p.first >> p.frames >> std::hex >> p.hash;
      run.parts.push_back(p);
    } else if (kind == "wav") {
      fields >> run.wav_bytes >> std::hex >> run.wav_hash;
    } else if (kind == "tags") {
      std::string part;
      std::uint64_t at = 0;
      fields >> part >> at;
      if (at != run.tags.size()) return std::nullopt;
      std::string word;
      while (fields >> word) {
        if (word == "as") {
          std::string sound;
          fields >> sound;
          if (!CopyTags(runs, sound, part, run.tags)) return std::nullopt;
          break;
        }
        char* end = nullptr;
        const unsigned long tag = std::strtoul(word.c_str(), &end, 16);
        if (*end != '\0' || tag > 0xFFFF) return std::nullopt;
        run.tags.push_back(static_cast<std::uint16_t>(tag));
      }
      continue;
    } else {
      return std::nullopt;
    }
    if (fields.fail()) return std::nullopt;
  }
  return runs;
}

}  // namespace runrecord
