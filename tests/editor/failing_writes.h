#pragma once
// This test program's write() fails once, the way a card that fills up in
// the middle of a save fails: arm it with a budget of bytes, and the first
// write to a file that would take the bytes written past the budget answers
// "no space left" and writes nothing. Later writes go through again.

#include <cstddef>

void fail_one_write_after(size_t budget);
// Disarms it; true when the armed failure happened.
bool write_failure_happened();
