#pragma once
// How far a fuzzed input goes. `Reader`: through the real reader alone, with
// the checks of what it accepted, so that a reader's own faults are looked
// for at many thousand inputs a second. `Deep`: on into what the game or the
// editor does with what was read (a few frames of the stage or session
// played on it, the editor's frames and its saving), much slower.

#include <cstdlib>
#include <cstring>

enum class FuzzDepth { Reader, Deep };
inline constexpr FuzzDepth FUZZ_DEPTHS[] = {FuzzDepth::Reader, FuzzDepth::Deep};

inline const char* fuzz_depth_name(FuzzDepth depth) { return depth == FuzzDepth::Reader ? "reader" : "deep"; }

// QX_FUZZ_DEPTH=reader in the environment asks for the reader alone; deep
// otherwise.
inline FuzzDepth fuzz_depth_from_environment() {
    const char* depth = std::getenv("QX_FUZZ_DEPTH");
    return depth && std::strcmp(depth, fuzz_depth_name(FuzzDepth::Reader)) == 0 ? FuzzDepth::Reader : FuzzDepth::Deep;
}
