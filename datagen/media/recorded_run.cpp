/*
 * Reads the text form of a run into a RecordedRun and turns such a run into the bytes of a demo
 * file. parse_recorded_run feeds the text line by line to a Parser, which picks a handler by the
 * first word and writes straight into the caller's run. The handlers share two pieces of state,
 * whether a start was seen and whether the stage has ended, and these decide which lines may still
 * follow. demo_bytes later walks the parsed moves and expands them into single frames.
 */
#include "datagen/media/recorded_run.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "game/world/file_words.h"

namespace datagen {

// Index k names bit k of RunMove::inputs, so the order must stay that of RunInput; demo_bytes
// writes the bits in the same order.
const std::array<const char*, RUN_INPUT_COUNT> RUN_INPUT_NAMES = {"UP",   "DOWN", "LEFT",   "RIGHT",
                                                                  "FIRE", "JUMP", "SWITCH", "RUN"};

namespace {

// Index k is the slot in RecordedRun::carried, so the order must match CarriedItem.
constexpr std::array<const char*, CARRIED_ITEM_COUNT> CARRY_NAMES = {"grenades", "rockets", "gun",    "charges",
                                                                     "heli",     "shells",  "weapon", "xgun"};
constexpr int MAX_STAGE = 10;
constexpr size_t WORLD_HASH_DIGITS = 16;

// Accepts a word only if strtol consumes all of it and the value lies in low..high. The empty word
// is refused first, because strtol would read it as 0. On failure `out` keeps its old value.
bool number(const std::string& word, int& out, int low, int high) {
    if (word.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

// Adds the named inputs to `bits` without clearing it, so the caller starts from 0. RIGHT+JUMP
// sets bits 3 and 5, which gives 40; "-" adds nothing.
bool input_bits(const std::string& word, unsigned& bits) {
    if (word == "-") return true;
    std::string rest = word;
    while (!rest.empty()) {
        const size_t plus = rest.find('+');
        const std::string name = rest.substr(0, plus);
        bool known = false;
        for (int k = 0; k < RUN_INPUT_COUNT; ++k)
            if (name == RUN_INPUT_NAMES[static_cast<size_t>(k)]) {
                bits |= 1u << k;
                known = true;
            }
        if (!known) return false;
        rest = plus == std::string::npos ? "" : rest.substr(plus + 1);
    }
    return true;
}

bool difficulty_word(const std::string& word, int& difficulty) {
    if (word.empty() || word == "normal") difficulty = 1;
    else if (word == "insane") difficulty = 2;
    else return false;
    return true;
}

// The text between the first and the last double quote of the line.
bool quoted(const std::string& line, std::string& text) {
    // First to last quote, so quotes inside the text are kept. A lone quote gives b == a and
    // fails.
    const size_t a = line.find('"');
    const size_t b = line.rfind('"');
    if (a == std::string::npos || b <= a) return false;
    text = line.substr(a + 1, b - a - 1);
    return true;
}

class Parser {
public:
    explicit Parser(RecordedRun& run) : run_(run) {}

    bool line(const std::string& raw, int number_of_line) {
        line_ = number_of_line;
        std::string text = raw;
        // A comment ends the line, outside a quoted text.
        const size_t quote = text.find('"');
        // The search starts at the last quote, so a # within the quoted text does not cut it.
        const size_t hash = text.find('#', quote == std::string::npos ? 0 : text.rfind('"'));
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string first;
        if (!(words >> first)) return true;
        if (first == "start") return start(words);
        if (first == "carry") return carry(words);
        if (first == "cadets") return value(words, run_.cadets, 0, 199);
        if (first == "score") return value(words, run_.score, 0, 99999);
        // expect also gets the whole line, since splitting into words would lose the spacing of
        // the quoted text.
        if (first == "expect") return expect(words, text);
        if (first == "end") return end(words);
        if (first == "world") return world(words);
        // Any other first word must be a frame count, so a misspelt keyword fails in number().
        return move(first, words);
    }

    // Holds the checks that need the whole text: `end` may come long after `start demo`.
    bool finish(std::string& error) {
        if (!started_) error = "run: it must say where it starts";
        else if (run_.start == RunStart::Demo && run_.ends_complete) error = "run: a demo does not end a stage";
        else return true;
        return false;
    }

private:
    bool start(std::istringstream& words) {
        if (started_) return false;
        started_ = true;
        std::string kind, a, b, c, more;
        // Words that are missing stay empty, which the checks below use to tell an omitted
        // argument from a given one.
        words >> kind >> a >> b >> c;
        if (words >> more) return false;
        if (kind == "new-game") {
            run_.start = RunStart::NewGame;
            return b.empty() && difficulty_word(a, run_.difficulty);
        }
        if (kind == "demo") {
            run_.start = RunStart::Demo;
            return number(a, run_.stage, 1, MAX_STAGE) && b.empty();
        }
        if (kind != "bookmark" || !number(a, run_.stage, 1, MAX_STAGE) || b.size() != 1 || b[0] < 'A' || b[0] > 'C')
            return false;
        run_.start = RunStart::Bookmark;
        // Plot paths count from 1: A is 1, B is 2, C is 3.
        run_.plot_path = b[0] - 'A' + 1;
        return difficulty_word(c, run_.difficulty);
    }

    bool carry(std::istringstream& words) {
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w.size() % 2 != 0) return false;
        for (size_t i = 0; i < w.size(); i += 2) {
            bool known = false;
            for (int k = 0; k < CARRIED_ITEM_COUNT; ++k)
                if (w[i] == CARRY_NAMES[static_cast<size_t>(k)])
                    known = number(w[i + 1], run_.carried[static_cast<size_t>(k)], 0, 999);
            // Also reached when the name is right but its number is bad or out of range.
            if (!known) return false;
        }
        return true;
    }

    static bool value(std::istringstream& words, int& out, int low, int high) {
        std::string word, more;
        words >> word;
        return number(word, out, low, high) && !(words >> more);
    }

    bool expect(std::istringstream& words, const std::string& text) {
        std::string kind;
        words >> kind;
        RunCheck check;
        check.line = line_;
        // The frames of the moves read so far: after "40 RIGHT" and "12 RIGHT+JUMP" a message
        // belongs to frame 52.
        check.frame = run_.frames();
        if (kind == "message") check.kind = RunCheckKind::Message;
        else if (kind == "tally" && run_.ends_complete) check.kind = RunCheckKind::Tally;
        else if (kind == "title" && run_.ends_complete) check.kind = RunCheckKind::Title;
        else if (kind == "ending" && run_.ends_complete) check.kind = RunCheckKind::Ending;
        else return false;
        // Messages belong to play, before `end`; the other three kinds are accepted only after it.
        if (check.kind == RunCheckKind::Message && run_.ends_complete) return false;
        if (!quoted(text, check.text) || check.text.empty()) return false;
        run_.checks.push_back(check);
        return true;
    }

    bool end(std::istringstream& words) {
        std::string kind, pages, count, more;
        words >> kind >> pages >> count;
        if (kind != "complete" || run_.ends_complete || (words >> more)) return false;
        run_.ends_complete = true;
        if (pages.empty()) return true;
        return pages == "pages" && number(count, run_.pages, 0, 9);
    }

    bool world(std::istringstream& words) {
        std::string hash, more;
        words >> hash;
        if (!started_ || !run_.world.empty() || (words >> more) || hash.size() != WORLD_HASH_DIGITS) return false;
        // Upper-case digits are refused, so a hash has one spelling. The casts matter because the
        // ctype functions are undefined for negative char values.
        for (char c : hash)
            if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
                return false;
        run_.world = hash;
        return true;
    }

    bool move(const std::string& first, std::istringstream& words) {
        RunMove m;
        m.line = line_;
        if (!started_ || run_.ends_complete || !number(first, m.frames, 1, 100000)) return false;
        std::string word;
        bool any = false;
        while (words >> word) {
            any = true;
            if (word == "busy") m.busy = true;
            else if (!input_bits(word, m.inputs)) return false;
        }
        // A move must say something, if only "-", and busy frames cannot hold inputs.
        if (!any || (m.busy && m.inputs != 0)) return false;
        run_.moves.push_back(m);
        return true;
    }

    RecordedRun& run_;
    int line_ = 0;
    bool started_ = false;
};

void put_word(std::vector<std::uint8_t>& out, int32_t value) {
    unsigned char bytes[FILE_WORD_SIZE];
    encode_file_word(value, bytes);
    out.insert(out.end(), bytes, bytes + FILE_WORD_SIZE);
}

}  // namespace

int RecordedRun::frames() const {
    int n = 0;
    for (const RunMove& m : moves) n += m.frames;
    return n;
}

// Must skip the same moves as demo_bytes, which uses this total to place its end mark.
int RecordedRun::demo_frames() const {
    int n = 0;
    for (const RunMove& m : moves)
        if (!m.busy) n += m.frames;
    return n;
}

// Starts from a fresh run, so nothing of an earlier parse remains. On failure the run holds what
// was read before the bad line. Line numbers count from 1, blank lines and comments included.
bool parse_recorded_run(const std::string& text, RecordedRun& run, std::string& error) {
    run = RecordedRun{};
    Parser parser(run);
    std::istringstream lines(text);
    std::string line;
    int number_of_line = 0;
    while (std::getline(lines, line)) {
        ++number_of_line;
        if (!parser.line(line, number_of_line)) {
            error = "run line " + std::to_string(number_of_line) + ": " + line;
            return false;
        }
    }
    return parser.finish(error);
}

// Each frame is eight input words and one end word. With stage 1 and moves of 2 RIGHT, 3 busy and
// 1 JUMP, three frames remain: 1 + 3 * 9 = 28 words, the last of them 1. Without playable frames
// only the stage word is written.
std::vector<std::uint8_t> demo_bytes(const RecordedRun& run) {
    std::vector<std::uint8_t> out;
    put_word(out, run.stage);
    const int total = run.demo_frames();
    int written = 0;
    for (const RunMove& m : run.moves) {
        if (m.busy) continue;
        for (int f = 0; f < m.frames; ++f) {
            for (int k = 0; k < RUN_INPUT_COUNT; ++k) put_word(out, (m.inputs >> k) & 1u ? 1 : 0);
            put_word(out, ++written == total ? 1 : 0);
        }
    }
    return out;
}

}  // namespace datagen
