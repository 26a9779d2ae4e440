#include "view_check.h"

#include <allegro.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <sstream>

#include "game/draw/hero_sprite.h"
#include "game/draw/hud.h"
#include "game/draw/npc_sprite_rules.h"
#include "game/flow/play_frame.h"
#include "game/flow/zoom_present.h"
#include "game/world/game_state.h"
#include "game/world/projectiles.h"
#include "game/world/resources.h"
#include "game/world/world_data.h"

namespace {

constexpr int VIEW_W = BACK_BUFFER_W;
constexpr int VIEW_H = BACK_BUFFER_H;

// How near a record must come to the player for a blow without a
// projectile to be laid to it: beyond the reach of a punch, a bite, a boss's
// contact box and a vehicle strike.
constexpr int MELEE_REACH = 40;

// Strikes on enemies out of view this many frames apart or less are one
// fight: a shooter's pause between two shots.
constexpr long FIGHT_PAUSE = 10;

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// n / d rounded down and up, for n >= 0 and d > 0.
int div_down(long long n, long long d) { return static_cast<int>(n / d); }
int div_up(long long n, long long d) { return static_cast<int>((n + d - 1) / d); }

// The opaque pixels of a picture, in its own coordinates; empty when none.
ViewBox opaque_box_of(int sprite) {
    static std::map<int, ViewBox> cache;
    const auto known = cache.find(sprite);
    if (known != cache.end()) return known->second;
    ViewBox box;
    if (BITMAP* b = gfx_bitmap(sprite)) {
        const int mask = bitmap_mask_color(b);
        box = {b->w, b->h, 0, 0};
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) {
                if (getpixel(b, x, y) == mask) continue;
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
        if (box.x1 <= box.x0) box = {};
    }
    cache[sprite] = box;
    return box;
}

int picture_width(int sprite) {
    const BITMAP* b = gfx_bitmap(sprite);
    return b ? b->w : 0;
}

// A picture drawn with its top left at (x, y), as stored or mirrored.
ViewBox placed_box(int sprite, int x, int y, bool as_stored) {
    const ViewBox o = opaque_box_of(sprite);
    if (o.x1 <= o.x0) return {};
    const int w = picture_width(sprite);
    const int x0 = as_stored ? o.x0 : w - o.x1;
    const int x1 = as_stored ? o.x1 : w - o.x0;
    return {x + x0, y + o.y0, x + x1, y + o.y1};
}

bool empty(const ViewBox& b) { return b.x1 <= b.x0 || b.y1 <= b.y0; }

// The record's own box, grown by `margin` on every side.
ViewBox record_box(const NPC& n, int margin = 0) {
    return {n.x - margin, n.y - margin, n.x + std::max(n.width, 1) + margin, n.y + std::max(n.height, 1) + margin};
}

// The overlap test of the projectiles, on two records.
bool touches(const NPC& target, const NPC& shot) {
    const long long dx = static_cast<long long>(target.x) - shot.x;
    const long long dy = static_cast<long long>(target.y) - shot.y;
    return dx < shot.width && dx > -static_cast<long long>(target.width) && dy < shot.height &&
           dy > -static_cast<long long>(target.height);
}

bool is_fighter(int type) {
    switch (type) {
        case NPC_SOLDIER:
        case NPC_POLICE:
        case NPC_CUSTODIAN:
        case NPC_MARTIAN:
        case NPC_WATER_CREATURE:
        case NPC_SECURITY_ROBOT:
        case NPC_ENEMY_HELI:
        case NPC_SKIPPY:
        case NPC_POWER_GENERATOR: return true;
        default: return false;
    }
}

// Types that strike the player by touch rather than by a shot.
bool strikes_by_touch(int type) {
    return type == NPC_MARTIAN || type == NPC_WATER_CREATURE || type == NPC_SECURITY_ROBOT || type == NPC_SKIPPY ||
           type == NPC_POWER_GENERATOR;
}

bool fights(const NPC& n) { return n.active != 0 && is_fighter(n.type) && n.dead == 0 && n.dying == 0; }

// Projectiles of the enemies, and which types send each kind; the player's.
bool enemy_shot(const NPC& s) {
    return s.type == NPC_ENEMY_BULLET || s.type == NPC_CHARGE || (s.type == NPC_DROPLET && s.health == ACID_DROOL_TAG);
}
bool sent_by(const NPC& shot, int type) {
    switch (shot.type) {
        case NPC_ENEMY_BULLET:
            return type == NPC_SOLDIER || type == NPC_POLICE || type == NPC_CUSTODIAN || type == NPC_ENEMY_HELI;
        case NPC_CHARGE: return type == NPC_POWER_GENERATOR;
        case NPC_DROPLET: return type == NPC_SKIPPY;
        default: return false;
    }
}
bool player_shot(const NPC& s) {
    return (s.type == NPC_BULLET && s.health != CADET_BULLET_TAG) || s.type == NPC_ROCKET || s.type == NPC_GRENADE;
}
bool is_shot(const NPC& s) { return enemy_shot(s) || player_shot(s); }

// How far a box lies outside the view, and on which sides.
constexpr unsigned LEFT = 1, RIGHT = 2, ABOVE = 4, BELOW = 8;
struct Outside {
    unsigned sides = 0;
    int distance = 0;
    void add(const Outside& o) {
        sides |= o.sides;
        distance = std::max(distance, o.distance);
    }
};
Outside outside_of(const ViewBox& b, const ViewBox& view) {
    Outside o;
    const auto side = [&o](unsigned s, int d) {
        o.sides |= s;
        o.distance = std::max(o.distance, d);
    };
    if (b.x1 <= view.x0) side(LEFT, view.x0 - b.x1 + 1);
    if (b.x0 >= view.x1) side(RIGHT, b.x0 - view.x1 + 1);
    if (b.y1 <= view.y0) side(ABOVE, view.y0 - b.y1 + 1);
    if (b.y0 >= view.y1) side(BELOW, b.y0 - view.y1 + 1);
    return o;
}
std::string side_names(unsigned sides) {
    static constexpr const char* NAMES[] = {"left", "right", "above", "below"};
    std::string s;
    for (unsigned k = 0; k < 4; ++k)
        if (sides & (1u << k)) s += (s.empty() ? "" : "+") + std::string(NAMES[k]);
    return s;
}

bool palette_is_black() {
    PALETTE pal;
    get_palette(pal);
    for (const RGB& c : pal)
        if (c.r != 0 || c.g != 0 || c.b != 0) return false;
    return true;
}

enum class Left { No, Faded, Opening, Scanner, Ended };

// A record out of view in one frame.
struct Away {
    int record, type;
    Outside where;
};

}  // namespace

bool boxes_meet(const ViewBox& a, const ViewBox& b) {
    return !empty(a) && !empty(b) && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

ViewBox shown_part(const int zoom_insets[4], int column_x0, int column_x1) {
    // The screen's columns left of or right of the status column, the wider.
    int sx0 = 0, sx1 = VIEW_W;
    column_x0 = clamp(column_x0, 0, VIEW_W);
    column_x1 = clamp(column_x1, 0, VIEW_W);
    if (column_x1 > column_x0) {
        if (column_x0 >= VIEW_W - column_x1)
            sx1 = column_x0;
        else
            sx0 = column_x1;
    }
    // Screen column s shows column x + s of the stretched picture, which the
    // stretch filled from back-buffer column (x + s) * 320 / w.
    const ZoomWindow z = zoom_window(zoom_insets);
    ViewBox b;
    b.x0 = clamp(div_down(static_cast<long long>(z.x + sx0) * VIEW_W, z.w), 0, VIEW_W);
    b.x1 = clamp(div_up(static_cast<long long>(z.x + sx1) * VIEW_W, z.w), 0, VIEW_W);
    b.y0 = clamp(div_down(static_cast<long long>(z.y) * VIEW_H, z.h), 0, VIEW_H);
    b.y1 = clamp(div_up(static_cast<long long>(z.y + VIEW_H) * VIEW_H, z.h), 0, VIEW_H);
    return b;
}

ViewBox picture_box(const NPC& n, int origin_x, int origin_y, int cam_x, int cam_y) {
    const npc_rules::Point p = npc_rules::screen_point(n, origin_x, origin_y, cam_x, cam_y);
    ViewBox box;
    if (n.type == NPC_HERO) {
        const HeroPicture h = hero_picture(n, p.x, p.y);
        if (h.sprite != npc_rules::NO_SPRITE) box = placed_box(h.sprite, h.x, h.y, h.as_stored);
    } else if (const npc_rules::Placement* at = npc_rules::placement_of(n.type)) {
        const int sprite = npc_rules::walk_sprite_of(n.type);
        const bool stored = n.facing == at->stored_facing;
        const npc_rules::Point c = npc_rules::offset(p, stored ? at->stored_dx : at->mirrored_dx,
                                                     stored ? at->stored_dy : at->mirrored_dy);
        if (sprite != npc_rules::NO_SPRITE) box = placed_box(sprite, c.x, c.y, stored);
    }
    if (empty(box)) box = {p.x, p.y, p.x + std::max(n.width, 1), p.y + std::max(n.height, 1)};
    return box;
}

std::string view_subject(int record, int type) {
    if (record == 0) return "hero";
    switch (type) {
        case NPC_HERO: return "hero";
        case NPC_CADET: return "cadet";
        case NPC_SCIENTIST: return "scientist";
        case NPC_SOLDIER: return "soldier";
        case NPC_POLICE: return "police";
        case NPC_CUSTODIAN: return "custodian";
        case NPC_MARTIAN: return "martian";
        case NPC_WATER_CREATURE: return "creature";
        case NPC_SECURITY_ROBOT: return "robot";
        case NPC_ENEMY_HELI: return "heli";
        case NPC_SKIPPY: return "skippy";
        case NPC_POWER_GENERATOR: return "generator";
        default: return "type" + std::to_string(type);
    }
}

std::string ViewStretch::subject() const {
    if (hero) return "hero";
    std::vector<std::string> names;
    for (size_t k = 0; k < types.size(); ++k) {
        const std::string name = view_subject(records[k], types[k]);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : "+") + n;
    return s;
}

namespace {

constexpr char STRETCH_WORD[] = "view-stretch";
constexpr char COUNTS_WORD[] = "view-frames";
constexpr char NO_SIDE[] = "-";

// A type by its name in the table; 0 for none.
int type_named(const std::string& name) {
    for (int t = 1; t <= NPC_TYPE_LAST; ++t)
        if (view_subject(1, t) == name) return t;
    return 0;
}

std::string camera_name(int type) { return view_subject(1, type); }

}  // namespace

std::string view_stretch_line(const ViewStretch& s) {
    std::string who;
    for (size_t k = 0; k < s.records.size(); ++k)
        who += (k ? "," : "") + view_subject(s.records[k], s.types[k]) + "#" + std::to_string(s.records[k]);
    std::ostringstream line;
    line << STRETCH_WORD << " first " << s.first << " length " << s.length << " last " << s.last() << " "
         << (s.hero ? "hero" : "fight") << " " << (s.hero ? "hero#0" : who) << " side "
         << (s.side.empty() ? NO_SIDE : s.side) << " by " << s.distance << " camera " << camera_name(s.camera_type)
         << " hits-taken " << s.hits_taken << " hits-given " << s.hits_given;
    return line.str();
}

bool parse_view_stretch_line(const std::string& line, ViewStretch& s) {
    std::istringstream in(line);
    std::string word, first, length, last, kind, who, side_word, side, by, camera, on, taken, given;
    long last_frame = 0;
    in >> word >> first >> s.first >> length >> s.length >> last >> last_frame >> kind >> who >> side_word >> side >>
        by >> s.distance >> camera >> on >> taken >> s.hits_taken >> given >> s.hits_given;
    if (!in || word != STRETCH_WORD || first != "first" || length != "length" || last != "last" ||
        (kind != "hero" && kind != "fight") || side_word != "side" || by != "by" || camera != "camera" ||
        taken != "hits-taken" || given != "hits-given")
        return false;
    s.hero = kind == "hero";
    s.records.clear();
    s.types.clear();
    std::istringstream names(who);
    for (std::string one; std::getline(names, one, ',');) {
        const size_t hash = one.find('#');
        if (hash == std::string::npos) return false;
        s.types.push_back(type_named(one.substr(0, hash)));
        s.records.push_back(std::atoi(one.c_str() + hash + 1));
    }
    if (s.hero) s.records.clear(), s.types.clear();
    s.side = side == NO_SIDE ? "" : side;
    s.camera_type = type_named(on);
    return last_frame == s.last();
}

std::string view_counts_line(const ViewCounts& c) {
    std::ostringstream line;
    line << COUNTS_WORD << " shown " << c.shown << " checked " << c.checked << " left-out faded " << c.faded
         << " modal " << c.modal << " opening " << c.opening << " scanner " << c.scanner << " ended " << c.ended;
    return line.str();
}

bool parse_view_counts_line(const std::string& line, ViewCounts& c) {
    std::istringstream in(line);
    std::string word, shown, checked, left, faded, modal, opening, scanner, ended;
    in >> word >> shown >> c.shown >> checked >> c.checked >> left >> faded >> c.faded >> modal >> c.modal >> opening >>
        c.opening >> scanner >> c.scanner >> ended >> c.ended;
    return in && word == COUNTS_WORD && shown == "shown" && checked == "checked";
}

// ---- the check --------------------------------------------------------------

namespace {

// What a frame showed, as the game's state said after its picture.
struct Snapshot {
    std::array<NPC, NPC_COUNT> records{};
    int view_origins[4] = {};
    int zoom_rect[4] = {};

    void take() {
        std::copy(std::begin(npc), std::end(npc), records.begin());
        std::copy(std::begin(::view_origins), std::end(::view_origins), view_origins);
        std::copy(std::begin(::zoom_rect), std::end(::zoom_rect), zoom_rect);
    }
    const NPC& operator[](int k) const { return records[static_cast<size_t>(k)]; }
};

struct ViewFrame {
    long frame = 0;
    int strobe = 0;
    Left left = Left::No;
    bool hero_away = false;
    Outside hero_where;
    int camera_type = 0;
    std::vector<Away> away;  // fighters out of view
};

// An enemy in a fight from one frame to another.
struct Strike {
    int record;
    long from, to;
    bool on_player;  // the enemy struck the player; otherwise he struck it
};

bool same_record(const NPC& a, const NPC& b) {
    return a.type == b.type && a.x == b.x && a.y == b.y && a.vx == b.vx && a.vy == b.vy && a.active == b.active;
}

bool in_flight(const NPC& s) { return s.active != 0 && s.dead == 0; }

// The live fighter of a type that may have sent a projectile just seen,
// nearest to where the projectile left one frame's flight ago; -1 for none.
int sender_of(const NPC& shot, const Snapshot& before) {
    int best = -1;
    long long best_d = 0;
    const long long sx = static_cast<long long>(shot.x) - shot.vx;
    const long long sy = static_cast<long long>(shot.y) - shot.vy;
    constexpr long long FAR = 96;
    for (int k = 1; k < NPC_COUNT; ++k) {
        const NPC& c = before[k];
        if (!fights(c) || !sent_by(shot, c.type)) continue;
        const long long d = std::llabs(sx - c.x) + std::llabs(sy - c.y);
        if (d <= FAR && (best < 0 || d < best_d)) {
            best = k;
            best_d = d;
        }
    }
    return best;
}

}  // namespace

struct ViewCheck::State {
    long last_frame = 0;
    bool started = false;
    bool opening = true;
    Snapshot before, now;
    // Of the projectile in each record: the enemy that sent it (-1 where none
    // is known) and the frame it was first seen in.
    std::array<int, NPC_COUNT> sender{};
    std::array<long, NPC_COUNT> born{};
    std::vector<ViewFrame> frames;
    std::vector<Strike> strikes;

    void note_frame(long frame);
    void follow_shots(long frame);
};

// Projectiles that left, flew and ended since the last picture: who sent
// them, and whom they struck; then the blows without a projectile.
void ViewCheck::State::follow_shots(long frame) {
    const NPC& p = now[0];
    bool player_struck = false;
    for (int s = 1; s < NPC_COUNT; ++s) {
        const NPC& b = before[s];
        const NPC& c = now[s];
        const size_t k_s = static_cast<size_t>(s);
        const bool was_flying = in_flight(b) && is_shot(b);
        // A new projectile: the record was free, and changed, or held something else.
        const bool fresh = is_shot(c) && !(b.active != 0 && b.type == c.type) && !same_record(b, c);
        if (fresh) {
            sender[k_s] = enemy_shot(c) ? sender_of(c, before) : -1;
            born[k_s] = frame;
        }
        // Where a projectile ended: in its record, or one step on when the
        // record was taken for something else within the frame.
        NPC end{};
        if (fresh && !in_flight(c)) {
            end = c;
        } else if (was_flying && !in_flight(c)) {
            end = c.type == b.type ? c : b;
            if (c.type != b.type) {
                end.x += b.vx;
                end.y += b.vy;
            }
        } else {
            continue;
        }
        if (enemy_shot(end)) {
            if (!touches(p, end)) continue;
            player_struck = true;
            if (sender[k_s] > 0) strikes.push_back({sender[k_s], born[k_s], frame, true});
        } else if (player_shot(end)) {
            for (int k = 1; k < NPC_COUNT; ++k) {
                const NPC& was = before[k];
                const NPC& is = now[k];
                // The target may have moved after the test, pushed by the blow.
                if (fights(was) && is.type == was.type && (touches(is, end) || touches(was, end)))
                    strikes.push_back({k, born[k_s], frame, false});
            }
        }
    }
    // The player's health falls beside an enemy that strikes by touch; an
    // enemy's falls beside the player (not by burning).
    const ViewBox reach = record_box(p, MELEE_REACH);
    for (int k = 1; k < NPC_COUNT; ++k) {
        const NPC& was = before[k];
        const NPC& is = now[k];
        if (!fights(was) || is.type != was.type || !boxes_meet(record_box(is), reach)) continue;
        const bool struck_player = !player_struck && p.health < before[0].health && strikes_by_touch(is.type);
        const bool struck = is.health < was.health && is.burned == 0;
        if (struck_player) strikes.push_back({k, frame, frame, true});
        if (struck) strikes.push_back({k, frame, frame, false});
    }
}

void ViewCheck::State::note_frame(long frame) {
    now.take();
    ViewFrame f;
    f.frame = frame;
    f.strobe = strobe;
    f.camera_type = camera_record().type;
    if (zoom_state == ZOOM_NORMAL) opening = false;
    if (frame > last_frame || stage_state != STAGE_RUNNING)
        f.left = Left::Ended;
    else if (palette_is_black())
        f.left = Left::Faded;
    else if (opening)
        f.left = Left::Opening;
    else if (scanner_view != 0)
        f.left = Left::Scanner;
    follow_shots(frame);
    // The layers were drawn with the origins and the zoom insets that the
    // frame found; the status column of this frame covers the screen.
    const ColumnSpan column = status_column_span();
    const ViewBox view = shown_part(before.zoom_rect, column.x0, column.x1);
    const NPC& cam = camera_record();
    const int ox = before.view_origins[VO_NPC_X];
    const int oy = before.view_origins[VO_NPC_Y];
    const ViewBox hero = picture_box(now[0], ox, oy, cam.cam_x, cam.cam_y);
    f.hero_away = !boxes_meet(hero, view);
    if (f.hero_away) f.hero_where = outside_of(hero, view);
    for (int k = 1; k < NPC_COUNT; ++k) {
        // A fighter stays in its fight while it dies.
        const NPC& n = now[k];
        if (n.active == 0 || !is_fighter(n.type) || n.dead != 0) continue;
        const ViewBox b = picture_box(n, ox, oy, cam.cam_x, cam.cam_y);
        if (!boxes_meet(b, view)) f.away.push_back({k, n.type, outside_of(b, view)});
    }
    frames.push_back(std::move(f));
    before = now;
}

ViewCheck::ViewCheck() : state_(new State) {}
ViewCheck::~ViewCheck() = default;

void ViewCheck::start(long last_frame) {
    State& s = *state_;
    s = State{};
    s.last_frame = last_frame;
    s.started = true;
    s.sender.fill(-1);
    s.before.take();
}

void ViewCheck::after_picture(long frame) {
    if (state_->started) state_->note_frame(frame);
}

namespace {

// A picture shown inside a frame, before the frame's own: the frame
// counters have not moved on by the next picture.
std::vector<bool> modal_pictures(const std::vector<ViewFrame>& frames) {
    std::vector<bool> modal(frames.size(), false);
    for (size_t i = 0; i + 1 < frames.size(); ++i) modal[i] = frames[i].strobe == frames[i + 1].strobe;
    return modal;
}

const Away* away_in(const ViewFrame& f, int record) {
    for (const Away& a : f.away)
        if (a.record == record) return &a;
    return nullptr;
}

}  // namespace

std::vector<ViewStretch> ViewCheck::stretches() const {
    const std::vector<ViewFrame>& frames = state_->frames;
    const std::vector<bool> modal = modal_pictures(frames);
    const size_t n = frames.size();
    std::vector<bool> play(n);
    std::map<long, size_t> index;
    for (size_t i = 0; i < n; ++i) {
        play[i] = frames[i].left == Left::No && !modal[i];
        index[frames[i].frame] = i;
    }
    // The enemies in a fight and out of view in each frame of play.
    std::vector<std::vector<int>> fought(n);
    for (const Strike& s : state_->strikes)
        for (long fr = s.from; fr <= s.to; ++fr) {
            const auto at = index.find(fr);
            if (at == index.end() || !play[at->second] || !away_in(frames[at->second], s.record)) continue;
            std::vector<int>& v = fought[at->second];
            if (std::find(v.begin(), v.end(), s.record) == v.end()) v.push_back(s.record);
        }
    std::vector<ViewStretch> found;
    const auto scan = [&](bool hero) {
        ViewStretch s;
        Outside where;
        bool open = false;
        const auto close = [&]() {
            if (!open) return;
            s.side = side_names(where.sides);
            s.distance = where.distance;
            found.push_back(s);
            open = false;
        };
        // A fight goes on through short pauses between its strikes.
        const long pause = hero ? 0 : FIGHT_PAUSE;
        for (size_t i = 0; i < n; ++i) {
            const ViewFrame& f = frames[i];
            if (!play[i]) {
                close();
                continue;
            }
            const bool bad = hero ? f.hero_away : !fought[i].empty();
            if (open && f.frame - s.last() - 1 > (bad ? pause : pause - 1)) close();
            if (!bad) continue;
            if (!open) {
                s = ViewStretch{};
                s.hero = hero;
                s.first = f.frame;
                s.camera_type = f.camera_type;
                where = Outside{};
                open = true;
            }
            s.length = f.frame - s.first + 1;
            if (hero) {
                where.add(f.hero_where);
                continue;
            }
            for (int record : fought[i]) {
                const Away* a = away_in(f, record);
                if (!a) continue;
                where.add(a->where);
                if (std::find(s.records.begin(), s.records.end(), record) == s.records.end()) {
                    s.records.push_back(record);
                    s.types.push_back(a->type);
                }
            }
        }
        close();
    };
    scan(true);
    scan(false);
    for (ViewStretch& v : found)
        for (const Strike& k : state_->strikes)
            if (!v.hero && k.to >= v.first && k.to <= v.last() &&
                std::find(v.records.begin(), v.records.end(), k.record) != v.records.end())
                ++(k.on_player ? v.hits_taken : v.hits_given);
    std::sort(found.begin(), found.end(), [](const ViewStretch& a, const ViewStretch& b) {
        return a.first != b.first ? a.first < b.first : a.hero > b.hero;
    });
    return found;
}

ViewCounts ViewCheck::counts() const {
    const std::vector<ViewFrame>& frames = state_->frames;
    const std::vector<bool> modal = modal_pictures(frames);
    ViewCounts c;
    for (size_t i = 0; i < frames.size(); ++i) {
        ++c.shown;
        switch (frames[i].left) {
            case Left::Ended: ++c.ended; continue;
            case Left::Faded: ++c.faded; continue;
            case Left::Opening: ++c.opening; continue;
            case Left::Scanner: ++c.scanner; continue;
            case Left::No: break;
        }
        if (modal[i])
            ++c.modal;
        else
            ++c.checked;
    }
    return c;
}
