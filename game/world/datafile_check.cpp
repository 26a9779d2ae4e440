#include "game/world/datafile_check.h"

#include <cstdint>
#include <vector>

#include "game/world/datafile_reader.h"

bool datafile_is_whole(const char* file, const char* password) {
    std::vector<uint8_t> bytes;
    return read_packfile_bytes(file, password, bytes) && datafile_bytes_are_whole(bytes);
}
