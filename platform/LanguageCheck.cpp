/*
 * Reports what is wrong with a language text as readable lines and changes nothing. The check
 * validates the bytes first, then walks the lines once, gathering line numbers for each kind of
 * problem, and only then writes one message for each kind that occurred. The first line of each
 * key is remembered during the walk; that record reveals both repeated keys and, at the end,
 * required keys that never appeared.
 */
#include "platform/LanguageCheck.h"

#include <algorithm>
#include <map>

namespace Corvel::Platform::LanguageCheck {
namespace {

// Lines of one kind of problem listed by number before the rest are only counted.
constexpr size_t kListed = 5;

// Lines count from 1. A line feed at the offset itself is not counted, so it belongs to the line
// it ends.
size_t LineOf(std::string_view text, size_t offset) {
  size_t line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

// "lines 3, 9 and 12" / "lines 3, 9, 12, 14, 20 and 7 more".
std::string Lines(const std::vector<size_t>& lines) {
  std::string out = lines.size() == 1 ? "line " : "lines ";
  const size_t shown = std::min(lines.size(), kListed);
  for (size_t i = 0; i < shown; ++i) {
    // The word "and" joins the last number only when nothing is cut off; otherwise it is saved for
    // the "more" part that follows.
    if (i > 0) out += i + 1 == shown && lines.size() == shown ? " and " : ", ";
    out += std::to_string(lines[i]);
  }
  if (lines.size() > shown) out += " and " + std::to_string(lines.size() - shown) + " more";
  return out;
}

}  // namespace

const std::vector<std::string>& CodeKeys() {
  static const std::vector<std::string> keys = {
      "NEW RECORD",
      "FINISHED",
      "WIN",
      "FAILED",
      "Not enough props to buy in the shop",
      "Not enough coins",
      "Reward based video ad is not ready yet",
      "SHIELD",  // the store's item cards
      "FLY",
  };
  return keys;
}

// Walks one sequence at a time, and a failure returns the offset of the sequence's lead byte, even
// when a later byte is the wrong one.
size_t FirstInvalidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // C0 and C1 could only start overlong forms, so two-byte leads begin at C2. Those two, stray
    // continuation bytes (80 to BF) and leads above F4 reach the last branch and are reported.
    if (c >= 0xC2 && c <= 0xDF)
      length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;   // no overlong forms
      if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      // After F0, a second byte below 90 would encode a value under U+10000, which fits in three
      // bytes.
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
      return i;
    }
    // Catches a sequence cut off by the end of the text and must come before the reads of the
    // following bytes, which would otherwise run past the end.
    if (i + length > n) return i;
    if (s[i + 1] < low || s[i + 1] > high) return i;
    // Only the second byte has a narrowed range; the third and fourth may be anything from 80 to
    // BF.
    for (size_t k = 2; k < length; ++k)
      if (s[i + k] < 0x80 || s[i + k] > 0xBF) return i;
    i += length;
  }
  return std::string_view::npos;
}

std::vector<std::string> Check(const std::string& name, std::string_view text,
                               const std::set<std::string>& keys) {
  std::vector<std::string> problems;
  const std::string at = "language file '" + name + "': ";
  if (const size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
    problems.push_back(at + "not UTF-8 text (byte " + std::to_string(bad) + ", line " +
                       std::to_string(LineOf(text, bad)) + ")");
  }
  std::vector<size_t> notEntries, emptyKeys, nulBytes, carriageReturns;
  std::map<std::string, size_t> firstLine;
  std::vector<std::string> repeated;
  size_t start = 0, line = 0;
  // Stops at the end of the text, so a final line feed does not count as one more line: "A=B\n" is
  // one line.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view l = text.substr(start, end - start);
    ++line;
    // Advances before the checks, because the continue statements below would otherwise repeat the
    // same line forever.
    start = end + 1;
    if (l.find('\0') != std::string_view::npos) nulBytes.push_back(line);
    if (!l.empty() && l.back() == '\r') carriageReturns.push_back(line);
    // Comes after the carriage return check, so a line holding nothing but a carriage return is
    // still listed there, though it is not reported as a bad entry.
    if (l.find_first_not_of(" \t\r") == std::string_view::npos) continue;  // blank
    const size_t eq = l.find('=');
    if (eq == std::string_view::npos || l.find('=', eq + 1) != std::string_view::npos) {
      notEntries.push_back(line);
      continue;
    }
    if (eq == 0) emptyKeys.push_back(line);
    const std::string key(l.substr(0, eq));
    // A failed emplace keeps the first line number and marks the key as repeated.
    if (!firstLine.emplace(key, line).second) repeated.push_back(key);
  }
  if (!nulBytes.empty())
    problems.push_back(at + Lines(nulBytes) + ": a NUL byte (not a text file?)");
  if (!notEntries.empty())
    problems.push_back(at + Lines(notEntries) +
                       ": not KEY=VALUE with one '=' (ignored by the game)");
  if (!emptyKeys.empty()) problems.push_back(at + Lines(emptyKeys) + ": an empty key");
  if (!carriageReturns.empty())
    problems.push_back(at + Lines(carriageReturns) +
                       ": ends in a carriage return, which becomes part of the text");
  if (!repeated.empty()) {
    std::string list = "'" + repeated.front() + "'";
    if (repeated.size() > 1) list += " and " + std::to_string(repeated.size() - 1) + " more";
    problems.push_back(at + "key " + list + " given more than once (the first value is kept)");
  }
  std::vector<std::string> missing;
  // Keys are compared byte for byte, so "FLY " with a trailing space does not satisfy "FLY". The
  // set hands them over sorted, which fixes the order in the message.
  for (const std::string& key : keys)
    if (!firstLine.count(key)) missing.push_back(key);
  if (!missing.empty()) {
    std::string list;
    for (size_t i = 0; i < missing.size() && i < kListed; ++i)
      list += (i ? ", '" : "'") + missing[i] + "'";
    if (missing.size() > kListed)
      list += " and " + std::to_string(missing.size() - kListed) + " more";
    problems.push_back(at + "no line for " + list + " (shown untranslated)");
  }
  return problems;
}

}  // namespace Corvel::Platform::LanguageCheck
