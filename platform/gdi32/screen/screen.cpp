#include "gdi32/screen/screen.h"

#include <linux/futex.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <ctime>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "machine/machine.h"
#include "machine/shared_file.h"
#include "gdi32/objects/palettes.h"
#include "gdi32/objects/system_colors.h"
#include "gdi32/surface/pixel_format.h"
#include "display/display_state.h"

namespace vyx::gdi32 {

namespace {

constexpr char kMagic[8] = {'v', 'y', 'x', 's', 'c', 'r', '1', 0};
constexpr size_t kHeaderSize = 4096;

struct Header {
    char magic[8];
    int32_t width, height, bits, stride;
    uint32_t paletteSerial;
    RGBQUAD palette[256];
    uint32_t changes;   // moved after every drawing call (a futex word)
    uint32_t watchers;  // viewers waiting on `changes`: only then are they woken
};
static_assert(sizeof(Header) <= kHeaderSize);

size_t BytesFor(const display::DisplayMode& m) {
    return kHeaderSize + static_cast<size_t>(DwordStride(m.width, m.bitsPerPixel)) * m.height;
}

// 16 bits per pixel on the screen is 5-6-5, as the adapters' drivers set it.
PixelFormat ScreenFormat(int bits) {
    PixelFormat format = PixelFormat::Bgrx32;
    FormatForBits(bits, format);
    return bits == 16 ? PixelFormat::Rgb565 : format;
}

bool Matches(const Header& h, const display::DisplayMode& m) {
    return std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.width == m.width &&
           h.height == m.height && h.bits == m.bitsPerPixel;
}

}  // namespace

struct ScreenMapping {
    uint8_t* base = nullptr;
    size_t size = 0;
    ~ScreenMapping() {
        if (base) munmap(base, size);
    }
    Header& header() const { return *reinterpret_cast<Header*>(base); }
};

namespace {

// One more change of the screen; viewers waiting on the count wake.
void CountChange(Header& h) {
    __atomic_add_fetch(&h.changes, 1, __ATOMIC_RELEASE);
    if (__atomic_load_n(&h.watchers, __ATOMIC_ACQUIRE))
        syscall(SYS_futex, &h.changes, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

// Lays out a fresh screen for `m` in a mapping of the locked file.
void Initialise(ScreenMapping& map, const display::DisplayMode& m) {
    Header& h = map.header();
    h.width = m.width;
    h.height = m.height;
    h.bits = m.bitsPerPixel;
    h.stride = DwordStride(m.width, m.bitsPerPixel);
    HalftoneEntries(h.palette);
    ++h.paletteSerial;
    Surface s;
    s.width = h.width;
    s.height = h.height;
    s.stride = h.stride;
    s.format = ScreenFormat(h.bits);
    s.top = map.base + kHeaderSize;
    s.colors = h.palette;
    uint32_t desktop = EncodeColor(s, SystemColor(COLOR_BACKGROUND));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.SetRaw(x, y, desktop);
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    CountChange(h);  // a new mode: viewers follow it at once
}

std::shared_ptr<ScreenMapping> MapScreen(const display::DisplayMode& mode) {
    std::string path = (machine::Current().SessionDir() / "screen.bin").string();
    size_t size = BytesFor(mode);
    int fd = -1;
    machine::SharedFileError error;
    void* base = machine::MapSharedFile(path, size, &fd, &error);
    if (!base) {
        std::fprintf(stderr, "gdi32: no room for the screen in %s: %s\n", path.c_str(),
                     error.Text().c_str());
        return nullptr;
    }
    auto map = std::make_shared<ScreenMapping>();
    map->base = static_cast<uint8_t*>(base);
    map->size = size;
    // The lock orders laying out a fresh screen against its other users.
    flock(fd, LOCK_EX);
    if (!Matches(map->header(), mode)) Initialise(*map, mode);
    flock(fd, LOCK_UN);
    close(fd);
    return map;
}

}  // namespace

ScreenView TheScreen() {
    static std::mutex mutex;
    static std::shared_ptr<ScreenMapping> current;
    // Another machine has another screen, even in the same mode; views taken
    // before keep the old mapping alive.
    static const bool subscribed = (machine::OnMachineChange([] {
                                        std::lock_guard<std::mutex> guard(mutex);
                                        current.reset();
                                    }),
                                    true);
    (void)subscribed;
    display::DisplayMode mode = display::CurrentDisplayMode(display::PrimaryAdapter());
    std::shared_ptr<ScreenMapping> map;
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (!current || !Matches(current->header(), mode) || current->size < BytesFor(mode))
            current = MapScreen(mode);
        map = current;
    }
    ScreenView view;
    if (!map) return view;
    Header& h = map->header();
    view.surface.width = h.width;
    view.surface.height = h.height;
    view.surface.stride = h.stride;
    view.surface.format = ScreenFormat(h.bits);
    view.surface.top = map->base + kHeaderSize;
    if (h.bits == 8) {
        view.palette = h.palette;
        view.surface.colors = h.palette;
        view.paletteSerial = &h.paletteSerial;
    }
    view.mapping = map;
    return view;
}

uint32_t ScreenChanges(const ScreenView& view) {
    return view.mapping ? __atomic_load_n(&view.mapping->header().changes, __ATOMIC_ACQUIRE) : 0;
}

void NoteScreenChange(const ScreenView& view) {
    if (view.mapping) CountChange(view.mapping->header());
}

uint32_t WaitScreenChange(const ScreenView& view, uint32_t seen, int timeoutMs) {
    if (!view.mapping) return 0;
    Header& h = view.mapping->header();
    __atomic_add_fetch(&h.watchers, 1, __ATOMIC_ACQ_REL);
    timespec wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    // The shared (not private) futex: writers are other processes.
    if (__atomic_load_n(&h.changes, __ATOMIC_ACQUIRE) == seen)
        syscall(SYS_futex, &h.changes, FUTEX_WAIT, seen, &wait, nullptr, 0);
    __atomic_sub_fetch(&h.watchers, 1, __ATOMIC_ACQ_REL);
    return __atomic_load_n(&h.changes, __ATOMIC_ACQUIRE);
}

}  // namespace vyx::gdi32
