/*
 * Reduces a texture's alpha to a bounding rectangle and two summed-area tables over square cells,
 * so that questions about a box of texels cost a few lookups. VisibleTexels::of carries a
 * texture's entry from last frame's map into this frame's, rescans the dirty rows or the whole
 * texture, then rebuilds both tables. endFrame swaps the maps, which forgets textures nobody asked
 * about during the frame.
 */
#include "engine/backends/headless/visible_texels.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

constexpr int kCell = TextureVisibility::kCell;

/// Finds anew the cells of cell rows firstCell..lastCell.
void findVisibleCells(const Texture& texture, int firstCell, int lastCell, int cellsX, std::vector<std::uint8_t>& cells) {
    const int w = texture.width(), h = texture.height();
    const Color32* pixels = texture.pixels().data();
    for (int cy = firstCell; cy <= lastCell; ++cy)
        for (int cx = 0; cx < cellsX; ++cx) {
            const int x0 = cx * kCell, x1 = std::min(w, x0 + kCell);
            bool visible = false, opaque = true;
            // Rows stop early once the cell is known to hold both a visible and a not fully opaque
            // texel, since nothing further can change either flag.
            for (int y = cy * kCell; y < std::min(h, (cy + 1) * kCell) && (opaque || !visible); ++y) {
                const Color32* row = pixels + static_cast<std::size_t>(y) * w;
                for (int x = x0; x < x1; ++x) {
                    visible |= row[x].a != 0;
                    opaque &= row[x].a == 255;
                }
            }
            // An opaque cell gets 3, a cell with some visible texels 1 and a clear cell 0. Cells
            // cut off by the texture's edge are judged by the texels they do have.
            cells[static_cast<std::size_t>(cy) * cellsX + cx] = static_cast<std::uint8_t>(visible | (opaque << 1));
        }
}

void sumCells(const std::vector<std::uint8_t>& cells, int cellsX, int cellsY, std::uint8_t bit,
              std::vector<std::uint32_t>& sums) {
    const int stride = cellsX + 1;
    // The extra row and column of zeros let countCells subtract at the left and bottom edges
    // without special cases.
    sums.assign(static_cast<std::size_t>(stride) * (cellsY + 1), 0);
    for (int cy = 0; cy < cellsY; ++cy) {
        std::uint32_t rowSum = 0;
        for (int cx = 0; cx < cellsX; ++cx) {
            rowSum += (cells[static_cast<std::size_t>(cy) * cellsX + cx] & bit) != 0;
            // The count below this cell row plus the count so far within it gives the total for
            // the rectangle from the origin.
            sums[static_cast<std::size_t>(cy + 1) * stride + cx + 1] = sums[static_cast<std::size_t>(cy) * stride + cx + 1] + rowSum;
        }
    }
}

/// How many cells of `sums` under `box` count, and how many cells the box covers.
std::pair<std::uint32_t, std::uint32_t> countCells(const std::vector<std::uint32_t>& sums, int cellsX, int cellsY,
                                                   const TexelBounds& box) {
    // Boxes are clamped to the cell grid, so one lying outside is answered by the nearest edge
    // cells. With 3 cells across, columns 10..30 clamp to 10..23 and cover cells 1..2. Both cell
    // counts must be above zero, which the callers check, or the clamp range would be inverted.
    const int cx0 = std::clamp(box.x0, 0, cellsX * kCell - 1) / kCell, cx1 = std::clamp(box.x1, 0, cellsX * kCell - 1) / kCell;
    const int cy0 = std::clamp(box.y0, 0, cellsY * kCell - 1) / kCell, cy1 = std::clamp(box.y1, 0, cellsY * kCell - 1) / kCell;
    const auto at = [&](int cx, int cy) { return sums[static_cast<std::size_t>(cy) * (cellsX + 1) + cx]; };
    // Takes the strips to the left and below off the total, then adds back the corner that was
    // taken off twice.
    return {at(cx1 + 1, cy1 + 1) - at(cx0, cy1 + 1) - at(cx1 + 1, cy0) + at(cx0, cy0),
            static_cast<std::uint32_t>((cx1 - cx0 + 1) * (cy1 - cy0 + 1))};
}

} // namespace

bool TextureVisibility::anyVisible(const TexelBounds& box) const {
    if (box.empty() || cellsX == 0 || cellsY == 0) return false;
    // A visible texel that shares a cell with the box but lies outside it also counts, so true
    // means "perhaps" while false is certain.
    return countCells(sums, cellsX, cellsY, box).first != 0;
}

bool TextureVisibility::allOpaque(const TexelBounds& box) const {
    if (box.empty() || cellsX == 0 || cellsY == 0) return false;
    const auto [opaque, cells] = countCells(opaqueSums, cellsX, cellsY, box);
    // Each touched cell must be opaque throughout. A box of opaque texels next to a translucent
    // one in the same cell gets false, which errs on the side of not hiding what lies beneath.
    return opaque == cells;
}

TexelBounds addVisibleRows(const Texture& texture, int first, int last, TexelBounds bounds) {
    const int w = texture.width();
    const Color32* pixels = texture.pixels().data();
    first = std::max(first, 0);
    last = std::min(last, texture.height() - 1);
    for (int y = first; y <= last; ++y) {
        const Color32* row = pixels + static_cast<std::size_t>(y) * w;
        int left = 0;
        while (left < w && row[left].a == 0) ++left;
        if (left == w) continue;  // a clear row
        // Only what lies right of the rectangle can widen it.
        int right = w - 1;
        while (right > left && right > bounds.x1 && row[right].a == 0) --right;
        // The scan from the right may have stopped on a transparent texel at bounds.x1, which the
        // max below absorbs. With the default empty bounds x1 is -1, so right is then a visible
        // texel.
        if (bounds.empty()) bounds = {left, y, right, y};
        else bounds = {std::min(bounds.x0, left), std::min(bounds.y0, y), std::max(bounds.x1, right),
                       std::max(bounds.y1, y)};
    }
    return bounds;
}

const TextureVisibility& VisibleTexels::of(const Texture& texture) {
    const auto found = thisFrame_.find(texture.handle());
    if (found != thisFrame_.end()) return found->second.visibility;
    // What the last frame knew moves over as it is (no copying of its tables).
    auto node = lastFrame_.extract(texture.handle());
    const bool known = !node.empty();
    // Elements of an unordered_map stay put when it rehashes, so references handed out earlier in
    // the frame survive these insertions.
    Known& k = (known ? thisFrame_.insert(std::move(node)).position : thisFrame_.emplace(texture.handle(), Known{}).first)
                   ->second;
    // A fresh entry also starts at revision 0, so the revision alone could not show that the
    // texture has been scanned.
    if (known && k.revision == texture.revision()) return k.visibility;
    TextureVisibility& v = k.visibility;
    const auto rows = known ? texture.dirtyRowsSince(k.revision) : std::nullopt;
    const int cellsX = (texture.width() + kCell - 1) / kCell, cellsY = (texture.height() + kCell - 1) / kCell;
    // The stored cells are laid out by cellsX, so a partial rescan only fits while the grid keeps
    // its shape.
    if (rows && cellsX == v.cellsX && cellsY == v.cellsY) {
        v.bounds = addVisibleRows(texture, rows->first, rows->last, v.bounds);
        // Whole cell rows are read again: dirty rows 5..17 rescan cell rows 0..2. Unlike the
        // bounds, a cell can therefore become clear again.
        findVisibleCells(texture, rows->first / kCell, rows->last / kCell, cellsX, k.cells);
    } else {
        v.bounds = addVisibleRows(texture, 0, texture.height() - 1, {});
        v.cellsX = cellsX;
        v.cellsY = cellsY;
        k.cells.assign(static_cast<std::size_t>(cellsX) * cellsY, 0);
        findVisibleCells(texture, 0, cellsY - 1, cellsX, k.cells);
    }
    // Both tables are rebuilt in full, because one changed cell alters the sums of the entries
    // above and to the right of it.
    sumCells(k.cells, cellsX, cellsY, 1, v.sums);
    sumCells(k.cells, cellsX, cellsY, 2, v.opaqueSums);
    k.revision = texture.revision();
    return v;
}

void VisibleTexels::endFrame() {
    std::swap(lastFrame_, thisFrame_);
    thisFrame_.clear();
}

} // namespace eng
