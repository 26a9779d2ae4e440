#include "platform/desktop/sound_messages.h"

#include <dlfcn.h>

namespace {

// The types of alsa/control.h's snd_card_next and alsa/error.h's
// snd_lib_error_set_handler, looked up in the library already loaded, so
// that the build needs no ALSA of its own.
using CardNext = int (*)(int* card);
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void drop_alsa_error(const char*, int, const char*, int, const char*, ...) {}

template <typename F>
F symbol(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

}  // namespace

void quiet_alsa_without_a_card() {
    // Only a library that is loaded already: the game never loads ALSA itself.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    const auto card_next = symbol<CardNext>(alsa, "snd_card_next");
    const auto set_handler = symbol<SetErrorHandler>(alsa, "snd_lib_error_set_handler");
    int card = -1;
    if (card_next && set_handler && card_next(&card) == 0 && card < 0) set_handler(&drop_alsa_error);
    dlclose(alsa);
}
