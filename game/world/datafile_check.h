#pragma once
// Whether a datafile on the card is whole before the library is let loose on
// it. The library trusts every size word of a datafile: a word that does not
// match its object's bytes (a card pulled out during a copy, a flipped bit)
// makes it read the next object from the middle of this one, and finding an
// object by name then walks into whatever the words point at.

// True when `file`, opened under `password`, is a flat list of objects whose
// every property and body is exactly as long as its size words say, no body
// packed on its own, and whose last object ends where the file ends.
bool datafile_is_whole(const char* file, const char* password);
