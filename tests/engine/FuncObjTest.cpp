// The reusable item list and the copying of items.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Function.h"

namespace curvix {
namespace {

TEST(CFuncObjList, PushReusesItemsWithTheirOldContent) {
    CFuncObjList list;
    CFuncObj* fresh = list.Push();
    EXPECT_EQ(fresh->kind, kindFresh);
    EXPECT_FALSE(fresh->nameText);
    fresh->SetName("abc");
    CFuncObj* second = list.Push();
    second->kind = kindNumber;
    second->value = 2.5L;
    EXPECT_EQ(list.count, 2);

    EXPECT_EQ(list.Pop(), second);
    EXPECT_EQ(list.Pop(), fresh);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.items.size(), 2u) << "popped items stay for reuse";

    CFuncObj* reused = list.Push();
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ(reused->kind, kindName);
    ASSERT_TRUE(reused->nameText);
    EXPECT_EQ(*reused->nameText, "abc");
    list.count = 0;
    list.Push();
    EXPECT_EQ(list.Push(), second);
    EXPECT_EQ(second->value, 2.5L);
    EXPECT_EQ(list.Push()->kind, kindFresh) << "beyond the old items a new one is made";
    EXPECT_EQ(list.items.size(), 3u);
}

TEST(CFuncObj, NameIsKeptWhileTheItemIsReused) {
    CFuncObj item;
    item.SetName("first");
    item.kind = kindNumber;
    item.value = 1;
    EXPECT_EQ(item.value, 1.0L);
    ASSERT_TRUE(item.nameText) << "stale, but still there";
    EXPECT_EQ(*item.nameText, "first");
    item.SetName("second");
    EXPECT_EQ(item.kind, kindName);
    EXPECT_EQ(item.slot, nullptr) << "a new name is resolved afresh";
    EXPECT_EQ(*item.nameText, "second");
}

TEST(CFuncObj, ItemsOfOneNameShareItsText) {
    CFuncObjList list;
    for (const char* name : {"shared", "other", "shared"})
        list.Push()->SetName(name);
    EXPECT_EQ(list[0].nameText.get(), list[2].nameText.get());
    EXPECT_NE(list[0].nameText.get(), list[1].nameText.get());
    list[0].SetName("renamed");
    EXPECT_EQ(*list[0].nameText, "renamed");
    EXPECT_EQ(*list[2].nameText, "shared") << "renaming one item leaves the others";
}

TEST(CFuncObj, ValueKeepsEveryBitOfTheExtendedReal) {
    const long double values[] = {-7.25L, std::numeric_limits<long double>::max(),
                                  std::numeric_limits<long double>::denorm_min(),
                                  -std::numeric_limits<long double>::infinity(), 1.0L / 3.0L};
    for (long double expected : values) {
        CFuncObj item;
        item.kind = kindNumber;
        item.value = expected;
        const long double read = item.value;
        EXPECT_EQ(read, expected);
        EXPECT_TRUE(std::signbit(read) == std::signbit(expected));
    }
    CFuncObj item;
    item.value = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(static_cast<long double>(item.value)));
}

TEST(CFuncObj, CopyTakesWhatTheKindNeeds) {
    CFuncObj number;
    number.kind = kindNumber;
    number.value = -7.25L;
    CFuncObj op;
    op.kind = kindOperator;
    op.op = opPower;
    CFuncObj name;
    name.SetName("_g");

    CFuncObj target;
    target.CopyFrom(number);
    EXPECT_EQ(target.kind, kindNumber);
    EXPECT_EQ(target.value, -7.25L);
    target.CopyFrom(op);
    EXPECT_EQ(target.kind, kindOperator);
    EXPECT_EQ(target.op, opPower);
    EXPECT_FALSE(target.nameText);
    target.CopyFrom(name);
    EXPECT_EQ(target.kind, kindName);
    ASSERT_TRUE(target.nameText);
    EXPECT_EQ(*target.nameText, "_g");
    name.SetName("changed");
    EXPECT_EQ(*target.nameText, "_g") << "the copy does not follow its source";
}

} // namespace
} // namespace curvix
