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
            listing += " number " + FormatGeneral(item.value, 21);
            break;
        case kindName:
            listing += " name " + (item.nameText ? *item.nameText : std::string());
            break;
        case kindOperator:
            listing += " operator " + std::to_string(item.op);
            if (item.op == opCall)
                listing += " call " + (item.callee ? item.callee->name : std::string("?"));
            else if (item.op == opNegate)
                listing += " unary -";
            else if (IsKnownOperator(item.op))
                listing += " " + std::string(InfoOf(item.op).token);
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
