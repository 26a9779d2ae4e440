#pragma once
// Which system a program starts on. The environment chooses the systems
// without a display: QX_HEADLESS the headless platform (in any build, so
// that a handheld build runs its tests under emulation), else
// QX_SIMULATED_HANDHELD the handheld's own system over the simulated chip
// (ordinary builds only). Otherwise a handheld build starts on the handheld
// and any other build on the desktop.

bool headless_platform_requested();
bool simulated_handheld_requested();

// SDL starts before Allegro chooses a system; on one without a display SDL
// must take its dummy drivers too, or it looks for a terminal to draw on.
// Call it before SDL_Init.
void prepare_sdl_for_platform();
