#pragma once
// Replacing a saved file without ever losing the old one: the game's options
// and bookmarks and the editor's user map all go through here. The new
// contents are written in full to "<name>.tmp" in the same folder, flushed to
// the card, and only then renamed over the old file, so a full or read-only
// card, a failed write or a power cut leaves either the old file or the new
// one, never a part of either.

#include <cstddef>

// The name of the temporary file, "<path>.tmp".
inline constexpr char SAFE_FILE_SUFFIX[] = ".tmp";

// Writes `size` bytes as the new contents of `path`. Answers 1 when the file
// now holds them; 0 when anything failed, in which case the old file (if any)
// is untouched and no temporary file is left behind. A stop signal that comes
// meanwhile ends the program only once the file is replaced (stop_signals.h).
int replace_file_contents(const char* path, const void* data, size_t size);

// For the headless platform's tests: called with `path` once its new
// contents are complete on the card, just before they replace the old ones;
// nullptr for none.
using ReplacementObserver = void (*)(const char* path);
void set_replacement_observer(ReplacementObserver observer);
