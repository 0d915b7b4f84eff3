#pragma once
// The language files as the command line sees them: the content check of every language the
// content has, and the warning for a --lang that names none of them.
#include <string>

namespace Rollway {

// Reads and checks every language file against every key the screens' data (content/ui.json) and
// the game's code look up, and the locale table against the files. Problems are printed as
// warnings and never fail the check: a missing line only leaves a text untranslated. Returns
// their number.
int CheckLanguageFiles();

// Warns when `lang` (the --lang value) chooses no language of the content, naming those there
// are; false then.
bool CheckLanguageOption(const std::string& lang);

}  // namespace Rollway
