/*
 * Exercises the region calls inside a TestMachine. CombineRgn runs in each mode over two
 * overlapping squares, and each result is checked by kind, bounding box and hit tests. A clip
 * region selected into a memory context is then checked through GetClipBox and through which
 * pixels a fill reaches.
 */
#include <gtest/gtest.h>

#include <vector>

#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

// Returns left, top, right and bottom as a vector so that EXPECT_EQ compares all four at once and
// prints them on failure. When asked, the kind that GetRgnBox returns is also stored.
std::vector<LONG> BoxOf(HRGN region, int* kind = nullptr) {
    RECT r{};
    int k = GetRgnBox(region, &r);
    if (kind) *kind = k;
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

// Two overlapping squares, (0,0)-(10,10) and (5,5)-(15,15), combined every way.
TEST(Regions, CombineModes) {
    TestMachine machine;
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(15, 15, 5, 5);  // corners in any order
    // Each CombineRgn below reuses this destination and replaces its contents.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    // Right and bottom edges are exclusive, so RGN_COPY keeps (9,9) but not (10,10). XOR and DIFF
    // leave out (7,7) because it lies in both squares.
    static const struct {
        int mode, kind;
        std::vector<LONG> box;
        POINT in, out;  // a point inside the result and one outside
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 7}, {7, 7}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {9, 9}, {10, 10}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
        int kind = 0;
        EXPECT_EQ(BoxOf(out, &kind), c.box) << c.mode;
        EXPECT_EQ(kind, c.kind) << c.mode;
        EXPECT_TRUE(PtInRegion(out, c.in.x, c.in.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(out, c.out.x, c.out.y)) << c.mode;
    }
    // Two halves that make a rectangle again are a simple region.
    SetRectRgn(a, 0, 0, 10, 5);
    SetRectRgn(b, 0, 5, 10, 10);
    // (0,0)-(10,5) joined with (0,5)-(10,10) makes the single rectangle (0,0)-(10,10).
    EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), SIMPLEREGION);
    SetRectRgn(b, 20, 20, 30, 30);
    // Disjoint squares intersect to nothing, and the box of an empty region is all zeros.
    EXPECT_EQ(CombineRgn(out, a, b, RGN_AND), NULLREGION);
    EXPECT_EQ(BoxOf(out), (std::vector<LONG>{0, 0, 0, 0}));
    // An unknown mode and a handle that names no region both give ERROR.
    EXPECT_EQ(CombineRgn(out, a, b, 99), ERROR);
    EXPECT_EQ(CombineRgn(out, a, reinterpret_cast<HRGN>(0x1234), RGN_OR), ERROR);
    EXPECT_EQ(GetObjectType(a), DWORD(OBJ_REGION));
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_EQ(GetRgnBox(a, nullptr), ERROR);
}

// Drawing keeps inside the selected clip region; GetClipBox tells its bounds
// in logical coordinates.
TEST(Regions, ClipRegionOfAContext) {
    TestMachine machine(DescriptionBuilder().Set("screen", "bits_per_pixel", "32"));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
    SelectObject(dc, bitmap);
    RECT all{0, 0, 20, 20}, box{};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HRGN left = CreateRectRgn(0, 0, 5, 20), right = CreateRectRgn(15, 0, 20, 20);
    // The destination may also be a source. The result is two 5-pixel strips with a gap from 5 to
    // 15.
    CombineRgn(left, left, right, RGN_OR);
    EXPECT_EQ(SelectClipRgn(dc, left), COMPLEXREGION);
    DeleteObject(left);  // the context keeps its own copy
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}),
              (std::vector<LONG>{0, 0, 20, 20}));
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 17, 2), RGB(0, 0, 0));
    // GetPixel reports CLR_INVALID for a point outside the clip region.
    EXPECT_EQ(GetPixel(dc, 10, 2), CLR_INVALID);  // outside the clip
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    // Once the clip is removed, the gap shows that the black fill never reached it.
    EXPECT_EQ(GetPixel(dc, 10, 2), RGB(255, 255, 255));
    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
}
