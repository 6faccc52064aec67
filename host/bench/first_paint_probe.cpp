// Starts a browser program and watches the X display for its first paint, the same way for any
// program: the first moment its new top-level window shows a light page with content on it (dark
// pixels, as text and artwork are) below the top band where a browser's own toolbar sits. A window
// not yet drawn shows black, so dark pixels alone are not a paint. It then waits the settle
// time, sums the proportional set size (Pss) of the program's whole process tree, ends the tree and
// prints one JSON line: {"paint_ms": ..., "pss_kib": ...}.
//
// usage: first_paint_probe <settle-ms> <program> [args...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTopBand = 120;           // rows left out: a browser's own toolbar
constexpr unsigned long kDarkPixels = 200;  // enough for a line of text or a logo
constexpr auto kTimeout = std::chrono::seconds(60);

std::set<Window> top_windows(Display* display) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::set<Window> found;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count; ++i) found.insert(children[i]);
        XFree(children);
    }
    return found;
}

// A new, mapped, window-sized top-level window, or 0.
Window new_window(Display* display, const std::set<Window>& before, XWindowAttributes& attributes) {
    for (Window window : top_windows(display)) {
        if (before.contains(window)) continue;
        if (XGetWindowAttributes(display, window, &attributes) == 0) continue;
        if (attributes.map_state == IsViewable && attributes.width >= 400 && attributes.height >= 300) return window;
    }
    return 0;
}

bool shows_content(Display* display, Window window, const XWindowAttributes& attributes) {
    const int height = attributes.height - kTopBand;
    XImage* image = XGetImage(display, window, 0, kTopBand, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    unsigned long dark = 0;
    unsigned long light = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned long sum = ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff);
            if (sum < 3 * 96) ++dark;
            else if (sum > 3 * 200) ++light;
        }
    }
    XDestroyImage(image);
    const unsigned long area = static_cast<unsigned long>(attributes.width) * static_cast<unsigned long>(height);
    return dark >= kDarkPixels && light >= area / 2;
}

// Every process whose chain of parents leads to `root`, `root` included.
std::vector<pid_t> process_tree(pid_t root) {
    std::vector<std::pair<pid_t, pid_t>> parents;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
            if (pid <= 0) continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            if (!std::getline(stat, line)) continue;
            // The command name may hold blanks; the parent follows the state after its ")".
            const auto close = line.rfind(')');
            if (close == std::string::npos) continue;
            char state = 0;
            int ppid = 0;
            if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2) parents.emplace_back(pid, ppid);
        }
        closedir(proc);
    }
    std::vector<pid_t> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (const auto& [pid, ppid] : parents) {
            if (ppid == tree[i]) tree.push_back(pid);
        }
    }
    return tree;
}

long pss_kib(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long value = 0;
    while (rollup >> key) {
        if (key == "Pss:" && rollup >> value) return value;
        rollup.ignore(4096, '\n');
    }
    return 0;
}

// A window that goes away between two calls is not a reason to end the probe.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <settle-ms> <program> [args...]\n", argv[0]);
        return 2;
    }
    const int settle_ms = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler(ignore_x_error);
    const std::set<Window> before = top_windows(display);

    const auto started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (child < 0) return 2;
    setpgid(child, child);

    Window window = 0;
    XWindowAttributes attributes{};
    bool painted = false;
    while (Clock::now() - started < kTimeout) {
        if (window == 0) window = new_window(display, before, attributes);
        if (window != 0) {
            XGetWindowAttributes(display, window, &attributes);
            if (shows_content(display, window, attributes)) {
                painted = true;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double paint_ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();

    long pss = 0;
    if (painted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
        for (pid_t pid : process_tree(child)) pss += pss_kib(pid);
    }
    kill(-child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    if (!painted) {
        std::fprintf(stderr, "no first paint within %lld s\n", static_cast<long long>(kTimeout.count()));
        return 1;
    }
    std::printf("{\"paint_ms\": %.1f, \"pss_kib\": %ld}\n", paint_ms, pss);
    return 0;
}
