#pragma once
// The engine's log: one line per message, to standard error and to an optional sink.
// Tests install a sink to read what was logged.
#include <functional>
#include <string>
#include <string_view>

namespace Engine::Log {

enum class Level { Debug, Info, Warn, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Replaces the extra sink (an empty function removes it). Returns the previous one.
Sink SetSink(Sink sink);
// Lines below this level are dropped (default Info; Debug lines are shown with --verbose).
void SetLevel(Level level);
// Whether lines of this level are kept.
bool Enabled(Level level);
// Silences standard error (the sink still receives every line). Used by tests.
void SetQuiet(bool quiet);

void Write(Level level, std::string_view message);
inline void Debug(std::string_view m) { Write(Level::Debug, m); }
inline void Info(std::string_view m) { Write(Level::Info, m); }
inline void Warn(std::string_view m) { Write(Level::Warn, m); }
inline void Error(std::string_view m) { Write(Level::Error, m); }

}  // namespace Engine::Log
