/*
 * Expands BI_RLE8 and BI_RLE4 data into zeroed rows in stored order. DecodeRle walks the data in
 * byte pairs and drives an RleWriter, which tracks the current pixel and refuses writes outside
 * the bitmap.
 */
#include "gdi32/images/decode_rle.h"

namespace vyx::gdi32 {
namespace {

// Writes pixels into bottom-up rows; refuses to leave them.
class RleWriter {
public:
    RleWriter(const DibLayout& l, std::vector<uint8_t>& rows) : l_(l), rows_(rows) {}
    bool Put(uint8_t index) {
        if (x_ >= l_.width || y_ >= l_.height) return false;
        uint8_t* row = rows_.data() + static_cast<size_t>(y_) * l_.stride;
        if (l_.bits == 8)
            row[x_] = index;
        else
            row[x_ / 2] |= static_cast<uint8_t>((x_ & 1) ? index & 15 : (index & 15) << 4);
        ++x_;
        return true;
    }
    void EndOfLine() { x_ = 0, ++y_; }
    bool Delta(int dx, int dy) {
        x_ += dx;
        y_ += dy;
        // The position may land one past the last column or row; a Put there then fails.
        return x_ <= l_.width && y_ <= l_.height;
    }

private:
    const DibLayout& l_;
    std::vector<uint8_t>& rows_;
    int x_ = 0, y_ = 0;  // y counts stored rows, bottom first
};

}  // namespace

bool DecodeRle(const DibLayout& layout, const uint8_t* data, size_t size,
               std::vector<uint8_t>& rows) {
    rows.assign(static_cast<size_t>(layout.stride) * layout.height, 0);
    RleWriter out(layout, rows);
    bool four = layout.bits == 4;
    size_t i = 0;
    while (i + 1 < size) {
        uint8_t count = data[i], value = data[i + 1];
        i += 2;
        if (count) {  // a run: the value (two alternating nibbles in RLE4)
            for (int n = 0; n < count; ++n)
                if (!out.Put(four ? (n & 1 ? value & 15 : value >> 4) : value)) return false;
            continue;
        }
        if (value == 0) {
            out.EndOfLine();
        } else if (value == 1) {
            // End of bitmap is the only successful exit; running out of data falls through to
            // false.
            return true;
        } else if (value == 2) {
            if (i + 1 >= size || !out.Delta(data[i], data[i + 1])) return false;
            i += 2;
        } else {  // literal pixels, padded to a whole word
            size_t bytes = four ? (value + 1u) / 2 : value;
            if (i + bytes > size) return false;
            for (int n = 0; n < value; ++n) {
                uint8_t b = data[i + (four ? n / 2 : n)];
                if (!out.Put(four ? (n & 1 ? b & 15 : b >> 4) : b)) return false;
            }
            // Absolute data is padded to an even byte count: 5 RLE4 pixels take 3 bytes, and the
            // reader advances 4.
            i += (bytes + 1) & ~size_t(1);
        }
    }
    return false;
}

}  // namespace vyx::gdi32
