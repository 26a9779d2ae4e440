#pragma once
// What the desktop's sound start-up prints. Allegro's ALSA driver asks ALSA
// for the default sound device; on a machine without a sound card ALSA
// prints every step of that failed search to stderr (eight lines at each
// start) before Allegro goes on to its next driver.

// Where Allegro's sound modules loaded ALSA's library and ALSA finds no
// card, ALSA's error messages are dropped for the rest of the run; with a
// card they are shown as ever.
void quiet_alsa_without_a_card();
