// The end-to-end tests' hands and eyes on the X display, for what xdotool can't do:
//   windows                 one line per top-level window: id, pid, viewable, x, y, width,
//                           height, transient-for, window type, title (tab-separated)
//   children WINDOW         every descendant window: id, parent, viewable, x, y, width, height
//   names WINDOW            _NET_WM_NAME and WM_NAME, one line each: property, whether the
//                           window has it (1 or 0), its text
//   close WINDOW            sends WM_DELETE_WINDOW, as a window manager's close button does
//   focus WINDOW            gives the window the keyboard focus
//   shot WINDOW FILE.png    saves what the screen shows of the window
//   press COMBO             presses and releases a key with modifiers (ctrl+shift+2) through
//                           XTEST; prints the monotonic clock's seconds when the key went down
//   click X Y BUTTON        clicks there; prints the monotonic seconds when the button went up,
//                           which is when a push button acts
//   pixels X Y WIDTH HEIGHT what the screen shows there: one line per row, rrggbb per pixel,
//                           for programs whose buttons are no windows of their own
// Window ids are hexadecimal (0x...), or root. Coordinates are the root window's.
#include <QImage>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <ctime>

namespace {

// A window may vanish between two requests; that must not end the tool.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
};

Geometry geometryOf(Display* display, Window window) {
    Geometry geometry;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return geometry;
    }
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &geometry.x,
                          &geometry.y, &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    geometry.viewable = attributes.map_state == IsViewable;
    return geometry;
}

// The bytes of a window property, or nothing when the window has no such property; a property
// that is there but empty gives no bytes.
std::optional<std::vector<unsigned char>> property(Display* display, Window window,
                                                   const char* name, Atom type) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) {
        return std::nullopt;
    }
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, atom, 0, 4096, False, type, &actualType, &format,
                           &count, &remaining, &data) != Success ||
        actualType == None) {
        return std::nullopt;
    }
    const std::size_t bytes = count * (format == 32 ? sizeof(long) : format / 8);
    std::vector<unsigned char> value;
    if (data != nullptr) {
        value.assign(data, data + bytes);
        XFree(data);
    }
    return value;
}

long cardinal(Display* display, Window window, const char* name, Atom type) {
    const auto value = property(display, window, name, type);
    if (!value || value->size() < sizeof(long)) {
        return 0;
    }
    long result = 0;
    std::memcpy(&result, value->data(), sizeof(long));
    return result;
}

std::string oneLine(const std::vector<unsigned char>& value) {
    std::string text(value.begin(), value.end());
    std::replace(text.begin(), text.end(), '\t', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The title a window manager shows: _NET_WM_NAME when the window has it, even empty, else
// WM_NAME.
std::string title(Display* display, Window window) {
    auto value = property(display, window, "_NET_WM_NAME", AnyPropertyType);
    if (!value) {
        value = property(display, window, "WM_NAME", AnyPropertyType);
    }
    return value ? oneLine(*value) : std::string();
}

// Both names as xprop reads them: the property's name, whether the window has it, its text.
int listNames(Display* display, Window window) {
    for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
        const auto value = property(display, window, name, AnyPropertyType);
        std::printf("%s\t%d\t%s\n", name, value ? 1 : 0, value ? oneLine(*value).c_str() : "");
    }
    return 0;
}

std::string windowType(Display* display, Window window) {
    const long type = cardinal(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    if (type == 0) {
        return "-";
    }
    char* name = XGetAtomName(display, static_cast<Atom>(type));
    std::string text = name != nullptr ? name : "-";
    XFree(name);
    const std::string prefix = "_NET_WM_WINDOW_TYPE_";
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

std::vector<Window> childrenOf(Display* display, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return {};
    }
    std::vector<Window> list(children, children + count);
    XFree(children);
    return list;
}

int listWindows(Display* display) {
    for (Window window : childrenOf(display, DefaultRootWindow(display))) {
        const Geometry g = geometryOf(display, window);
        const long pid = cardinal(display, window, "_NET_WM_PID", XA_CARDINAL);
        Window transientFor = 0;
        XGetTransientForHint(display, window, &transientFor);
        std::printf("0x%lx\t%ld\t%d\t%d\t%d\t%d\t%d\t0x%lx\t%s\t%s\n", window, pid, g.viewable, g.x,
                    g.y, g.width, g.height, transientFor, windowType(display, window).c_str(),
                    title(display, window).c_str());
    }
    return 0;
}

void listChildren(Display* display, Window window) {
    for (Window child : childrenOf(display, window)) {
        const Geometry g = geometryOf(display, child);
        std::printf("0x%lx\t0x%lx\t%d\t%d\t%d\t%d\t%d\n", child, window, g.viewable, g.x, g.y,
                    g.width, g.height);
        listChildren(display, child);
    }
}

int closeWindow(Display* display, Window window) {
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Atom* supported = nullptr;
    int count = 0;
    bool found = false;
    if (XGetWMProtocols(display, window, &supported, &count) != 0) {
        found = std::find(supported, supported + count, deleteWindow) != supported + count;
        XFree(supported);
    }
    if (!found) {
        std::fprintf(stderr, "window 0x%lx does not take WM_DELETE_WINDOW\n", window);
        return 2;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

int screenshot(Display* display, Window window, const char* fileName) {
    Geometry g = geometryOf(display, window);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const int left = std::max(0, g.x);
    const int top = std::max(0, g.y);
    const int width = std::min(g.x + g.width, screenWidth) - left;
    const int height = std::min(g.y + g.height, screenHeight) - top;
    if (!g.viewable || width <= 0 || height <= 0) {
        std::fprintf(stderr, "window 0x%lx is not on the screen\n", window);
        return 2;
    }
    // The root window's pixels show the window as the user sees it, children included.
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 2;
    }
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            line[x] = qRgb(static_cast<int>((pixel & image->red_mask) >> 16),
                           static_cast<int>((pixel & image->green_mask) >> 8),
                           static_cast<int>(pixel & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture.save(QString::fromLocal8Bit(fileName), "PNG") ? 0 : 2;
}

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

KeyCode keyCode(Display* display, const std::string& name) {
    static const std::pair<const char*, const char*> modifiers[] = {
        {"ctrl", "Control_L"}, {"shift", "Shift_L"}, {"alt", "Alt_L"}};
    for (const auto& [alias, keysym] : modifiers) {
        if (name == alias) {
            return XKeysymToKeycode(display, XStringToKeysym(keysym));
        }
    }
    return XKeysymToKeycode(display, XStringToKeysym(name.c_str()));
}

int press(Display* display, const std::string& combination) {
    std::vector<KeyCode> keys;
    std::size_t start = 0;
    while (start <= combination.size()) {
        const std::size_t end = combination.find('+', start);
        const std::string name =
            combination.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const KeyCode code = keyCode(display, name);
        if (code == 0) {
            std::fprintf(stderr, "no key for %s\n", name.c_str());
            return 2;
        }
        keys.push_back(code);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        XTestFakeKeyEvent(display, keys[i], True, CurrentTime);
    }
    XSync(display, False);
    XTestFakeKeyEvent(display, keys.back(), True, CurrentTime);
    XSync(display, False);
    const double down = monotonicSeconds();
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        XTestFakeKeyEvent(display, *key, False, CurrentTime);
    }
    XSync(display, False);
    std::printf("%.6f\n", down);
    return 0;
}

int click(Display* display, int x, int y, unsigned int button) {
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XSync(display, False);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
    std::printf("%.6f\n", monotonicSeconds());
    return 0;
}

int printPixels(Display* display, int x, int y, int width, int height) {
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > screenWidth ||
        y + height > screenHeight) {
        std::fprintf(stderr, "the region is not on the screen\n");
        return 2;
    }
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 2;
    }
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            std::printf("%02lx%02lx%02lx", (pixel & image->red_mask) >> 16,
                        (pixel & image->green_mask) >> 8, pixel & image->blue_mask);
        }
        std::printf("\n");
    }
    XDestroyImage(image);
    return 0;
}

// A window id, or "root" for the whole screen.
Window windowArgument(Display* display, const char* text) {
    if (std::strcmp(text, "root") == 0) {
        return DefaultRootWindow(display);
    }
    return static_cast<Window>(std::strtoul(text, nullptr, 0));
}

int usage() {
    std::fprintf(stderr, "usage: sonabrix_e2e_x11 windows | children W | names W | close W | "
                         "focus W | shot W FILE.png | press COMBO | click X Y BUTTON | "
                         "pixels X Y WIDTH HEIGHT\n");
    return 64;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        return usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 3;
    }
    XSetErrorHandler(ignoreErrors);
    const std::string verb = argv[1];
    int status = 0;
    if (verb == "windows") {
        status = listWindows(display);
    } else if (verb == "children" && argc == 3) {
        listChildren(display, windowArgument(display, argv[2]));
    } else if (verb == "names" && argc == 3) {
        status = listNames(display, windowArgument(display, argv[2]));
    } else if (verb == "close" && argc == 3) {
        status = closeWindow(display, windowArgument(display, argv[2]));
    } else if (verb == "focus" && argc == 3) {
        XSetInputFocus(display, windowArgument(display, argv[2]), RevertToParent, CurrentTime);
        XSync(display, False);
    } else if (verb == "press" && argc == 3) {
        status = press(display, argv[2]);
    } else if (verb == "click" && argc == 5) {
        status = click(display, std::atoi(argv[2]), std::atoi(argv[3]),
                       static_cast<unsigned int>(std::atoi(argv[4])));
    } else if (verb == "pixels" && argc == 6) {
        status = printPixels(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                             std::atoi(argv[5]));
    } else if (verb == "shot" && argc == 4) {
        status = screenshot(display, windowArgument(display, argv[2]), argv[3]);
    } else {
        status = usage();
    }
    XCloseDisplay(display);
    return status;
}
