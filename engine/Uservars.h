#pragma once
// Named extended-real variables: one store per function, and globalVars for the names that
// definitions write with a leading underscore.
//
// Compiled code reaches its variables through stable slots (Variable pointers) resolved when the
// code is compiled, so an evaluation does no string work. A slot may exist before its variable is
// first assigned; such an unset slot is invisible to Find and reads as the name's default (its
// numeric prefix, else 0), exactly as an absent variable would. Slots are never freed while the
// store lives, so compiled code can never hold a dangling slot; Clear only unsets them.

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace curvix {

class MathFunc;
class UserVars;

struct Variable {
    std::string name;
    long double value = 0.0L;
    bool isSet = false;
    long double unsetValue = 0.0L; // what the name reads as while it is not set
    UserVars* owner = nullptr;
};

class UserVars {
public:
    UserVars() = default;
    UserVars(const UserVars&) = delete;
    UserVars& operator=(const UserVars&) = delete;

    // The variable of that name, byte for byte, or null when it has not been set.
    Variable* Find(const std::string& name) const;
    void Set(const std::string& name, long double value);
    // The value of the variable, else the name's numeric prefix, else 0. Never creates anything.
    long double Get(const std::string& name) const;
    // Deletes every variable: afterwards Find finds nothing and Get reads defaults.
    void Clear();

    // The variables in order of creation.
    const std::vector<Variable*>& Variables() const { return order; }
    std::size_t Count() const { return order.size(); }

    // Compile-time access: the slot of a name, created unset when it does not exist yet.
    Variable* Slot(const std::string& name);

    static void Assign(Variable* slot, long double value) {
        slot->value = value;
        if (!slot->isSet)
            slot->owner->MarkSet(slot);
    }

private:
    Variable* FindSlot(const std::string& name) const;
    void MarkSet(Variable* slot);

    std::deque<Variable> storage; // deque: slots never move
    // Every slot by its name, which lives in the slot and so never moves either.
    std::unordered_map<std::string_view, Variable*> slotsByName;
    // The set slots, in order of creation; every other slot holds its unsetValue, so that
    // clearing the store and putting it back work with these alone.
    std::vector<Variable*> order;
};

extern UserVars globalVars;

// A name beginning with "_" is the global variable of the name without it; any other name is the
// function's own.
void SetScoped(MathFunc* function, const std::string& name, long double value);
long double GetScoped(const MathFunc* function, const std::string& name);
Variable* ScopedSlot(MathFunc* function, const std::string& name);

} // namespace curvix
