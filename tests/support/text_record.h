#pragma once
// Every text the code under test prints with Allegro's `font`, recorded as
// it is printed: into which bitmap, where its left end fell, in which
// colours. While a TextRecord lives, `font` is a copy of the font whose
// printing goes through the record first; the glyphs are the font's own.

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <functional>
#include <string>
#include <vector>

struct PrintedText {
    BITMAP* target;
    std::string text;
    int x, y;  // the left end, after any centring
    int colour, bg;
};

class TextRecord {
public:
    TextRecord() {
        original_ = font;
        vtable_ = *font->vtable;
        vtable_.render = &TextRecord::render;
        recording_ = *font;
        recording_.vtable = &vtable_;
        active() = this;
        font = &recording_;
    }
    ~TextRecord() {
        font = original_;
        active() = nullptr;
    }
    TextRecord(const TextRecord&) = delete;
    TextRecord& operator=(const TextRecord&) = delete;

    // The texts printed since the last take, in order, and the list emptied.
    std::vector<PrintedText> take() {
        std::vector<PrintedText> t;
        t.swap(texts_);
        return t;
    }
    // The font itself, which prints without recording.
    const FONT* real_font() const { return original_; }
    // Called right after each text is printed, with the text.
    std::function<void(const PrintedText&)> on_print;

private:
    static TextRecord*& active() {
        static TextRecord* r = nullptr;
        return r;
    }
    static void render(const FONT* f, const char* text, int fg, int bg, BITMAP* bmp, int x, int y) {
        TextRecord* r = active();
        const FONT* real = r && f == &r->recording_ ? r->original_ : f;
        real->vtable->render(real, text, fg, bg, bmp, x, y);
        if (!r || !text || !text[0]) return;
        r->texts_.push_back({bmp, text, x, y, fg, bg});
        if (r->on_print) r->on_print(r->texts_.back());
    }

    FONT* original_ = nullptr;
    FONT_VTABLE vtable_{};
    FONT recording_{};
    std::vector<PrintedText> texts_;
};
