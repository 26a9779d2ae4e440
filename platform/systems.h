#pragma once
// The systems a program can start on, and which one it starts on. The
// environment chooses the systems without a display: QX_HEADLESS the
// headless platform (in any build, so that a handheld build runs its tests
// under emulation), else QX_SIMULATED_HANDHELD the handheld's own system over
// the simulated chip (ordinary builds only). Otherwise a handheld build
// starts on the handheld and any other build on the desktop.
//
// Allegro's start-up chooses from our list of system drivers in place of the
// library's own; the calls of platform/common/system_services.h go to the
// services of the system chosen here.

bool headless_platform_requested();
bool simulated_handheld_requested();
