#pragma once

#include "tools/pack/ImportJob.h"

namespace Game {

/// The ".txt" files of a folder together become the language file. A key that appears twice, two keys with one
/// checksum, and a line that is neither an entry nor a comment are errors.
void ImportLanguage(ImportJob& job);

} // namespace Game
