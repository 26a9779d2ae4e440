/*
 * Brings the program from process start to the title screen, and takes it down again at the end.
 * Start-up runs in a fixed order: hardware, SDL, the Allegro library with its input and sound,
 * palettes and screen mode, work bitmaps and blending tables, then the common datafiles; the logo,
 * intro video and title follow. Each step leans on the ones before it, and a failure that is
 * checked ends the process with status 1. The logo's jingle may outlast its screen, so its sample
 * is handed on between the screens until one of them frees it.
 */
#include "game/flow/startup.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "game/draw/message_line.h"
#include "game/draw/translucency.h"
#include "game/flow/handheld_glue.h"
#include "game/flow/saved_files.h"
#include "game/flow/zoom_present.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/ui_hooks.h"
#include "platform/common/stop_signals.h"
#include "platform/handheld/hardware_startup.h"
#include "platform/headless/headless_system.h"

BITMAP* zoom_buffer = nullptr;
BITMAP* backdrop_buffer = nullptr;
BITMAP* split_scratch = nullptr;
BITMAP* split_frame = nullptr;
BITMAP* split_view_p1 = nullptr;
BITMAP* split_view_p2 = nullptr;
// Shared with the prologue in the stage start: whoever loads a sample here destroys it or hands it
// on, then sets this back to null.
SAMPLE* cur_sample = nullptr;

namespace {

// Shown with one, two and three dots as the datafiles load.
constexpr char LOADING_TEXT[] = "Loading, Please Wait...";
constexpr int LOADING_X = 10;
constexpr int LOADING_Y = 10;

[[noreturn]] void fail_start_up(const char* what) {
    // The colon appears only when the library has left an error text to follow it.
    std::fprintf(stderr, "game: cannot start: %s%s%s\n", what, allegro_error[0] ? ": " : "", allegro_error);
    std::exit(1);
}

BITMAP* make_work_bitmap(int w, int h) {
    BITMAP* b = create_bitmap(w, h);
    if (!b) fail_start_up("not enough memory for the work bitmaps");
    // A new bitmap holds whatever was in its memory, so it is cleared before use.
    clear_bitmap(b);
    return b;
}

bool try_mode(int card, int w, int h, int v_w, int v_h) { return set_gfx_mode(card, w, h, v_w, v_h) == 0; }

// Full screen as asked, else a window of the same size.
bool set_mode_somehow(int w, int h, int v_w, int v_h) {
    // Tried left to right until one succeeds; the last attempt gives up the larger virtual screen.
    return try_mode(GFX_AUTODETECT_FULLSCREEN, w, h, v_w, v_h) ||
           try_mode(GFX_AUTODETECT_WINDOWED, w, h, v_w, v_h) || try_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0);
}

void show_loading(int dots) {
    end_if_stop_signalled();  // between the datafiles, which take a while to load
    clear_bitmap(screen);
    char text[sizeof LOADING_TEXT];
    // The size counts the closing null, so it is 24 here: 24 - 4 + 1 = 21 characters keep one dot,
    // and three dots give the whole 23.
    std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof LOADING_TEXT) - 4 + dots, LOADING_TEXT);
    textout_ex(screen, font, text, LOADING_X, LOADING_Y, 255, 0);
}

DATAFILE* load_common_datafile(const char* name) {
    // Reads under the packfile password in force, so the caller must have set it.
    DATAFILE* d = load_datafile(name);
    if (!d) fail_start_up(name);  // the datafile is missing or damaged
    return d;
}

void release_cur_sample() {
    if (!cur_sample) return;
    stop_sample(cur_sample);
    destroy_sample(cur_sample);
    cur_sample = nullptr;
}

// B ends the logo's wait, not its jingle: the jingle sounds on over what
// follows and is freed once it has ended, or when it must make way.
SAMPLE* lingering_jingle = nullptr;

// With false a jingle still sounding is left alone; with true it is cut off.
void free_lingering_jingle(bool even_if_playing) {
    if (!lingering_jingle || (!even_if_playing && is_sample_playing(lingering_jingle))) return;
    stop_sample(lingering_jingle);
    destroy_sample(lingering_jingle);
    lingering_jingle = nullptr;
}

}  // namespace

void show_back_buffer() { present_frame(back_buffer, BACK_BUFFER_W, BACK_BUFFER_H, ScreenOffset{0, 0}); }

void set_screen_mode() {
    // These are the sizes for mode 2. Mode 1 has 200 lines and no virtual screen; any other value
    // leaves display and palette untouched.
    int w = 320, h = 240, v_w = 632, v_h = 512;
    if (screen_mode == 1) {
        h = 200;
        v_w = v_h = 0;
    } else if (screen_mode != 2) {
        return;
    }
    // The library sets the palette in the middle of a mode change: no stop
    // signal may end the program there.
    const StopSignalsHeld held;
    // Mode 1 falls back to the sizes of mode 2. Mode 2 has just tried those, so it fails at once.
    if (!set_mode_somehow(w, h, v_w, v_h) && (screen_mode == 2 || !set_mode_somehow(320, 240, 632, 512)))
        fail_start_up("no graphics mode can be set");
    set_palette(game_palette);
}

void show_logo() {
    // The pointer is overwritten further down, so a jingle left from an earlier showing must go
    // first.
    free_lingering_jingle(true);
    fade_out(1);
    set_palette(black_palette);
    clear_bitmap(back_buffer);
    clear_bitmap(screen);
    cur_sample = load_wav(LOGO_JINGLE_FILE);
    start_sample(cur_sample, music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 0);
    if (BITMAP* logo = gfx_bitmap(GFX_LOGO))
        stretch_blit(logo, screen, 0, 0, logo->w, logo->h, 0, 0, SCREEN_W, SCREEN_H);
    fade_in(game_palette, 1);
    // The logo stays while the jingle plays; B ends the wait.
    bool skipped = false;
    // Looks for the voice that holds the jingle and waits on it. If the sample did not load, there
    // is no wait.
    for (int voice = 0; voice < VOICE_COUNT && !skipped && cur_sample; ++voice)
        while (voice_check(voice) == cur_sample)
            if (poll_skip_button()) {
                // The break leaves only the inner loop; the flag stops the search through the
                // remaining voices.
                skipped = true;
                break;
            }
    fade_out(1);
    set_palette(black_palette);
    clear_bitmap(screen);
    clear_bitmap(back_buffer);
    // Ownership moves here so that the intro video can load its own sound into cur_sample.
    lingering_jingle = cur_sample;
    cur_sample = nullptr;
    free_lingering_jingle(false);
}

void play_intro_video() {
    if (exists(INTRO_VIDEO_FILE)) {
        cur_sample = load_wav(INTRO_SOUND_FILE);
        start_sample(cur_sample, music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 0);
        // The player calls poll_fli_skip between frames and stops when it returns nonzero.
        play_fli(INTRO_VIDEO_FILE, screen, 0, poll_fli_skip);
        fade_out(1);
        // Released only after the fade, so the sound can run on through it.
        release_cur_sample();
        free_lingering_jingle(false);
    } else {
        // The logo leaves the palette black, which would hide the message.
        set_palette(game_palette);
        textout_ex(screen, font, "intro_vid.fli - FILE NOT FOUND", 10, 220, 255, 0);
        rest(1200);
        set_palette(black_palette);
        clear_bitmap(screen);
        fade_out(1);
    }
}

void show_title() {
    set_palette(black_palette);
    clear_bitmap(back_buffer);
    if (BITMAP* title = gfx_bitmap(GFX_TITLE)) draw_sprite(back_buffer, title, 0, 0);
    if (BITMAP* labels = gfx_bitmap(GFX_MAIN_MENU_LABELS)) draw_sprite(back_buffer, labels, 90, 24);
    // Drawn under the black palette, so nothing shows until the fade-in.
    show_back_buffer();
    fade_in(game_palette, 1);
    set_volume(master_volume, 0);
    // The title jingle cannot be skipped: nothing is read while it plays.
    start_sample(sfx_sample(SFX_TITLE_JINGLE), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 0);
    while (is_sfx_playing(SFX_TITLE_JINGLE)) end_if_stop_signalled();
    free_lingering_jingle(false);
    cycles = 0;
    start_sample(sfx_sample(SFX_MENU_MUSIC), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
    set_volume(master_volume, 0);
}

void start_game() {
    hold_stop_signals_until_started();
    const int hardware = prepare_gp2x_hardware();
    if (hardware != HARDWARE_READY) {
        std::fprintf(stderr, "game: %s\n", hardware_failure_text(hardware));
        std::exit(1);
    }

    ui_hooks = {draw_message_line, poll_skip_button, save_bookmark, read_demo_frame};

    prepare_sdl_for_platform();
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    SDL_JoystickOpen(0);
    // From here on every std::exit, including the one in fail_start_up, also shuts SDL down.
    std::atexit(SDL_Quit);
    forward_pad_volume_buttons_to_sdl();

    // Nothing of the library may be touched when it did not start.
    if (allegro_init() != 0)
        fail_start_up(allegro_error[0] ? "the system did not start" : "no display (is DISPLAY set?)");
    install_timer();
    // Must precede install_sound, which reads the configuration when it picks and opens a driver.
    set_config_data(SOUND_CONFIG, ustrsize(SOUND_CONFIG));
    // Comes before set_volume and set_screen_mode, which read master_volume and screen_mode.
    if (exists(OPTIONS_FILE)) load_options();

    install_keyboard();
    install_joystick(JOY_TYPE_AUTODETECT);
    // Voices must be reserved before install_sound. The logo's voice search runs to the same
    // count.
    reserve_voices(VOICE_COUNT, 0);
    set_volume_per_voice(-1);
    install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
    set_volume(master_volume, 0);
    // SDL and the library have started their threads and put their handlers
    // on the signals: from here on a stop signal ends the game.
    take_stop_signals();

    pal_data = load_datafile_with_password(PALETTE_DATAFILE, datafile_passwords::PALETTE);
    // Both palettes are needed for the blending tables, so a file lacking either is refused like a
    // missing one.
    if (!pal_data || !pal_palette(PAL_NORMAL) || !pal_palette(PAL_GAMMA)) fail_start_up(PALETTE_DATAFILE);

    set_screen_mode();

    back_buffer = make_work_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    // Needs the mode to be set, since SCREEN_W and SCREEN_H come from it: a 320 by 240 screen
    // gives 960 by 720.
    zoom_buffer = make_work_bitmap(3 * SCREEN_W, 3 * SCREEN_H);
    backdrop_buffer = make_work_bitmap(320, 200);
    split_scratch = make_work_bitmap(320, 200);
    split_frame = make_work_bitmap(320, 240);
    split_view_p1 = make_work_bitmap(320, 240);
    split_view_p2 = make_work_bitmap(320, 240);

    make_trans_table(trans_map_normal, pal_palette(PAL_NORMAL));
    make_trans_table(trans_map_gamma, pal_palette(PAL_GAMMA));

    set_palette(black_palette);
    clear_bitmap(back_buffer);
    set_palette(pal_palette(PAL_NORMAL));
    // Copies the palette now in force into game_palette, which the later fades use.
    get_palette(game_palette);

    {
        // The password holds until the closing brace and covers both datafiles.
        PackfilePasswordScope password(datafile_passwords::COMMON);
        show_loading(1);
        gfx_data = load_common_datafile(GRAPHICS_DATAFILE);
        show_loading(2);
        sfx_data = load_common_datafile(SFX_DATAFILE);
        show_loading(3);
    }

    show_logo();
    play_intro_video();
    show_title();
}

void shut_down_game() {
    if (BITMAP* title = gfx_bitmap(GFX_TITLE))
        stretch_blit(title, screen, 0, 0, title->w, title->h, 0, 0, SCREEN_W, SCREEN_H);
    fade_out(1);
    // The music's sample belongs to sfx_data, so it must stop before that datafile is released.
    halt_sample(sfx_sample(SFX_MENU_MUSIC));
    free_lingering_jingle(true);
    release_datafile(sfx_data);
    release_datafile(gfx_data);
    release_datafile(pal_data);
    allegro_exit();
    exec_gp2x_menu();
}
