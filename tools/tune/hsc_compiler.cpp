// hsc_compiler: turns the tune's score into the bytes of an HSC-Tracker module and writes
// them as a C++ source file for the program image (and, if asked, as a raw .hsc file).
//
//   hsc_compiler SCORE OUT.cpp [OUT.hsc]
//
// The HSC-Tracker module, as this compiler writes it
// ---------------------------------------------------
// 1536 bytes  128 instruments of 12 bytes
//   51 bytes  order list
//  n x 1152   patterns: 64 rows, each 9 channels of a note byte and an effect byte
//
// Instrument bytes; "car" is a channel's carrier (second) operator, "mod" its modulator.
// The player copies most of them straight into the FM chip's registers:
//    0 car  reg 20h  AM | vibrato | sustained envelope | key scaling of rate | multiplier
//    1 mod  reg 20h
//    2 car  reg 40h  key scaling of level (bits 6-7) | total level (bits 0-5, 0.75 dB)
//    3 mod  reg 40h
//    4 car  reg 60h  attack rate (high nibble) | decay rate (low nibble)
//    5 mod  reg 60h
//    6 car  reg 80h  sustain level (high nibble, 3 dB) | release rate (low nibble)
//    7 mod  reg 80h
//    8      reg C0h  feedback (bits 1-3) | connection (bit 0: 1 = both operators heard)
//    9 car  reg E0h  waveform 0-3
//   10 mod  reg E0h
//   11      fine tune: its high nibble is added to the channel's frequency number
// The tracker keeps the two level-scaling bits of bytes 2 and 3 in its own order: the player
// flips bit 7 where bit 6 is set, so the compiler applies that same flip when storing them.
// An instrument's total level is its loudness: a volume effect replaces the carrier's level
// (and the modulator's, when both operators are heard) but keeps the scaling bits.
//
// Order list: each entry is a pattern number (below 50 and below the number of patterns
// stored), 80h + n continues at position n, FFh ends the song, which then starts over from
// position 0. Only the first 50 positions are ever played.
//
// Cells. Note byte 0 plays nothing; 1 + 12 x octave + semitone (octave 0-7) plays that note,
// after keying the channel off so that every note starts its envelope anew; 7Fh keys the
// channel off. A note byte with bit 7 set is no note but an instrument change: the effect
// byte is then the instrument number, and the channel is keyed off. Otherwise the effect byte:
//   00h none     01h pattern break     03h fade in     05h / 06h rhythm mode on / off
//   1xh / 2xh    frequency number up / down by x, kept for the channel until its next note
//   6xh          feedback x
//   Axh / Bxh    carrier / modulator level x times 4
//   Cxh          instrument level x times 4 (carrier, and the modulator when it is heard)
//   Dxh          go to order position x
//   Fxh          speed: x + 1 timer ticks per row
// A new song starts at 2 ticks per row, channel n with instrument n.
//
// The score
// ---------
// One statement per line; a word starting with '#' starts a comment.
//   instrument SLOT NAME [from BASE] then any of these lines, indented (BASE: start from a copy)
//     mod|car KEY=VALUE... FLAGS    mult tl ksl ar dr sl rr wave; flags am vib sus ksr
//     feedback N | additive | fine N
//   channel N NAME                  names channel N (it starts with instrument N)
//   define NAME TOKENS...           a phrase, used by name in a track (NAME+k transposes)
//   pattern N                       then lines "CHANNEL TOKENS..." (lines of one channel add
//                                   up) and "CHANNEL <- OTHER ROWS" (a delayed copy)
//   order ENTRIES...                pattern numbers, "end", or "goto N"
//   concert                         note names are the pitches heard (see below)
// Track tokens, one row each: "." nothing, "^" key off, a note "c-4" / "f#2" (names as the
// tracker's note table counts them), "@NAME" an instrument change; ",aN" (level N),
// ",uN" / ",dN" (slide), ",sN" (speed) or ",b" (break) after a note or "." adds an effect;
// TOKEN*N repeats; "|" marks bars and is ignored. Every channel of a pattern spans 64 rows.
//
// An echo "CHANNEL <- OTHER ROWS" copies the other channel's notes ROWS rows later; its first
// ROWS rows carry over the end of the other channel in the pattern played before, which the
// order list decides, so every pattern that comes before must end the same way there.
//
// The player's note table lies about 90 cents above concert pitch (its a-4 sounds at 463.5 Hz).
// With "concert" every note is written one table step lower and every instrument's fine tune
// raised by 3, which puts all twelve notes within 4 cents of equal temperament at A = 440 Hz.
//
// A sustained note sounds until something ends it. The compiler follows the order list as the
// player does and fails when a channel with a sustaining instrument ends a pattern on a note
// and the pattern played next has nothing for that channel in its first row (for an echo: up
// to the echo of the other channel's first row): that note would drone on into it. It also
// fails on a key-off before a channel's first note, which makes the player write a frequency
// register from memory it never set.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "music/hsc_layout.h"

namespace {

constexpr int kRows = static_cast<int>(kHscRows);
constexpr int kLastChannel = static_cast<int>(kHscChannels) - 1;
constexpr int kLastInstrument = static_cast<int>(kHscInstruments) - 1;
constexpr int kLastPattern = static_cast<int>(kHscMaxPatterns) - 1;
constexpr std::uint8_t kHscKeyOff = 0x7F;
constexpr int kConcertFine = 3;  // frequency-number steps added to every instrument

struct Cell {
  std::uint8_t note = 0;
  std::uint8_t effect = 0;
};
using Track = std::vector<Cell>;

struct Operator {
  int mult = 1, tl = 0, ksl = 0, ar = 15, dr = 0, sl = 0, rr = 0, wave = 0;
  bool am = false, vib = false, sus = false, ksr = false;
};

struct Instrument {
  std::string name;
  Operator mod, car;
  int feedback = 0;
  bool additive = false;
  int fine = 0;
};

[[noreturn]] void Fail(int line, const std::string& what) {
  std::fprintf(stderr, "score:%d: %s\n", line, what.c_str());
  std::exit(1);
}

std::vector<std::string> Split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

int ParseInt(const std::string& text, int low, int high, int line) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0' || value < low || value > high) {
    Fail(line,
         "'" + text + "' is not a number in " + std::to_string(low) + ".." + std::to_string(high));
  }
  return static_cast<int>(value);
}

class Compiler {
 public:
  void Read(std::istream& in);
  std::vector<std::uint8_t> Module() const;

 private:
  void Statement(const std::vector<std::string>& words, bool indented);
  void OperatorLine(Operator& op, const std::vector<std::string>& words);
  void TrackLine(const std::vector<std::string>& words);
  void AppendTokens(Track& track, const std::vector<std::string>& tokens, std::size_t first,
                    int transpose, int depth);
  Cell ParseCell(const std::string& token, int transpose);
  int ChannelNumber(const std::string& name);
  void FinishPattern();
  std::vector<std::size_t> PlayedPatterns() const;
  void CarryEchoesOver(const std::vector<std::size_t>& played);
  void CheckHeldNotes(const std::vector<std::size_t>& played) const;
  bool Sustains(int slot) const;

  struct Echo {
    std::size_t pattern;
    std::size_t channel, source, delay;
    int line;
  };

  int line_ = 0;
  std::map<int, Instrument> instruments_;
  std::map<std::string, int> instrument_slots_;
  Instrument* current_instrument_ = nullptr;
  std::map<std::string, int> channels_;
  std::map<std::string, std::vector<std::string>> phrases_;
  std::vector<std::vector<Track>> patterns_;
  std::vector<Track>* current_pattern_ = nullptr;
  int pattern_line_ = 0;
  std::vector<std::uint8_t> order_;
  std::vector<Echo> echoes_;
  bool concert_ = false;
};

// An echo repeats notes and key-offs without their effects; an instrument change, which ends
// the other channel's note, becomes a key-off.
Cell EchoOf(const Cell& cell) {
  return (cell.note & 0x80) != 0 ? Cell{kHscKeyOff, 0} : Cell{cell.note, 0};
}

void Compiler::Read(std::istream& in) {
  for (std::string text; std::getline(in, text);) {
    ++line_;
    // A comment starts at a word beginning with '#'; inside a note the sign is a sharp.
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
        text.erase(i);
        break;
      }
    }
    const std::vector<std::string> words = Split(text);
    if (words.empty()) continue;
    Statement(words, text[0] == ' ' || text[0] == '\t');
  }
  FinishPattern();
  if (order_.empty()) Fail(line_, "no order list");
  const std::vector<std::size_t> played = PlayedPatterns();
  CarryEchoesOver(played);
  CheckHeldNotes(played);
}

// The patterns in the order the player plays them, from position 0 round to where it repeats
// itself, with the pattern it repeats from at the end.
std::vector<std::size_t> Compiler::PlayedPatterns() const {
  auto entry = [this](std::size_t position) {
    return position < order_.size() ? order_[position] : kHscOrderEnd;
  };
  std::vector<std::size_t> played;
  std::vector<bool> seen(kHscMaxPatterns, false);
  for (std::size_t position = 0;; position = (position + 1) % kHscMaxPatterns) {
    if (entry(position) == kHscOrderEnd) position = 0;
    if (entry(position) >= kHscOrderJump) position = entry(position) & 0x7F;
    const std::uint8_t pattern = entry(position);
    if (pattern >= patterns_.size()) {
      Fail(line_, "the order list plays pattern " + std::to_string(pattern) + ", not written");
    }
    played.push_back(pattern);
    if (seen[position]) return played;
    seen[position] = true;
  }
}

void Compiler::CarryEchoesOver(const std::vector<std::size_t>& played) {
  for (const Echo& echo : echoes_) {
    std::vector<Cell> head;
    bool first = true;
    for (std::size_t i = 1; i < played.size(); ++i) {
      if (played[i] != echo.pattern) continue;
      const Track& before = patterns_[played[i - 1]][echo.source];
      std::vector<Cell> tail;
      for (std::size_t row = kHscRows - echo.delay; row < kHscRows; ++row)
        tail.push_back(EchoOf(before[row]));
      const bool same = std::equal(
          tail.begin(), tail.end(), head.begin(), head.end(),
          [](const Cell& a, const Cell& b) { return a.note == b.note && a.effect == b.effect; });
      if (!first && !same) {
        Fail(echo.line, "pattern " + std::to_string(echo.pattern) +
                            ": the patterns played before it end their last " +
                            std::to_string(echo.delay) +
                            " rows differently, so its echo cannot carry them over");
      }
      head = tail;
      first = false;
    }
    Track& track = patterns_[echo.pattern][echo.channel];
    for (std::size_t row = 0; row < head.size(); ++row) track[row] = head[row];
  }
}

bool Compiler::Sustains(int slot) const {
  const auto found = instruments_.find(slot);
  if (found == instruments_.end()) return false;
  const Instrument& ins = found->second;
  return ins.car.sus || (ins.additive && ins.mod.sus);
}

void Compiler::CheckHeldNotes(const std::vector<std::size_t>& played) const {
  std::vector<int> instrument(kHscChannels);
  for (std::size_t channel = 0; channel < kHscChannels; ++channel)
    instrument[channel] = static_cast<int>(channel);
  std::vector<bool> has_played(kHscChannels, false);
  std::string problems;
  // Twice round, so that the instruments the channels have when the song repeats count too.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i + 1 < played.size(); ++i) {
      const std::vector<Track>& pattern = patterns_[played[i]];
      const std::vector<Track>& next = patterns_[played[i + 1]];
      for (std::size_t channel = 0; channel < kHscChannels; ++channel) {
        int sounding = -1;  // the row of a note still held at the pattern's end
        for (std::size_t row = 0; row < kHscRows; ++row) {
          const Cell cell = pattern[channel][row];
          if ((cell.note & 0x80) != 0) {
            instrument[channel] = cell.effect;
            sounding = -1;
          } else if (cell.note == kHscKeyOff) {
            sounding = -1;
            // The player keys a channel off by rewriting the frequency it last set, which
            // before the channel's first note is whatever its memory held.
            if (!has_played[channel]) {
              problems += "\n  pattern " + std::to_string(played[i]) + ", channel " +
                          std::to_string(channel) + ": a key-off at row " + std::to_string(row) +
                          " before the channel's first note (an instrument change ends it safely)";
              has_played[channel] = true;  // once is enough
            }
          } else if (cell.note != 0) {
            sounding = static_cast<int>(row);
            has_played[channel] = true;
          }
        }
        // An echo's note ends where the echo of the other channel's first row comes.
        std::size_t first_rows = 1;
        for (const Echo& echo : echoes_)
          if (echo.pattern == played[i + 1] && echo.channel == channel) first_rows = echo.delay + 1;
        const bool taken_up = std::any_of(next[channel].begin(), next[channel].begin() + first_rows,
                                          [](const Cell& cell) { return cell.note != 0; });
        if (round == 1 && sounding >= 0 && Sustains(instrument[channel]) && !taken_up) {
          problems += "\n  pattern " + std::to_string(played[i]) + ", channel " +
                      std::to_string(channel) + ": the note at row " + std::to_string(sounding) +
                      " runs on into pattern " + std::to_string(played[i + 1]) +
                      ", which has nothing for that channel in its first row";
        }
      }
    }
  }
  if (!problems.empty()) Fail(line_, "notes left sounding or ended before they began:" + problems);
}

void Compiler::Statement(const std::vector<std::string>& words, bool indented) {
  const std::string& head = words[0];
  if (indented && current_instrument_ != nullptr) {
    Instrument& ins = *current_instrument_;
    if (head == "mod") return OperatorLine(ins.mod, words);
    if (head == "car") return OperatorLine(ins.car, words);
    if (head == "feedback" && words.size() == 2) {
      ins.feedback = ParseInt(words[1], 0, 7, line_);
      return;
    }
    if (head == "additive" && words.size() == 1) {
      ins.additive = true;
      return;
    }
    if (head == "fine" && words.size() == 2) {
      ins.fine = ParseInt(words[1], 0, 15, line_);
      return;
    }
    Fail(line_, "unknown instrument line '" + head + "'");
  }
  current_instrument_ = nullptr;
  if (indented && current_pattern_ != nullptr) return TrackLine(words);
  FinishPattern();
  if (head == "instrument" && (words.size() == 3 || (words.size() == 5 && words[3] == "from"))) {
    const int slot = ParseInt(words[1], 0, kLastInstrument, line_);
    if (instruments_.count(slot) != 0 || instrument_slots_.count(words[2]) != 0) {
      Fail(line_, "instrument defined twice");
    }
    Instrument ins;
    if (words.size() == 5) {
      const auto base = instrument_slots_.find(words[4]);
      if (base == instrument_slots_.end()) Fail(line_, "unknown instrument '" + words[4] + "'");
      ins = instruments_[base->second];
    }
    ins.name = words[2];
    instrument_slots_[words[2]] = slot;
    current_instrument_ = &(instruments_[slot] = ins);
  } else if (head == "channel" && words.size() == 3) {
    channels_[words[2]] = ParseInt(words[1], 0, kLastChannel, line_);
  } else if (head == "define" && words.size() >= 3) {
    phrases_[words[1]] = std::vector<std::string>(words.begin() + 2, words.end());
  } else if (head == "pattern" && words.size() == 2) {
    if (ParseInt(words[1], 0, kLastPattern, line_) != static_cast<int>(patterns_.size())) {
      Fail(line_, "patterns are numbered in order from 0");
    }
    patterns_.emplace_back(kHscChannels);
    current_pattern_ = &patterns_.back();
    pattern_line_ = line_;
  } else if (head == "concert" && words.size() == 1) {
    concert_ = true;
  } else if (head == "order") {
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (words[i] == "end") {
        order_.push_back(kHscOrderEnd);
      } else if (words[i] == "goto" && i + 1 < words.size()) {
        order_.push_back(static_cast<std::uint8_t>(kHscOrderJump +
                                                   ParseInt(words[++i], 0, kLastPattern, line_)));
      } else {
        order_.push_back(static_cast<std::uint8_t>(ParseInt(words[i], 0, kLastPattern, line_)));
      }
    }
  } else {
    Fail(line_, "unknown statement '" + head + "'");
  }
}

void Compiler::OperatorLine(Operator& op, const std::vector<std::string>& words) {
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    const std::size_t eq = word.find('=');
    if (eq == std::string::npos) {
      if (word == "am")
        op.am = true;
      else if (word == "vib")
        op.vib = true;
      else if (word == "sus")
        op.sus = true;
      else if (word == "ksr")
        op.ksr = true;
      else
        Fail(line_, "unknown operator flag '" + word + "'");
      continue;
    }
    const std::string key = word.substr(0, eq);
    const std::string value = word.substr(eq + 1);
    if (key == "mult")
      op.mult = ParseInt(value, 0, 15, line_);
    else if (key == "tl")
      op.tl = ParseInt(value, 0, 63, line_);
    else if (key == "ksl")
      op.ksl = ParseInt(value, 0, 3, line_);
    else if (key == "ar")
      op.ar = ParseInt(value, 0, 15, line_);
    else if (key == "dr")
      op.dr = ParseInt(value, 0, 15, line_);
    else if (key == "sl")
      op.sl = ParseInt(value, 0, 15, line_);
    else if (key == "rr")
      op.rr = ParseInt(value, 0, 15, line_);
    else if (key == "wave")
      op.wave = ParseInt(value, 0, 3, line_);
    else
      Fail(line_, "unknown operator setting '" + key + "'");
  }
}

int Compiler::ChannelNumber(const std::string& name) {
  const auto found = channels_.find(name);
  if (found == channels_.end()) Fail(line_, "unknown channel '" + name + "'");
  return found->second;
}

void Compiler::TrackLine(const std::vector<std::string>& words) {
  Track& track = (*current_pattern_)[static_cast<std::size_t>(ChannelNumber(words[0]))];
  if (words.size() == 4 && words[1] == "<-") {
    // A delayed copy of another channel's notes: an echo.
    const Track& source = (*current_pattern_)[static_cast<std::size_t>(ChannelNumber(words[2]))];
    const std::size_t delay = static_cast<std::size_t>(ParseInt(words[3], 0, kRows, line_));
    if (source.size() != kHscRows) Fail(line_, "the copied channel is not complete yet");
    track.assign(delay, Cell{});  // carried over from the pattern before, once the order is known
    for (std::size_t row = 0; row + delay < kHscRows; ++row) track.push_back(EchoOf(source[row]));
    echoes_.push_back({patterns_.size() - 1, static_cast<std::size_t>(ChannelNumber(words[0])),
                       static_cast<std::size_t>(ChannelNumber(words[2])), delay, line_});
    return;
  }
  AppendTokens(track, words, 1, 0, 0);
}

void Compiler::AppendTokens(Track& track, const std::vector<std::string>& tokens, std::size_t first,
                            int transpose, int depth) {
  if (depth > 16) Fail(line_, "phrases nest too deep");
  for (std::size_t i = first; i < tokens.size(); ++i) {
    std::string token = tokens[i];
    if (token == "|") continue;
    int repeat = 1;
    const std::size_t star = token.find('*');
    if (star != std::string::npos) {
      repeat = ParseInt(token.substr(star + 1), 1, kRows, line_);
      token.erase(star);
    }
    // A phrase by name, perhaps transposed: NAME, NAME+k, NAME-k.
    std::string name = token;
    int shift = 0;
    const std::size_t sign = token.find_first_of("+-", 1);
    if (sign != std::string::npos && phrases_.count(token.substr(0, sign)) != 0) {
      name = token.substr(0, sign);
      shift = ParseInt(token.substr(sign), -48, 48, line_);
    }
    const auto phrase = phrases_.find(name);
    for (int r = 0; r < repeat; ++r) {
      if (phrase != phrases_.end()) {
        AppendTokens(track, phrase->second, 0, transpose + shift, depth + 1);
      } else {
        track.push_back(ParseCell(token, transpose));
      }
    }
  }
}

Cell Compiler::ParseCell(const std::string& token, int transpose) {
  Cell cell;
  std::string body = token;
  const std::size_t comma = token.find(',');
  if (comma != std::string::npos) {
    body = token.substr(0, comma);
    const std::string fx = token.substr(comma + 1);
    if (fx == "b") {
      cell.effect = 0x01;
    } else if (fx.size() >= 2) {
      const int x = ParseInt(fx.substr(1), 0, 15, line_);
      switch (fx[0]) {
        case 'a':
          cell.effect = static_cast<std::uint8_t>(0xC0 | x);
          break;
        case 'u':
          cell.effect = static_cast<std::uint8_t>(0x10 | x);
          break;
        case 'd':
          cell.effect = static_cast<std::uint8_t>(0x20 | x);
          break;
        case 's':
          cell.effect = static_cast<std::uint8_t>(0xF0 | x);
          break;
        default:
          Fail(line_, "unknown effect '" + fx + "'");
      }
    } else {
      Fail(line_, "unknown effect '" + fx + "'");
    }
  }
  if (body == ".") return cell;
  if (body == "^") {
    cell.note = kHscKeyOff;
    return cell;
  }
  if (body.size() > 1 && body[0] == '@') {
    const auto slot = instrument_slots_.find(body.substr(1));
    if (slot == instrument_slots_.end()) Fail(line_, "unknown instrument '" + body + "'");
    if (comma != std::string::npos) Fail(line_, "an instrument change carries no effect");
    return Cell{0x80, static_cast<std::uint8_t>(slot->second)};
  }
  static const std::string kNames = "c-c#d-d#e-f-f#g-g#a-a#b-";
  if (body.size() != 3) Fail(line_, "'" + token + "' is no note, phrase or rest");
  std::size_t semitone = 0;
  while (semitone < 12 && kNames.compare(2 * semitone, 2, body, 0, 2) != 0) ++semitone;
  if (semitone == 12 || body[2] < '0' || body[2] > '7') Fail(line_, "bad note '" + token + "'");
  const int number = (body[2] - '0') * 12 + static_cast<int>(semitone) + transpose;
  if (number < 0 || number >= 8 * 12) Fail(line_, "note '" + token + "' transposed out of range");
  cell.note = static_cast<std::uint8_t>(number + 1);
  return cell;
}

void Compiler::FinishPattern() {
  if (current_pattern_ == nullptr) return;
  for (const auto& [name, channel] : channels_) {
    Track& track = (*current_pattern_)[static_cast<std::size_t>(channel)];
    if (track.empty()) track.resize(kHscRows);
    if (track.size() != kHscRows) {
      Fail(pattern_line_, "pattern " + std::to_string(patterns_.size() - 1) + ", channel " + name +
                              ": " + std::to_string(track.size()) + " rows, not 64");
    }
  }
  for (Track& track : *current_pattern_) track.resize(kHscRows);
  current_pattern_ = nullptr;
}

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

std::uint8_t Flags(const Operator& op) {
  return Byte((op.am ? 0x80 : 0) | (op.vib ? 0x40 : 0) | (op.sus ? 0x20 : 0) | (op.ksr ? 0x10 : 0) |
              op.mult);
}

// The tracker's order of the two scaling bits; the flip is its own inverse.
std::uint8_t Level(const Operator& op) {
  const int value = (op.ksl << 6) | op.tl;
  return Byte(value ^ ((value & 0x40) << 1));
}

std::vector<std::uint8_t> Compiler::Module() const {
  std::vector<std::uint8_t> bytes(kHscPatternOffset + patterns_.size() * kHscPatternBytes, 0);
  for (const auto& [slot, ins] : instruments_) {
    std::uint8_t* p = &bytes[static_cast<std::size_t>(slot) * kHscInstrumentBytes];
    p[0] = Flags(ins.car);
    p[1] = Flags(ins.mod);
    p[2] = Level(ins.car);
    p[3] = Level(ins.mod);
    p[4] = Byte(ins.car.ar << 4 | ins.car.dr);
    p[5] = Byte(ins.mod.ar << 4 | ins.mod.dr);
    p[6] = Byte(ins.car.sl << 4 | ins.car.rr);
    p[7] = Byte(ins.mod.sl << 4 | ins.mod.rr);
    p[8] = Byte(ins.feedback << 1 | (ins.additive ? 1 : 0));
    p[9] = Byte(ins.car.wave);
    p[10] = Byte(ins.mod.wave);
    const int fine = ins.fine + (concert_ ? kConcertFine : 0);
    if (fine > 15) Fail(line_, "instrument " + ins.name + ": fine tune above 15 at concert pitch");
    p[11] = Byte(fine << 4);
  }
  if (order_.size() > kHscOrderEntries) Fail(line_, "the order list holds 51 entries at most");
  for (std::size_t i = 0; i < kHscOrderEntries; ++i) {
    const std::uint8_t entry = i < order_.size() ? order_[i] : kHscOrderEnd;
    if (entry < kHscOrderJump && entry >= patterns_.size()) {
      Fail(line_, "the order list plays pattern " + std::to_string(entry) + ", not written");
    }
    bytes[kHscOrderOffset + i] = entry;
  }
  for (std::size_t p = 0; p < patterns_.size(); ++p) {
    for (std::size_t row = 0; row < kHscRows; ++row) {
      for (std::size_t channel = 0; channel < kHscChannels; ++channel) {
        Cell cell = patterns_[p][channel][row];
        if (concert_ && cell.note >= 1 && cell.note < kHscKeyOff) {
          if (cell.note == 1) Fail(line_, "c-0 has no note below it to sound at concert pitch");
          --cell.note;
        }
        const std::size_t at =
            kHscPatternOffset + p * kHscPatternBytes + (row * kHscChannels + channel) * 2;
        bytes[at] = cell.note;
        bytes[at + 1] = cell.effect;
      }
    }
  }
  return bytes;
}

bool WriteSource(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path);
  out << "// Written by hsc_compiler from the tune's score; edit the score, not this file.\n"
         "#include \"music/music_player.h\"\n\n"
         "static_assert(kTuneModuleBytes == "
      << bytes.size()
      << ", \"the score and the program disagree on the module's length\");\n\n"
         "alignas(16) const std::uint8_t TuneModule[kTuneModuleBytes] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 16 == 0 ? "\n   " : "") << ' ' << static_cast<int>(bytes[i]) << ',';
  }
  out << "\n};\n";
  out.close();  // a write that fails when the last bytes go out counts too
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: hsc_compiler SCORE OUT.cpp [OUT.hsc]\n");
    return 2;
  }
  std::ifstream score(argv[1]);
  if (!score) {
    std::fprintf(stderr, "hsc_compiler: cannot read %s\n", argv[1]);
    return 1;
  }
  Compiler compiler;
  compiler.Read(score);
  const std::vector<std::uint8_t> bytes = compiler.Module();
  if (!WriteSource(argv[2], bytes)) {
    std::fprintf(stderr, "hsc_compiler: cannot write %s\n", argv[2]);
    return 1;
  }
  if (argc == 4) {
    std::ofstream raw(argv[3], std::ios::binary);
    raw.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    raw.close();
    if (!raw) {
      std::fprintf(stderr, "hsc_compiler: cannot write %s\n", argv[3]);
      return 1;
    }
  }
  return 0;
}
