// The reusable item list and the copying of items.

#include <gtest/gtest.h>

#include "engine/Function.h"

namespace curvix {
namespace {

TEST(CFuncObjList, PushReusesItemsWithTheirOldContent) {
    CFuncObjList list;
    CFuncObj* fresh = list.Push();
    EXPECT_EQ(fresh->kind, kindFresh);
    EXPECT_EQ(fresh->nameText, nullptr);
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
    ASSERT_NE(reused->nameText, nullptr);
    EXPECT_EQ(*reused->nameText, "abc");
    list.count = 0;
    list.Push();
    EXPECT_EQ(list.Push(), second);
    EXPECT_EQ(second->value, 2.5L);
    EXPECT_EQ(list.Push()->kind, kindFresh) << "beyond the old items a new one is made";
    EXPECT_EQ(list.items.size(), 3u);
}

TEST(CFuncObj, NameHolderIsKeptWhileTheItemIsReused) {
    CFuncObj item;
    item.SetName("first");
    const std::string* holder = item.nameText.get();
    item.kind = kindNumber;
    item.value = 1;
    item.SetName("second");
    EXPECT_EQ(item.nameText.get(), holder);
    EXPECT_EQ(*item.nameText, "second");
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
    EXPECT_EQ(target.nameText, nullptr);
    target.CopyFrom(name);
    EXPECT_EQ(target.kind, kindName);
    ASSERT_NE(target.nameText, nullptr);
    EXPECT_NE(target.nameText.get(), name.nameText.get()) << "the copy has its own holder";
    EXPECT_EQ(*target.nameText, "_g");
    name.SetName("changed");
    EXPECT_EQ(*target.nameText, "_g");
}

} // namespace
} // namespace curvix
