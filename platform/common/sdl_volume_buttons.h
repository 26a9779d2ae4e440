#pragma once
// The volume buttons through SDL, shared by every system (system_services.h
// declares the calls).

// SDL joystick buttons of the handheld's volume keys.
inline constexpr int SDL_VOLUME_UP_BUTTON = 16;
inline constexpr int SDL_VOLUME_DOWN_BUTTON = 17;
