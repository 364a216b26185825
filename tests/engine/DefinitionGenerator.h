#pragma once
// Random definitions over a small grammar of the language, with calls of a second function
// named f2, for tests that compare two ways of evaluating the same code.

#include <random>
#include <string>

namespace curvix::testing {

class DefinitionGenerator {
public:
    explicit DefinitionGenerator(unsigned seed) : random(seed) {}

    std::string Definition(bool mayCall) {
        std::string text;
        int statements = Pick(1, 4);
        for (int i = 0; i < statements; ++i) {
            static const char* targets[] = {"a", "b", "y", "_g", "x"};
            text += targets[Pick(0, 4)];
            text += "=" + Expression(3, mayCall) + (Pick(0, 1) ? ";" : "\r\n");
        }
        if (Pick(0, 3) != 0)
            text += "y=" + Expression(2, mayCall);
        return text;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    std::string Expression(int depth, bool mayCall) {
        static const char* leaves[] = {"x", "a", "b", "_g", "pi", "2.5", "0", "1", "_dx", "y"};
        static const char* binary[] = {"+", "-", "*", "/", "^"};
        static const char* unary[] = {"sin",  "sqrt",    "ln",  "exp", "abs",   "arcsin",
                                      "frac", "arccosh", "tan", "cot", "floor", "arctanh"};
        if (depth == 0 || Pick(0, 3) == 0)
            return leaves[Pick(0, 9)];
        switch (Pick(0, 5)) {
        case 0:
        case 1:
            return "(" + Expression(depth - 1, mayCall) + binary[Pick(0, 4)] +
                   Expression(depth - 1, mayCall) + ")";
        case 2:
            return std::string(unary[Pick(0, 11)]) + "(" + Expression(depth - 1, mayCall) + ")";
        case 3:
            return "-" + Expression(depth - 1, mayCall);
        case 4:
            return mayCall ? "f2(" + Expression(depth - 1, mayCall) + ")"
                           : Expression(depth - 1, mayCall) + "@";
        default:
            return "atan2(" + Expression(depth - 1, mayCall) + "," +
                   Expression(depth - 1, mayCall) + ")";
        }
    }

    std::mt19937 random;
};

} // namespace curvix::testing
