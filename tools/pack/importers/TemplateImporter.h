#pragma once

#include <string>

#include "tools/pack/ImportJob.h"

namespace Game {

/// A YAML tree of nodes becomes a template.
void ImportTemplate(ImportJob& job);

/// Fills the tree's name tables from its `id`s, checks it by building it, and emits it. Also for importers that make up
/// their trees themselves.
void EmitTemplate(ImportJob& job, const std::string& assetPath, StoredValue root);

} // namespace Game
