// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// placement_under_load PROGRAM STARTS
// Starts PROGRAM again and again in the X server in DISPLAY, under its
// window manager, while every core is kept busy, and checks each time that
// the outer frame ends where it belongs (moved just enough onto a small
// screen), stays there, and that closing the window ends the program with
// status 0. QT_SCALE_FACTOR, when set, applies to the program and to what
// is expected of it.
#include "tests/support/x11_probe.h"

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

    X11Probe display;
    const X11Rect screen = display.screen();
    const int width = std::min(int(std::lround(625 * scale)), screen.width);
    const int height = std::min(int(std::lround(443 * scale)), screen.height);
    const X11Rect expected{std::min(int(std::lround(251 * scale)), screen.width - width),
                        std::min(int(std::lround(276 * scale)), screen.height - height), width, height};
    const auto right = [&](const X11Rect &r) {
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
            const std::optional<xcb_window_t> window = waitFor([&] { return display.managedWindowOf(pid); }, 30s);
            std::string verdict;
            if (!window) {
                verdict = "the window never appeared";
            } else {
                std::optional<X11Rect> last;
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
