/*
 * Hands each message to the sink first, whatever its level, then prints it unless the level or the
 * quiet flag holds it back. The settings are shared by the whole process.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine::Log {
namespace {
Sink g_sink;
Level g_level = Level::Info;
bool g_quiet = false;

const char* Prefix(Level level) {
  switch (level) {
    case Level::Debug:
      return "debug";
    case Level::Info:
      return "info";
    case Level::Warn:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "log";
}
}  // namespace

Sink SetSink(Sink sink) {
  Sink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

void SetLevel(Level level) { g_level = level; }

// Relies on the enum's order, Debug lowest; the quiet flag plays no part.
bool Enabled(Level level) { return level >= g_level; }
void SetQuiet(bool quiet) { g_quiet = quiet; }

void Write(Level level, std::string_view message) {
  if (g_sink) g_sink(level, message);
  if (level < g_level || g_quiet) return;
  // A string_view need not end in a zero byte, so its length is passed along.
  std::fprintf(stderr, "rollway: %s: %.*s\n", Prefix(level), static_cast<int>(message.size()),
               message.data());
}

}  // namespace Engine::Log
