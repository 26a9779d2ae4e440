// Fades and rests that take no real time to speak of, for test programs
// linked with --wrap=fade_in, --wrap=fade_out and --wrap=rest: the palette
// becomes the fade's end in one step, set as the fade would leave it, and a
// rest lasts at most a millisecond, still a look at the input and the screen
// for the headless platform. What the game does in the time is the same; only
// the waiting is gone.
#include <allegro.h>

extern "C" {

void __real_rest(unsigned int ms);

void __wrap_fade_in(const RGB* p, int /*speed*/) { set_palette(p); }
void __wrap_fade_out(int /*speed*/) { set_palette(black_palette); }
void __wrap_rest(unsigned int ms) { __real_rest(ms > 1 ? 1 : ms); }

}  // extern "C"
