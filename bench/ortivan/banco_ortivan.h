#pragma once
// What the axis editor's benchmarks share: the editor's main window, long
// axes written to scratch files.

#include <string>

class OrtivanMDIParent;

namespace banco_ortivan {

// The editor's main window, made before the benchmarks run.
OrtivanMDIParent* padre();

// Writes an axis of `n` vertices to a scratch file and answers its path: the
// axis an engineer gets from a parallel or a survey, long straights joined by
// curves given as chords of about a metre (every chord a short straight
// vertex), 100 chords per curve, turning left and right in turn. With
// `elementos` the bends are true clothoids and curves instead, 40 m each:
// far more drawing per vertex.
std::string escribeEjeLargo(int n, bool elementos);

}  // namespace banco_ortivan
