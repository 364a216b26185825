#include "engine/Function.h"

namespace curvix {

void CFuncObj::SetName(std::string_view name) {
    nameText.Assign(name);
    kind = kindName;
    slot = nullptr;
}

void CFuncObj::CopyFrom(const CFuncObj& other) {
    kind = other.kind;
    switch (other.kind) {
    case kindNumber:
        value = other.value;
        break;
    case kindOperator:
        op = other.op;
        break;
    case kindName:
        SetName(other.nameText ? *other.nameText : std::string_view());
        break;
    default:
        break;
    }
}

CFuncObj* CFuncObjList::Push() {
    ++revision;
    if (static_cast<std::size_t>(count) >= items.size())
        items.emplace_back();
    return &items[static_cast<std::size_t>(count++)];
}

CFuncObj* CFuncObjList::Pop() {
    ++revision;
    --count;
    return &items[static_cast<std::size_t>(count)];
}

} // namespace curvix
