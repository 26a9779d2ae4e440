/*
 * Counts what a user-map session leaves, settles the score and shows the result in the form of its
 * game mode until the page button is pressed. Counting, scoring, choosing the winner and composing
 * the text draw nothing: they hand on a tally and then a list of text lines, which a last step
 * puts on the back buffer. The order matters: the text needs the settled score, and `game_mode`
 * must keep the session's mode until the text has been composed.
 */
#include "game/flow/user_map_summary.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>

#include "game/flow/modal_pages.h"
#include "game/flow/stage_complete.h"
#include "game/world/game_state.h"
#include "game/world/palette_colours.h"
#include "game/world/resources.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

namespace {

// An unlisted result gives an empty text, which still takes up one of the summary's lines.
const char* result_text(int result) {
    switch (result) {
        case STAGE_QUIT: return "Stage Aborted.";
        case STAGE_COMPLETE: return "Stage Completed!";
        case STAGE_LOST: return "Stage Lost.";
        default: return "";
    }
}


// Fills a caller's SummaryText, which must outlive it, as only a reference is kept. Lines past
// SUMMARY_LINES_MAX are dropped without notice; the longest form, one player with a cheat, uses 11
// of the 12.
class Lines {
public:
    explicit Lines(SummaryText& out) : out_(out) { out_.count = 0; }
    // The object itself is argument 1 to the format check, so `format` is 4 and its values start
    // at 5. Text is cut to the 47 characters that fit before the closing zero.
    __attribute__((format(printf, 4, 5))) void add(int y, int colour, const char* format, ...) {
        if (out_.count >= SUMMARY_LINES_MAX) return;
        SummaryLine& l = out_.lines[out_.count++];
        l.y = y;
        l.colour = colour;
        std::va_list args;
        va_start(args, format);
        std::vsnprintf(l.text, sizeof l.text, format, args);
        va_end(args);
    }

private:
    SummaryText& out_;
};

void one_player_lines(Lines& l, const UserMapTally& t, int result, bool cheat, int final_score) {
    const StageTally& s = t.stage;
    l.add(50, colour::WHITE, "CUSTOM MAP SUMMARY:");
    if (cheat) l.add(59, CHEATER_COLOUR, "CHEATER ALERT!");
    l.add(74, FIGURE_COLOUR, "Items Found: %d", s.found);
    l.add(88, FIGURE_COLOUR, "Items Missed: %d", s.missed);
    l.add(100, FIGURE_COLOUR, "+ Items Percentage: %3.1f%%", s.items_percent);
    l.add(112, FIGURE_COLOUR, "Enemy Body Count: %d", s.kills);
    l.add(124, FIGURE_COLOUR, "+ Kills Percentage: %3.1f%%", s.kills_percent);
    l.add(142, FIGURE_COLOUR, "%s", result_text(result));
    l.add(162, BONUS_COLOUR, "Bonus: %d", t.bonus);
    l.add(174, colour::WHITE, "Final Score: %d", final_score);
}

// The part that both two-player forms share; the callers add their own lines below the title and
// the counts, from y 122 down.
void two_player_counts(Lines& l, const UserMapTally& t, const char* title, bool cheat) {
    l.add(50, colour::WHITE, "%s", title);
    if (cheat) l.add(59, CHEATER_COLOUR, "CHEATERS ALERT!");
    l.add(74, FIGURE_COLOUR, "Player 1 found %d items", t.stage.found);
    l.add(86, FIGURE_COLOUR, "Player 2 found %d items", t.found_2);
    l.add(104, FIGURE_COLOUR, "Enemies Killed: %d", t.stage.kills);
}

void draw_summary_text(const SummaryText& text) {
    for (int i = 0; i < text.count; ++i) {
        const SummaryLine& l = text.lines[i];
        textout_ex(back_buffer, font, l.text, TALLY_TEXT_X, l.y, l.colour, -1);
    }
    hline(back_buffer, TALLY_TEXT_X, TALLY_RULE_Y, 210, RULE_COLOUR);
}

// Expects a black palette and a cleared back buffer: the picture is stretched onto the screen
// unseen, then faded in. The back buffer gets its own copy with the shaded panel for the text;
// without a picture the panel lies on the cleared buffer.
void show_tally_picture() {
    BITMAP* picture = gfx_bitmap(GFX_TALLY);
    if (picture) stretch_blit(picture, screen, 0, 0, picture->w, picture->h, 0, 0, SCREEN_W, SCREEN_H);
    fade_in(game_palette, 2);
    if (picture) blit(picture, back_buffer, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    // The translucent mode blends through the colour map, so that is selected first. Solid mode
    // must be restored, or the rule that `draw_summary_text` draws later would be blended too.
    select_trans_map();
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(back_buffer, 4, 70, 228, 186, PANEL_SHADE);
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

}  // namespace

UserMapTally count_user_map_tally() {
    UserMapTally t;
    t.stage = count_stage_tally();
    t.found_2 = npc[1].items_found;
    t.frags_1 = npc[0].frags;
    t.frags_2 = npc[1].frags;
    // Player 2's pick-ups do not count here: 7 found by player 1 and 5 kills give (7 + 5) x 50 =
    // 600. The sum is taken wide, so that it cannot overflow before `tally_int` makes it an int.
    t.bonus = tally_int((static_cast<long long>(t.stage.found) + t.stage.kills) * BONUS_PER_POINT);
    return t;
}

// With 1200 before and a bonus of 600, a completed stage leaves 1800; a lost one leaves 0, so the
// earlier score goes as well.
int final_user_map_score(int score_before, const UserMapTally& t, int result, bool cheat) {
    int s = score_before;
    if (!cheat) s = tally_int(static_cast<long long>(s) + t.bonus);
    if (result == STAGE_QUIT || result == STAGE_LOST || cheat) s = 0;
    return s;
}

// Frags of 3 to 3 with pick-ups of 4 to 6 make player 2 the winner; a tie in both gives 0.
int deathmatch_winner(const UserMapTally& t, bool cheat) {
    if (cheat) return 0;
    if (t.frags_1 != t.frags_2) return t.frags_1 > t.frags_2 ? 1 : 2;
    if (t.stage.found != t.found_2) return t.stage.found > t.found_2 ? 1 : 2;
    return 0;
}

// A mode that is neither of the two-player ones takes the one-player form, the only one that shows
// `final_score`.
SummaryText user_map_summary_text(int mode, const UserMapTally& t, int result, bool cheat, int final_score) {
    SummaryText out{};
    Lines l(out);
    if (mode == GAME_MODE_COOPERATIVE) {
        two_player_counts(l, t, "'CO-OP' SUMMARY:", cheat);
        l.add(168, FIGURE_COLOUR, "%s", result_text(result));
    } else if (mode == GAME_MODE_DEATHMATCH) {
        two_player_counts(l, t, "DEATHMATCH SUMMARY:", cheat);
        l.add(122, FIGURE_COLOUR, "Player 1 Frags: %d", t.frags_1);
        l.add(134, FIGURE_COLOUR, "Player 2 Frags: %d", t.frags_2);
        const int winner = deathmatch_winner(t, cheat);
        if (winner != 0)
            l.add(168, FIGURE_COLOUR, "Player %d Wins !!!", winner);
        else
            l.add(168, FIGURE_COLOUR, "%s", "No Winner Awarded.");
    } else {
        one_player_lines(l, t, result, cheat, final_score);
    }
    l.add(190, CONTINUE_COLOUR, "Press (B) to continue...");
    return out;
}

void show_user_map_summary() {
    stop_looping_sounds();
    fade_out(1);
    set_palette(black_palette);
    // Both bitmaps are wiped under the black palette, which stays until `show_tally_picture` fades
    // the picture in.
    clear_bitmap(screen);
    clear_bitmap(back_buffer);

    const UserMapTally tally = count_user_map_tally();
    const bool cheat = cheat_mode != CHEAT_NONE;
    // The global score is replaced in every game mode, even where the summary does not show it.
    score = final_user_map_score(score, tally, stage_state, cheat);

    show_tally_picture();
    draw_summary_text(user_map_summary_text(game_mode, tally, stage_state, cheat, score));
    game_mode = GAME_MODE_STORY;
    wait_for_page_button();
    fade_out(1);
}
