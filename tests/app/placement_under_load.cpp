// placement_under_load PROGRAM STARTS
// Starts PROGRAM again and again in the X server in DISPLAY, under its
// window manager, while every core is kept busy, and checks each time that
// the outer frame ends where it belongs (moved just enough onto a small
// screen), stays there, and that closing the window ends the program with
// status 0. QT_SCALE_FACTOR, when set, applies to the program and to what
// is expected of it.
#include <xcb/xcb.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Rect {
    int x, y, width, height;
    bool operator==(const Rect &) const = default;
};

std::string text(const Rect &r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y);
}

template <typename T>
std::unique_ptr<T, decltype(&std::free)> owned(T *reply)
{
    return {reply, &std::free};
}

class Display {
public:
    Display()
        : c_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c_)) {
            std::fprintf(stderr, "cannot open the display\n");
            std::exit(1);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~Display() { xcb_disconnect(c_); }

    xcb_atom_t atom(const char *name)
    {
        const auto reply = owned(xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    std::vector<uint32_t> property(xcb_window_t window, const char *name, xcb_atom_t type)
    {
        const auto reply = owned(xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, atom(name), type, 0, 4096), nullptr));
        if (!reply || reply->format != 32)
            return {};
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
        return {data, data + xcb_get_property_value_length(reply.get()) / 4};
    }

    Rect screen()
    {
        const auto g = owned(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, root_), nullptr));
        return {0, 0, g->width, g->height};
    }

    // The managed window of a process, once the window manager lists it.
    std::optional<xcb_window_t> windowOf(pid_t pid)
    {
        for (const uint32_t window : property(root_, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
            const std::vector<uint32_t> owner = property(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
            if (!owner.empty() && pid_t(owner[0]) == pid)
                return window;
        }
        return std::nullopt;
    }

    // The outer frame: the client's place on the root and its frame extents.
    std::optional<Rect> outerFrame(xcb_window_t window)
    {
        const auto g = owned(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr));
        const auto at = owned(xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, window, root_, 0, 0), nullptr));
        const std::vector<uint32_t> e = property(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        if (!g || !at || e.size() != 4)
            return std::nullopt;
        return Rect{at->dst_x - int(e[0]), at->dst_y - int(e[2]), g->width + int(e[0] + e[1]), g->height + int(e[2] + e[3])};
    }

    void askToClose(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcb_flush(c_);
    }

private:
    xcb_connection_t *c_;
    xcb_window_t root_;
};

// Busy loops on every core, in processes of their own, until destroyed.
class Load {
public:
    Load()
    {
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            pids_.push_back(pid);
        }
    }
    ~Load()
    {
        for (const pid_t pid : pids_)
            kill(pid, SIGKILL);
        for (const pid_t pid : pids_)
            waitpid(pid, nullptr, 0);
    }

private:
    std::vector<pid_t> pids_;
};

// Polls `ready` until it answers, or the deadline passes.
template <typename F>
auto waitFor(F ready, std::chrono::milliseconds deadline) -> decltype(ready())
{
    const auto end = Clock::now() + deadline;
    for (;;) {
        if (auto answer = ready())
            return answer;
        if (Clock::now() > end)
            return {};
        std::this_thread::sleep_for(5ms);
    }
}

std::optional<int> waitForExit(pid_t pid, std::chrono::milliseconds deadline)
{
    return waitFor([pid]() -> std::optional<int> {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) != pid)
            return std::nullopt;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }, deadline);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: placement_under_load PROGRAM STARTS\n");
        return 2;
    }
    const char *program = argv[1];
    const int starts = std::atoi(argv[2]);
    const char *scaleText = std::getenv("QT_SCALE_FACTOR");
    const double scale = scaleText ? std::atof(scaleText) : 1.0;
    // Qt maps logical pixels to whole device pixels one length at a time,
    // so above scale 1 a logical step is more than one device pixel; and it
    // asks the window manager for sizes in steps of one logical pixel,
    // rounded (2 device pixels at 1.5), which the frame may fall short by.
    const int positionSlack = int(std::ceil(scale)) - 1;
    const int sizeSlack = scale > 1 ? int(std::ceil(scale)) : 0;

    Display display;
    const Rect screen = display.screen();
    const int width = std::min(int(std::lround(625 * scale)), screen.width);
    const int height = std::min(int(std::lround(443 * scale)), screen.height);
    const Rect expected{std::min(int(std::lround(251 * scale)), screen.width - width),
                        std::min(int(std::lround(276 * scale)), screen.height - height), width, height};
    const auto right = [&](const Rect &r) {
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.width && r.y + r.height <= screen.height
               && std::abs(r.x - expected.x) <= positionSlack && std::abs(r.y - expected.y) <= positionSlack
               && expected.width - r.width >= 0 && expected.width - r.width <= sizeSlack
               && expected.height - r.height >= 0 && expected.height - r.height <= sizeSlack;
    };

    int failures = 0;
    std::chrono::milliseconds slowest{0};
    const auto began = Clock::now();
    {
        const Load load;
        for (int run = 1; run <= starts; ++run) {
            const auto started = Clock::now();
            const pid_t pid = fork();
            if (pid == 0) {
                execl(program, program, static_cast<char *>(nullptr));
                _exit(127);
            }
            const std::optional<xcb_window_t> window = waitFor([&] { return display.windowOf(pid); }, 30s);
            std::string verdict;
            if (!window) {
                verdict = "the window never appeared";
            } else {
                std::optional<Rect> last;
                const bool placed = waitFor([&] {
                    last = display.outerFrame(*window);
                    return last && right(*last);
                }, 20s);
                if (!placed) {
                    verdict = "the frame never came to " + text(expected) + ": it is " + (last ? text(*last) : "unframed");
                } else {
                    slowest = std::max(slowest, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started));
                    // It stays there: nothing moves it back or fits it twice.
                    std::this_thread::sleep_for(300ms);
                    last = display.outerFrame(*window);
                    if (!last || !right(*last))
                        verdict = "the frame left " + text(expected) + " for " + (last ? text(*last) : "nothing");
                }
                display.askToClose(*window);
            }
            const std::optional<int> status = waitForExit(pid, 20s);
            if (!status) {
                verdict += verdict.empty() ? "" : "; ";
                verdict += "it did not end when closed";
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            } else if (*status != 0) {
                verdict += verdict.empty() ? "" : "; ";
                verdict += "it ended with status " + std::to_string(*status);
            }
            if (!verdict.empty()) {
                ++failures;
                std::printf("start %d: %s\n", run, verdict.c_str());
            }
        }
    }
    const auto seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf("%d starts on %dx%d at scale %g with every core busy: %d right, %d wrong; slowest to its place %lld ms; %.1f s in all\n",
                starts, screen.width, screen.height, scale, starts - failures, failures, static_cast<long long>(slowest.count()), seconds);
    return failures == 0 ? 0 : 1;
}
