// Row-wise upload bookkeeping of textures: a backend that holds the last
// upload gets only the rows marked since; anything else means a full upload.
#include <gtest/gtest.h>

#include "engine/render/texture.h"

TEST(TextureRows, RowsSinceTheLastUploadOnly) {
    eng::Texture t(8, 8);
    EXPECT_FALSE(t.dirtyRowsSince(0)) << "never uploaded: everything goes";
    const auto uploaded = t.revision();
    t.clearDirty();
    t.markRowsDirty(5, 6);
    t.markRowsDirty(2, 2);
    auto rows = t.dirtyRowsSince(uploaded);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->first, 2);
    EXPECT_EQ(rows->last, 6);
    EXPECT_FALSE(t.dirtyRowsSince(uploaded - 1)) << "an older copy needs everything";
    t.setPixel(0, 0, {1, 2, 3, 4}); // a whole-texture change
    EXPECT_FALSE(t.dirtyRowsSince(uploaded));
}
