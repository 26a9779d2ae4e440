/*
 * Lays out a flat datafile front to back: magic word and object count, then each object's name
 * property, type, sizes and body in list order.
 */
#pragma once
// Writes small Allegro datafiles for tests with the library's own packfile
// functions: named raw DATA objects, uncompressed, under a password.

#include <allegro.h>

#include <string>
#include <vector>

#include "game/world/shared_files.h"

struct DataObject {
    std::string name;
    std::string bytes;
};

inline bool write_test_datafile(const char* file, const char* password, const std::vector<DataObject>& objects) {
    // Set before pack_fopen, because Allegro applies the password in force when a file is opened.
    PackfilePasswordScope scope(password);
    PACKFILE* f = pack_fopen(file, F_WRITE_NOPACK);
    if (!f) return false;
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(static_cast<long>(objects.size()), f);
    for (const DataObject& o : objects) {
        const long name_size = static_cast<long>(o.name.size());
        const long size = static_cast<long>(o.bytes.size());
        pack_mputl(DAT_PROPERTY, f);
        pack_mputl(DAT_NAME, f);
        // Counts the name's bytes without a terminating null, so "ABC" gives 3.
        pack_mputl(name_size, f);
        pack_fwrite(o.name.data(), name_size, f);
        pack_mputl(DAT_DATA, f);
        // Packed size, then unpacked size: equal because the body is stored uncompressed, so 5
        // bytes give 5 and 5.
        pack_mputl(size, f);
        pack_mputl(size, f);
        pack_fwrite(o.bytes.data(), size, f);
    }
    return pack_fclose(f) == 0;
}
