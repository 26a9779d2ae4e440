#pragma once
// For tests that run the game's own drawing in their process: every text it
// prints measured where it shows, its ink against the pixels around it
// (support/contrast.h), in the normal and the gamma-corrected palette.
//
// Texts printed into the back buffer are measured when a whole picture goes
// to the screen (the headless platform's present) or when the test asks;
// texts printed onto the screen itself, as soon as they are printed. A text
// printed again in the same place in the same scene keeps its worst showing.
// With QX_TEXT_PICTURES naming a folder, the pictures measured are saved
// there (a few of each scene), to be looked at.

#include <allegro.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/resources.h"
#include "platform/headless/headless_system.h"
#include "support/contrast.h"
#include "support/text_record.h"

class ReadableTexts {
public:
    // `normal` and `gamma` are the two palettes the game shows its pictures in.
    ReadableTexts(const RGB* normal, const RGB* gamma) : normal_(normal), gamma_(gamma) {
        if (const char* dir = std::getenv("QX_TEXT_PICTURES")) pictures_ = dir;
        active() = this;
        record_.on_print = [this](const PrintedText& t) {
            if (t.target == screen && screen) measure_now(t, screen);
        };
        HeadlessHooks hooks;
        hooks.present = &ReadableTexts::on_present;
        headless_set_hooks(hooks);
    }
    ~ReadableTexts() {
        headless_set_hooks(HeadlessHooks{});
        active() = nullptr;
    }
    ReadableTexts(const ReadableTexts&) = delete;
    ReadableTexts& operator=(const ReadableTexts&) = delete;

    // The name of what is drawn from now on, for the report and the pictures.
    void scene(const std::string& name) {
        scene_ = name;
        record_.take();
    }

    // The texts printed into `target` since the last measure, measured in
    // `shown` (the picture they ended up in, of the same size); the texts
    // printed into other bitmaps are dropped.
    void measure(BITMAP* target, BITMAP* shown) {
        std::vector<PrintedText> mine;
        for (PrintedText& t : record_.take())
            if (t.target == target) mine.push_back(std::move(t));
        measure(mine, shown);
    }

    // The given texts, measured in `shown`; where `seen` (when given) is 0
    // the picture does not show what was printed (a view's part that a layout
    // leaves out), and neither ink nor neighbours there count.
    void measure(const std::vector<PrintedText>& texts, BITMAP* shown, BITMAP* seen = nullptr) {
        if (texts.empty()) return;
        const FONT* f = record_.real_font();
        for (size_t i = 0; i < texts.size(); ++i) {
            // A later text takes the place of what lies under it (a question
            // over a notice on its own background, a help overlay over the
            // hint line, a value whose ink meets an arrow's): what is left
            // of the earlier one must read. Where two texts' inks meet, each
            // is seen against what lies behind them, not against the other.
            const PrintedText& t = texts[i];
            BITMAP* ink = contrast::text_ink_mask(shown, f, t.text.c_str(), t.x, t.y);
            BITMAP* others = create_bitmap_ex(8, shown->w, shown->h);
            clear_bitmap(others);
            for (size_t j = 0; j < texts.size(); ++j) {
                const PrintedText& o = texts[j];
                if (j == i || o.target != t.target) continue;
                textout_ex(others, f, o.text.c_str(), o.x, o.y, 1, -1);
                if (j < i) continue;
                if (o.bg >= 0) {
                    const contrast::Area b = contrast::text_box(f, o.text.c_str(), o.x, o.y);
                    rectfill(ink, b.x1, b.y1, b.x2, b.y2, 0);
                } else {
                    textout_ex(ink, f, o.text.c_str(), o.x, o.y, 0, -1);
                }
            }
            if (seen)
                for (int y = 0; y < shown->h; ++y)
                    for (int x = 0; x < shown->w; ++x)
                        if (getpixel(seen, x, y) == 0) {
                            putpixel(ink, x, y, 0);
                            putpixel(others, x, y, 1);
                        }
            measure_now(t, ink, shown, others);
            destroy_bitmap(others);
            destroy_bitmap(ink);
        }
        save_picture(shown);
    }

    // The texts printed since the last measure, not measured.
    std::vector<PrintedText> take() { return record_.take(); }

    struct Result {
        std::string scene;
        PrintedText text;
        contrast::EdgeContrast normal, gamma;
    };
    const std::vector<Result>& results() const { return results_; }

    // Each text that does not read, one per line; "" when every one reads.
    std::string unreadable(bool with_gamma = false) const {
        std::ostringstream out;
        for (const Result& r : results_) {
            const contrast::EdgeContrast& e = with_gamma ? r.gamma : r.normal;
            if (contrast::readable(e)) continue;
            out << describe(r, e) << "\n";
        }
        return out.str();
    }

    // Every text measured, with its figures, one per line.
    std::string report() const {
        std::ostringstream out;
        for (const Result& r : results_) out << describe(r, r.normal) << "\n";
        return out.str();
    }

    // How many scenes had a text measured.
    int scene_count() const {
        int n = 0;
        std::string last;
        for (const Result& r : results_)
            if (r.scene != last) {
                ++n;
                last = r.scene;
            }
        return n;
    }

    // The check of a test: texts measured in at least `scenes` scenes, and
    // every one readable in the normal palette and, unless `gamma_too` is
    // false, in the gamma-corrected one as well.
    void expect_every_text_reads(int scenes, bool gamma_too = true) const {
        EXPECT_GE(scene_count(), scenes) << "scenes with texts measured:\n" << report();
        EXPECT_EQ(unreadable(), "");
        if (gamma_too) {
            EXPECT_EQ(unreadable(true), "") << "with gamma correction";
        }
    }

    // At a present, the texts printed into the back buffer are measured in
    // it (the default); off, the test measures them itself.
    void measure_at_presents(bool on) { at_presents_ = on; }

    int measured_in(const std::string& scene) const {
        int n = 0;
        for (const Result& r : results_) n += r.scene == scene;
        return n;
    }

private:
    static ReadableTexts*& active() {
        static ReadableTexts* r = nullptr;
        return r;
    }

    // A whole picture went to the screen: what the back buffer holds now is
    // what was shown.
    static void on_present(long /*presents*/) {
        if (ReadableTexts* r = active(); r && r->at_presents_ && back_buffer) r->measure(back_buffer, back_buffer);
    }

    static std::string describe(const Result& r, const contrast::EdgeContrast& e) {
        std::ostringstream out;
        out.precision(2);
        out << std::fixed << r.scene << ": \"" << r.text.text << "\" at (" << r.text.x << ", " << r.text.y
            << ") colour " << r.text.colour << " bg " << r.text.bg << ": " << e.legible << " of " << e.edges
            << " edges legible (" << 100.0 * e.legible_share() << "%), median ratio " << e.median << ", weakest "
            << e.weakest << ", ink intact " << 100.0 * e.intact_share() << "%";
        return out.str();
    }

    void measure_now(const PrintedText& t, BITMAP* shown) {
        BITMAP* ink = contrast::text_ink_mask(shown, record_.real_font(), t.text.c_str(), t.x, t.y);
        measure_now(t, ink, shown, nullptr);
        destroy_bitmap(ink);
    }

    // The text's ink, or what is left of it, where it shows; nothing when
    // none of it is left.
    void measure_now(const PrintedText& t, BITMAP* ink, BITMAP* shown, BITMAP* others) {
        const contrast::Area around =
            t.bg >= 0 ? contrast::text_box(record_.real_font(), t.text.c_str(), t.x, t.y) : contrast::Area{};
        Result r{scene_, t, contrast::edge_contrast(shown, ink, normal_, t.colour, around, others),
                 contrast::edge_contrast(shown, ink, gamma_, t.colour, around, others)};
        if (r.normal.pixels == 0) return;
        const auto place = std::make_tuple(scene_, t.text, t.x, t.y, t.colour);
        const auto found = index_.find(place);
        if (found == index_.end()) {
            index_.emplace(place, results_.size());
            results_.push_back(r);
            return;
        }
        Result& kept = results_[found->second];
        if (worse(r.normal, kept.normal)) kept.normal = r.normal;
        if (worse(r.gamma, kept.gamma)) kept.gamma = r.gamma;
    }

    static bool worse(const contrast::EdgeContrast& a, const contrast::EdgeContrast& b) {
        return contrast::readable(a) != contrast::readable(b) ? !contrast::readable(a)
                                                              : a.legible_share() < b.legible_share();
    }

    void save_picture(BITMAP* shown) {
        constexpr int PICTURES_PER_SCENE = 4;
        if (pictures_.empty() || saved_[scene_] >= PICTURES_PER_SCENE) return;
        std::string name = scene_;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        const std::string file = pictures_ + "/" + name + "_" + std::to_string(saved_[scene_]++) + ".bmp";
        PALETTE pal;
        for (int i = 0; i < 256; ++i) pal[i] = normal_[i];
        save_bmp(file.c_str(), shown, pal);
    }

    TextRecord record_;
    const RGB* normal_;
    const RGB* gamma_;
    std::string scene_ = "?";
    std::vector<Result> results_;
    std::map<std::tuple<std::string, std::string, int, int, int>, size_t> index_;
    std::string pictures_;
    std::map<std::string, int> saved_;
    bool at_presents_ = true;
};
