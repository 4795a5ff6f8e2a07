// The list's packed cell texts.

#include <gtest/gtest.h>
#include <string>

#include "platform/ui/private/ListTextStore.h"

namespace {

// Six rows are appended, one per length, so the table ends with seven rows after the front
// insertion. Inserting row 0 and then column 1 moves each old cell down a row and, from column 1
// on, right a column. So lengths[i] is read back from row i+1, column 2, and the new column 1 is
// empty there.
TEST(ListTextStoreTest, KeepsTextsOfEveryLengthAcrossBlocksAndInsertions)
{
    ListTextStore store;
    store.InsertColumn(0);
    store.InsertColumn(1);
    const std::string huge(3 * 1024 * 1024 + 7, 'h');  // longer than a block
    const std::string lengths[] = {
        "", "a", std::string(127, 'b'), std::string(128, 'c'), std::string(70000, 'd'), huge};
    // RowCount before the insertion is the new row's index. It runs from 0 to 5, giving the labels
    // "row0" to "row5".
    for (const std::string& text : lengths) {
        const int row = store.RowCount();
        ASSERT_TRUE(store.InsertRow(row));
        ASSERT_TRUE(store.SetText(row, 1, text));
        ASSERT_TRUE(store.SetText(row, 0, "row" + std::to_string(row)));
    }
    ASSERT_TRUE(store.InsertRow(0));  // in front
    store.InsertColumn(1);            // between
    ASSERT_TRUE(store.SetText(0, 1, "middle"));
    EXPECT_EQ(store.Text(0, 1), "middle");
    for (size_t i = 0; i < std::size(lengths); ++i) {
        SCOPED_TRACE(i);
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(store.Text(row, 0), "row" + std::to_string(i));
        EXPECT_EQ(store.Text(row, 1), "");
        EXPECT_EQ(store.Text(row, 2), lengths[i]);
    }
    // There are only columns 0 to 2. Reading a missing cell gives an empty text, and writing one
    // fails, as does writing row 99.
    EXPECT_EQ(store.Text(1, 3), "");
    EXPECT_FALSE(store.SetText(1, 3, "x"));
    EXPECT_FALSE(store.SetText(99, 0, "x"));
    // After Clear there are no rows, and reading a cell that is gone gives an empty text rather
    // than failing.
    store.Clear();
    EXPECT_EQ(store.RowCount(), 0);
    EXPECT_EQ(store.Text(0, 0), "");
}

}  // namespace
