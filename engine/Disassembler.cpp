#include "engine/Function.h"
#include "util/NumberText.h"

namespace curvix {

std::string Disassemble(const CFuncObjList& code) {
    std::string listing;
    for (std::int32_t i = 0; i < code.count; ++i) {
        const CFuncObj& item = code[i];
        listing += std::to_string(i);
        switch (item.kind) {
        case kindNumber:
            listing += " number ";
            listing += FormatGeneral(item.value, 21);
            break;
        case kindName:
            listing += " name ";
            if (item.nameText)
                listing += *item.nameText;
            break;
        case kindOperator:
            listing += " operator ";
            listing += std::to_string(item.op);
            if (item.op == opCall) {
                listing += " call ";
                listing += item.callee ? item.callee->name : std::string("?");
            } else if (item.op == opNegate) {
                listing += " unary -";
            } else if (IsKnownOperator(item.op)) {
                listing += " ";
                listing += InfoOf(item.op).token;
            }
            break;
        default:
            listing += " fresh";
            break;
        }
        listing += "\n";
    }
    return listing;
}

} // namespace curvix
