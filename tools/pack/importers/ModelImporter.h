#pragma once

namespace Game {

class ImportJob;

/// The template of a figure or a bullet: its mesh on the first child, and on its root the name table that views need.
void ImportModel(ImportJob& job);

/// A template whose nodes may have meshes.
void ImportEffect(ImportJob& job);

void ImportMaterial(ImportJob& job);

/// An SVG file becomes a texture of its own size that tiles a surface.
void ImportRepeatingTexture(ImportJob& job);

} // namespace Game
