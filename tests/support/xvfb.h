#pragma once
// An X server of the test's own (Xvfb), and what a user would do with the
// real programs on it: find the window, look at it, press keys.

#include <string>
#include <vector>

class XvfbServer {
public:
    XvfbServer();   // starts Xvfb on a free display, 1280 x 1024 x 24
    ~XvfbServer();  // and stops it
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& display() const { return display_; }  // ":N"

    // The id of a window with exactly this name, "" when there is none.
    std::string find_window(const std::string& name) const;
    // The same, looked for until the program has opened it; "" when it has
    // not after `seconds`.
    std::string wait_for_window(const std::string& name, int seconds = 20) const;
    // The window's pixels as RGB bytes (empty on failure), and its size.
    std::vector<unsigned char> capture_window(const std::string& window, int& width, int& height) const;
    // The program's screen as the window shows it: a window that shows a
    // 320-pixel-wide screen scaled by a whole number is read back at one
    // pixel per screen pixel (its size given unscaled); any other window as
    // it is.
    std::vector<unsigned char> capture(const std::string& window, int& width, int& height) const;
    // Keys by X name ("Return", "x", "Up"), sent to the window.
    void key(const std::string& window, const std::string& keys) const;
    void key_down(const std::string& window, const std::string& key) const;
    void key_up(const std::string& window, const std::string& key) const;

private:
    std::string run(const std::string& command) const;
    int pid_ = -1;
    std::string display_;
};
