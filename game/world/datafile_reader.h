#pragma once
// The game's own reader of its datafiles: the file read in one go, its
// password taken off and its packing undone in memory, every size word
// checked against the bytes, and the objects made from them as the library's
// loader makes them: the same entries, types, sizes, names and contents, and
// freed by unload_datafile like the library's own. The library reads a packed
// file a byte at a time through its packfile layer, several times slower.

#include <allegro.h>

#include <cstdint>
#include <vector>

// The bytes of `file` as the library's packfile reading under `password`
// gives them (unpacked where the file is packed); false when the file cannot
// be read or is not a packfile under that password.
bool read_packfile_bytes(const char* file, const char* password, std::vector<uint8_t>& bytes);

// True when `bytes` are a datafile whose every object, property and body is
// exactly as long as its size words say, no body packed on its own, with
// nothing after the last object:
// the library trusts every size word, and one that does not match its
// object's bytes makes it read on from the middle of an object.
bool datafile_bytes_are_whole(const std::vector<uint8_t>& bytes);

// The datafile of whole `bytes` (as read_packfile_bytes gives them), made
// here; nullptr when they are not whole or hold an object of a kind left to
// the library (see below).
DATAFILE* make_datafile(const std::vector<uint8_t>& bytes);

// The datafile in `file` under `password`, as load_datafile would load it;
// nullptr when it cannot be read or is not whole. Objects of a kind it does
// not make itself (any but 8-bit bitmaps, 8-bit mono samples, palettes and
// plain data) are left to the library's loader, once the file is known whole.
DATAFILE* read_datafile(const char* file, const char* password);
